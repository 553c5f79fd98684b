/*
 * Keeps the card texts from the card file in one program-wide factory and makes cards by name.
 * Reading checks each entry's name against the fixed kind table. CreateCard finds the kind in that
 * table and its texts in the map, so a card can be made only for a name in the table. GetSingleton
 * returns null until a CreateSingleton call succeeds.
 */
#include "game/card_factory.h"

#include "game/card_kinds.h"
#include "utils/parser.h"

#include <memory>

namespace
{
    // Gives each entry of the kind table a plain function pointer that builds that concrete type.
    template <typename Kind>
    Card* MakeCard(const std::string& name, const std::string& picture, const std::string& description)
    {
        return new Kind(name, picture, description);
    }

    struct CardKind
    {
        const char* name;
        Card* (*make)(const std::string&, const std::string&, const std::string&);
    };

    // The names are the ones every stored file and script uses, byte for byte.
    const CardKind CARD_KINDS[] = {
        {"Poison Gas", &MakeCard<PoisonGasCard>},
        {"Mud", &MakeCard<MudCard>},
        {"Rust", &MakeCard<RustCard>},
        {"Blitz", &MakeCard<BlitzCard>},
        {"Lift Fog", &MakeCard<LiftFogCard>},
        {"Medic", &MakeCard<MedicCard>},
        {"Mechanic", &MakeCard<MechanicCard>},
        {"Funds ($5,000)", &MakeCard<Funds5000Card>},
        {"Funds ($10,000)", &MakeCard<Funds10000Card>},
        {"Double Damage", &MakeCard<DoubleDamageCard>},
        {"Reinforcements", &MakeCard<ReinforcementsCard>},
        {"Reload", &MakeCard<ReloadCard>},
        {"Fortify", &MakeCard<FortifyCard>},
        {"+Cufflinks", &MakeCard<CufflinksCard>},
        {"+Dapper Pose", &MakeCard<DapperPoseCard>},
        {"+Gilt Cane", &MakeCard<GiltCaneCard>},
        {"+Monocle", &MakeCard<MonocleCard>},
        {"+Mustache Wax", &MakeCard<MustacheWaxCard>},
    };

    // A linear search with exact, case-sensitive comparison; any other name, including an empty
    // one, gives null.
    const CardKind* FindCardKind(const std::string& name)
    {
        for (const CardKind& kind : CARD_KINDS)
        {
            if (name == kind.name)
                return &kind;
        }
        return nullptr;
    }

    // False when the parser reports an error after the read.
    bool ReadQuoted(Parser& parser, std::string& text)
    {
        text = parser.ReadQuotedString();
        return !parser.Error();
    }
}

const char* const CardFactory::CARDS_FILE_NAME = "data/cards.txt";

CardFactory* CardFactory::msSingleton = nullptr;

bool CardFactory::CreateSingleton()
{
    return CreateSingleton(CARDS_FILE_NAME);
}

bool CardFactory::CreateSingleton(const std::string& fileName)
{
    // A repeated call keeps the existing factory and ignores fileName.
    if (msSingleton)
        return true;
    bool ok = false;
    // When the file fails to read, the unique_ptr frees the factory and msSingleton stays null, so
    // a later call can try again.
    std::unique_ptr<CardFactory> factory(new CardFactory(fileName, ok));
    if (ok)
        msSingleton = factory.release();
    return msSingleton != nullptr;
}

CardFactory* CardFactory::GetSingleton()
{
    return msSingleton;
}

void CardFactory::DestroySingleton()
{
    // Clearing the pointer lets CreateSingleton build a new factory afterwards.
    delete msSingleton;
    msSingleton = nullptr;
}

CardFactory::CardFactory(bool& ok) : CardFactory(CARDS_FILE_NAME, ok)
{
}

CardFactory::CardFactory(const std::string& fileName, bool& ok)
{
    ok = ReadFile(fileName);
}

// Each entry must be name:, a quoted name, picture:, one word, description: and a quoted text, in
// that order; any other keyword or order fails the whole file.
bool CardFactory::ReadFile(const std::string& fileName)
{
    Parser parser(fileName);
    if (parser.Error())
        return false;

    while (!parser.EndOfFile())
    {
        // Only white space (or nothing) is left when no word comes back; a
        // word that runs into the end of the file is still read as a keyword.
        const std::string keyword = parser.ReadString();
        if (keyword.empty())
            break;

        CardInfo info;
        if (keyword != "name:" || !ReadQuoted(parser, info.name))
            return false;
        if (parser.ReadString() != "picture:")
            return false;
        info.picture = parser.ReadString();
        if (parser.ReadString() != "description:")
            return false;
        if (!ReadQuoted(parser, info.description))
            return false;
        // A name outside the kind table fails the file, so every stored text belongs to a kind
        // that can be made.
        if (!FindCardKind(info.name))
            return false;

        // A repeated name replaces the texts of the earlier entry.
        mCardInfos[info.name] = info;
    }
    // A file that parses but holds no entries also gives true, leaving every kind with empty
    // texts.
    return !parser.Error();
}

Card* CardFactory::CreateCard(const std::string& name) const
{
    const CardKind* kind = FindCardKind(name);
    if (!kind)
        return nullptr;
    std::map<std::string, CardInfo>::const_iterator info = mCardInfos.find(name);
    if (info == mCardInfos.end())
        return kind->make(kind->name, std::string(), std::string());
    return kind->make(info->second.name, info->second.picture, info->second.description);
}
