/*
 * Empty bodies, so a holder overrides only the reports it needs.
 */
#include "frontend/save_load_widget_listener.h"

void SaveLoadWidgetListener::SaveLoadWidget_AfterLoad(Game*, CampaignProgress*)
{
}

void SaveLoadWidgetListener::SaveLoadWidget_AfterSave()
{
}

void SaveLoadWidgetListener::SaveLoadWidget_Back()
{
}
