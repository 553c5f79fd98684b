/*
 * Asks the player to confirm a merge through a popup hung on the GUI's top-level group rather than
 * on this state. OnEnter creates the popup. RemovePopup detaches it and nulls the pointer, so both
 * answering and leaving go through one path and a second removal does nothing. The answer picks
 * the next state.
 */
#include "game_view/states/confirm_merge.h"

#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/unit_selected.h"
#include "gui/gui.h"
#include "gui/widgets/popup_widget.h"
#include "utils/assert.h"

#include <vector>

namespace
{
    const int ITEM_YES = 0;
    const int ITEM_NO = 1;
}

namespace GameViewStates
{
    ConfirmMerge::ConfirmMerge(GameView* gameView, const GameCommand::MergeUnits& command)
        : GameViewState(gameView), mCommand(command), mPopup(nullptr)
    {
    }

    void ConfirmMerge::OnEnter()
    {
        std::vector<PopupWidget::Item> items;
        items.push_back(PopupWidget::Item("Yes", ITEM_YES, 0));
        items.push_back(PopupWidget::Item("No", ITEM_NO, 27));
        mPopup = new PopupWidget("Merge units?", items, this);
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(mPopup);
    }

    void ConfirmMerge::OnExit()
    {
        RemovePopup();
    }

    void ConfirmMerge::RemovePopup()
    {
        if (!mPopup)
            return;
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(mPopup);
        mPopup = nullptr;
    }

    void ConfirmMerge::PopupWidget_ItemActivated(PopupWidget*, int id)
    {
        ASSERT(id == ITEM_YES || id == ITEM_NO);
        // Removed before SetState, so a later OnExit finds nothing left to remove.
        RemovePopup();
        if (id == ITEM_YES)
        {
            // The match answers with the merge, which the screen shows.
            GameControl control = mGameView->GetGameControl();
            // Checked again when the player answers; a merge the match refuses is dropped without
            // notice, and the turn state follows anyway.
            if (control.GetGame().CanMergeUnits(mCommand, nullptr))
                control.AddCommand(mCommand);
            mGameView->SetState(new TurnInProgress(mGameView));
            return;
        }
        // On No, the unit that would have merged is selected again if its view still exists;
        // otherwise the turn state follows.
        UnitView* from = mGameView->GetUnitView(mCommand.GetFromUnitId());
        if (from)
            mGameView->SetState(new UnitSelected(mGameView, from));
        else
            mGameView->SetState(new TurnInProgress(mGameView));
    }
}
