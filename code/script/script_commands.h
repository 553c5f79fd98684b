#pragma once

#include "script/script_command.h"

#include <string>

class Parser;

// Each command reads its own arguments; `ok` tells whether they were sound.

// A line of dialog beside the speaker's portrait. The dialog event points
// into this command's texts, which live as long as the match's script.
class ScriptCommandSay : public ScriptCommand
{
public:
    ScriptCommandSay(Parser& parser, bool& ok);
    void Execute(Game* game) override;

private:
    std::string mPortrait;
    std::string mDialog;
};

class ScriptCommandEndDialog : public ScriptCommand
{
public:
    ScriptCommandEndDialog();
    ScriptCommandEndDialog(Parser& parser, bool& ok);
    void Execute(Game* game) override;
};

class ScriptCommandSetUserWins : public ScriptCommand
{
public:
    ScriptCommandSetUserWins(Parser& parser, bool& ok);
    void Execute(Game* game) override;
};

class ScriptCommandSetUserLoses : public ScriptCommand
{
public:
    ScriptCommandSetUserLoses(Parser& parser, bool& ok);
    void Execute(Game* game) override;
};

// The name is checked only when the card is given: the match ignores a name
// that is no card kind, and a card given outside a campaign.
class ScriptCommandGiveCard : public ScriptCommand
{
public:
    ScriptCommandGiveCard(Parser& parser, bool& ok);
    void Execute(Game* game) override;

private:
    std::string mCardName;
};

class ScriptCommandSetTurnLimit : public ScriptCommand
{
public:
    ScriptCommandSetTurnLimit(Parser& parser, bool& ok);
    void Execute(Game* game) override;

private:
    int mTurnLimit;
};

class ScriptCommandScrollTo : public ScriptCommand
{
public:
    ScriptCommandScrollTo(Parser& parser, bool& ok);
    void Execute(Game* game) override;

private:
    int mTileX;
    int mTileY;
};
