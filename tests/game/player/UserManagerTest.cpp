/*
 * Checks how UserManager makes, loads, repairs and refills the player record, and how it hands out
 * gifts. Most tests pass a text to Init, or start from FreshUser, and then compare three places:
 * the user in memory, the saved JSON and the delivered messages. The gift tests add a reward table
 * keyed by player, install and gift name, and look at the marks left in the cache storage. Coins
 * start at 5, hints at 3 and lives at 5 unless a test replaces the table, and the expected sums
 * rest on these numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/device/Application.h"
#include "framework/serialization/CacheSystem.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/HintReward.h"

namespace game_test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::User;

class UserManagerTest : public PlayerFixture {
protected:
    // The key named in the log line about an unreadable record.
    std::string BackupKeyLogged() const {
        // The first matching line wins, so a caller that checks several records has to clear the
        // logs between them.
        for (const auto& line : logs) {
            const auto at = line.message.find("\"user_unreadable_");
            if (at == std::string::npos) continue;
            const auto end = line.message.find('"', at + 1);
            // Cuts out the text between the two quotes: the start skips the opening quote, and the
            // length leaves out both.
            return line.message.substr(at + 1, end - at - 1);
        }
        // An empty key cannot start with the expected prefix, so a missing log line fails the
        // caller's check.
        return {};
    }
};

TEST_F(UserManagerTest, ANewRecordTakesTheLegacyCoinsAndPublishesEachStartingValueFromZero) {
    store->Device().SetInt("coin", 250);
    manager->Init("");
    ASSERT_TRUE(manager->user);
    const User& user = *manager->user;
    EXPECT_EQ(user.Coin(), 250);
    EXPECT_EQ(user.Life(), 5);
    EXPECT_FALSE(user.haptic) << "the stand-in device is an Android phone";
    EXPECT_EQ(user.first_login, DateTime(2026, 3, 5));
    // Each message is the change from zero, so it equals the starting value. The 250 coins replace
    // the 5 of the remote table.
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"coin 250", "hint 3", "connect 3", "pass 1", "life 5"}));
    EXPECT_EQ(store->Device().GetInt("coin"), 250) << "the legacy balance is never written";

    const auto saved = SavedJson();
    EXPECT_EQ(saved["coin"], 250);
    EXPECT_EQ(saved["app_open_count"], 0);
    EXPECT_EQ(user.app_open_count, 1) << "raised after the start-up save";
    EXPECT_TRUE(Logged("UserManager loading time: "));
}

// The table has no "hint" entry, and only that value falls back; the 40 coins are still taken from
// the remote table. Lives start at the limit, here 4.
TEST_F(UserManagerTest, AStartingValueTheRemoteTableLacksComesFromTheBuiltInOne) {
    game::RemoteConfig::SetInitialData(std::make_shared<game::RemoteConfig::IntMap>(
        game::RemoteConfig::IntMap{{"coin", 40}, {"connect", 2}, {"pass", 2}, {"max_life", 4}}));
    manager->Init("");
    EXPECT_EQ(manager->user->Hint(), game::Config::InitialData1().at("hint"));
    EXPECT_EQ(manager->user->Coin(), 40);
    EXPECT_EQ(manager->user->Life(), 4);
}

TEST_F(UserManagerTest, ASavedRecordLoadsWithoutMessages) {
    // Loading raises the open count from 6 to 7 in memory, while the text saved during start-up
    // still holds 6.
    manager->Init(R"({"app_open_count": 6, "life": 2, "coin": 40, "first_login": "2026-03-01T00:00:00Z"})");
    EXPECT_EQ(manager->user->Life(), 2);
    EXPECT_EQ(manager->user->app_open_count, 7);
    EXPECT_EQ(SavedJson()["coin"], 40);
    EXPECT_EQ(SavedJson()["app_open_count"], 6);
    EXPECT_TRUE(Delivered().empty());
}

// A set start_game_life_spent_at means that the last session ended inside a level. Loading takes
// the life and applies no refill, although the clock stands at 10:00, one or two hours after the
// marks.
TEST_F(UserManagerTest, ARecordSavedInsideALevelCostsOneLife) {
    const DateTime started(2026, 3, 5, 9, 0, 0, DateTimeKind::Utc);
    struct Row {
        const char* name;
        int life;
        int loaded;
        DateTime mark;
    };
    // With 5 of 5 lives no refill was running, so the mark moves to 9:00, when the level began.
    // With 3 lives one was already running since 8:00, and moving the mark would throw away the
    // time waited.
    const Row rows[] = {
        {"full lives: the refill starts at the level's start", 5, 4, started},
        {"some lives: the running interval is kept", 3, 2, DateTime(2026, 3, 5, 8, 0, 0, DateTimeKind::Utc)},
        {"no lives stays at none", 0, 0, DateTime(2026, 3, 5, 8, 0, 0, DateTimeKind::Utc)},
    };
    for (const Row& row : rows) {
        manager->Init(
            R"({"life": )" + std::to_string(row.life) +
            R"(, "life_spent_at": "2026-03-05T08:00:00Z", "start_game_life_spent_at": "2026-03-05T09:00:00Z"})");
        EXPECT_EQ(manager->user->Life(), row.loaded) << row.name;
        EXPECT_EQ(manager->user->life_spent_at, row.mark) << row.name;
        // The level mark has to be cleared in memory and in the store, or the next load would take
        // another life for the same level.
        EXPECT_FALSE(manager->user->start_game_life_spent_at) << row.name;
        EXPECT_TRUE(SavedJson()["start_game_life_spent_at"].is_null()) << row.name;
    }
    EXPECT_TRUE(Delivered().empty()) << "written directly, not through the setter";
}

TEST_F(UserManagerTest, AnUnreadableRecordIsKeptAsideAndAFreshOneStarts) {
    const char* texts[] = {
        "{\"life\": ",                     // cut short
        "not a record at all",             // not JSON
        "[1, 2, 3]",                       // not an object
        "{\"coin\": \"lots\"}",            // a wrong kind
        "{\"first_login\": \"someday\"}",  // not a date
    };
    for (const char* text : texts) {
        // BackupKeyLogged returns the first match, so a line left from the previous text would
        // give the wrong key.
        logs.clear();
        // Dropping the old user proves that the record checked below was made by this call.
        manager->user.reset();
        manager->Init(text);
        ASSERT_TRUE(manager->user) << text;
        EXPECT_EQ(manager->user->Coin(), 5) << text;
        EXPECT_EQ(manager->user->Life(), 5) << text;
        const std::string key = BackupKeyLogged();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The clock stands still and all the texts share this time stamp; whatever follows
        // it in the key is left open.
        ASSERT_EQ(key.rfind("user_unreadable_20260305T100000Z", 0), 0u) << text << "\n" << AllLogs();
        EXPECT_EQ(store->Device().GetString(key), text) << "each backup keeps its own text";
        EXPECT_EQ(SavedJson()["coin"], 5) << text;
    }
}

struct RefillRow {
    const char* name;
    int seconds;  // next_life_seconds
    int elapsed;  // since life_spent_at
    int life;
    int expected;
    int markBack;  // the new mark is now - markBack; -1: the mark is kept
    bool saved;
};

// Whole intervals become lives and the remainder stays on the mark. 4000 s hold two intervals of
// 1800, so 2 lives become 4, and the mark moves to 400 s ago so that those seconds count towards
// the next life. 20000 s hold eleven, but the limit stops 1 life at 5.
TEST_F(UserManagerTest, LivesRefillWithTheTimeSinceTheMark) {
    const RefillRow rows[] = {
        {"two intervals of 1800 in 4000 s", 1800, 4000, 2, 4, 400, true},
        {"just below one interval", 1800, 1799, 2, 2, -1, false},
        {"exactly one interval", 1800, 1800, 2, 3, 0, true},
        {"more than enough fills up and keeps the mark", 1800, 20000, 1, 5, -1, true},
        {"full lives: saved, mark kept", 1800, 4000, 5, 5, -1, true},
        {"no interval: nothing", 0, 4000, 2, 2, -1, false},
        {"a negative interval: nothing", -60, 4000, 2, 2, -1, false},
    };
    for (const RefillRow& row : rows) {
        User& user = FreshUser();
        // This replaces the whole game table. The limit of 5 lives is in the initial data and
        // still applies.
        game::RemoteConfig::SetGameConfig(std::make_shared<game::RemoteConfig::IntMap>(
            game::RemoteConfig::IntMap{{"next_life_seconds", row.seconds}}));
        user.SetLife(row.life);
        // No frame runs between this reading and CheckLifeFill, so the elapsed time is exact. The
        // rows with 1799 and 1800 s depend on that.
        const DateTime now = game::TimerController::Now();
        const DateTime mark = now.AddSeconds(-row.elapsed);
        // Set after SetLife, so the row's mark is what CheckLifeFill finds.
        user.life_spent_at = mark;
        // FreshUser has already stored a record, so its presence would prove nothing. If this
        // marker text is still there afterwards, CheckLifeFill did not save.
        store->Device().SetString("user", "unsaved");
        manager->CheckLifeFill();
        EXPECT_EQ(user.Life(), row.expected) << row.name;
        EXPECT_EQ(user.life_spent_at, row.markBack < 0 ? mark : now.AddSeconds(-row.markBack)) << row.name;
        EXPECT_EQ(Saved() != "unsaved", row.saved) << row.name;
    }
    EXPECT_TRUE(Logged("\"next_life_seconds\" is 0"));
}

// The zero date means that no refill is running. Taken as a real time, it would lie so far back
// that all lives would fill at once.
TEST_F(UserManagerTest, TheZeroDateRefillsNothing) {
    User& user = FreshUser();
    user.SetLife(1);
    user.life_spent_at = DateTime();
    store->Device().SetString("user", "unsaved");
    manager->CheckLifeFill();
    EXPECT_EQ(user.Life(), 1);
    EXPECT_EQ(user.life_spent_at, DateTime());
    EXPECT_EQ(Saved(), "unsaved");
}

// A grant that raises its coins and saves, then fails while `failing` is set.
class FlakyReward : public game::CoinReward {
public:
    // The flag is held by reference, so a test can switch the failure off after the reward is
    // already in the table. The flag must outlive the reward.
    explicit FlakyReward(bool& failing) : _failing(failing) {}
    int executed = 0;

protected:
    void OnExecuted(bool isCompleted) override {
        // The base grant runs first, so the throw leaves coins that were already added and saved,
        // and the manager has something to undo.
        game::CoinReward::OnExecuted(isCompleted);
        if (_failing) throw std::runtime_error("the grant failed after its save");
        // Reached only when nothing was thrown, so this counts completed grants and not attempts.
        ++executed;
    }

private:
    bool& _failing;
};

class GiftTest : public UserManagerTest {
protected:
    void SetUp() override {
        UserManagerTest::SetUp();
        FreshUser();
        // The key joins player, install and gift name with bars. The last part is what the
        // analytics event reports as gift_id.
        claim = User::GetID() + "|" + User::InstallID() + "|spring";
    }
    std::shared_ptr<game::Reward> Coins(int amount) {
        auto reward = std::make_shared<game::CoinReward>();
        reward->Amount = amount;
        return reward;
    }
    void Offer(std::vector<std::shared_ptr<game::Reward>> rewards) {
        auto table = std::make_shared<game::RemoteConfig::GiftTable>();
        // A gift for another player on the same install. If keys were matched by install or gift
        // name alone, its 1000 coins would show up in the sums.
        table->Set("someone-else|" + User::InstallID() + "|spring", {Coins(1000)});
        table->Set(claim, std::move(rewards));
        game::RemoteConfig::SetRewards(table);
    }
    int Claims() const {
        int count = 0;
        // The comparison is added as 0 or 1.
        for (const std::string& name : EventNames()) count += name == "gift_claimed";
        return count;
    }
    framework::IDataStorage& Storage() { return framework::CacheSystem::DataStorage(); }
    std::string claim;
};

TEST_F(GiftTest, AGiftIsGrantedOnceAndMarked) {
    auto hints = std::make_shared<game::HintReward>();
    hints->Amount = 2;
    Offer({Coins(10), hints});
    // 5 coins and 10 make 15, 3 hints and 2 make 5. The "|granted" key must be gone once the claim
    // itself is marked.
    manager->ExecuteUserGifts();
    EXPECT_EQ(manager->user->Coin(), 15);
    EXPECT_EQ(manager->user->Hint(), 5);
    EXPECT_EQ(SavedJson()["coin"], 15);
    EXPECT_EQ(Storage().Read<std::int32_t>(claim, 0), 1);
    EXPECT_FALSE(Storage().HasKey(claim + "|granted"));
    EXPECT_EQ(Claims(), 1);
    EXPECT_EQ(LastEvent("gift_claimed")["gift_id"], "spring");

    // The offer is still in the table, so only the mark stops a second grant.
    manager->ExecuteUserGifts();
    EXPECT_EQ(manager->user->Coin(), 15);
    EXPECT_EQ(Claims(), 1);
}

TEST_F(GiftTest, AFailingRewardIsUndoneAndRetriedAloneWhileTheOthersStayGrantedOnce) {
    bool failing = true;
    auto flaky = std::make_shared<FlakyReward>(failing);
    flaky->Amount = 100;
    auto hints = std::make_shared<game::HintReward>();
    hints->Amount = 2;
    // The failing reward stands in the middle, which shows both that the one before it is kept and
    // that the one after it still runs.
    Offer({Coins(10), flaky, hints});

    manager->ExecuteUserGifts();
    EXPECT_EQ(manager->user->Coin(), 15) << "the failed grant's coins are undone in memory";
    EXPECT_EQ(SavedJson()["coin"], 15) << "and in the store";
    EXPECT_EQ(manager->user->Hint(), 5) << "the rewards after it still go on";
    EXPECT_FALSE(Storage().HasKey(claim)) << "not marked while a reward is missing";
    EXPECT_EQ(Claims(), 0);
    // Rewards are counted from zero, so 1 is the second in the list.
    EXPECT_TRUE(Logged("reward 1 of the gift"));

    failing = false;
    // Only the missing reward runs now: 15 coins and 100 make 115, and hints stay at 5. Granting
    // the whole gift again would give 125 coins and 7 hints.
    manager->ExecuteUserGifts();
    EXPECT_EQ(manager->user->Coin(), 115);
    EXPECT_EQ(manager->user->Hint(), 5);
    EXPECT_EQ(flaky->executed, 1);
    EXPECT_EQ(Storage().Read<std::int32_t>(claim, 0), 1);
    EXPECT_FALSE(Storage().HasKey(claim + "|granted"));
    EXPECT_EQ(Claims(), 1);

    manager->ExecuteUserGifts();
    EXPECT_EQ(manager->user->Coin(), 115);
    EXPECT_EQ(Claims(), 1);
}

TEST_F(GiftTest, AnEmptyGiftGrantsNothingAndStaysUnmarked) {
    Offer({});
    manager->ExecuteUserGifts();
    // With no mark the claim stays open.
    EXPECT_FALSE(Storage().HasKey(claim));
    EXPECT_EQ(Claims(), 0);
}

TEST_F(UserManagerTest, ASecondManagerDestroysItself) {
    // The handle turns false once its component is destroyed, so it can be tested after the frame,
    // where a plain pointer would dangle.
    const engine::Ref<game::UserManager> second =
        engine::GameObject::Create("Second")->AddComponent<game::UserManager>();
    engine->StepFrames(1);
    EXPECT_EQ(game::UserManager::Instance(), manager);
    EXPECT_FALSE(second);
    EXPECT_EQ(manager->langCode, "en");
}

}  // namespace
}  // namespace game_test
