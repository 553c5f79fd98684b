#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

class Game;
class ScriptCommand;

// A mission's script: trigger names bound to the commands that run when the
// match fires them. Owned by the match; nothing of it is saved, since it
// never changes once read.
class Script
{
public:
    // Null when the file cannot be read or is not a content file name.
    static Script* Load(const std::string& fileName, Game* game);

    Script(const std::string& fileName, Game* game, bool& ok);
    ~Script();

    // Runs the trigger's commands in file order. Triggers that the commands
    // make the match fire run nested, before the next command; a trigger that
    // is already running is not fired again from inside itself.
    void Trigger(const std::string& triggerName);

    // The commands bound to a trigger name, or null when it has none.
    const std::vector<ScriptCommand*>* GetCommands(const std::string& triggerName) const;

private:
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    bool Read(const std::string& fileName);
    void AppendEndDialog(const std::string& triggerName);

    Game* mGame;
    std::map<std::string, std::vector<ScriptCommand*> > mTriggers;
    std::set<std::string> mRunningTriggers;
};
