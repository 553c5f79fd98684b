/*
 * Gives the mission fuzz targets three checks on a mission description that was read. TakeEvery
 * calls every getter and folds the results into one sum, and AreEqual compares two descriptions
 * field by field. ExceedsStoredForm tells whether any text is longer than
 * DataStream::MAX_STRING_LENGTH or the unlock list is longer than MissionInfo::MAX_UNLOCKS. The
 * functions share no state apart from the sink that TakeEvery writes.
 */
#include "support/mission_fields.h"

#include "data_stream/data_stream.h"
#include "game/mission_info.h"

#include <cstdint>

namespace
{
    // TakeEvery stores its sum here; because the variable is volatile, the store cannot be
    // dropped, so the sum and the getter calls it depends on must really be computed.
    volatile int64_t gSink;
}

namespace MissionFields
{
    void TakeEvery(const MissionInfo& mission)
    {
        // Texts count only by their sizes, while numbers and flags are added as they are, all into
        // a 64-bit sum.
        int64_t sum = mission.GetType();
        sum += mission.GetMissionNumber();
        sum += static_cast<int64_t>(mission.GetName().size() + mission.GetDescription().size() +
                                    mission.GetMapFileName().size() + mission.GetScriptFileName().size() +
                                    mission.GetTutorialFileName().size() + mission.GetStory().size() +
                                    mission.GetMusicFilename().size());
        sum += mission.GetTurnLimit();
        sum += mission.GetFogOfWar();
        sum += mission.GetStartingMoney(TEAM_ALLIES);
        sum += mission.GetStartingMoney(TEAM_AXIS);
        sum += mission.GetTurnsForMaxSpeedStars();
        sum += mission.GetRatioForMaxTechniqueStars();
        sum += mission.GetStartsUnlocked();
        sum += mission.GetFlagX();
        sum += mission.GetFlagY();
        // Unlocks are read by index from 0 below GetUnlocksCount(), so a count of zero or less
        // reads none.
        for (int index = 0; index < mission.GetUnlocksCount(); ++index)
            sum += static_cast<int64_t>(mission.GetUnlock(index).size());
        // Compares the mission with itself, so the ordering function also runs on every
        // description read; its result is simply added.
        sum += MissionInfoLessThanFunc(&mission, &mission);
        gSink = sum;
    }

    bool AreEqual(const MissionInfo& a, const MissionInfo& b)
    {
        // Counts are compared first, so the loop below asks b only for indices that a also has.
        if (a.GetUnlocksCount() != b.GetUnlocksCount())
            return false;
        for (int index = 0; index < a.GetUnlocksCount(); ++index)
        {
            if (a.GetUnlock(index) != b.GetUnlock(index))
                return false;
        }
        // The unlocks have already matched in order, so the rest must agree in every other field
        // that TakeEvery reads.
        return a.GetType() == b.GetType() && a.GetMissionNumber() == b.GetMissionNumber() &&
               a.GetName() == b.GetName() && a.GetDescription() == b.GetDescription() &&
               a.GetMapFileName() == b.GetMapFileName() && a.GetScriptFileName() == b.GetScriptFileName() &&
               a.GetTutorialFileName() == b.GetTutorialFileName() && a.GetStory() == b.GetStory() &&
               a.GetMusicFilename() == b.GetMusicFilename() && a.GetTurnLimit() == b.GetTurnLimit() &&
               a.GetFogOfWar() == b.GetFogOfWar() &&
               a.GetStartingMoney(TEAM_ALLIES) == b.GetStartingMoney(TEAM_ALLIES) &&
               a.GetStartingMoney(TEAM_AXIS) == b.GetStartingMoney(TEAM_AXIS) &&
               a.GetTurnsForMaxSpeedStars() == b.GetTurnsForMaxSpeedStars() &&
               a.GetRatioForMaxTechniqueStars() == b.GetRatioForMaxTechniqueStars() &&
               a.GetStartsUnlocked() == b.GetStartsUnlocked() && a.GetFlagX() == b.GetFlagX() &&
               a.GetFlagY() == b.GetFlagY();
    }

    bool ExceedsStoredForm(const MissionInfo& mission)
    {
        // A text of exactly this length still fits; only sizes above it count as too long.
        const size_t longest = static_cast<size_t>(DataStream::MAX_STRING_LENGTH);
        bool tooLong = mission.GetName().size() > longest || mission.GetDescription().size() > longest ||
                       mission.GetMapFileName().size() > longest || mission.GetScriptFileName().size() > longest ||
                       mission.GetTutorialFileName().size() > longest || mission.GetStory().size() > longest ||
                       mission.GetMusicFilename().size() > longest;
        for (int index = 0; index < mission.GetUnlocksCount(); ++index)
            tooLong = tooLong || mission.GetUnlock(index).size() > longest;
        // The unlock count is too large only above MissionInfo::MAX_UNLOCKS, so a description with
        // exactly that many still fits.
        return tooLong || mission.GetUnlocksCount() > MissionInfo::MAX_UNLOCKS;
    }
}
