/*
 * Reads a mission script into a map from trigger names to owned command objects, and runs those
 * commands on request. Read scans word by word. A "trigger" word starts a new name, and any other
 * word must be a keyword in the table, whose reader builds the command from the arguments that
 * follow. Each trigger's list ends with an end-dialog command. Trigger runs a list while it
 * records the name as running, which stops a trigger from re-entering itself.
 */
#include "script/script.h"

#include "script/script_commands.h"
#include "utils/content_file_name.h"
#include "utils/parser.h"

#include <memory>

namespace
{
    // Gives every command class a reader with the same signature, so the table can hold plain
    // function pointers.
    template <typename Command>
    ScriptCommand* ReadCommand(Parser& parser, bool& ok)
    {
        return new Command(parser, ok);
    }

    struct CommandKeyword
    {
        const char* keyword;
        ScriptCommand* (*read)(Parser&, bool&);
    };

    // Keywords match exactly, case included, and a word missing from this table makes the whole
    // script fail to load.
    const CommandKeyword COMMAND_KEYWORDS[] = {
        {"say", &ReadCommand<ScriptCommandSay>},
        {"end-dialog", &ReadCommand<ScriptCommandEndDialog>},
        {"set-user-wins", &ReadCommand<ScriptCommandSetUserWins>},
        {"set-user-loses", &ReadCommand<ScriptCommandSetUserLoses>},
        {"give-card", &ReadCommand<ScriptCommandGiveCard>},
        {"set-turn-limit", &ReadCommand<ScriptCommandSetTurnLimit>},
        {"scroll-to", &ReadCommand<ScriptCommandScrollTo>},
    };

    const CommandKeyword* FindCommandKeyword(const std::string& word)
    {
        for (const CommandKeyword& command : COMMAND_KEYWORDS)
        {
            if (word == command.keyword)
                return &command;
        }
        return nullptr;
    }
}

Script* Script::Load(const std::string& fileName, Game* game)
{
    // Load deletes a script whose reading failed, so callers get either a complete script or null.
    bool ok = false;
    Script* script = new Script(fileName, game, ok);
    if (!ok)
    {
        delete script;
        return nullptr;
    }
    return script;
}

Script::Script(const std::string& fileName, Game* game, bool& ok) : mGame(game)
{
    // The name comes from a mission record, which a save file or the other
    // computer may have written: only content files are ever opened.
    ok = IsContentFileName(fileName) && Read(fileName);
}

Script::~Script()
{
    for (auto& trigger : mTriggers)
    {
        for (ScriptCommand* command : trigger.second)
            delete command;
    }
}

bool Script::Read(const std::string& fileName)
{
    Parser parser(fileName);
    std::string triggerName;
    // Commands before the first trigger line go under the empty name. That name also gets an
    // end-dialog, even when it holds no other command.
    for (;;)
    {
        if (parser.Error())
            return false;
        const std::string word = parser.ReadString();
        if (word.empty() && parser.EndOfFile())
        {
            // Every trigger closes the dialog it may have opened.
            AppendEndDialog(triggerName);
            return true;
        }
        if (word == "trigger")
        {
            // Closes the previous block. A name given twice gathers both blocks in file order,
            // each closed by its own end-dialog: say, end, say, end.
            AppendEndDialog(triggerName);
            triggerName = parser.ReadString();
            // Only the end of the file leaves a trigger without its name.
            if (triggerName.empty())
                return false;
            continue;
        }
        const CommandKeyword* keyword = FindCommandKeyword(word);
        if (!keyword)
            return false;
        bool commandOk = false;
        // The command is held in a unique_ptr until it is stored, so one with bad arguments is
        // deleted on the early return.
        std::unique_ptr<ScriptCommand> command(keyword->read(parser, commandOk));
        if (!commandOk)
            return false;
        // From here the script owns the command, and the destructor deletes it.
        mTriggers[triggerName].push_back(command.release());
    }
}

void Script::AppendEndDialog(const std::string& triggerName)
{
    mTriggers[triggerName].push_back(new ScriptCommandEndDialog());
}

void Script::Trigger(const std::string& triggerName)
{
    std::map<std::string, std::vector<ScriptCommand*> >::const_iterator trigger = mTriggers.find(triggerName);
    if (trigger == mTriggers.end())
        return;
    // A command such as set-user-wins inside user-wins would otherwise fire
    // its own trigger again and again until the stack runs out.
    if (!mRunningTriggers.insert(triggerName).second)
        return;
    // The iterator stays valid through nested triggers, because Trigger only looks names up in
    // mTriggers.
    for (ScriptCommand* command : trigger->second)
        command->Execute(mGame);
    // The name is removed after the run, so the trigger can fire again later, just not from within
    // itself.
    mRunningTriggers.erase(triggerName);
}

const std::vector<ScriptCommand*>* Script::GetCommands(const std::string& triggerName) const
{
    std::map<std::string, std::vector<ScriptCommand*> >::const_iterator trigger = mTriggers.find(triggerName);
    return trigger == mTriggers.end() ? nullptr : &trigger->second;
}
