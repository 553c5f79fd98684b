#pragma once

#include <map>
#include <string>

class Card;

// The program-wide card texts, read once from the card file at start-up, and
// the one maker of cards by name.
class CardFactory
{
public:
    struct CardInfo
    {
        std::string name;
        std::string picture;
        std::string description;
    };

    static const char* const CARDS_FILE_NAME; // "data/cards.txt"

    // Makes the factory from the card file unless one exists; true when a
    // factory exists afterwards.
    static bool CreateSingleton();
    static bool CreateSingleton(const std::string& fileName);
    static CardFactory* GetSingleton();
    static void DestroySingleton();

    explicit CardFactory(bool& ok);
    CardFactory(const std::string& fileName, bool& ok);

    // A new card of the kind named exactly `name`, owned by the caller, or
    // null when no kind has that name. A kind that the card file does not
    // describe still gets its name, so that it can be stored and read back.
    Card* CreateCard(const std::string& name) const;

private:
    CardFactory(const CardFactory&) = delete;
    CardFactory& operator=(const CardFactory&) = delete;

    bool ReadFile(const std::string& fileName);

    std::map<std::string, CardInfo> mCardInfos;

    static CardFactory* msSingleton;
};
