/*
 * Tests the rules behind the daily page without loading the menu: how a month's pieces are dealt
 * to its days, how a won day is recorded, and when the month gifts fall due and stay owed. Wins go
 * through DailyManager::RecordWin, which updates the stored day and gift records and the pending
 * list and returns the gifts due. The tests then read those records back through CacheSystem and
 * DailyPendingGifts, all over one temporary store that is new for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/device/DeviceTestSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/serialization/AppPrefsDataStorage.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/serialization/JsonSerializer.h"
#include "game/config/ChapterBundleJsonData.h"
#include "game/config/RemoteConfig.h"
#include "game/daily/DailyChallengeGiftsPrefs.h"
#include "game/daily/DailyChallengesPrefs.h"
#include "game/daily/DailyManager.h"
#include "game/daily/DailyPendingGifts.h"
#include "game/daily/PuzzleLoader.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/PuzzlePieceReward.h"
#include "game/startup/DeviceStore.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::DateTime;
using framework::CacheSystem;
using game::DailyChallengeState;
using game::DailyManager;
using game::PuzzleLoader;

// The settings cache and device store over one temporary file, as start-up installs them.
class PuzzleDaysTest : public game_testing::GameFixture {
protected:
    // The folder must exist before the store opens its file in it. The device store and the
    // settings cache then share that one store, so both kinds of record live in the same file.
    void SetUp() override {
        GameFixture::SetUp();
        data = std::make_unique<engine::testing::TempDir>("puzzle_days");
        store = std::make_shared<engine::KeyValueStore>(data->path / "store.sqlite3");
        game::DeviceStore::Install(store);
        CacheSystem::Initialize(std::make_shared<framework::JsonSerializer>(engine::json::Style::Cache),
                                std::make_shared<framework::AppPrefsDataStorage>(store));
        // Three one-coin bundles, so each gift is told apart by its amount.
        auto bundles = std::make_shared<std::map<std::string, game::ChapterBundleJsonData>>();
        // The amounts are 100, 200 and 300, which lets the gift test turn an amount back into the
        // gift's place in the list.
        for (int i = 1; i <= 3; ++i)
            (*bundles)["gift" + std::to_string(i)].Rewards.push_back(
                {nlohmann::json{{"type", 0}, {"A", 100 * i}}});
        game::RemoteConfig::SetChapterBundlesNew(bundles);
        game::RemoteConfig::SetDailyChapterBundles(
            std::make_shared<std::vector<std::string>>(std::vector<std::string>{"gift1", "gift2", "gift3"}));
    }
    // Runs against the order of SetUp: the device store and the fixture let go of the store before
    // its folder is removed.
    void TearDown() override {
        GameFixture::TearDown();
        game::DeviceStore::Install(nullptr);
        store.reset();
        data.reset();
    }
    // Records the days won, as the level controller does one win at a time; the gifts each win made due.
    std::vector<std::vector<std::shared_ptr<game::Reward>>> Win(int year, int month, std::vector<int> days) {
        // Holds one entry per win, in order and empty when nothing fell due, so the n-th win is
        // found at index n - 1.
        std::vector<std::vector<std::shared_ptr<game::Reward>>> gifts;
        for (int day : days) gifts.push_back(DailyManager::RecordWin(DateTime(year, month, day)));
        return gifts;
    }

    // The game's own log lines come at several levels.
    bool AnyLogged(const std::string& fragment) const {
        return std::ranges::any_of(logs, [&](const Line& line) { return line.message.find(fragment) != std::string::npos; });
    }

    std::unique_ptr<engine::testing::TempDir> data;
    std::shared_ptr<engine::KeyValueStore> store;
};

// Gives the day counted from 1, with 0 for a piece found nowhere: for {{4}, {2, 3}}, piece 3 is on
// day 2 and piece 5 gives 0. Only the first day holding the piece is reported.
int DayOf(const std::vector<std::vector<int>>& days, int piece) {
    for (std::size_t d = 0; d < days.size(); ++d) {
        if (std::ranges::find(days[d], piece) != days[d].end()) return static_cast<int>(d) + 1;
    }
    return 0;
}

TEST_F(PuzzleDaysTest, TheSeedIsTheMonthKeysStableHash) {
    // The expected numbers are fixed because the seed decides which day gets which piece; another
    // hash would deal every month differently. The two keys differ by one in their last character,
    // and so do their hashes.
    EXPECT_EQ(PuzzleLoader::GetStableHash("202503"), 415076763);
    EXPECT_EQ(PuzzleLoader::GetStableHash("202502"), 415076762);
    // The day is left out, so every date of a month leads to the same key and the same dealing.
    EXPECT_EQ(PuzzleLoader::GetKey(DateTime(2025, 3, 31)), "202503");
}

TEST_F(PuzzleDaysTest, PiecesGoToTheSameDaysOnEveryRun) {
    struct Row {
        DateTime month;
        int pieces;
        std::vector<std::pair<int, std::vector<int>>> expected;  // day → its pieces
    };
    // March has 31 days for 36 pieces, so five days hold two: the 5th, 8th, 14th, 17th and 20th,
    // whose second pieces are 32 to 36. February has 28 days for 28 pieces, one each.
    const Row rows[] = {
        {DateTime(2025, 3, 1), 36,
         {{1, {24}}, {2, {5}}, {3, {3}}, {4, {9}}, {5, {14, 32}}, {8, {23, 35}}, {14, {18, 36}},
          {17, {20, 33}}, {20, {4, 34}}, {31, {2}}}},
        {DateTime(2025, 2, 1), 28, {{1, {9}}, {2, {28}}, {28, {15}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(PuzzleLoader::GetKey(row.month));
        const auto days = PuzzleLoader::PrepareDays(row.month, row.pieces);
        const int length = DateTime::DaysInMonth(row.month.Year(), row.month.Month());
        ASSERT_EQ(static_cast<int>(days.size()), length);
        // Days are counted from 1 and the list from 0.
        for (const auto& [day, pieces] : row.expected) EXPECT_EQ(days[day - 1], pieces) << "day " << day;
        // Every piece belongs to exactly one day, and no day holds more than two.
        for (int piece = 1; piece <= row.pieces; ++piece) EXPECT_NE(DayOf(days, piece), 0) << piece;
        // Closes the proof: each piece was found at least once, so a total equal to the number of
        // pieces leaves no room for a repeated or foreign one.
        std::size_t total = 0;
        for (const auto& list : days) {
            EXPECT_GE(list.size(), 1u);
            EXPECT_LE(list.size(), 2u);
            total += list.size();
        }
        EXPECT_EQ(total, static_cast<std::size_t>(row.pieces));
    }
}

TEST_F(PuzzleDaysTest, APieceRecordsItsDayOnlyWithADate) {
    auto undated = std::make_shared<game::PuzzlePieceReward>();
    // One counter serves both rewards. It must still be 0 after the undated piece, so the 1 seen
    // later belongs to the dated piece alone.
    int executed = 0;
    undated->Executed.Subscribe([&](game::Reward&) { ++executed; });
    undated->Execute(true);
    EXPECT_EQ(executed, 0);
    EXPECT_EQ(undated->GetUniqueKey(), "PuzzlePiece");
    EXPECT_EQ(undated->GetFormatedAmount(), "");

    auto dated = std::make_shared<game::PuzzlePieceReward>();
    dated->Date = DateTime(2025, 4, 10);
    dated->Executed.Subscribe([&](game::Reward&) { ++executed; });
    dated->Execute(true);
    EXPECT_EQ(executed, 1);
    const auto days = CacheSystem::Read<game::DailyChallengesPrefs>();
    // Here the record is named by its month and the number of the day, so April with 10 is the
    // date given to the piece above.
    EXPECT_EQ(days->GetData(DateTime(2025, 4, 1), 10).State, DailyChallengeState::Completed);
    EXPECT_TRUE(days->Get(DateTime(2025, 3, 1)).empty()) << "the piece's own month only";
    EXPECT_NE(dated->GetUniqueKey(), undated->GetUniqueKey());
}

TEST_F(PuzzleDaysTest, MonthGiftsAreDueAtFiveFifteenAndEveryDayAndGrantedOnce) {
    struct Row {
        const char* name;
        int year, month;
        std::vector<int> days;
        int giftAt;  // the win (1-based) whose gift is checked
        int amount;  // that gift's coins; 0 for none
        const char* reason;
    };
    std::vector<int> april(30);
    for (int i = 0; i < 30; ++i) april[static_cast<std::size_t>(i)] = i + 1;
    // Each row has a month of its own, because all rows share one store and the wins of one would
    // count towards the gifts of another. In the replay row the fifth win has already taken the
    // gift, so the sixth entry, day 5 again, must be empty.
    const Row rows[] = {
        {"the fifth win", 2025, 3, {1, 2, 3, 4, 5}, 5, 100, "daily_chest_1"},
        {"the fourth win", 2025, 6, {1, 2, 3, 4}, 4, 0, ""},
        {"a replay of the fifth day", 2025, 7, {1, 2, 3, 4, 5, 5}, 6, 0, ""},
        {"every day of a 30-day month", 2025, 4, april, 30, 300, "daily_chest_3"},
    };
    std::size_t owed = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto gifts = Win(row.year, row.month, row.days);
        // Counts the gifts of every win, not only the checked one, and does so before the early
        // continue, so the July gift and April's first two are included.
        for (const auto& win : gifts) owed += win.size();
        const auto& due = gifts[static_cast<std::size_t>(row.giftAt - 1)];
        if (row.amount == 0) {
            EXPECT_TRUE(due.empty());
            continue;
        }
        ASSERT_EQ(due.size(), 1u);
        EXPECT_EQ(due[0]->Amount, row.amount);
        EXPECT_EQ(due[0]->Reason, row.reason);
        // Turns the amount into the gift's index: 100 gives 0 and a threshold of 5 wins, 300 gives
        // 2 and, in April, 30. The gift's record is kept under the first of the month and that
        // threshold.
        const int threshold = DailyManager::GetDailyGiftDays(DateTime(row.year, row.month, 1))[row.amount / 100 - 1];
        EXPECT_EQ(CacheSystem::Read<game::DailyChallengeGiftsPrefs>()
                      ->GetData(DateTime(row.year, row.month, 1), threshold)
                      .State,
                  DailyChallengeState::Completed);
    }
    // March and July grant gift 1, April gifts 1, 2 and 3.
    EXPECT_EQ(owed, 5u);
    EXPECT_EQ(game::DailyPendingGifts::Get().size(), owed) << "each due gift is owed until paid";
}

TEST_F(PuzzleDaysTest, AMissingBundleStillRecordsTheGiftAndNamesTheBundle) {
    // Replaces the list from SetUp before the wins, since the bundle is looked up by name when the
    // fifth win falls due.
    game::RemoteConfig::SetDailyChapterBundles(
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"gone", "gift2", "gift3"}));
    const auto gifts = Win(2025, 5, {1, 2, 3, 4, 5});
    EXPECT_TRUE(gifts.back().empty());
    // The gift counts as granted although there was nothing to pay, and nothing is left owing for
    // it.
    EXPECT_EQ(CacheSystem::Read<game::DailyChallengeGiftsPrefs>()->GetData(DateTime(2025, 5, 1), 5).State,
              DailyChallengeState::Completed);
    EXPECT_TRUE(AnyLogged("the daily gift bundle \"gone\" is missing"));
    EXPECT_TRUE(game::DailyPendingGifts::Get().empty());
}

TEST_F(PuzzleDaysTest, AnUnreadablePendingListIsKeptAsideAndReadsAsEmpty) {
    // The text breaks off in the middle of an entry, so it fails to parse instead of reading as a
    // short list.
    game::DeviceStore::Keys().SetString(game::DailyPendingGifts::Key, "[{\"type\": 0, \"A\": ");
    EXPECT_TRUE(game::DailyPendingGifts::Get().empty());
    // Reading the list also removes the broken text from its key, so it does not stand in the way
    // of gifts that fall due later.
    EXPECT_FALSE(game::DeviceStore::Keys().HasKey(game::DailyPendingGifts::Key));
    EXPECT_TRUE(AnyLogged("the pending month gifts cannot be read"));
    EXPECT_TRUE(AnyLogged(std::string(game::DailyPendingGifts::UnreadableKeyPrefix)));
}

}  // namespace
