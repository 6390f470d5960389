/*
 * Checks the two calculations behind the word-point event. The progress calculator turns a banked
 * total into a step index and tells whether a new step was reached; the word selector picks which
 * words of a level carry tokens. The calculator is fed steps parsed from JSON, the selector small
 * levels whose word names hold their group, so that a result can be traced back to where it was
 * drawn. The selection must give the same words each time it is made for the same level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Reader.h"
#include "game/events/ProgressStep.h"
#include "game/events/wordpoints/WordPointProgressCalculator.h"
#include "game/events/wordpoints/WordSelector.h"
#include "game/level/Level.h"
#include "tests/game/GameFixture.h"

namespace {

using game::Difficulty;
using game::WordSelector;

// Goes through the JSON reader, so the steps come from the same short keys, "Co" and "Rw", as in
// an event's definition.
std::vector<game::ProgressStep> Steps(const std::string& json) {
    std::vector<game::ProgressStep> steps;
    engine::json::Reader::Read(engine::json::Value::parse(json), steps);
    return steps;
}

// Groups "g0" ... with words "g<group>w<word>"; a count of 0 leaves a group without words.
game::Level LevelOf(const std::vector<int>& wordCounts, Difficulty difficulty = Difficulty::EASY) {
    game::Level level;
    level.difficulty = difficulty;
    for (std::size_t g = 0; g < wordCounts.size(); ++g) {
        auto group = std::make_shared<game::LevelData>();
        for (int w = 0; w < wordCounts[g]; ++w) group->words.push_back("g" + std::to_string(g) + "w" + std::to_string(w));
        level.titles.push_back(group);
    }
    return level;
}

// Reads the number between the "g" and the "w": in "g12w3" the "w" is at position 3, so two
// characters from position 1 give 12. Works only for names made by LevelOf.
int GroupOf(const std::string& word) { return std::stoi(word.substr(1, word.find('w') - 1)); }

TEST(WordPointProgressCalculatorTest, UpdateTellsANewStepOrTheTotalAndTargetsSumTheStepsBefore) {
    const auto steps = Steps(R"([{"Co": 5, "Rw": {"type": 0, "A": 1}}, {"Co": 10, "Rw": {"type": 0, "A": 2}},
                                 {"Co": 20, "Rw": {"type": 3, "A": 1}}])");
    struct Row {
        int from;
        int to;
        bool changed;
        int index;
    };
    // The steps end at 5, 15 and 35 tokens. Going from 5 to 14 stays inside the second step, while
    // 4 to 15 passes two ends and gives index 2. From 35 to 40 no step is new, yet it counts as a
    // change because the total is reached.
    const Row rows[] = {
        {0, 4, false, 0},  {4, 5, true, 1},   {5, 14, false, 1}, {4, 15, true, 2},
        {15, 34, false, 2}, {34, 35, true, 3}, {35, 40, true, 3}, {0, 40, true, 3},
    };
    for (const Row& row : rows) {
        // Each row gets its own calculator, since the starting progress is set in the constructor
        // and a change flag from an earlier row would spoil the first check.
        game::WordPointProgressCalculator calculator(steps, row.from, 35);
        EXPECT_FALSE(calculator.ProgressChanged()) << row.from;
        EXPECT_EQ(calculator.Update(row.to), row.changed) << row.from << " -> " << row.to;
        EXPECT_EQ(calculator.ProgressChanged(), row.changed) << row.from << " -> " << row.to;
        EXPECT_EQ(calculator.Current().Index, row.index) << row.to;
    }

    game::WordPointProgressCalculator calculator(steps, 0, 35);
    // A target is the sum of the steps before the index: 0, 5, 5 + 10 and 15 + 20. An index past
    // the last step stays at 35, and a negative one gives 0.
    const int targets[] = {0, 5, 15, 35, 35};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(calculator.CalculateTarget(i), targets[i]) << i;
    EXPECT_EQ(calculator.CalculateTarget(-1), 0);

    // 40 tokens put the index at 3, one past the three steps, so anything that looks up a step
    // must use the clamped index 2.
    calculator.Update(40);
    EXPECT_EQ(calculator.GetClampedIndex(), 2) << "past the last step the index stays on it";
    EXPECT_EQ(calculator.CurrentTarget(), 35);
    // Banking the same total again still reports a change, and the flag stays up until it is
    // cleared.
    calculator.Update(40);
    EXPECT_TRUE(calculator.ProgressChanged());
    calculator.ClearProgressChanged();
    EXPECT_FALSE(calculator.ProgressChanged());
    calculator.Update(41);
    EXPECT_TRUE(calculator.ProgressChanged()) << "every banking past the total plays the page";
}

class WordSelectorTest : public game_testing::GameFixture {};

TEST_F(WordSelectorTest, TwoGroupsButTheLastOneWordEachThreeOnHardLevels) {
    struct Row {
        const char* name;
        std::vector<int> counts;
        Difficulty difficulty;
        std::size_t words;
        int wanted;
    };
    // The number of words is the smaller of the wanted count and the groups without the last one.
    // Hard with four groups gives min(3, 3) = 3, hard with three groups min(3, 2) = 2, and two
    // groups min(2, 1) = 1. The wanted count is returned unreduced.
    const Row rows[] = {
        {"four groups", {4, 4, 4, 4}, Difficulty::EASY, 2, 2},
        {"four groups, medium", {6, 3, 5, 4}, Difficulty::MEDIUM, 2, 2},
        {"hard, four groups", {4, 4, 4, 4}, Difficulty::HARD, 3, 3},
        {"hard, three groups: two candidates", {4, 4, 4}, Difficulty::HARD, 2, 3},
        {"two groups: one candidate", {4, 4}, Difficulty::EASY, 1, 2},
    };
    for (const Row& row : rows) {
        const game::Level level = LevelOf(row.counts, row.difficulty);
        const auto [words, wanted] = WordSelector::SelectDeterministicWords(level);
        EXPECT_EQ(wanted, row.wanted) << row.name;
        ASSERT_EQ(words.size(), row.words) << row.name;
        std::vector<int> groups;
        for (const std::string& word : words) {
            const int group = GroupOf(word);
            EXPECT_LT(group, static_cast<int>(row.counts.size()) - 1) << row.name << ": the last group carries none";
            EXPECT_EQ(std::count(groups.begin(), groups.end(), group), 0) << row.name << ": one word per group";
            groups.push_back(group);
        }
        EXPECT_EQ(WordSelector::SelectDeterministicWords(level).first, words) << row.name << ": built again";
    }
    EXPECT_FALSE(Logged(engine::LogType::Warning, WordSelector::TooFewGroupsWarning));
}

TEST_F(WordSelectorTest, FewerThanTwoGroupsGetNoWordsWithTheWarning) {
    for (const std::vector<int>& counts : {std::vector<int>{4}, std::vector<int>{}}) {
        // Cleared for each level, so that the warning found below was logged by this very call.
        logs.clear();
        const auto [words, wanted] = WordSelector::SelectDeterministicWords(LevelOf(counts));
        EXPECT_TRUE(words.empty()) << counts.size();
        EXPECT_EQ(wanted, 2);
        EXPECT_TRUE(Logged(engine::LogType::Warning, "Yetersiz title sayısı! En az 2 title gerekli.")) << counts.size();
    }
}

TEST_F(WordSelectorTest, AGroupWithoutWordsAddsNothingAndTakesNoDraw) {
    // The groups are equally large, so a given draw leads to the same word number in whichever
    // group it is used.
    const std::vector<int> counts{9, 9, 9, 9};
    const auto full = WordSelector::SelectDeterministicWords(LevelOf(counts)).first;
    ASSERT_EQ(full.size(), 2u);
    const std::string first = full[0], second = full[1];
    const std::string firstIndex = first.substr(first.find('w')), secondIndex = second.substr(second.find('w'));
    ASSERT_NE(firstIndex, secondIndex) << "the two draws differ, so a wasted draw would show";

    std::vector<int> emptied = counts;
    // Empties the group that took the first draw. If the full level gave g0w3 and g1w7, the result
    // must now be g1w3: the second group moves up to the first draw. A result of g1w7 would mean
    // that the empty group had used one up. No other group steps in, so a single word remains.
    emptied[static_cast<std::size_t>(GroupOf(first))] = 0;
    const auto words = WordSelector::SelectDeterministicWords(LevelOf(emptied)).first;
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(GroupOf(words[0]), GroupOf(second));
    EXPECT_EQ(words[0], "g" + std::to_string(GroupOf(second)) + firstIndex)
        << "the second group takes the draw the empty group did not use";
}

TEST(WordSelectorSeedTest, NamelessLevelsSeedWithTheHashOfTheEmptyName) { EXPECT_EQ(WordSelector::Seed(), 23); }

}  // namespace
