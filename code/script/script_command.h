#pragma once

class Game;

// One command of a mission script, run each time its trigger fires. Commands
// never change once read, so a trigger fired again runs them all again.
class ScriptCommand
{
public:
    virtual ~ScriptCommand() {}
    virtual void Execute(Game* game) = 0;
};
