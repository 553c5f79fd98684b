#pragma once

// The services that the program's start-up brings up before its first
// screen, for tests that run screens in their own process, in one list so
// that every such test starts and stops them alike: the display, sound,
// keyboard, mouse, debug text and rule tables (and the card list where a
// screen deals in cards), then the GUI and the settings. With them up, a
// test runs the program's own frame (Application::RunFrame).
//
// A program may start the first group once (opening the display takes a
// good part of a second) and the GUI and settings for each test, or all of
// them for each test. A start that fails adds a test failure naming the
// service and gives false. A stop stops only what runs, in the reverse
// order, so a fixture may stop after a start that failed part way or after
// a test that stopped a service itself.
namespace ScreenServices
{
    enum CardList
    {
        WITHOUT_CARDS,
        WITH_CARDS
    };

    // The display, sound, keyboard, mouse, debug text, the rule tables and,
    // asked for, the card list, read from data/ in the working folder.
    bool StartMediaAndTables(CardList cards);
    void StopMediaAndTables();

    // The GUI's top-level group and the settings, both new.
    void StartGuiAndSettings();
    void StopGuiAndSettings();

    // Both groups, in the start-up's order.
    bool StartAll(CardList cards);
    void StopAll();
}
