/*
 * Checks that CardFactory reads a plain-text card file of name, picture and description records
 * and builds the matching Card subclass for each known name. Most tests write their own file into
 * a scratch folder, build a factory on it and look only at the ok flag or at the cards it returns.
 * Two tests read the card file shipped in data/. The last test covers the process-wide singleton,
 * which must be destroyed before it can be built again from another file.
 */
#include "game/card.h"
#include "game/card_factory.h"
#include "game/card_kinds.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace
{
    // Pairs a card name as written in the card file with the dynamic type that CreateCard must
    // return for it.
    struct Kind
    {
        const char* name;
        const std::type_info& type;
    };

    // The eighteen names the shipped file is expected to describe. The spelling, case, punctuation
    // and leading plus signs must match the file exactly, because lookup is case- and
    // space-sensitive (see UnknownNamesMakeNoCard).
    const Kind ALL_KINDS[] = {
        {"Poison Gas", typeid(PoisonGasCard)},
        {"Mud", typeid(MudCard)},
        {"Rust", typeid(RustCard)},
        {"Blitz", typeid(BlitzCard)},
        {"Lift Fog", typeid(LiftFogCard)},
        {"Medic", typeid(MedicCard)},
        {"Mechanic", typeid(MechanicCard)},
        {"Funds ($5,000)", typeid(Funds5000Card)},
        {"Funds ($10,000)", typeid(Funds10000Card)},
        {"Double Damage", typeid(DoubleDamageCard)},
        {"Reinforcements", typeid(ReinforcementsCard)},
        {"Reload", typeid(ReloadCard)},
        {"Fortify", typeid(FortifyCard)},
        {"+Cufflinks", typeid(CufflinksCard)},
        {"+Dapper Pose", typeid(DapperPoseCard)},
        {"+Gilt Cane", typeid(GiltCaneCard)},
        {"+Monocle", typeid(MonocleCard)},
        {"+Mustache Wax", typeid(MustacheWaxCard)},
    };

    // Each test name gets its own scratch folder, so parameterised cases never read one another's
    // cards.txt.
    std::string WriteCardFile(const std::string& testName, const std::string& bytes)
    {
        const std::string path = TestPaths::MakeScratchFolder("cards-" + testName) + "/cards.txt";
        TestPaths::WriteWholeFile(path, bytes);
        return path;
    }

    // Returns the factory even when reading fails, so a test can check ok on its own.
    std::unique_ptr<CardFactory> ReadFactory(const std::string& testName, const std::string& bytes, bool& ok)
    {
        ok = false;
        return std::unique_ptr<CardFactory>(new CardFactory(WriteCardFile(testName, bytes), ok));
    }

    // A complete record with no trailing newline. Several cases append to it to test what may
    // follow the last closing quote.
    const std::string MUD_RECORD = "name: \"Mud\"\npicture: mud\ndescription: \"Slow going.\"";
}

TEST(CardFactoryTest, ShippedFileDescribesEveryKind)
{
    bool ok = false;
    CardFactory factory(TestPaths::Source("data/cards.txt"), ok);
    ASSERT_TRUE(ok);
    // A null card fails this kind's iteration at once. The text checks then show that the shipped
    // file gives this kind a record and not only a name.
    for (const Kind& kind : ALL_KINDS)
    {
        std::unique_ptr<Card> card(factory.CreateCard(kind.name));
        ASSERT_NE(card, nullptr) << kind.name;
        // Card is polymorphic (the other tests dynamic_cast it), so typeid of this reference
        // yields the concrete subclass, not Card.
        const Card& made = *card;
        EXPECT_EQ(typeid(made), kind.type) << kind.name;
        EXPECT_EQ(card->GetName(), kind.name);
        EXPECT_FALSE(card->GetPicture().empty()) << kind.name;
        EXPECT_FALSE(card->GetDescription().empty()) << kind.name;
    }
}

TEST(CardFactoryTest, ShippedFileHasNoTabBeforeAQuote)
{
    const std::string text = TestPaths::ReadWholeFile(TestPaths::Source("data/cards.txt"));
    // The parser refuses a tab directly before an opening quote (see the tab_before_quote case),
    // so this keeps the shipped file loadable.
    EXPECT_EQ(text.find("\t\""), std::string::npos);
}

// One file to read and whether the constructor should report success.
struct CardFileCase
{
    const char* label;
    std::string bytes;
    bool ok;
};

// GoogleTest calls this to print a parameter. Failures then show the short label instead of the
// raw file bytes.
void PrintTo(const CardFileCase& fileCase, std::ostream* out)
{
    *out << fileCase.label;
}

class CardFileTest : public testing::TestWithParam<CardFileCase>
{
};

// Only the success flag is checked here. The cards a good file yields are covered by the tests
// below.
TEST_P(CardFileTest, ReadsOrRefusesTheFile)
{
    bool ok = false;
    std::unique_ptr<CardFactory> factory = ReadFactory(GetParam().label, GetParam().bytes, ok);
    EXPECT_EQ(ok, GetParam().ok);
}

// The name generator uses each label as the test name, so labels must stay unique and made only of
// letters, digits and underscores. The label is also the scratch folder name. The good cases show
// that an empty file or pure white space is accepted, and that a space can separate keywords on
// one line. The bad cases show that a record cut short, a second "name:" with nothing after it,
// unknown keywords or names, a newline or tab before a quote, and stray words after the last
// record all make reading fail.
INSTANTIATE_TEST_SUITE_P(
    Files, CardFileTest,
    testing::Values(
        CardFileCase{"empty", "", true},
        CardFileCase{"only_white_space", " \n\n  \n", true},
        CardFileCase{"ends_at_closing_quote", MUD_RECORD, true},
        CardFileCase{"ends_with_white_space", MUD_RECORD + "\n\n", true},
        CardFileCase{"description_spans_lines", "name: \"Mud\" picture: mud description: \"one\ntwo\"\n", true},
        CardFileCase{"cut_after_name", "name: \"Mud\"\n", false},
        CardFileCase{"cut_after_description_keyword", "name: \"Mud\"\npicture: mud\ndescription:", false},
        CardFileCase{"unterminated_description", "name: \"Mud\"\npicture: mud\ndescription: \"slow", false},
        CardFileCase{"keyword_without_record_at_end", MUD_RECORD + "\nname:", false},
        CardFileCase{"wrong_keyword", "name: \"Mud\"\nimage: mud\ndescription: \"x\"\n", false},
        CardFileCase{"name_is_no_kind", "name: \"Sunshine\"\npicture: sun\ndescription: \"x\"\n", false},
        CardFileCase{"kind_in_lower_case", "name: \"mud\"\npicture: mud\ndescription: \"x\"\n", false},
        CardFileCase{"quote_on_next_line", "name:\n\"Mud\"\npicture: mud\ndescription: \"x\"\n", false},
        CardFileCase{"tab_before_quote", "name:\t\"Mud\"\npicture: mud\ndescription: \"x\"\n", false},
        CardFileCase{"unquoted_name", "name: Mud\npicture: mud\ndescription: \"x\"\n", false},
        CardFileCase{"words_after_last_record", MUD_RECORD + "\nextra\n", false}),
    [](const testing::TestParamInfo<CardFileCase>& info) { return std::string(info.param.label); });

TEST(CardFactoryTest, MissingFileFails)
{
    // ok starts true, so the test proves the constructor itself writes false when the file cannot
    // be opened.
    bool ok = true;
    CardFactory factory(TestPaths::MakeScratchFolder("cards-missing") + "/cards.txt", ok);
    EXPECT_FALSE(ok);
}

TEST(CardFactoryTest, LaterRecordOfTheSameNameWins)
{
    bool ok = false;
    // Both records are for Mud, so the second one's picture and description replace the first.
    std::unique_ptr<CardFactory> factory =
        ReadFactory("twice", MUD_RECORD + "\nname: \"Mud\"\npicture: bog\ndescription: \"Deep mud.\"\n", ok);
    ASSERT_TRUE(ok);
    std::unique_ptr<Card> card(factory->CreateCard("Mud"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetPicture(), "bog");
    EXPECT_EQ(card->GetDescription(), "Deep mud.");
}

TEST(CardFactoryTest, TextsAreTakenExactlyAsWritten)
{
    bool ok = false;
    std::unique_ptr<CardFactory> factory = ReadFactory(
        "texts", "name: \"Funds ($5,000)\"\npicture: money\ndescription: \"  Cash,\nat once. \"\n", ok);
    ASSERT_TRUE(ok);
    std::unique_ptr<Card> card(factory->CreateCard("Funds ($5,000)"));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(dynamic_cast<Funds5000Card*>(card.get()), nullptr);
    EXPECT_EQ(card->GetName(), "Funds ($5,000)");
    EXPECT_EQ(card->GetDescription(), "  Cash,\nat once. ");
}

TEST(CardFactoryTest, UnknownNamesMakeNoCard)
{
    bool ok = false;
    std::unique_ptr<CardFactory> factory = ReadFactory("unknown", MUD_RECORD, ok);
    ASSERT_TRUE(ok);
    // Each rejected name differs from a real one in case, a trailing space, a missing comma or a
    // missing leading plus. The empty string is refused too.
    for (const char* name : {"mud", "MUD", "Mud ", "", "Funds ($5000)", "Monocle"})
        EXPECT_EQ(std::unique_ptr<Card>(factory->CreateCard(name)), nullptr) << name;
}

// A kind that the file leaves out must still carry its name: decks, save
// games and campaign records store cards by name and could not read back a
// card without one.
TEST(CardFactoryTest, KindWithoutRecordKeepsItsName)
{
    // The file describes only Mud, yet Rust still comes back as a RustCard with its name and with
    // empty picture and description.
    bool ok = false;
    std::unique_ptr<CardFactory> factory = ReadFactory("only_mud", MUD_RECORD, ok);
    ASSERT_TRUE(ok);
    std::unique_ptr<Card> card(factory->CreateCard("Rust"));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(dynamic_cast<RustCard*>(card.get()), nullptr);
    EXPECT_EQ(card->GetName(), "Rust");
    EXPECT_EQ(card->GetPicture(), "");
    EXPECT_EQ(card->GetDescription(), "");
}

TEST(CardFactoryTest, SingletonLifecycle)
{
    // Clears any singleton an earlier test left, and shows that destroying when none exists is
    // allowed.
    CardFactory::DestroySingleton();
    EXPECT_EQ(CardFactory::GetSingleton(), nullptr);

    // A failed creation from a missing file returns false and leaves no singleton behind.
    EXPECT_FALSE(CardFactory::CreateSingleton(TestPaths::MakeScratchFolder("cards-no-file") + "/cards.txt"));
    EXPECT_EQ(CardFactory::GetSingleton(), nullptr);

    EXPECT_TRUE(CardFactory::CreateSingleton(TestPaths::Source("data/cards.txt")));
    CardFactory* factory = CardFactory::GetSingleton();
    ASSERT_NE(factory, nullptr);
    // A second creation keeps the factory that exists.
    EXPECT_TRUE(CardFactory::CreateSingleton(TestPaths::MakeScratchFolder("cards-again") + "/cards.txt"));
    EXPECT_EQ(CardFactory::GetSingleton(), factory);

    // After destruction GetSingleton reports null, so a later CreateSingleton can read a different
    // file.
    CardFactory::DestroySingleton();
    EXPECT_EQ(CardFactory::GetSingleton(), nullptr);
}
