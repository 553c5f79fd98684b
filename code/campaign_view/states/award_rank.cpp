/*
 * Checks the commander's rank after a won mission. On a promotion it plays a sound and shows a
 * one-button popup naming the new rank, its reward card and any gain in deck size. Without a
 * promotion, or once the popup is answered, Exit moves the map on to the mission's story letter or
 * to the save.
 */
#include "campaign_view/states/award_rank.h"

#include "audio/audio_sys.h"
#include "campaign_view/campaign_view.h"
#include "game/campaign_progress.h"
#include "gui/gui.h"
#include "gui/widgets/popup_widget.h"

#include <vector>

namespace CampaignViewStates
{
    namespace
    {

        // The promotion text for the rank reached. Several ranks passed at
        // once are all given, but the text speaks of the last one only.
        std::string PromotionText(const CampaignProgress& progress)
        {
            const CampaignProgress::CampaignRank rank = progress.GetCampaignRank();
            std::string text = "For achieving " + std::to_string(progress.GetTotalStarsRequiredForRank(rank)) +
                               " stars, you have been promoted to: " + progress.GetCampaignRankString(rank) + "!";
            // With no card and no slot the text is the promotion sentence alone.
            const std::string card = progress.GetCampaignRankRewardCard(rank);
            if (!card.empty())
                text += "\n\nReceived card: " + card + "!";
            // A slot above zero makes the text report the deck's new maximum size, not the slot
            // value itself.
            if (progress.GetCampaignRankRewardSlot(rank) > 0)
                text += "\n\nDeck size increased to: " + std::to_string(progress.GetMaxDeckSize()) + "!";
            return text;
        }
    }

    AwardRank::AwardRank(CampaignView* campaignView, const std::string& story)
        : CampaignViewState(campaignView), mStory(story)
    {
    }

    void AwardRank::OnEnter()
    {
        CampaignView* campaignView = GetCampaignView();
        CampaignProgress* progress = campaignView->GetCampaignProgress();
        // DetermineRank reports whether the rank rose; the rank display is refreshed either way.
        const bool promoted = progress->DetermineRank();
        campaignView->RefreshRank();
        if (!promoted)
        {
            // Without a promotion the map moves on at once and no popup is shown.
            Exit();
            return;
        }

        AudioSys::GetSingleton()->PlaySound("data/sounds/captured.wav", false);
        // The single Ok item also answers to Return; its id is never checked.
        const std::vector<PopupWidget::Item> items = {PopupWidget::Item("Ok", 0, SDLK_RETURN)};
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new PopupWidget(PromotionText(*progress), items, this),
                                                                ADD_AT_END);
    }

    void AwardRank::PopupWidget_ItemActivated(PopupWidget* popup, int)
    {
        // The popup leaves the top-level group before the map moves on.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(popup, true);
        Exit();
    }

    void AwardRank::Exit()
    {
        if (mStory.empty())
            GetCampaignView()->SaveCampaignProgress();
        else
            GetCampaignView()->DoStory(mStory);
    }
}
