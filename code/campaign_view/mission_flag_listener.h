#pragma once

class MissionFlag;

// What the campaign map tells its current state about the flags: the pointer
// entering or leaving one, and a press of any mouse button on one.
class MissionFlagListener
{
public:
    virtual ~MissionFlagListener() = default;

    virtual void MissionFlag_MouseEnter(MissionFlag* flag) = 0;
    virtual void MissionFlag_MouseExit(MissionFlag* flag) = 0;
    virtual void MissionFlag_Click(MissionFlag* flag) = 0;
};
