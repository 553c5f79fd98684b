#pragma once

class MissionInfo;

// What the mission targets ask of every description they manage to read.
namespace MissionFields
{
    // Takes every field the way the screens and the match do.
    void TakeEvery(const MissionInfo& mission);

    bool AreEqual(const MissionInfo& a, const MissionInfo& b);

    // Whether the description holds more than its stored form may: too
    // many unlocks or a text beyond the longest string a stream takes.
    bool ExceedsStoredForm(const MissionInfo& mission);
}
