/*
 * Checks how daily wins and gifts are kept in the cache: the text they are stored as, how they are
 * looked up, and what happens to text that can't be read. Records go through CacheSystem to a
 * key-value store in a temporary directory. Restart drops the live objects but keeps that store,
 * so a following Read has to parse the stored text. CacheSystem is static, and UseCache must
 * connect it to the store before a record is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/device/DeviceTestSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/serialization/AppPrefsDataStorage.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/serialization/JsonSerializer.h"
#include "game/daily/DailyChallengeGiftsPrefs.h"
#include "game/daily/DailyChallengesPrefs.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::DateTime;
using framework::CacheSystem;
using game::DailyChallengeData;
using game::DailyChallengeGiftsPrefs;
using game::DailyChallengesPrefs;
using game::DailyChallengeState;

// The cache over the same serializer and storage start-up installs.
class DailyChallengesPrefsTest : public game_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        data = std::make_unique<engine::testing::TempDir>("daily");
        store = std::make_shared<engine::KeyValueStore>(data->path / "store.sqlite3");
        UseCache();
    }
    // The store is let go before the directory, since its database file lies in there.
    void TearDown() override {
        GameFixture::TearDown();
        store.reset();
        data.reset();
    }
    // Makes a new serializer and storage object over the same store, which is why Restart can call
    // it again without losing data.
    void UseCache() {
        CacheSystem::Initialize(std::make_shared<framework::JsonSerializer>(engine::json::Style::Cache),
                                std::make_shared<framework::AppPrefsDataStorage>(store));
    }
    // As after a restart: the live objects forgotten, the store kept.
    void Restart() {
        CacheSystem::Reset();
        UseCache();
    }

    std::unique_ptr<engine::testing::TempDir> data;
    std::shared_ptr<engine::KeyValueStore> store;
};

TEST_F(DailyChallengesPrefsTest, ADayWaitingThenWonLeavesOneEntryAtTheEndOfItsMonth) {
    auto days = CacheSystem::Read<DailyChallengesPrefs>();
    days->Add(DateTime(2025, 3, 3), DailyChallengeState::Waiting);
    days->Add(DateTime(2025, 3, 5), DailyChallengeState::Completed);
    days->Add(DateTime(2025, 3, 12), DailyChallengeState::Waiting);
    // Day 3 is already there as Waiting. The old entry is taken out and the new one goes to the
    // end; the time of day plays no part.
    days->Add(DateTime(2025, 3, 3, 18, 30, 0), DailyChallengeState::Completed);

    // Months are keyed by year and month, and an entry is the day times ten plus the state. Day 5
    // completed gives 52, day 12 waiting gives 121, and day 3 completed gives 32, with no 31 left
    // over.
    EXPECT_EQ(CacheSystem::GetJson<DailyChallengesPrefs>(), R"({"Items":{"202503":[52,121,32]}})");
    // The date passed to Get picks the month only: the 20th has no entry, yet the whole of March
    // comes back in stored order.
    EXPECT_EQ(days->Get(DateTime(2025, 3, 20)),
              (std::vector<DailyChallengeData>{{5, DailyChallengeState::Completed},
                                               {12, DailyChallengeState::Waiting},
                                               {3, DailyChallengeState::Completed}}));
    Restart();
    EXPECT_EQ(CacheSystem::Read<DailyChallengesPrefs>()->GetData(DateTime(2025, 3, 12)),
              (DailyChallengeData{12, DailyChallengeState::Waiting}))
        << "read back from the store";
    EXPECT_EQ(CacheSystem::Read<DailyChallengesPrefs>(), CacheSystem::Read<DailyChallengesPrefs>())
        << "every reader shares one object";
}

TEST_F(DailyChallengesPrefsTest, MonthsAreKeptApartAndAnAbsentDayIsNoEntry) {
    auto days = CacheSystem::Read<DailyChallengesPrefs>();
    EXPECT_TRUE(days->Get(DateTime(2025, 4, 1)).empty()) << "a month never written";
    days->Add(DateTime(2025, 3, 5), DailyChallengeState::Completed);
    days->Add(DateTime(2025, 4, 5), DailyChallengeState::Waiting);

    struct Row {
        DateTime date;
        DailyChallengeData expected;
    };
    // The same day number in two months must keep its own state, and March 2024 must not find
    // March 2025. A day without a record comes back as day 0 with state None.
    for (const Row& row : {Row{DateTime(2025, 3, 5), {5, DailyChallengeState::Completed}},
                           Row{DateTime(2025, 4, 5), {5, DailyChallengeState::Waiting}},
                           Row{DateTime(2025, 4, 6), {0, DailyChallengeState::None}},
                           Row{DateTime(2024, 3, 5), {0, DailyChallengeState::None}}}) {
        const DailyChallengeData entry = days->GetData(row.date);
        EXPECT_EQ(entry, row.expected) << row.date.Year() << "-" << row.date.Month() << "-" << row.date.Day();
        // An entry is valid when it has a day, so the zero day stands for not found.
        EXPECT_EQ(entry.IsValid(), row.expected.Day > 0);
    }
    // Lookups leave no trace: asking for 6 April and for March 2024 has added no entry and no
    // empty month.
    EXPECT_EQ(CacheSystem::GetJson<DailyChallengesPrefs>(), R"({"Items":{"202503":[52],"202504":[51]}})");
}

TEST_F(DailyChallengesPrefsTest, AGiftRecordsItsThresholdWhateverTheDayOfTheDate) {
    auto gifts = CacheSystem::Read<DailyChallengeGiftsPrefs>();
    // The gift's threshold takes the place of the day in the entry: 5 completed becomes 52 and 15
    // completed becomes 152. The 3rd and the 28th only say which month, so the lookup with the 1st
    // finds both.
    gifts->Add(DateTime(2025, 3, 3), DailyChallengeState::Completed, 5);
    gifts->Add(DateTime(2025, 3, 28), DailyChallengeState::Completed, 15);
    EXPECT_EQ(gifts->GetData(DateTime(2025, 3, 1), 15),
              (DailyChallengeData{15, DailyChallengeState::Completed}));
    EXPECT_EQ(CacheSystem::GetJson<DailyChallengeGiftsPrefs>(), R"({"Items":{"202503":[52,152]}})");
    EXPECT_FALSE(CacheSystem::HasData<DailyChallengesPrefs>()) << "the day records are another entry";
}

TEST_F(DailyChallengesPrefsTest, ANewOrUnreadableRecordIsResetAndStoredEmpty) {
    struct Row {
        const char* name;
        const char* stored;  // null: nothing stored
        bool warned;
    };
    for (const Row& row : {Row{"nothing stored", nullptr, false}, Row{"cut off", R"({"Items":{"2025)", true},
                           Row{"wrong shape", R"({"Items":{"202503":"52"}})", true}}) {
        SCOPED_TRACE(row.name);
        // Without the restart, Read could hand back the live object of the row before and leave
        // the stored text unparsed.
        Restart();
        CacheSystem::Delete<DailyChallengesPrefs>();
        // Clears earlier log lines, so a warning found below belongs to this row.
        logs.clear();
        // Puts the raw text into the store. The first sample breaks off in the middle of the JSON;
        // the second is valid JSON with a string where the month's list should be.
        if (row.stored) CacheSystem::Save<DailyChallengesPrefs>(row.stored);
        const auto days = CacheSystem::Read<DailyChallengesPrefs>();
        EXPECT_TRUE(days->Get(DateTime(2025, 3, 5)).empty());
        // Reading alone replaces the bad or absent text with an empty record, so the next start
        // finds something it can parse.
        EXPECT_EQ(CacheSystem::GetJson<DailyChallengesPrefs>(), R"({"Items":{}})");
        EXPECT_EQ(Logged(engine::LogType::Warning, "PelmoraGameDailyChallengesPrefs"), row.warned);
    }
}

}  // namespace
