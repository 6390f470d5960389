/*
 * Checks what a reward does to the player's record, how its icons fly and call back, how a group
 * is collected, and how rewards read, write and name themselves. Execute changes and saves the
 * record, while Move only runs the flight, so most flight tests call Move alone. RewardTest puts a
 * HeldService behind the static CollectableService and gives CoroutineManager a runner; a test
 * then steps frames to let the icons spawn and lands them itself. User, service and runner are
 * shared state that SetUp renews before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/json/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Wait.h"
#include "framework/core/CoroutineManager.h"
#include "game/audio/GameAudioManager.h"
#include "game/collectables/CollectableService.h"
#include "game/player/PlayerFixture.h"
#include "game/rewards/BundleNoAdsReward.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/ConnectReward.h"
#include "game/rewards/HintReward.h"
#include "game/rewards/LifeReward.h"
#include "game/rewards/NoAdsReward.h"
#include "game/rewards/PassReward.h"
#include "game/rewards/PuzzlePieceReward.h"
#include "game/rewards/RewardCollector.h"
#include "tests/game/rewards/HeldService.h"

namespace game_test {
namespace {

using game::ICollectable;
using game::Reward;
using game::RewardCollector;

// Has no behaviour of its own; CoroutineManager just needs some component to be initialised with.
class Runner : public engine::Component {};

// A coin grant that writes down its arrival hooks.
class TracedCoins : public game::CoinReward {
public:
    // Must be set before the first icon lands, since the hooks use it without a null check.
    std::vector<std::string>* trace = nullptr;

protected:
    void OnCompleted(ICollectable& c) override {
        trace->push_back("completed");
        // The base call keeps the normal coin landing in place. The other two hooks replace the
        // inherited ones and only write to the trace.
        CoinReward::OnCompleted(c);
    }
    void OnFirstCompleted(ICollectable&) override { trace->push_back("first"); }
    void OnAllCompleted(ICollectable&) override { trace->push_back("all"); }
};

// Builds a reward through its public fields. The fixed reason is what the source event is later
// compared with, and an empty place means the event carries no place at all.
template <class T>
std::shared_ptr<T> Make(int amount, std::string place = "") {
    auto reward = std::make_shared<T>();
    reward->Amount = amount;
    reward->Place = std::move(place);
    reward->Reason = "level_end";
    return reward;
}

// Delays are sums of float steps, so they may be off in the last digits. Rounding to two decimals
// turns a value such as 1.4000001 into exactly 1.4f, which can be compared with ==.
std::vector<float> Rounded(std::vector<float> values) {
    for (float& value : values) value = std::round(value * 100) / 100;
    return values;
}

class RewardTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        FreshUser();
        framework::CoroutineManager::Initialize(
            *engine::GameObject::Create("Runner")->AddComponent<Runner>());
        // A new service for each test, so no icons or requests are left from the one before.
        service = std::make_shared<HeldService>();
        game::CollectableService::Initialize(service);
    }
    std::shared_ptr<HeldService> service;
};

// Delays fall by 0.1 s per icon, so the first of three waits 0.2 s and the last none. The trace
// also fixes the order of the hooks: "first" comes between the first icon's "completed" and its
// callback, and "all" comes after the last callback.
TEST_F(RewardTest, ThreeCoinsFlyThreeIconsTheFirstCreatedWaitingLongest) {
    std::vector<std::string> trace;
    auto coins = Make<TracedCoins>(3);
    coins->trace = &trace;
    coins->Execute(false);
    EXPECT_EQ(manager->user->Coin(), 8) << "the record grows on Execute, before any icon flies";
    coins->Move({10, 20, 0}, [&trace](Reward&) { trace.push_back("callback"); });
    // Icons spawn 0.01 s apart, so a few frames must pass before the list is full.
    engine->StepFrames(5);
    ASSERT_EQ(service->icons.size(), 3u);
    EXPECT_EQ(Rounded(service->Delays()), (std::vector<float>{0.2f, 0.1f, 0.0f}));
    EXPECT_EQ(service->icons[0]->start, (engine::Vector3{10, 20, 0}));
    EXPECT_EQ(service->asked, std::vector<std::string>{"RewardCollectable/"});
    EXPECT_EQ(service->icons[0]->prepared, 1) << "each icon is given its (missing) picture";

    service->LandAll();
    EXPECT_EQ(trace, (std::vector<std::string>{"completed", "first", "callback", "completed", "callback",
                                               "completed", "callback", "all"}));
}

// The icon count is capped: 500 coins fly 5 icons, not 500. The reward's own delay is added to
// each icon's, so the last created starts at 1.0 s and the first at 1.0 + 4 * 0.1 = 1.4 s. The
// callback runs per icon, not per coin.
TEST_F(RewardTest, FiveHundredCoinsFlyFiveIconsAfterTheRewardsOwnDelay) {
    auto coins = Make<game::CoinReward>(500);
    coins->Delay = 1.0f;
    int arrivals = 0;
    coins->Move({}, [&arrivals](Reward&) { ++arrivals; });
    engine->StepFrames(10);
    EXPECT_EQ(Rounded(service->Delays()), (std::vector<float>{1.4f, 1.3f, 1.2f, 1.1f, 1.0f}));
    service->LandAll();
    EXPECT_EQ(arrivals, 5);
}

TEST_F(RewardTest, BoostersFlyTheBoosterIconAndWithoutACounterTheIconsGoToTheZeroPoint) {
    Make<game::HintReward>(2)->Move({}, nullptr);
    EXPECT_EQ(service->asked.back(), "RewardCollectable/BoosterRewardCollectable");
    EXPECT_EQ(service->ends.back(), (engine::Vector3{0, 0, 0}));

    engine::GameObject* counter = engine::GameObject::Create("CoinCounter");
    counter->Transform().SetPosition({300, 400, 0});
    auto coins = Make<game::CoinReward>(1);
    // The counter's position becomes the end point of the flight; without SetEnd the hint above
    // went to zero.
    coins->SetEnd(&counter->Transform());
    coins->Move({}, nullptr);
    EXPECT_EQ(service->ends.back(), (engine::Vector3{300, 400, 0}));
}

TEST_F(RewardTest, CoinsPlayTheCoinSoundAsTheirIconsSetOff) {
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<game::GameAudioManager>();
    audio->coinMoveID = "coin";
    auto& sounds = engine->GetSystem<engine::audio::AudioSystem>();
    Make<game::CoinReward>(2)->Move({}, nullptr);
    Make<game::HintReward>(2)->Move({}, nullptr);
    engine->StepSeconds(0.7);
    // No sound at 0.7 s and exactly one by 0.9 s: two coin icons share a single request, and the
    // hints flying beside them add none.
    EXPECT_TRUE(sounds.Requests().empty());
    engine->StepSeconds(0.2);
    EXPECT_EQ(sounds.Requests(), std::vector<std::string>{"play sound coin"});
}

TEST_F(RewardTest, CollectStaggersTheRewardsAndCompletesOnceAfterEveryArrival) {
    auto a = Make<game::CoinReward>(10), b = Make<game::CoinReward>(1), c = Make<game::CoinReward>(2);
    int completed = 0, items = 0;
    RewardCollector::Collect(
        {{a, {}}, {b, {}}, {c, {}}}, [&completed] { ++completed; }, [&items](Reward&) { ++items; });
    // The delays are set inside Collect, before any frame has run, and grow by 0.1 s per reward in
    // list order.
    EXPECT_FLOAT_EQ(a->Delay, 0.0f);
    EXPECT_FLOAT_EQ(b->Delay, 0.1f);
    EXPECT_FLOAT_EQ(c->Delay, 0.2f);
    engine->StepFrames(10);
    // 10 coins fly 5 icons, 1 flies 1 and 2 fly 2, which makes 8.
    ASSERT_EQ(service->icons.size(), 8u);
    // Lands all but the last icon, to show that completion waits for the very last arrival and not
    // for the last reward to start.
    for (std::size_t i = 0; i + 1 < service->icons.size(); ++i) service->icons[i]->Land();
    EXPECT_EQ(completed, 0);
    service->icons.back()->Land();
    EXPECT_EQ(items, 8);
    EXPECT_EQ(completed, 1);
}

// The completion callback must run once even if nothing flies. A reward without icons still
// reports one item, so no-ads plus 2 coins gives 1 + 2 = 3, and its instant report must not
// complete the list before the coins land. A null entry adds no item.
TEST_F(RewardTest, CollectCompletesExactlyOnceWhatEverTheListHolds) {
    struct Row {
        const char* name;
        std::vector<RewardCollector::RewardCollectData> datas;
        int items;
    };
    const Row rows[] = {
        {"an empty list", {}, 0},
        {"no-ads first, then coins", {{Make<game::NoAdsReward>(1), {}}, {Make<game::CoinReward>(2), {}}}, 3},
        {"an amount of 0", {{Make<game::CoinReward>(0), {}}}, 1},
        {"nothing to fly", {{Make<game::NoAdsReward>(1), {}}}, 1},
        {"an empty entry is skipped", {{nullptr, {}}, {Make<game::LifeReward>(1), {}}}, 1},
    };
    for (const Row& row : rows) {
        // Needed before each row: LandAll would otherwise land the earlier rows' icons again, and
        // their callbacks refer to counters that no longer exist.
        service->icons.clear();
        int completed = 0, items = 0;
        RewardCollector::Collect(
            row.datas, [&completed] { ++completed; }, [&items](Reward&) { ++items; });
        engine->StepFrames(5);
        service->LandAll();
        EXPECT_EQ(completed, 1) << row.name;
        EXPECT_EQ(items, row.items) << row.name;
    }
}

// A kind without icons, a zero amount and a negative amount all take the same path: one callback
// inside Move, with no frame stepped, so a caller that waits for the callback is never left
// hanging.
TEST_F(RewardTest, AMoveWithNothingToFlyCallsBackOnceAtOnce) {
    for (const auto& reward : std::vector<std::shared_ptr<Reward>>{
             Make<game::NoAdsReward>(1), Make<game::CoinReward>(0), Make<game::CoinReward>(-3)}) {
        int calls = 0;
        reward->Move({}, [&calls](Reward&) { ++calls; });
        EXPECT_EQ(calls, 1) << reward->GetID() << " " << reward->Amount;
    }
    EXPECT_TRUE(service->icons.empty());
}

// Derives from PlayerFixture and not from RewardTest, so that no HeldService is installed and the
// default service is the one tested.
class DefaultServiceTest : public PlayerFixture {};

TEST_F(DefaultServiceTest, TheDefaultServiceAndAMissingRunnerLandIconsAtOnce) {
    FreshUser();
    game::CollectableService::Initialize(std::shared_ptr<game::ICollectableService>());  // ignored
    framework::CoroutineManager::Initialize(*engine::GameObject::Create("Runner")->AddComponent<Runner>());
    int calls = 0;
    Make<game::CoinReward>(3)->Move({}, [&calls](Reward&) { ++calls; });
    EXPECT_EQ(calls, 3) << "the dummy service lands every icon inside the call";

    // With the runner stopped there is nothing to run a routine on, yet Move must still report
    // each icon before it returns. The count goes on from the coins: 3 + 2 = 5.
    framework::CoroutineManager::Stop();
    Make<game::PassReward>(2)->Move({}, [&calls](Reward&) { ++calls; });
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(Logged("no routine runner"));
}

// The rows share one user, and each check reads a different part of the record, so the expected
// values rest on the fresh user: 5 coins plus 20 make 25. Life is the exception, as it is already
// full at 5, but its event still reports the granted amount of 3.
TEST_F(RewardTest, EachKindChangesItsPartOfTheRecordSavesAndReportsItsSource) {
    struct Row {
        std::shared_ptr<Reward> reward;
        const char* type;
        bool amount;
        std::function<void()> check;
    };
    game::User& user = *manager->user;
    const Row rows[] = {
        {Make<game::CoinReward>(20, "menu"), "coin", true, [&] { EXPECT_EQ(user.Coin(), 25); }},
        {Make<game::PassReward>(2), "pass", true, [&] { EXPECT_EQ(user.Pass(), 3); }},
        {Make<game::ConnectReward>(2), "connect", true, [&] { EXPECT_EQ(user.Connect(), 5); }},
        {Make<game::HintReward>(1), "hint", true, [&] { EXPECT_EQ(user.Hint(), 4); }},
        {Make<game::LifeReward>(3), "life", true,
         [&] { EXPECT_EQ(user.Life(), 5) << "full lives stay full"; }},
        {Make<game::NoAdsReward>(1, "store"), "no_ads", false, [] { EXPECT_TRUE(game::User::HasNoAds()); }},
        {Make<game::BundleNoAdsReward>(1), "bundle_no_ads", false,
         [] { EXPECT_EQ(game::DeviceStore::Keys().GetInt("bundle_no_ads"), 1); }},
    };
    for (const Row& row : rows) {
        // The no-ads row before this one has set the flag. It is cleared here so that the last
        // check can prove the bundle doesn't set it.
        if (row.reward->Type() == game::RewardType::BundleNoAds) game::User::SetNoAds(false);
        int executed = 0;
        row.reward->Executed.Subscribe([&executed](Reward&) { ++executed; });
        // A marker value in the store: if Execute didn't save the user, Saved would still return
        // it.
        store->Device().SetString("user", "unsaved");
        row.reward->Execute(false);
        row.check();
        EXPECT_EQ(executed, 1) << row.type;
        EXPECT_NE(Saved(), "unsaved") << row.type;
        const auto source = LastEvent("source");
        EXPECT_EQ(source["type"], row.type);
        EXPECT_EQ(source.contains("amount"), row.amount) << row.type;
        if (row.amount) {
            EXPECT_EQ(source["amount"], row.reward->Amount) << row.type;
        }
        EXPECT_EQ(source["reason"], "level_end") << row.type;
        EXPECT_EQ(source.contains("place"), !row.reward->Place.empty()) << row.type;
    }
    EXPECT_FALSE(game::User::HasNoAds()) << "the bundle's grant leaves the no-ads flag alone";
}

// The type key is matched in whatever letter case the rows use, but is written back as "Type". A
// missing type or type 11 gives a null reward, while 99 falls back to coins. Key order is checked
// too, and the date is written only if it was read.
TEST_F(RewardTest, JsonReadsTheKindByTypeAndWritesItBack) {
    using Keys = std::vector<std::string>;
    const Keys family{"Type", "A", "Pl", "Re"};
    struct Row {
        const char* text;
        bool read;
        game::RewardType type;
        Keys written;
    };
    const Row rows[] = {
        {R"({"type": 0, "A": 50, "Pl": "gift", "Re": "spring"})", true, game::RewardType::Coin, family},
        {R"({"TYPE": 2, "A": 3})", true, game::RewardType::Connect, family},
        {R"({"Type": 5})", true, game::RewardType::NoAds, family},
        {R"({"type": 99, "A": 4})", true, game::RewardType::Coin, family},  // an unknown number reads as coins
        {R"({"type": 11, "A": 1})", false, {}, {}},
        {R"({"type": 7, "A": 1, "Date": "2025-04-10T00:00:00.000Z", "Piece": 12})", true,
         game::RewardType::PuzzlePiece, {"Type", "A", "Pl", "Re", "Date", "Piece"}},
        {R"({"type": 7, "A": 1})", true, game::RewardType::PuzzlePiece, {"Type", "A", "Pl", "Re", "Piece"}},
        {R"({"A": 1})", false, {}, {}},
    };
    for (const Row& row : rows) {
        std::shared_ptr<Reward> read;
        engine::json::Reader::Read(engine::Json::Parse(row.text), read);
        ASSERT_EQ(static_cast<bool>(read), row.read) << row.text;
        // A null reward is the expected result for this row, and there is nothing to write back.
        if (!read) continue;
        EXPECT_EQ(read->Type(), row.type) << row.text;
        const auto written = engine::json::Writer::Write(read, engine::json::Style::Default);
        Keys keys;
        for (const auto& [key, value] : written.items()) keys.push_back(key);
        EXPECT_EQ(keys, row.written) << row.text;
        // Reads the written form once more, so that a value lost on the way out shows up as a
        // difference from the first read.
        std::shared_ptr<Reward> again;
        engine::json::Reader::Read(written, again);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->Type(), row.type);
        EXPECT_EQ(again->Amount, read->Amount);
        EXPECT_EQ(again->Reason, read->Reason);
        EXPECT_EQ(again->GetUniqueKey(), read->GetUniqueKey()) << row.text;
    }
    std::shared_ptr<Reward> piece;
    // Takes the dated puzzle piece by its index, so a row added above it would shift the index and
    // break this part.
    engine::json::Reader::Read(engine::Json::Parse(rows[5].text), piece);
    const auto& dated = dynamic_cast<const game::PuzzlePieceReward&>(*piece);
    // Stops the test if the date is missing, since the next line dereferences it.
    ASSERT_TRUE(dated.Date);
    EXPECT_EQ(*dated.Date, engine::DateTime(2025, 4, 10));
    EXPECT_EQ(dated.Piece, 12);
    EXPECT_FALSE(Logged("reward type 7")) << "the puzzle piece is built in";
    EXPECT_FALSE(Logged("reward type 11")) << "a code-only kind is expected in data";
}

// The ID and the shown name differ for some kinds: Connect is shown as "Link" and Pass as "Skip".
// The form with an icon adds a plain "s" whatever the amount, so 1 pass still reads "skips", and
// no-ads shows a fixed text in place of a count.
TEST_F(RewardTest, NamesAndTexts) {
    struct Row {
        std::shared_ptr<Reward> reward;
        const char* id;
        const char* name;
        const char* withIcon;
        const char* amount;
    };
    const Row rows[] = {
        {Make<game::CoinReward>(7), "Coin", "coin", "coins <sprite name=coin>", "x7"},
        {Make<game::ConnectReward>(2), "Connect", "Link", "links <sprite name=link>", "x2"},
        {Make<game::PassReward>(1), "Pass", "Skip", "skips <sprite name=skip>", "x1"},
        {Make<game::NoAdsReward>(1), "NoAds", "noads", "noadss <sprite name=noads>", "No Ads"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.reward->GetID(), row.id);
        EXPECT_EQ(row.reward->GetUniqueKey(), row.id);
        EXPECT_EQ(row.reward->GetName(), row.name);
        EXPECT_EQ(row.reward->GetNameWithIcon(false), row.withIcon);
        EXPECT_EQ(row.reward->GetFormatedAmount(), row.amount);
    }
    EXPECT_EQ(Make<game::ConnectReward>(1)->GetNameWithIcon(true), "links <sprite name=link_alternative>");
    // The icon count equals the amount while it is small, 3 for 3, and stops at 5 for 500.
    EXPECT_EQ(Make<game::CoinReward>(500)->Count(), 5);
    EXPECT_EQ(Make<game::CoinReward>(3)->Count(), 3);
}

}  // namespace
}  // namespace game_test
