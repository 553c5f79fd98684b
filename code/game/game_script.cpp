#include "game/game.h"

#include "game/mission_info.h"
#include "script/script.h"

// The mission's script: read with the mission, fired by name.

bool Game::LoadScript()
{
    const std::string& fileName = mMissionInfo->GetScriptFileName();
    if (fileName.empty())
        return true;
    mScript = Script::Load(fileName, this);
    return mScript != nullptr;
}

void Game::FireTrigger(const std::string& triggerName)
{
    if (mScript)
        mScript->Trigger(triggerName);
}
