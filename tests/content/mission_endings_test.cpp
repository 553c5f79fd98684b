/*
 * Builds small scripts from say lines and bare command lines, hands them with hand-set
 * SidesAtStart to MissionEndings, and finds the endings by winner and a piece of their
 * description. The first test checks the endings that a plain script yields and their lines. The
 * second checks which holdings allow which endings. The third checks how a script's own trigger
 * ends a campaign mission, and the last runs ClaimsCapture over sample lines.
 */
#include "mission_endings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The ways a mission ends, read from its script and what the sides hold,
// and the lines said as each comes.
namespace
{
    ScriptLine SayLine(const std::string& trigger, const std::string& text)
    {
        // The speaker is fixed at "general", and the text goes in the second argument, the one
        // that LinesOf reads.
        return ScriptLine{trigger, "say", {"general", text}};
    }

    ScriptLine ScriptCommandLine(const std::string& trigger, const std::string& command)
    {
        return ScriptLine{trigger, command, {}};
    }

    // Both sides with a capital and infantry.
    SidesAtStart BothArmies()
    {
        // mFactory and mProduction stay false, so these endings rest on capitals, units and
        // infantry alone.
        SidesAtStart sides;
        for (int team = 0; team < TEAM_COUNT; ++team)
        {
            sides.mCapital[team] = true;
            sides.mUnits[team] = true;
            sides.mInfantry[team] = true;
        }
        return sides;
    }

    const MissionEnding* FindEnding(const std::vector<MissionEnding>& endings, Team winner, const std::string& how)
    {
        for (const MissionEnding& ending : endings)
        {
            // Matches a substring of mHow and returns the first hit: "capital" finds "... take the
            // capital of ...", "destroy" the last-unit ending, and a trigger name that trigger's
            // ending.
            if (ending.mWinner == winner && ending.mHow.find(how) != std::string::npos)
                return &ending;
        }
        return nullptr;
    }

    typedef std::vector<std::string> SaidLines;
}

TEST(MissionEndingsTest, EachSideWinsByTheCapitalOrTheLastUnitWithTheClosingLines)
{
    const std::vector<ScriptLine> script = {SayLine("turn-1", "Take their capital."),
                                            SayLine("user-wins", "Well done."), SayLine("user-loses", "Fall back.")};
    const std::vector<MissionEnding> endings = MissionEndings(script, BothArmies(), false);
    // Two per winner, capital and last unit; "turn-1" runs no result command, so it adds no
    // ending.
    ASSERT_EQ(4u, endings.size());
    const MissionEnding* capital = FindEnding(endings, TEAM_ALLIES, "capital");
    const MissionEnding* destroyed = FindEnding(endings, TEAM_ALLIES, "destroy");
    ASSERT_TRUE(capital && destroyed);
    EXPECT_TRUE(capital->mByCapture);
    EXPECT_FALSE(destroyed->mByCapture);
    // The "turn-1" line is not part of any ending, and only the closing trigger's line is said.
    EXPECT_EQ(SaidLines{"Well done."}, capital->mLines);
    EXPECT_EQ(SaidLines{"Well done."}, destroyed->mLines);
    const MissionEnding* lost = FindEnding(endings, TEAM_AXIS, "capital");
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->mByCapture);
    EXPECT_EQ(SaidLines{"Fall back."}, lost->mLines);
}

// A side without units or a building to buy them at cannot lose its last
// unit; one without infantry or a factory takes no capital.
TEST(MissionEndingsTest, OnlyEndingsThatTheSidesCanBringAbout)
{
    SidesAtStart sides = BothArmies();
    // The axis keeps its capital but has no units, no infantry and no building to buy them at. So
    // the allies can still take that capital but cannot destroy the axis's last unit, while the
    // axis can still destroy the allies' units.
    sides.mUnits[TEAM_AXIS] = false;
    sides.mInfantry[TEAM_AXIS] = false;
    const std::vector<ScriptLine> script = {SayLine("user-wins", "The capital is ours!")};
    std::vector<MissionEnding> endings = MissionEndings(script, sides, false);
    EXPECT_TRUE(FindEnding(endings, TEAM_ALLIES, "capital"));
    EXPECT_FALSE(FindEnding(endings, TEAM_ALLIES, "destroy"));
    EXPECT_FALSE(FindEnding(endings, TEAM_AXIS, "capital"));
    EXPECT_TRUE(FindEnding(endings, TEAM_AXIS, "destroy"));

    // Production revives the destroy ending and a factory the axis's capital ending.
    sides.mProduction[TEAM_AXIS] = true;
    sides.mFactory[TEAM_AXIS] = true;
    endings = MissionEndings(script, sides, false);
    EXPECT_TRUE(FindEnding(endings, TEAM_ALLIES, "destroy"));
    EXPECT_TRUE(FindEnding(endings, TEAM_AXIS, "capital"));
}

// The script's own end says the trigger's lines up to the command that ends
// the mission (what follows comes after the mission-over screen), then the
// closing lines; a count of cities is a capture, a unit type's loss not.
TEST(MissionEndingsTest, AScriptsEndSaysItsTriggersLinesBeforeTheEnd)
{
    // Traced: the cities ending says "Four towns are ours." and stops at set-user-wins, so "Never
    // seen." is dropped. It then adds the campaign closing lines "Victory." and "A card for you.".
    // The time-up ending, an axis win through set-user-loses, closes with "Defeat.".
    const std::vector<ScriptLine> script = {
        SayLine("user-captured-4-cities", "Four towns are ours."),
        ScriptCommandLine("user-captured-4-cities", "set-user-wins"),
        SayLine("user-captured-4-cities", "Never seen."),
        SayLine("every-cpu-tank-destroyed", "No tanks left."),
        ScriptCommandLine("every-cpu-tank-destroyed", "set-user-wins"),
        SayLine("time-up", "Too late."),
        ScriptCommandLine("time-up", "set-user-loses"),
        SayLine("user-wins", "Victory."),
        SayLine("user-wins-first-time", "A card for you."),
        SayLine("user-loses", "Defeat."),
    };
    const std::vector<MissionEnding> endings = MissionEndings(script, BothArmies(), true);
    const MissionEnding* cities = FindEnding(endings, TEAM_ALLIES, "user-captured-4-cities");
    const MissionEnding* tanks = FindEnding(endings, TEAM_ALLIES, "every-cpu-tank-destroyed");
    const MissionEnding* time = FindEnding(endings, TEAM_AXIS, "time-up");
    ASSERT_TRUE(cities && tanks && time);
    // The cities pattern fits "user-captured-4-cities"; neither the tank trigger nor "time-up"
    // fits it.
    EXPECT_TRUE(cities->mByCapture);
    EXPECT_FALSE(tanks->mByCapture);
    EXPECT_FALSE(time->mByCapture);
    EXPECT_EQ((SaidLines{"Four towns are ours.", "Victory.", "A card for you."}), cities->mLines);
    EXPECT_EQ((SaidLines{"No tanks left.", "Victory.", "A card for you."}), tanks->mLines);
    EXPECT_EQ((SaidLines{"Too late.", "Defeat."}), time->mLines);
}

TEST(MissionEndingsTest, ClaimsOfACaptureAreToldFromOtherNews)
{
    // The false cases come close to a claim: "is beaten" and "Take" fit no word of the pattern,
    // and "stays mine" lacks "is" or "are".
    const struct
    {
        const char* mLine;
        bool mClaims;
    } CASES[] = {
        {"Marrow Ford is ours again.", true},
        {"The capital is ours!", true},
        {"Nine districts are ours.", true},
        {"Estrel is mine.", true},
        {"The Gate has fallen!", true},
        {"Their headquarters is taken.", true},
        {"The town was captured at dawn.", true},
        {"Six villages fly our flag.", true},
        {"Well done, Commander.", false},
        {"The enemy at Marrow Ford is beaten.", false},
        {"Take their headquarters.", false},
        {"Holmvik stays mine.", false},
    };
    for (const auto& line : CASES)
        EXPECT_EQ(line.mClaims, ClaimsCapture(line.mLine)) << line.mLine;
}
