#include "rule_statements.h"

#include "game/game_tables.h"
#include "game/unit_type_info.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <iterator>

namespace
{
    typedef std::vector<std::string> Clause;

    bool IsDigit(char c)
    {
        return c >= '0' && c <= '9';
    }

    // Words in lower case; "," stays a word of its own; a digit group keeps
    // its commas ("15,000") and money its sign ("$15,000"), and the game's
    // one abbreviation its dot ("Trans. Ship"). Sentences and the parts that
    // ':' and ';' set apart are clauses.
    std::vector<Clause> SplitIntoClauses(const std::string& text)
    {
        std::vector<Clause> clauses(1);
        std::string word;
        auto endWord = [&]() {
            if (!word.empty())
                clauses.back().push_back(word);
            word.clear();
        };
        for (size_t at = 0; at < text.size(); ++at)
        {
            const unsigned char c = static_cast<unsigned char>(text[at]);
            const bool digitGroup = c == ',' && !word.empty() && IsDigit(word.back()) && at + 1 < text.size() &&
                                    IsDigit(text[at + 1]);
            const bool abbreviation = c == '.' && word == "trans";
            if (std::isalnum(c) || c == '-' || c == '\'' || c == '$' || digitGroup || abbreviation)
            {
                word += static_cast<char>(std::tolower(c));
                continue;
            }
            endWord();
            if (c == ',')
                clauses.back().push_back(",");
            else if ((c == '.' || c == '!' || c == '?' || c == ':' || c == ';' || c == '"') && !clauses.back().empty())
                clauses.emplace_back();
        }
        endWord();
        if (clauses.back().empty())
            clauses.pop_back();
        return clauses;
    }

    std::string JoinClause(const Clause& clause)
    {
        std::string text;
        for (const std::string& word : clause)
            text += (text.empty() || word == "," ? "" : " ") + word;
        return text;
    }

    bool IsOneOf(const std::string& word, std::initializer_list<const char*> words)
    {
        return std::any_of(words.begin(), words.end(), [&word](const char* w) { return word == w; });
    }

    bool ClauseHas(const Clause& clause, size_t end, std::initializer_list<const char*> words)
    {
        for (size_t at = 0; at < end && at < clause.size(); ++at)
        {
            if (IsOneOf(clause[at], words))
                return true;
        }
        return false;
    }

    Clause LowerWords(const std::string& name)
    {
        Clause words(1);
        for (char c : name)
        {
            if (c == ' ')
                words.emplace_back();
            else
                words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return words;
    }

    // The English plural of a noun: "tanks", "infantries".
    std::string PluralOf(const std::string& noun)
    {
        const bool consonantY =
            noun.size() > 1 && noun.back() == 'y' && std::string("aeiou").find(noun[noun.size() - 2]) == std::string::npos;
        if (consonantY)
            return noun.substr(0, noun.size() - 1) + "ies";
        return noun + "s";
    }

    // What a form of words for units names.
    enum class UnitNaming
    {
        // One type, by the name the player reads on the unit and in the
        // buy window.
        GAMES_NAME,
        // One type, by a word of the text's own that the screen never shows.
        OWN_WORD,
        // A kind of units ("ships"), or the words for whatever carries
        // ("the transport"): several types, none of them named.
        KIND,
    };

    // One form of words, in lower case, for units.
    struct UnitWord
    {
        Clause mWords;
        std::vector<UnitType> mUnits;
        UnitNaming mNaming;
    };

    // The one vocabulary of units that every reader of the texts uses. The
    // game's names are given in the singular and in the plural made by
    // rule, since the screens show the singular and a text may speak of
    // several. The other words are written out in each form they take, as
    // their plurals follow no one rule ("lorries", "riflemen"): a plural
    // of a word of the text's own thus reads as that word, never as the
    // game's name.
    const std::vector<UnitWord>& UnitVocabulary()
    {
        static const std::vector<UnitWord> WORDS = [] {
            std::vector<UnitWord> words;
            for (int unit = 0; unit < UNIT_TYPE_COUNT; ++unit)
            {
                const UnitType type = static_cast<UnitType>(unit);
                Clause name = LowerWords(UnitTypeInfo::GetUnitTypeText(type));
                words.push_back({name, {type}, UnitNaming::GAMES_NAME});
                name.back() = PluralOf(name.back());
                words.push_back({name, {type}, UnitNaming::GAMES_NAME});
            }
            // "anti-aircraft" is one word, no "anti-air".
            const std::pair<Clause, UnitType> others[] = {
                {{"transport", "ship"}, UNIT_TYPE_TRANSPORT_SHIP},
                {{"transport", "ships"}, UNIT_TYPE_TRANSPORT_SHIP},
                {{"transport", "boat"}, UNIT_TYPE_TRANSPORT_SHIP},
                {{"transport", "boats"}, UNIT_TYPE_TRANSPORT_SHIP},
                {{"troop", "ship"}, UNIT_TYPE_TRANSPORT_SHIP},
                {{"troop", "ships"}, UNIT_TYPE_TRANSPORT_SHIP},
                {{"troopship"}, UNIT_TYPE_TRANSPORT_SHIP},
                {{"troopships"}, UNIT_TYPE_TRANSPORT_SHIP},
                {{"machine-gun"}, UNIT_TYPE_MACHINE_GUN},
                {{"machine-guns"}, UNIT_TYPE_MACHINE_GUN},
                {{"machinegun"}, UNIT_TYPE_MACHINE_GUN},
                {{"machineguns"}, UNIT_TYPE_MACHINE_GUN},
                {{"airship"}, UNIT_TYPE_ZEPPELIN},
                {{"airships"}, UNIT_TYPE_ZEPPELIN},
                {{"blimp"}, UNIT_TYPE_ZEPPELIN},
                {{"blimps"}, UNIT_TYPE_ZEPPELIN},
                {{"dirigible"}, UNIT_TYPE_ZEPPELIN},
                {{"dirigibles"}, UNIT_TYPE_ZEPPELIN},
                {{"anti-aircraft"}, UNIT_TYPE_ANTI_AIR},
                {{"flak"}, UNIT_TYPE_ANTI_AIR},
                {{"torpedo-boat"}, UNIT_TYPE_TORPEDO_BOAT},
                {{"torpedo-boats"}, UNIT_TYPE_TORPEDO_BOAT},
                {{"gunboat"}, UNIT_TYPE_TORPEDO_BOAT},
                {{"gunboats"}, UNIT_TYPE_TORPEDO_BOAT},
                {{"howitzer"}, UNIT_TYPE_ARTILLERY},
                {{"howitzers"}, UNIT_TYPE_ARTILLERY},
                {{"cannon"}, UNIT_TYPE_ARTILLERY},
                {{"cannons"}, UNIT_TYPE_ARTILLERY},
                {{"lorry"}, UNIT_TYPE_TRUCK},
                {{"lorries"}, UNIT_TYPE_TRUCK},
                {{"rifleman"}, UNIT_TYPE_INFANTRY},
                {{"riflemen"}, UNIT_TYPE_INFANTRY},
                {{"marksman"}, UNIT_TYPE_SNIPER},
                {{"marksmen"}, UNIT_TYPE_SNIPER},
            };
            for (const auto& other : others)
                words.push_back({other.first, {other.second}, UnitNaming::OWN_WORD});
            const std::vector<UnitType> ships = UnitTypesWhere(UnitTypeInfo::IsSea);
            const std::vector<UnitType> aircraft = UnitTypesWhere(UnitTypeInfo::IsAir);
            const std::vector<UnitType> footSoldiers = UnitTypesWhere(UnitTypeInfo::IsFootSoldier);
            const std::vector<UnitType> carriers = UnitTypesWhere(UnitTypeInfo::IsTransport);
            const std::pair<Clause, std::vector<UnitType>> kinds[] = {
                {{"ship"}, ships},
                {{"ships"}, ships},
                {{"aircraft"}, aircraft},
                {{"foot", "soldier"}, footSoldiers},
                {{"foot", "soldiers"}, footSoldiers},
                {{"transport"}, carriers},
                {{"transports"}, carriers},
            };
            for (const auto& kind : kinds)
                words.push_back({kind.first, kind.second, UnitNaming::KIND});
            // The longer forms first, so that "transport ship" is not read
            // as the words for whatever carries and a ship, nor "machine
            // gun" as a gun.
            std::stable_sort(words.begin(), words.end(),
                             [](const UnitWord& a, const UnitWord& b) { return a.mWords.size() > b.mWords.size(); });
            return words;
        }();
        return WORDS;
    }

    // The form of words for units that begins at `at`, or null.
    const UnitWord* UnitWordAt(const Clause& clause, size_t at)
    {
        for (const UnitWord& word : UnitVocabulary())
        {
            if (at + word.mWords.size() <= clause.size() &&
                std::equal(word.mWords.begin(), word.mWords.end(), clause.begin() + at))
                return &word;
        }
        return nullptr;
    }

    // The units named by the words at `at`, by any name; empty when none is.
    std::vector<UnitType> UnitsNamedAt(const Clause& clause, size_t at)
    {
        const UnitWord* word = UnitWordAt(clause, at);
        return word ? word->mUnits : std::vector<UnitType>();
    }

    // The first units that the clause names before `end`.
    std::vector<UnitType> FirstUnitsNamed(const Clause& clause, size_t end)
    {
        for (size_t at = 0; at < end && at < clause.size(); ++at)
        {
            std::vector<UnitType> units = UnitsNamedAt(clause, at);
            if (!units.empty())
                return units;
        }
        return {};
    }

    // The last units that the clause names before `end`.
    std::vector<UnitType> LastUnitsNamed(const Clause& clause, size_t end)
    {
        for (size_t at = std::min(end, clause.size()); at-- > 0;)
        {
            std::vector<UnitType> units = UnitsNamedAt(clause, at);
            if (!units.empty())
                return units;
        }
        return {};
    }

    bool BuildingNamed(const std::string& word, TerrainType& terrain)
    {
        if (IsOneOf(word, {"town", "towns", "city", "cities", "village", "villages", "district", "districts"}))
            terrain = TERRAIN_TYPE_CITY;
        else if (IsOneOf(word, {"capital", "capitals", "headquarters"}))
            terrain = TERRAIN_TYPE_CAPITAL_CITY;
        else if (IsOneOf(word, {"factory", "factories"}))
            terrain = TERRAIN_TYPE_FACTORY;
        else if (IsOneOf(word, {"airport", "airports", "airfield", "airfields"}))
            terrain = TERRAIN_TYPE_AIRPORT;
        else if (IsOneOf(word, {"seaport", "seaports", "port", "ports"}))
            terrain = TERRAIN_TYPE_SEAPORT;
        else
            return false;
        return true;
    }

    bool LandscapeNamed(const std::string& word, TerrainType& terrain)
    {
        if (IsOneOf(word, {"mountain", "mountains"}))
            terrain = TERRAIN_TYPE_MOUNTAINS;
        else if (IsOneOf(word, {"forest", "forests"}))
            terrain = TERRAIN_TYPE_FOREST;
        else
            return false;
        return true;
    }

    // How a text may name a tile, in lower-case words; whether the game
    // names it so.
    struct TerrainWord
    {
        std::vector<std::string> mWords;
        TerrainType mTerrain;
        bool mGames;
    };

    const std::vector<TerrainWord>& TerrainWords()
    {
        static const std::vector<TerrainWord> WORDS = [] {
            std::vector<TerrainWord> words;
            // The game's names: the terrain panel's, and the one-word
            // "Seaports" of the Intel page and "Capital Cities" of the unit
            // sheet. The longer names come first, so that "capital city" is
            // one name and "sea port" no port.
            words.push_back({{"capital", "city"}, TERRAIN_TYPE_CAPITAL_CITY, true});
            for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
            {
                const TerrainType type = static_cast<TerrainType>(terrain);
                words.push_back({LowerWords(GetTerrainText(type)), type, true});
            }
            std::stable_sort(words.begin(), words.end(), [](const TerrainWord& a, const TerrainWord& b) {
                return a.mWords.size() > b.mWords.size();
            });
            words.push_back({{"seaport"}, TERRAIN_TYPE_SEAPORT, true});
            // Other words for the same tiles, which the player never reads
            // on the screen.
            const std::pair<const char*, TerrainType> others[] = {
                {"town", TERRAIN_TYPE_CITY},
                {"village", TERRAIN_TYPE_CITY},
                {"district", TERRAIN_TYPE_CITY},
                {"hill", TERRAIN_TYPE_MOUNTAINS},
                {"headquarters", TERRAIN_TYPE_CAPITAL_CITY},
                {"airfield", TERRAIN_TYPE_AIRPORT},
                {"port", TERRAIN_TYPE_SEAPORT},
                {"harbour", TERRAIN_TYPE_SEAPORT},
                {"wood", TERRAIN_TYPE_FOREST},
            };
            for (const auto& other : others)
                words.push_back({{other.first}, other.second, false});
            return words;
        }();
        return WORDS;
    }

    // The name as written, in the plural ("cities"), or in the singular of
    // a name in the plural ("mountain").
    bool IsFormOf(const std::string& word, const std::string& name)
    {
        const std::string stem = name.substr(0, name.size() - 1);
        return word == name || word == name + "s" || (name.back() == 'y' && word == stem + "ies") ||
               (name.back() == 's' && word == stem);
    }

    // The name of a tile that begins at `at`, or null.
    const TerrainWord* TerrainWordAt(const Clause& clause, size_t at)
    {
        for (const TerrainWord& name : TerrainWords())
        {
            const size_t count = name.mWords.size();
            if (at + count > clause.size())
                continue;
            bool same = true;
            for (size_t i = 0; i < count && same; ++i)
                same = i + 1 == count ? IsFormOf(clause[at + i], name.mWords[i]) : clause[at + i] == name.mWords[i];
            if (same)
                return &name;
        }
        return nullptr;
    }

    // The tiles named from `begin` to `end`. A word of the text's own that
    // the game's name follows, as in "villages (cities)", names its tile the
    // game's way.
    std::vector<TerrainNamed> TerrainNamedIn(const Clause& clause, size_t begin, size_t end)
    {
        std::vector<TerrainNamed> named;
        for (size_t at = begin; at < end && at < clause.size();)
        {
            const TerrainWord* name = TerrainWordAt(clause, at);
            if (!name)
            {
                ++at;
                continue;
            }
            TerrainNamed terrain;
            terrain.mTerrain = name->mTerrain;
            terrain.mGamesName = name->mGames;
            terrain.mWord = JoinClause(Clause(clause.begin() + at, clause.begin() + at + name->mWords.size()));
            terrain.mClause = JoinClause(clause);
            at += name->mWords.size();
            const TerrainWord* gloss = at < clause.size() ? TerrainWordAt(clause, at) : nullptr;
            if (!terrain.mGamesName && gloss && gloss->mGames && gloss->mTerrain == terrain.mTerrain)
            {
                terrain.mGamesName = true;
                at += gloss->mWords.size();
            }
            named.push_back(terrain);
        }
        return named;
    }

    // A number in words, "zero" to "ninety-nine", or in digits; -1 for any
    // other word.
    int NumberOf(const std::string& word)
    {
        static const char* const ONES[] = {"zero",    "one",     "two",       "three",    "four",
                                           "five",    "six",     "seven",     "eight",    "nine",
                                           "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                           "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
        static const char* const TENS[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
        for (int n = 0; n < static_cast<int>(std::size(ONES)); ++n)
        {
            if (word == ONES[n])
                return n;
        }
        for (int t = 0; t < static_cast<int>(std::size(TENS)); ++t)
        {
            const std::string tens = TENS[t];
            if (word.compare(0, tens.size(), tens) != 0)
                continue;
            if (word == tens)
                return 20 + 10 * t;
            for (int n = 1; n < 10; ++n)
            {
                if (word == tens + "-" + ONES[n])
                    return 20 + 10 * t + n;
            }
        }
        if (word.empty() || word.size() > 6 || !std::all_of(word.begin(), word.end(), IsDigit))
            return -1;
        return std::stoi(word);
    }

    // An amount of money, "$15,000" or "15,000"; -1 for any other word.
    int MoneyOf(const std::string& word)
    {
        const bool sign = !word.empty() && word[0] == '$';
        if (!sign && word.find(',') == std::string::npos)
            return -1;
        std::string digits;
        for (size_t at = sign ? 1 : 0; at < word.size(); ++at)
        {
            if (IsDigit(word[at]))
                digits += word[at];
            else if (word[at] != ',')
                return -1;
        }
        return digits.empty() || digits.size() > 9 ? -1 : std::stoi(digits);
    }

    bool Precedes(const Clause& clause, size_t at, std::initializer_list<const char*> words)
    {
        if (at < words.size())
            return false;
        size_t i = at - words.size();
        for (const char* word : words)
        {
            if (clause[i++] != word)
                return false;
        }
        return true;
    }

    bool Follows(const Clause& clause, size_t at, std::initializer_list<const char*> words)
    {
        for (const char* word : words)
        {
            if (at >= clause.size() || clause[at++] != word)
                return false;
        }
        return true;
    }

    // Reads the clauses of one text in order; the units that a clause is
    // about carry over to the next one that names none ("A zeppelin
    // carries ... Each passenger takes the place of one of its bombs").
    class ClauseReader
    {
    public:
        explicit ClauseReader(RuleReading& reading) : mReading(reading) {}

        void Read(const Clause& clause)
        {
            mClause = &clause;
            const std::vector<UnitType> named = FirstUnitsNamed(clause, clause.size());
            for (size_t at = 0; at < clause.size(); ++at)
            {
                if (NumberOf(clause[at]) >= 0)
                    at = ReadNumbers(at);
                else if (MoneyOf(clause[at]) >= 0)
                    ReadMoney(at);
            }
            if (!named.empty())
                mSubject = named;
        }

    private:
        // The units a number at `at` is said of.
        std::vector<UnitType> SubjectBefore(size_t at) const
        {
            const std::vector<UnitType> units = FirstUnitsNamed(*mClause, at);
            return units.empty() ? mSubject : units;
        }

        void Add(RuleStatement::Kind kind, std::vector<UnitType> units, const std::vector<int>& numbers,
                 TerrainType terrain = TERRAIN_TYPE_GRASS, bool atMost = false)
        {
            RuleStatement statement;
            statement.mKind = kind;
            statement.mUnits = std::move(units);
            statement.mTerrain = terrain;
            statement.mNumbers = numbers;
            statement.mAtMost = atMost;
            statement.mClause = JoinClause(*mClause);
            mReading.mStatements.push_back(statement);
        }

        void Unread() { mReading.mUnread.push_back(JoinClause(*mClause)); }

        // Reads "N", "N or M" or "N to M" and what follows; gives the index
        // of the last number.
        size_t ReadNumbers(size_t at)
        {
            const Clause& clause = *mClause;
            std::vector<int> numbers = {NumberOf(clause[at])};
            size_t last = at;
            if (at + 2 < clause.size() && IsOneOf(clause[at + 1], {"or", "to"}) && NumberOf(clause[at + 2]) >= 0)
            {
                numbers.push_back(NumberOf(clause[at + 2]));
                last = at + 2;
            }
            const size_t noun = last + 1;
            const std::string& word = noun < clause.size() ? clause[noun] : std::string();
            if (IsOneOf(word, {"tile", "tiles"}))
                ReadTiles(at, noun, numbers);
            else if (IsOneOf(word, {"point", "points"}))
                ReadPoints(at, numbers);
            else if (IsOneOf(word, {"bomb", "bombs", "torpedo", "torpedoes"}))
                AddAboutSubject(RuleStatement::AMMUNITION, at, numbers);
            else if (ClauseHas(clause, at, {"carry", "carries", "carrying"}))
                AddAboutSubject(RuleStatement::CARRIES, at, numbers);
            return last;
        }

        void AddAboutSubject(RuleStatement::Kind kind, size_t at, const std::vector<int>& numbers)
        {
            std::vector<UnitType> units = SubjectBefore(at);
            if (units.empty())
                Unread();
            else
                Add(kind, std::move(units), numbers);
        }

        void ReadTiles(size_t at, size_t noun, const std::vector<int>& numbers)
        {
            const Clause& clause = *mClause;
            const bool seeing = ClauseHas(clause, clause.size(), {"see", "sees", "seen", "sight"});
            if (seeing && ClauseHas(clause, clause.size(), {"forest", "forests"}))
            {
                Add(RuleStatement::FOREST_SIGHT, {}, numbers);
                return;
            }
            std::vector<UnitType> units = SubjectBefore(at);
            if (units.empty())
            {
                Unread();
                return;
            }
            if (Follows(clause, noun + 1, {"further"}) || Follows(clause, noun + 1, {"farther"}))
            {
                TerrainType terrain = TERRAIN_TYPE_GRASS;
                for (const std::string& word : clause)
                {
                    if (LandscapeNamed(word, terrain))
                    {
                        Add(RuleStatement::VISION_ON_TERRAIN, std::move(units), numbers, terrain);
                        return;
                    }
                }
                Unread();
                return;
            }
            if (ClauseHas(clause, at, {"see", "sees", "seen", "sight"}))
            {
                const bool atMost = Precedes(clause, at, {"no", "further", "than"}) ||
                                    Precedes(clause, at, {"up", "to"}) || Precedes(clause, at, {"at", "most"}) ||
                                    Follows(clause, noun + 1, {"at", "most"});
                Add(RuleStatement::VISION, std::move(units), numbers, TERRAIN_TYPE_GRASS, atMost);
                return;
            }
            if (ClauseHas(clause, at, {"fire", "fires", "shoot", "shoots", "shell", "shells", "hit", "hits", "strike",
                                       "strikes"}) ||
                Follows(clause, noun + 1, {"deep"}) || Follows(clause, noun + 1, {"away"}))
            {
                Add(RuleStatement::ATTACK_RANGE, std::move(units), numbers);
                return;
            }
            Unread();
        }

        // The points belong to the building named last before them ("A
        // town has 10 points and the capital 20 points").
        void ReadPoints(size_t at, const std::vector<int>& numbers)
        {
            const Clause& clause = *mClause;
            for (size_t i = at; i-- > 0;)
            {
                TerrainType terrain = TERRAIN_TYPE_GRASS;
                if (BuildingNamed(clause[i], terrain))
                {
                    Add(RuleStatement::CAPTURE_POINTS, {}, numbers, terrain);
                    return;
                }
            }
            Unread();
        }

        // "A tank costs $7,000": the price of the unit named last before it.
        void ReadMoney(size_t at)
        {
            const Clause& clause = *mClause;
            if (!ClauseHas(clause, clause.size(), {"cost", "costs", "price", "priced"}))
                return;
            std::vector<UnitType> units = LastUnitsNamed(clause, at);
            if (units.empty())
                Unread();
            else
                Add(RuleStatement::PRICE, std::move(units), {MoneyOf(clause[at])});
        }

        RuleReading& mReading;
        const Clause* mClause = nullptr;
        std::vector<UnitType> mSubject;
    };
}

RuleReading ReadRuleStatements(const std::string& text)
{
    RuleReading reading;
    ClauseReader reader(reading);
    for (const Clause& clause : SplitIntoClauses(text))
        reader.Read(clause);
    return reading;
}

std::vector<DestroyOrder> ReadDestroyOrders(const std::string& text)
{
    std::vector<DestroyOrder> orders;
    for (const Clause& clause : SplitIntoClauses(text))
    {
        for (size_t at = 0; at < clause.size(); ++at)
        {
            // The verb as an order gives it: first in its clause, or after
            // "and", "then", "or", "to" or a comma, not after a subject
            // ("torpedo boats sink transports", "what we destroy").
            if (at > 0 && !IsOneOf(clause[at - 1], {"and", "then", "or", "to", ","}))
                continue;
            size_t target = at + 1;
            if (clause[at] == "shoot" && Follows(clause, at + 1, {"down"}))
                ++target;
            else if (!IsOneOf(clause[at], {"destroy", "sink"}))
                continue;
            // Past the words before the noun: "every enemy", "all three".
            bool standsForUnits = false;
            while (target < clause.size() &&
                   (IsOneOf(clause[target], {"the", "a", "an", "every", "each", "all", "both", "any", "their", "its",
                                             "our", "your", "enemy"}) ||
                    NumberOf(clause[target]) >= 0))
            {
                standsForUnits = standsForUnits || clause[target] == "enemy" || NumberOf(clause[target]) >= 0;
                ++target;
            }
            DestroyOrder order;
            order.mClause = JoinClause(clause);
            if (target == clause.size() || clause[target] == ",")
            {
                order.mNamesUnits = standsForUnits;
            }
            else if (const UnitWord* word = UnitWordAt(clause, target))
            {
                order.mUnits = word->mUnits;
                order.mNamesUnits = word->mNaming != UnitNaming::OWN_WORD;
            }
            else
            {
                order.mNamesUnits = IsOneOf(clause[target], {"unit", "units", "them", "it"});
            }
            orders.push_back(order);
        }
    }
    return orders;
}

std::vector<TerrainNamed> ReadTerrainNamed(const std::string& text)
{
    std::vector<TerrainNamed> named;
    for (const Clause& clause : SplitIntoClauses(text))
    {
        const std::vector<TerrainNamed> inClause = TerrainNamedIn(clause, 0, clause.size());
        named.insert(named.end(), inClause.begin(), inClause.end());
    }
    return named;
}

std::vector<UnitNamed> ReadUnitsNamed(const std::string& text)
{
    std::vector<UnitNamed> named;
    for (const Clause& clause : SplitIntoClauses(text))
    {
        for (size_t at = 0; at < clause.size();)
        {
            const UnitWord* word = UnitWordAt(clause, at);
            if (!word)
            {
                ++at;
                continue;
            }
            if (word->mNaming != UnitNaming::KIND)
            {
                UnitNamed unit;
                unit.mUnit = word->mUnits.front();
                unit.mGamesName = word->mNaming == UnitNaming::GAMES_NAME;
                unit.mWord = JoinClause(Clause(clause.begin() + at, clause.begin() + at + word->mWords.size()));
                unit.mClause = JoinClause(clause);
                named.push_back(unit);
            }
            at += word->mWords.size();
        }
    }
    return named;
}

std::vector<CaptureOrder> ReadCaptureOrders(const std::string& text)
{
    std::vector<CaptureOrder> orders;
    for (const Clause& clause : SplitIntoClauses(text))
    {
        for (size_t at = 0; at < clause.size(); ++at)
        {
            // The verb as an order gives it, as for the orders to destroy.
            if (!IsOneOf(clause[at], {"capture", "take", "hold"}) ||
                (at > 0 && !IsOneOf(clause[at - 1], {"and", "then", "or", "to", ","})))
                continue;
            // The target runs to the first word that begins another part of
            // the clause: "Take the towns on the way", "Hold six villages
            // (cities) before the enemy does".
            size_t end = at + 1;
            while (end < clause.size() &&
                   !IsOneOf(clause[end], {",", "and", "or", "but", "then", "to", "in", "on", "at", "of", "along",
                                          "behind", "beyond", "across", "before", "after", "with", "by", "from",
                                          "into", "onto", "near", "round", "around", "until", "there"}))
                ++end;
            std::vector<TerrainNamed> targets = TerrainNamedIn(clause, at + 1, end);
            if (!targets.empty())
                orders.push_back(CaptureOrder{std::move(targets), JoinClause(clause)});
        }
    }
    return orders;
}

std::vector<UnitType> UnitTypesWhere(bool (*fact)(UnitType))
{
    std::vector<UnitType> types;
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
    {
        if (fact(static_cast<UnitType>(type)))
            types.push_back(static_cast<UnitType>(type));
    }
    return types;
}

int ReadNumber(const std::string& word)
{
    std::string lower;
    for (char c : word)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return NumberOf(lower);
}

std::vector<TurnNamed> ReadTurnsNamed(const std::string& text)
{
    std::vector<TurnNamed> turns;
    for (const Clause& clause : SplitIntoClauses(text))
    {
        for (size_t at = 0; at + 1 < clause.size(); ++at)
        {
            const int number = NumberOf(clause[at + 1]);
            if (clause[at] != "turn" || number < 0)
                continue;
            TurnNamed turn;
            turn.mTurn = number;
            turn.mAsItsEnd = Precedes(clause, at, {"end", "of"}) || Follows(clause, at + 2, {"is", "over"});
            turn.mClause = JoinClause(clause);
            turns.push_back(turn);
        }
    }
    return turns;
}

std::string WhyObjectiveMissesTurnLimit(const std::string& objective, int turnLimit)
{
    const std::string limit = std::to_string(turnLimit);
    const std::vector<TurnNamed> turns = ReadTurnsNamed(objective);
    for (const TurnNamed& turn : turns)
    {
        if (turn.mTurn == turnLimit)
            continue;
        return "names turn " + std::to_string(turn.mTurn) +
               (turnLimit > 0 ? ", while the mission ends after turn " + limit : ", while the mission has no turn limit");
    }
    if (turnLimit <= 0)
        return "";
    if (turns.empty())
        return "names no turn limit, while the mission ends after turn " + limit;
    if (std::none_of(turns.begin(), turns.end(), [](const TurnNamed& turn) { return turn.mAsItsEnd; }))
        return "names turn " + limit + " but not as the last one played (\"by the end of turn " + limit + "\")";
    return "";
}
