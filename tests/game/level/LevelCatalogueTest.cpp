/*
 * Checks how level records become playable levels and how a level's words are laid out on the
 * board. The first tests go through LevelsData: missing values are filled in, group references are
 * resolved against the tables in RemoteConfig, and a record written as JSON is read back. The
 * later ones call static LevelManager functions that pick the board's words, choose the daily
 * level and write rows as text. The group tables are shared state, so a test that needs other
 * groups installs its own table before building a level.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/json/Json.h"
#include "engine/util/Randomness.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelsData.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::Difficulty;
using game::LevelJsonData;
using game::LevelManager;
using game::LevelsData;

class LevelCatalogueTest : public game_testing::LevelFixture {};

TEST_F(LevelCatalogueTest, MissingValuesFallBackToTheMetaValuesThenToTheFixedOnes) {
    struct Row {
        const char* name;
        game::LevelMetaData meta;
        LevelJsonData record;
        Difficulty difficulty;
        std::string language;
        int maxRow, groupCount;
    };
    LevelJsonData bare;
    // Only the group list is set, so difficulty, language, rows and group count all have to come
    // from a fallback.
    bare.WordIDs = {"g0"};
    LevelJsonData own = bare;
    own.Difficulty = Difficulty::HARD;
    own.Language = "tr";
    own.MaxRow = 5;
    own.GroupCount = 3;
    game::LevelMetaData metaValues{Difficulty::MEDIUM, "es", 6, 4};
    // Each row adds one source that wins over the one before. For the row count, the fixed value
    // is 7, the meta value 6 replaces it, and the record's own 5 replaces both.
    const Row rows[] = {
        {"nothing anywhere", {}, bare, Difficulty::UNKNOWN, "en", 7, 6},
        {"meta values", metaValues, bare, Difficulty::MEDIUM, "es", 6, 4},
        {"the record's own", metaValues, own, Difficulty::HARD, "tr", 5, 3},
    };
    for (const Row& row : rows) {
        LevelsData levels;
        levels.Meta = row.meta;
        // Records are keyed by the level number as text, so GetLevel(7) finds "7".
        levels.Levels["7"] = row.record;
        const auto level = levels.GetLevel(7);
        ASSERT_TRUE(level) << row.name;
        EXPECT_EQ(level->difficulty, row.difficulty) << row.name;
        EXPECT_EQ(level->language, row.language) << row.name;
        EXPECT_EQ(level->maxRow, row.maxRow) << row.name;
        EXPECT_EQ(level->groupCount, row.groupCount) << row.name;
    }
    // Without a catalogue there are no meta values to consult, and the last resort for difficulty
    // differs: EASY here, UNKNOWN through a catalogue.
    LevelJsonData partial;
    EXPECT_EQ(LevelsData::GetLevel(partial).difficulty, Difficulty::EASY)
        << "a record alone falls back to EASY";
}

TEST_F(LevelCatalogueTest, AReferenceNamesItsGroupAndVariantAndKeepsItsSuffix) {
    // The table is copied and extended, so the fixture's groups stay available next to the new
    // one.
    auto groups = std::make_shared<game::RemoteConfig::GroupTable>(*game::RemoteConfig::Groups());
    (*groups)["123"] = {"A|B|C|D", "E|F|G|H", "I|J|K|L"};
    game::RemoteConfig::SetGroups(groups);
    auto titles = std::make_shared<game::RemoteConfig::GroupTitles>(*game::RemoteConfig::GroupIDs());
    (*titles)["123"] = "Letters";
    game::RemoteConfig::SetGroupIDs(titles);
    LevelJsonData record;
    record.WordIDs = {"123", "123-2", "123-1-7", "nowhere"};
    const game::Level level = LevelsData::GetLevel(record);
    ASSERT_EQ(level.titles.size(), 4u);
    EXPECT_EQ(level.titles[0]->GroupID, "123");
    EXPECT_EQ(level.titles[0]->words, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(level.titles[1]->GroupID, "123-2");
    EXPECT_EQ(level.titles[1]->words, (std::vector<std::string>{"I", "J", "K", "L"}));
    EXPECT_EQ(level.titles[1]->title, "Letters");
    EXPECT_EQ(level.titles[2]->words.front(), "E") << "past a second hyphen nothing counts";
    EXPECT_EQ(level.titles[3]->title, "") << "a key without a title reads empty";
    EXPECT_TRUE(level.titles[3]->words.empty()) << "a key without words gives a group without words";
}

TEST_F(LevelCatalogueTest, ABadVariantCannotBeBuilt) {
    struct Row {
        const char* reference;
        bool range;
    };
    // g1 has a single variant, so index 9 is out of range, while "x" and the empty text after the
    // hyphen are not numbers at all. The two cases raise different exception types.
    for (const Row row : {Row{"g1-9", true}, Row{"g1-x", false}, Row{"g1-", false}}) {
        LevelJsonData record;
        record.WordIDs = {row.reference};
        if (row.range)
            EXPECT_THROW(LevelsData::GetLevel(record), std::out_of_range) << row.reference;
        else
            EXPECT_THROW(LevelsData::GetLevel(record), std::invalid_argument) << row.reference;
    }
    // Comes after the loop because it takes the tables away, and the rows above need g1 to exist.
    game::RemoteConfig::SetGroups(nullptr);
    LevelJsonData record;
    record.WordIDs = {"g1"};
    EXPECT_THROW(LevelsData::GetLevel(record), std::runtime_error) << "no group tables";
}

TEST_F(LevelCatalogueTest, AStoredRecordBuildsTheSameLevelAsTheCatalogue) {
    catalogue->Meta.MaxRow = 5;
    // Difficulty is set because its fallback is not the same on both paths: a catalogue gives
    // UNKNOWN and a lone record EASY, so an unset value could not be compared.
    catalogue->Levels["3"].Difficulty = Difficulty::HARD;
    const auto text = catalogue->GetLevelJson(3);
    ASSERT_TRUE(text);
    const auto stored = engine::Json::Parse(*text);
    // Neither the record nor the meta values hold a group count, so it stays null. The row count
    // of 5 comes from the meta values and is written into the record, which lets the text stand
    // without the catalogue.
    EXPECT_TRUE(stored.at("g").is_null()) << "a value missing everywhere is written as null";
    EXPECT_EQ(stored.at("r"), 5);
    EXPECT_EQ(stored.at("d"), 3);

    const game::Level rebuilt = LevelsData::GetLevel(engine::Json::Read<LevelJsonData>(*text));
    const game::Level direct = *catalogue->GetLevel(3);
    EXPECT_EQ(rebuilt.maxRow, direct.maxRow);
    EXPECT_EQ(rebuilt.groupCount, direct.groupCount);
    EXPECT_EQ(rebuilt.difficulty, direct.difficulty);
    ASSERT_EQ(rebuilt.titles.size(), direct.titles.size());
    for (std::size_t i = 0; i < direct.titles.size(); ++i) {
        EXPECT_EQ(rebuilt.titles[i]->GroupID, direct.titles[i]->GroupID);
        EXPECT_EQ(rebuilt.titles[i]->words, direct.titles[i]->words);
    }
    EXPECT_FALSE(catalogue->GetLevel(999)) << "no record, no level";
    EXPECT_FALSE(catalogue->GetLevelJson(999));
    EXPECT_FALSE(LevelsData{}.GetLevel(1)) << "an empty catalogue has no level";
}

// Builds a level whose words spell out their place: "3.1" is the second word of group 3. The last
// group can be given another length to make the total uneven.
game::Level Groups(int count, std::size_t wordsInLast = 4) {
    game::Level level;
    for (int g = 0; g < count; ++g) {
        auto group = std::make_shared<game::LevelData>();
        const std::size_t words = g == count - 1 ? wordsInLast : 4;
        for (std::size_t w = 0; w < words; ++w)
            group->words.push_back(std::to_string(g) + "." + std::to_string(w));
        level.titles.push_back(group);
    }
    return level;
}

TEST_F(LevelCatalogueTest, TheBoardTakesWholeGroupsThenTwoWordsOfEachLaterGroup) {
    engine::Randomness::Seed(7);
    struct Row {
        const char* name;
        int groups, rows, whole;
        std::size_t boardWords;
        std::vector<int> wholeGroups;  // groups all of whose words are on the board
        std::vector<int> twoOf;        // groups with exactly two words on the board
    };
    // A row holds four words. Five groups make 20 words, which fit into 28 places, so all are used
    // even though six whole groups are asked for. With eight groups on six rows there are 24
    // places: four whole groups take 16, and the 8 left are two from each of the four later
    // groups.
    const Row rows[] = {
        {"five groups fit on seven rows", 5, 7, 6, 20, {0, 1, 2, 3, 4}, {}},
        {"a seventh group waits whole", 7, 6, 6, 24, {0, 1, 2, 3, 4, 5}, {}},
        {"two of each later group", 8, 6, 4, 24, {0, 1, 2, 3}, {4, 5, 6, 7}},
    };
    for (const Row& row : rows) {
        const auto board = LevelManager::CustomSort(Groups(row.groups), row.rows, row.whole);
        EXPECT_EQ(board.size(), row.boardWords) << row.name;
        std::map<int, int> perGroup;
        std::set<std::pair<int, int>> seen;
        for (const game::BoardWord& word : board) {
            ++perGroup[word.group];
            EXPECT_TRUE(seen.insert({word.group, word.index}).second) << row.name << ": a word twice";
            EXPECT_EQ(word.text, std::to_string(word.group) + "." + std::to_string(word.index)) << row.name;
        }
        // Indexing the map gives 0 for a group that never reached the board, so a missing group
        // fails the check like a wrong count does.
        for (int g : row.wholeGroups) EXPECT_EQ(perGroup[g], 4) << row.name << ", group " << g;
        for (int g : row.twoOf) EXPECT_EQ(perGroup[g], 2) << row.name << ", group " << g;
        // Positions 0 to 3 must belong to group 0, 4 to 7 to group 1 and so on. The order of words
        // within a group, and of the pairs that follow, is left open.
        for (std::size_t i = 0; i < row.wholeGroups.size() * 4; ++i)
            EXPECT_EQ(board[i].group, static_cast<int>(i / 4))
                << row.name << ": whole groups come first, in order";
    }
}

TEST_F(LevelCatalogueTest, ALevelThatCannotFillItsBoardSaysWhy) {
    struct Row {
        const char* name;
        game::Level level;
        int rows, whole;
        std::string message;
    };
    // Eight groups with two words in the last make 7 * 4 + 2 = 30. In the last row, 28 places less
    // 16 for whole groups leave 12, which would take pairs from six later groups, and there are
    // only four.
    const Row rows[] = {
        {"30 words", Groups(8, 2), 6, 4, "Word list count must be a multiple of 4."},
        {"fewer groups than whole ones", Groups(8), 6, 9,
         "Not enough groups in the word list for the required minGroup."},
        {"too few later groups", Groups(8), 7, 4,
         "[LevelNo: 42] Not enough  eligible words to satisfy the extra selection criteria."},
    };
    for (const Row& row : rows) {
        // Caught by hand rather than with EXPECT_THROW because the whole message is compared,
        // spacing included. The level number 42 shows up only in the last one.
        try {
            LevelManager::CustomSort(row.level, row.rows, row.whole, 42);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), row.message) << row.name;
        }
    }
}

TEST_F(LevelCatalogueTest, ADaysPuzzleIsTheSameLevelOnEveryDevice) {
    struct Row {
        engine::DateTime day;
        int level;
    };
    // The expected numbers are fixed, so a change to the calculation that moves any of these days
    // to another level fails here.
    for (const Row row : {Row{{2025, 1, 1}, 296}, Row{{2025, 3, 5}, 1388}, Row{{2025, 6, 15}, 1297}})
        EXPECT_EQ(LevelManager::GetDailyRandomNumber(row.day), row.level)
            << row.day.Year() * 10000 + row.day.Month() * 100 + row.day.Day();
}

// Hyphens stand between words only, while a newline ends every line, even a short last one. An
// empty list has no line and so no newline.
TEST_F(LevelCatalogueTest, RowsAreWrittenFourWordsToALine) {
    EXPECT_EQ(LevelManager::WriteRows({"A", "B", "C", "D", "E", "F"}), "A-B-C-D\nE-F\n");
    EXPECT_EQ(LevelManager::WriteRows({}), "");
}

}  // namespace
