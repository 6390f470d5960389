/*
 * Checks chest rewards from their JSON to the player's wallet and into the opening queue. Reading
 * builds the chest and its rule, Execute grants copies of the contents at once, and Move flies the
 * icon and adds a ChestRewardCommand to layer 2. Wallet and opening are therefore separate: coins
 * are counted after Execute alone, and queue order after Move alone. The player starts each test
 * with 5 coins and 3 Hints, and the held service keeps icons in the air until LandAll.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/scene/GameObject.h"
#include "framework/core/CoroutineManager.h"
#include "game/chests/ChestReward.h"
#include "game/chests/ChestRewardCommand.h"
#include "game/collectables/CollectableService.h"
#include "game/player/PlayerFixture.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/HintReward.h"
#include "game/rewards/RewardManager.h"
#include "tests/game/rewards/HeldService.h"

namespace game_test {
namespace {

using game::ChestReward;
using game::ChestRule;
using game::ChestRuleType;
using game::EventChestReward;
using game::Reward;
using game::RewardType;

// Has no behaviour of its own; the coroutine manager needs a component to be initialized with.
class Runner : public engine::Component {};

// A layer-2 step that is not a chest, waiting in the queue.
class Waiting : public game::QueueCommand {
public:
    Waiting() : QueueCommand(2) {}

protected:
    // Does nothing on beginning, so the step does not end itself and stays where it was queued.
    void OnBegin() override {}
    void OnEnd() override {}
    void OnDestructed() override {}
};

// Gives null for JSON the reward family cannot turn into a reward; ReadChest reports that as a
// failure.
std::shared_ptr<Reward> Read(const std::string& text) {
    return Reward::JsonFamily().Read(engine::json::Value::parse(text));
}

std::shared_ptr<ChestReward> ReadChest(const std::string& text) {
    auto chest = std::dynamic_pointer_cast<ChestReward>(Read(text));
    // An EXPECT, since ASSERT cannot be used in a function that returns a value. The caller still
    // receives the null and has to stop by itself.
    EXPECT_NE(chest, nullptr) << text;
    return chest;
}

// Holds 40 coins and 2 Hints. Only the Hints name a place of their own, and the chest gives no
// amount, which reads as 1.
const char* const CoinsChest =
    R"({"type": 9, "I": "daily", "O": "3", "Rl": {"type": 0, "Rws": [{"type": 0, "A": 40}, {"type": 3, "A": 2, "Pl": "shop"}]}})";

class ChestRewardTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        FreshUser();
        // Goes before any Move, so a runner is in place when a flight starts.
        framework::CoroutineManager::Initialize(*engine::GameObject::Create("Runner")->AddComponent<Runner>());
        service = std::make_shared<HeldService>();
        game::CollectableService::Initialize(service);
    }
    std::shared_ptr<HeldService> service;
};

TEST_F(ChestRewardTest, RulesReadByTheirTypeInAnyCase) {
    struct Row {
        const char* rule;
        bool made;
        ChestRuleType type;
        std::size_t contents;
    };
    // A missing type or a null makes no rule, while the unknown type 5 falls back to Normal. In
    // the last row the reward of type 11 and the null are skipped, which leaves 1 of 3. A Random
    // rule lists no contents in advance.
    const Row rows[] = {
        {R"({"type": 0, "Rws": [{"type": 0, "A": 5}]})", true, ChestRuleType::Normal, 1},
        {R"({"type": 1, "Li": 3})", true, ChestRuleType::Random, 0},
        {R"({"type": 5, "Rws": [{"type": 0, "A": 5}, {"type": 0, "A": 6}]})", true, ChestRuleType::Normal, 2},
        {R"({"Type": 0, "Rws": [{"type": 0, "A": 5}]})", true, ChestRuleType::Normal, 1},
        {R"({"Rws": [{"type": 0, "A": 5}]})", false, ChestRuleType::Normal, 0},
        {"null", false, ChestRuleType::Normal, 0},
        {R"({"type": 0, "Rws": [{"type": 0, "A": 5}, {"type": 11}, null]})", true, ChestRuleType::Normal, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        const auto rule = ChestRule::JsonFamily().Read(engine::json::Value::parse(row.rule));
        ASSERT_EQ(rule != nullptr, row.made);
        // Rows that make no rule end here, since there is nothing to ask.
        if (!rule) continue;
        EXPECT_EQ(rule->Type(), row.type);
        EXPECT_EQ(rule->GetRewards().size(), row.contents);
    }
}

TEST_F(ChestRewardTest, AChestWritesItsTypesAsTypeAndReadsBackTheSame) {
    const auto chest = ReadChest(CoinsChest);
    const engine::json::Value written = Reward::JsonFamily().Write(*chest, engine::json::Style::Cache);
    // The chest was read from "type" but is written with "Type", so reading it back also relies on
    // the reader taking both spellings.
    EXPECT_EQ(written["Type"], 9);
    EXPECT_EQ(written["Rl"]["Type"], 0);
    EXPECT_EQ(written["I"], "daily");
    EXPECT_EQ(written["O"], "3");
    const auto again = std::dynamic_pointer_cast<ChestReward>(std::shared_ptr<Reward>(Reward::JsonFamily().Read(written)));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetRewards().size(), 2u);
    EXPECT_EQ(again->GetRewards()[0]->Amount, 40);
    EXPECT_EQ(again->Amount, 1) << "no \"A\" is one chest";
    EXPECT_EQ(again->GetUniqueKey(), "ChestReward-daily-3");
}

TEST_F(ChestRewardTest, UnreadableRulesMakeAnEmptyChestWithOneLine) {
    // Three places where the rule can go wrong: its type is null, its reward list is a number, or
    // the rule itself is a number.
    for (const char* text : {R"({"type": 9, "I": "daily", "O": "1", "Rl": {"type": null}})",
                             R"({"type": 9, "I": "daily", "O": "1", "Rl": {"type": 0, "Rws": 7}})",
                             R"({"type": 9, "I": "daily", "O": "1", "Rl": 4})"}) {
        SCOPED_TRACE(text);
        // The count below is per text, so lines from the one before must go first.
        logs.clear();
        const auto chest = ReadChest(text);
        ASSERT_NE(chest, nullptr);
        EXPECT_TRUE(chest->GetRewards().empty());
        EXPECT_TRUE(CountLogged("the chest is empty") == 1);
        chest->Execute(false);
        // The same player runs through all three texts, so a grant by any of them would still show
        // in the later rows.
        EXPECT_EQ(manager->user->Coin(), 5) << "an empty chest grants nothing but itself";
    }
}

TEST_F(ChestRewardTest, ExecutingGrantsCopiesOfTheContentsWithTheChestsPlace) {
    const auto chest = ReadChest(CoinsChest);
    chest->Place = "month_gift";
    chest->Execute(false);
    EXPECT_EQ(manager->user->Coin(), 45);
    EXPECT_EQ(manager->user->Hint(), 5);
    EXPECT_TRUE(chest->GetRewards()[0]->Place.empty()) << "the chest's own list is not touched";

    const auto granted = chest->TakeGranted();
    ASSERT_EQ(granted.size(), 2u);
    // The granted coin is another object than the one in the chest, which is why it can take the
    // chest's place without changing the list.
    EXPECT_NE(granted[0], chest->GetRewards()[0]);
    EXPECT_EQ(granted[0]->Place, "month_gift");
    EXPECT_EQ(granted[1]->Place, "shop") << "a content with its own place keeps it";
}

TEST_F(ChestRewardTest, AnEventChestHandsItsReasonPropertyAndPlaceDown) {
    auto chest = std::dynamic_pointer_cast<EventChestReward>(Read(
        R"({"type": 10, "I": "event", "O": "2", "Re": "event_end", "Pl": "streak",
            "Rl": {"type": 0, "Rws": [{"type": 0, "A": 10, "Re": "own"}, {"type": 3, "A": 1, "Pl": "shop"}]}})"));
    ASSERT_NE(chest, nullptr);
    // Set before Execute, because the values are handed down to the copies at the moment of
    // granting.
    chest->Props()["event_id"] = "e7";
    chest->Execute(false);
    const auto granted = chest->TakeGranted();
    ASSERT_EQ(granted.size(), 2u);
    for (const auto& reward : granted) {
        // The reason is replaced even where a content has its own, as the coins do with "own". The
        // place only fills a gap: the coins get "streak", the Hints keep "shop".
        EXPECT_EQ(reward->Reason, "event_end");
        EXPECT_EQ(reward->Props()["event_id"], "e7");
    }
    EXPECT_EQ(granted[0]->Place, "streak");
    EXPECT_EQ(granted[1]->Place, "shop");
    EXPECT_EQ(manager->user->Coin(), 15);
}

TEST_F(ChestRewardTest, EqualChestsMergeAndChestsWithOtherContentsStayApart) {
    const auto one = ReadChest(CoinsChest);
    const auto two = ReadChest(CoinsChest);
    // Has the same type, id and look as the others and differs in contents alone, so the key by
    // itself must not decide a merge.
    const auto other = ReadChest(R"({"type": 9, "I": "daily", "O": "3", "Rl": {"type": 0, "Rws": [{"type": 0, "A": 1}]}})");
    const auto merged = game::RewardManager::Concat({one, other, two});
    ASSERT_EQ(merged.size(), 2u);
    // The merge changes the first of the equal chests and keeps its position, so one now stands
    // for two chests.
    EXPECT_EQ(merged[0], one);
    EXPECT_EQ(one->Amount, 2);
    EXPECT_EQ(merged[1], other);
    EXPECT_EQ(other->Amount, 1);

    one->Execute(false);
    // 5 + 2 * 40 = 85.
    EXPECT_EQ(manager->user->Coin(), 85) << "two chests grant their contents twice";
    one->Move({}, nullptr);
    const auto queued = game::QueueCommandExecutor::GetItems(2);
    ASSERT_EQ(queued.size(), 2u) << "and open twice";
    for (const auto& command : queued)
        EXPECT_EQ(std::static_pointer_cast<game::ChestRewardCommand>(command)->Contents().size(), 2u);
}

TEST_F(ChestRewardTest, ChestsQueueInTheOrderTheyFlewAheadOfOtherLayerTwoSteps) {
    auto waiting = std::make_shared<Waiting>();
    // Queued before either chest, yet it must come out last. Chests go ahead of other steps and
    // keep their own flying order.
    game::QueueCommandExecutor::Add(waiting);
    const auto first = ReadChest(CoinsChest);
    const auto second = ReadChest(CoinsChest);
    first->Move({}, nullptr);
    second->Move({}, nullptr);
    const auto queued = game::QueueCommandExecutor::GetItems(2);
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(std::static_pointer_cast<game::ChestRewardCommand>(queued[0])->Chest(), first);
    EXPECT_EQ(std::static_pointer_cast<game::ChestRewardCommand>(queued[1])->Chest(), second);
    EXPECT_EQ(queued[2], waiting);
}

TEST_F(ChestRewardTest, ALandingBeginsTheQueueAndWithoutAPopupTheOpeningEndsAtOnce) {
    const auto chest = ReadChest(CoinsChest);
    int landed = 0;
    chest->Move({}, [&landed](Reward&) { ++landed; });
    // Lets the icon appear. The queue holds the command by then but does not begin before the
    // landing.
    engine->StepFrames(3);
    ASSERT_EQ(service->icons.size(), 1u);
    EXPECT_EQ(service->ends.back(), (engine::Vector3{0, 0, 0})) << "no counter, no play button: the origin";
    EXPECT_EQ(game::QueueCommandExecutor::GetItems(2).size(), 1u);
    service->LandAll();
    EXPECT_EQ(landed, 1);
    // Checked without another frame: landing, beginning and ending all happen inside LandAll when
    // there is no popup to wait for.
    EXPECT_TRUE(game::QueueCommandExecutor::GetItems(2).empty());
    EXPECT_TRUE(CountLogged("no chest popup") == 1);
}

TEST_F(ChestRewardTest, AChestFliesToItsEndWhenOneIsSet) {
    engine::GameObject* end = engine::GameObject::Create("Gifts");
    end->Transform().SetPosition({120, 340, 0});
    const auto chest = ReadChest(CoinsChest);
    chest->SetEnd(&end->Transform());
    EXPECT_EQ(chest->GetEndPosition(), (engine::Vector3{120, 340, 0}));
}

}  // namespace
}  // namespace game_test
