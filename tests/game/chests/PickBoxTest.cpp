/*
 * Checks that a pick box gives exactly one of its options, however its life ends. Execute grants
 * nothing; it stores the box under a pending id, and Move flies it and queues its popup. A pick
 * settles the entry with the chosen option, while a scene change, a cancelled queue or the next
 * start settles it with the first one. Settling removes the entry, so a later attempt finds
 * nothing to grant. The fixture can restart the engine over the same stored data, which is how a
 * killed game is played out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/ExecuteEvents.h"
#include "engine/json/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tasks/CompletionSource.h"
#include "framework/core/CoroutineManager.h"
#include "game/chests/ChestOpenPopup.h"
#include "game/chests/ChestReward.h"
#include "game/chests/ChestRewardCommand.h"
#include "game/chests/PendingPickBoxes.h"
#include "game/chests/PickBoxPopup.h"
#include "game/chests/PickBoxReward.h"
#include "game/chests/PickboxQueueCommand.h"
#include "game/collectables/CollectableService.h"
#include "game/lives/MenuPopupFixture.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/RewardManager.h"
#include "game/scenes/ChestPopups.h"
#include "game/scenes/RewardTemplates.h"
#include "game/services/resources/ResourcesManager.h"
#include "game/ui/UIButton.h"
#include "tests/game/rewards/HeldService.h"

namespace pick_box_test {
namespace {

using game::ChestReward;
using game::PendingPickBoxes;
using game::PickBoxReward;
using game::QueueCommandExecutor;
using game::Reward;
using game_test::Press;

// An empty component for the coroutine manager to run on.
class Runner : public engine::Component {};

// A layer-2 step that is not a pick box, waiting in the queue; Cancel() empties the queue.
class Waiting : public game::QueueCommand {
public:
    Waiting() : QueueCommand(2) {}

protected:
    // Leaves the step running once begun, so whatever is queued behind it has to wait until the
    // test cancels.
    void OnBegin() override {}
    void OnEnd() override {}
    void OnDestructed() override {}
};

// Option 0 is 100 coins, option 1 two Hints, option 2 one Link; the player starts with 5 coins,
// 3 Hints and 3 Links.
const char* const Box = R"({"type": 12, "BType": "pickbox", "Re": "mega", "Pl": "shop", "Rws": [
    {"type": 0, "A": 100}, {"type": 3, "A": 2, "Re": "own", "Pl": "own"}, {"type": 2, "A": 1}]})";

// Every call reads a new box, even from the same text, so two calls give two separate picks.
std::shared_ptr<PickBoxReward> ReadBox(const std::string& text = Box) {
    auto box = std::dynamic_pointer_cast<PickBoxReward>(
        std::shared_ptr<Reward>(Reward::JsonFamily().Read(engine::json::Value::parse(text))));
    EXPECT_NE(box, nullptr) << text;
    return box;
}

// The contents are spliced in as a JSON array; a pick box may be among them.
std::shared_ptr<ChestReward> ReadChest(const std::string& contents) {
    auto chest = std::dynamic_pointer_cast<ChestReward>(
        std::shared_ptr<Reward>(Reward::JsonFamily().Read(engine::json::Value::parse(
            R"({"type": 9, "I": "daily", "O": "3", "Rl": {"type": 0, "Rws": )" + contents + "}}"))));
    EXPECT_NE(chest, nullptr);
    return chest;
}

// A coin option whose picture arrives only when the test says so.
class SlowIconCoin : public game::CoinReward {
public:
    engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken) override {
        // The token is ignored, so the load still finishes after the popup has moved on to another
        // box. That is what lets a test send a late picture.
        auto wait = arrived.GetTask();
        co_await std::move(wait);
        co_return nullptr;
    }
    engine::CompletionSource<bool> arrived;
};

// A coin option whose picture cannot be loaded.
class BrokenIconCoin : public game::CoinReward {
public:
    engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken) override {
        throw std::runtime_error("no picture");
        // The co_return makes this a coroutine, so the exception belongs to the task and reaches
        // whoever awaits it, not the plain call.
        co_return nullptr;
    }
};

// The menu's popups with the pick-box popup from its builder (and, when asked, the chest popup),
// a routine runner and a held icon spawner.
class PickBoxTest : public game_test::MenuPopupFixture {
public:
    void SetUp() override {
        MenuPopupFixture::SetUp();
        Build(true);
    }
    // Shared by SetUp and Relaunch. Without popups both popup pointers stay null, so a test that
    // asks for that must not use Select, Tap or PickOn. Ready comes last, when the templates, the
    // runner, the service and the popups are in place.
    void Build(bool withPopups) {
        game::RegisterRewardTemplates();
        framework::CoroutineManager::Initialize(
            *engine::GameObject::Create("Runner")->AddComponent<Runner>());
        service = std::make_shared<game_test::HeldService>();
        game::CollectableService::Initialize(service);
        if (withPopups) {
            popup = game::BuildPickBoxPopup(popups);
            chestPopup = game::BuildChestOpenPopup(popups);
        }
        Ready();
    }
    // A new run over the same data folder, as after the game was killed.
    void Relaunch(bool withPopups = true) {
        StopEngine();
        // Names the base on purpose: this class's own SetUp would build the popups whatever
        // withPopups says.
        MenuPopupFixture::SetUp();
        // The old popups went with the stopped engine. Cleared here, since Build sets these only
        // when popups are wanted.
        popup = nullptr;
        chestPopup = nullptr;
        Build(withPopups);
    }
    // Flies the reward and lands its icons, which begins the queue.
    void FlyAndLand(const std::shared_ptr<Reward>& reward) {
        reward->Move({}, nullptr);
        // The icons need some frames to appear before they can be landed.
        engine->StepFrames(3);
        service->LandAll();
        Seconds(0.8);
    }
    // Sets the selection directly, without the slot's own check that Tap goes through. Tests use
    // the difference to select an empty slot.
    void Select(int index) { popup->listView->SetSelectedIndex(index); }
    void Tap(int slot) {
        engine::input::PointerEventData data;
        engine::input::ExecuteEvents::Execute(
            engine::Ref<engine::GameObject>(
                &popup->listView->Items()[static_cast<std::size_t>(slot)]->GetGameObject()),
            data, engine::input::EventKind::PointerClick);
    }
    bool PickOn() const { return popup->pickButton->Interactable(); }
    // Coins, Hints, Links of the record.
    std::vector<int> Wallet() const { return {user->Coin(), user->Hint(), user->Connect()}; }
    // Expected wallets are absolute amounts: Plus(100, 0, 0) is {105, 3, 3}.
    static std::vector<int> Plus(int coins, int hints, int links) {
        return {5 + coins, 3 + hints, 3 + links};
    }
    // Leaves the scene as a load does: the queue's and the boxes' watches act.
    void LeaveScene() { engine->Scenes().SceneUnloading.Raise("Next"); }
    // Picks the commands of one kind out of layer 2 and keeps their order in the queue.
    template <class T>
    std::vector<std::shared_ptr<T>> Queued() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& command : QueueCommandExecutor::GetItems(2))
            if (auto typed = std::dynamic_pointer_cast<T>(command)) found.push_back(typed);
        return found;
    }

    std::shared_ptr<game_test::HeldService> service;
    game::PickBoxPopup* popup = nullptr;
    game::ChestOpenPopup* chestPopup = nullptr;
};

TEST_F(PickBoxTest, ABoxReadsItsOptionsAndAtLeastOneAndNeverMerges) {
    struct Row {
        const char* text;
        int amount;
        std::size_t options;
    };
    // A missing amount and an amount of 0 both become 1, while 3 is kept. The reward of type 11
    // cannot be read and is skipped, leaving 2 of 3 options; an empty list and a null both give
    // none.
    const Row rows[] = {
        {R"({"type": 12, "BType": "pickbox", "Rws": [{"type": 0, "A": 1}, {"type": 11}, {"type": 3, "A": 1}]})",
         1, 2},
        {R"({"type": 12, "A": 0, "BType": "pickbox", "Rws": []})", 1, 0},
        {R"({"Type": 12, "A": 3, "Rws": null})", 3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto box = ReadBox(row.text);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Amount, row.amount);
        EXPECT_EQ(box->Rewards.size(), row.options);
    }
    const auto one = ReadBox();
    const auto two = ReadBox();
    EXPECT_EQ(one->BoxType, "pickbox");
    // The two boxes have the same contents, so the key has to differ by something other than what
    // they hold. Equal keys would let Concat fold two picks into one.
    EXPECT_NE(one->GetUniqueKey(), two->GetUniqueKey());
    // A search that may only start at 0 is a test for the prefix.
    EXPECT_EQ(one->GetUniqueKey().rfind("PickBox-", 0), 0u);
    EXPECT_EQ(game::RewardManager::Concat({one, two}).size(), 2u) << "two boxes are two picks";
    const engine::json::Value written = Reward::JsonFamily().Write(*one, engine::json::Style::Cache);
    EXPECT_EQ(written["Type"], 12);
    EXPECT_EQ(written["Rws"].size(), 3u);
}

TEST_F(PickBoxTest, ExecutingGrantsNoOptionAndKeepsTheBoxPending) {
    const auto box = ReadBox();
    box->Execute(false);
    EXPECT_EQ(Wallet(), Plus(0, 0, 0));
    // The id is given by Execute, and it ties the box in memory to its stored entry.
    ASSERT_FALSE(box->PendingId().empty());
    EXPECT_EQ(PendingPickBoxes::Ids(), std::vector<std::string>{box->PendingId()});
    // The store holds one JSON object with the pending id as key and the whole box as value, so
    // its options can be restored without the reward in memory.
    const auto stored =
        engine::json::Value::parse(game::DeviceStore::Keys().GetString(PendingPickBoxes::Key));
    EXPECT_EQ(stored[box->PendingId()]["Rws"].size(), 3u);
    EXPECT_EQ(stored[box->PendingId()]["BType"], "pickbox");
}

TEST_F(PickBoxTest, ChestsOpenBeforeAPendingBoxAndBoxesOpenInOrderBeforePendingChests) {
    {
        const auto box = ReadBox();
        box->Execute(false);
        // Nothing is landed in this test, so the queue does not begin and its order can be read at
        // rest.
        box->Move({}, nullptr);
        const auto first = ReadChest(R"([{"type": 0, "A": 1}])");
        const auto second = ReadChest(R"([{"type": 0, "A": 2}])");
        first->Move({}, nullptr);
        second->Move({}, nullptr);
        const auto queued = QueueCommandExecutor::GetItems(2);
        ASSERT_EQ(queued.size(), 3u);
        EXPECT_EQ(std::dynamic_pointer_cast<game::ChestRewardCommand>(queued[0])->Chest(), first);
        EXPECT_EQ(std::dynamic_pointer_cast<game::ChestRewardCommand>(queued[1])->Chest(), second);
        EXPECT_EQ(std::dynamic_pointer_cast<game::PickboxQueueCommand>(queued[2])->Box(), box);
    }
    // Starts the second half with an empty queue.
    Relaunch();
    {
        const auto chest = ReadChest(R"([{"type": 0, "A": 1}])");
        // Here the chest flies first and still ends last. The kind that flies later goes ahead of
        // the one waiting, and within a kind the flying order stays.
        chest->Move({}, nullptr);
        const auto first = ReadBox();
        const auto second = ReadBox();
        first->Execute(false);
        second->Execute(false);
        first->Move({}, nullptr);
        second->Move({}, nullptr);
        const auto queued = QueueCommandExecutor::GetItems(2);
        ASSERT_EQ(queued.size(), 3u);
        EXPECT_EQ(std::dynamic_pointer_cast<game::PickboxQueueCommand>(queued[0])->Box(), first);
        EXPECT_EQ(std::dynamic_pointer_cast<game::PickboxQueueCommand>(queued[1])->Box(), second);
        EXPECT_EQ(std::dynamic_pointer_cast<game::ChestRewardCommand>(queued[2])->Chest(), chest);
    }
}

// Each way a box can end grants exactly one option, once, and leaves nothing pending.
TEST_F(PickBoxTest, EveryEndOfABoxGrantsOneOptionOnce) {
    // The wallet is the full expected content after the row, so an option granted twice fails as
    // clearly as one not granted.
    struct Row {
        const char* name;
        std::function<void(PickBoxTest&)> run;
        std::vector<int> wallet;
    };
    const Row rows[] = {
        {"a pick, then the scene ends",
         [](PickBoxTest& t) {
             const auto box = ReadBox();
             box->Execute(false);
             t.FlyAndLand(box);
             ASSERT_TRUE(t.popup->Visible());
             t.Select(1);
             t.popup->pickButton->Click.Raise(*t.popup->pickButton);
             // The box is already settled by the pick, so leaving must not add the 100 coins of
             // option 0.
             t.LeaveScene();
         },
         Plus(0, 2, 0)},
        {"the scene ends while it shows",
         [](PickBoxTest& t) {
             const auto box = ReadBox();
             box->Execute(false);
             t.FlyAndLand(box);
             ASSERT_TRUE(t.popup->Visible());
             t.LeaveScene();
             // The second time, nothing is pending any more; a repeated grant would give 205
             // coins.
             t.LeaveScene();
         },
         Plus(100, 0, 0)},
        {"the queue is cancelled before it shows",
         [](PickBoxTest& t) {
             auto waiting = std::make_shared<Waiting>();
             QueueCommandExecutor::Add(waiting);
             // With the queue already running and held by the waiting step, the box can be queued
             // but cannot show.
             QueueCommandExecutor::Begin();
             const auto box = ReadBox();
             box->Execute(false);
             box->Move({}, nullptr);
             ASSERT_EQ(t.Queued<game::PickboxQueueCommand>().size(), 1u);
             // Empties the queue with the box still unshown, so the box has to settle itself with
             // option 0.
             waiting->Cancel();
         },
         Plus(100, 0, 0)},
        {"flown twice, then picked",
         [](PickBoxTest& t) {
             const auto box = ReadBox();
             box->Execute(false);
             // Both flights ask for a popup for the same pending id, and only one command may come
             // of it.
             box->Move({}, nullptr);
             t.FlyAndLand(box);
             EXPECT_EQ(t.Queued<game::PickboxQueueCommand>().size(), 1u) << "one pick per pending box";
             t.Select(2);
             t.popup->pickButton->Click.Raise(*t.popup->pickButton);
             // Time enough for a second popup to appear, if one were still queued.
             t.Seconds(1);
             EXPECT_FALSE(t.popup->Visible()) << "no second pick";
             EXPECT_TRUE(QueueCommandExecutor::GetItems(2).empty());
         },
         Plus(0, 0, 1)},
        {"granted inside a gift's transaction, flown after it",
         [](PickBoxTest& t) {
             const auto box = ReadBox();
             engine::KeyValueStore::Transaction gift(*game::DeviceStore::Shared());
             // The pending entry is written inside the outer transaction and so becomes lasting
             // only with its Commit. The flight comes after that, when the box is really pending.
             box->Execute(false);
             ASSERT_TRUE(gift.Commit());
             t.FlyAndLand(box);
             t.Select(0);
             t.popup->pickButton->Click.Raise(*t.popup->pickButton);
         },
         Plus(100, 0, 0)},
        {"granted inside a purchase's transaction, flown after it",
         [](PickBoxTest& t) {
             const auto box = ReadBox();
             engine::KeyValueStore::Transaction purchase(*game::DeviceStore::Shared(),
                                                         engine::StoreSync::Full);
             // The same order as in the gift row, under a transaction opened with the Full sync
             // setting.
             box->Execute(false);
             ASSERT_TRUE(purchase.Commit());
             t.FlyAndLand(box);
             t.Select(2);
             t.popup->pickButton->Click.Raise(*t.popup->pickButton);
         },
         Plus(0, 0, 1)},
        {"granted inside a purchase that is then undone",
         [](PickBoxTest& t) {
             const auto box = ReadBox();
             {
                 engine::KeyValueStore::Transaction purchase(*game::DeviceStore::Shared(),
                                                             engine::StoreSync::Full);
                 // The block ends without a Commit, which undoes the stored entry, though the box
                 // object still carries on in memory. The flight below must find no entry and show
                 // nothing.
                 box->Execute(false);
             }
             t.FlyAndLand(box);
             EXPECT_FALSE(t.popup->Visible()) << "the undone box is not pending";
             t.LeaveScene();
         },
         Plus(0, 0, 0)},
        {"never flown: the scene ends",
         [](PickBoxTest& t) {
             // The box object is gone after this line; the stored entry alone must be enough to
             // grant the first option.
             ReadBox()->Execute(false);
             t.LeaveScene();
         },
         Plus(100, 0, 0)},
        {"held by a chest still queued when the scene ends, then picked in the next",
         [](PickBoxTest& t) {
             // Puts the whole box into the chest's contents, so granting the chest makes the box
             // pending as well.
             const auto chest = ReadChest(std::string("[") + Box + "]");
             chest->Execute(false);
             chest->Move({}, nullptr);
             // A box is normally settled here. This one is left alone because a chest still in the
             // queue holds it, and settling now would grant option 0 before the player could
             // choose.
             t.LeaveScene();
             EXPECT_EQ(PendingPickBoxes::Ids().size(), 1u) << "the chest will still show it";
             // The chest's icon was not landed, so nothing else begins the queue.
             QueueCommandExecutor::Begin();
             t.Seconds(0.8);
             ASSERT_TRUE(t.chestPopup->Visible());
             t.chestPopup->openButton->Click.Raise(*t.chestPopup->openButton);
             t.Seconds(1.6);
             t.chestPopup->continueButton->Click.Raise(*t.chestPopup->continueButton);
             t.engine->StepFrames(3);
             // Lands what flew out of the chest, the box's icon among it, and so brings up the
             // next popup.
             t.service->LandAll();
             t.Seconds(0.8);
             ASSERT_TRUE(t.popup->Visible()) << "the box in the chest opens next";
             t.Select(1);
             t.popup->pickButton->Click.Raise(*t.popup->pickButton);
         },
         Plus(0, 2, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row counts from 5 coins, 3 Hints and 3 Links, so no grant of the row before may be
        // left in the wallet.
        Relaunch();
        // A failed ASSERT inside a row leaves that function only, so the checks below still run
        // for it.
        row.run(*this);
        Seconds(1);
        EXPECT_EQ(Wallet(), row.wallet);
        EXPECT_TRUE(PendingPickBoxes::Ids().empty());
        EXPECT_FALSE(QueueCommandExecutor::IsStarted());
    }
}

TEST_F(PickBoxTest, ABoxLeftPendingByAKillGivesItsFirstOptionOnceAtTheNextStart) {
    // Neither flown nor picked, which is the state a kill right after the grant leaves behind.
    ReadBox()->Execute(false);
    Relaunch();
    // The result is the number of boxes settled, here the one from before the restart.
    EXPECT_EQ(PendingPickBoxes::SettleUnqueued(), 1);
    EXPECT_EQ(Wallet(), Plus(100, 0, 0));
    // 5 + 100 = 105, read from the saved record and not from memory. If the entry went without the
    // coins being saved, another kill would lose the box.
    EXPECT_EQ(SavedJson()["coin"], 105) << "the grant is saved with the entry's removal";
    // The second restart proves that the removal was stored too; otherwise the coins would be
    // granted again at each start.
    Relaunch();
    EXPECT_TRUE(PendingPickBoxes::Ids().empty());
    EXPECT_EQ(PendingPickBoxes::SettleUnqueued(), 0) << "only once";
}

TEST_F(PickBoxTest, WithoutAPopupTheBoxEndsAtOnceWithItsFirstOption) {
    Relaunch(false);
    const auto box = ReadBox();
    box->Execute(false);
    // With no popup to show, the landing alone has to take the box through to its end.
    FlyAndLand(box);
    EXPECT_EQ(Wallet(), Plus(100, 0, 0));
    EXPECT_TRUE(QueueCommandExecutor::GetItems(2).empty());
    EXPECT_EQ(CountLogged("no pick-box popup"), 1);
}

TEST_F(PickBoxTest, ABoxWithoutOptionsGrantsNothingAndEnds) {
    const auto box = ReadBox(R"({"type": 12, "BType": "pickbox"})");
    box->Execute(false);
    FlyAndLand(box);
    ASSERT_TRUE(popup->Visible());
    EXPECT_EQ(popup->Filled(), 0u);
    // A selected slot is not enough for Pick to come on; it must also hold an option.
    Select(0);
    EXPECT_FALSE(PickOn());
    // There is no way to pick here, so the scene's end is what closes the box, and it must drop
    // the entry without a grant.
    LeaveScene();
    EXPECT_EQ(Wallet(), Plus(0, 0, 0));
    EXPECT_TRUE(PendingPickBoxes::Ids().empty());
    EXPECT_EQ(CountLogged("holds no options"), 1);
}

TEST_F(PickBoxTest, FiveOptionsFillThreeSlotsAndPickWaitsForAFilledSlot) {
    const auto box =
        ReadBox(R"({"type": 12, "BType": "pickbox", "Rws": [{"type": 0, "A": 10}, {"type": 0, "A": 20},
        {"type": 0, "A": 30}, {"type": 0, "A": 40}, {"type": 0, "A": 50}]})");
    box->Execute(false);
    FlyAndLand(box);
    ASSERT_TRUE(popup->Visible());
    // Options 3 and 4 of the five have no slot and cannot be chosen.
    EXPECT_EQ(popup->Filled(), 3u);
    std::vector<std::string> texts;
    for (const auto& count : popup->itemCounts) texts.push_back(count->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"x10", "x20", "x30"}));
    EXPECT_FALSE(PickOn()) << "nothing selected yet";
    // Goes through the slot's click handling, so this checks that a filled slot takes a tap.
    Tap(2);
    EXPECT_EQ(popup->listView->SelectedIndex(), 2);
    EXPECT_TRUE(PickOn());
    Press(*popup->pickButton);
    Seconds(1);
    // Slot 2 is the third option, so 5 + 30 = 35 coins.
    EXPECT_EQ(Wallet(), Plus(30, 0, 0));
    EXPECT_EQ(service->asked.size(), 2u) << "the box's icon, then the picked option's";
    // One icon for the box itself and five for the picked coins.
    EXPECT_EQ(service->icons.size(), 1u + 5u);
}

TEST_F(PickBoxTest, EmptySlotsAreNotTakenAndTheirAmountsAreCleared) {
    // The first box fills all three slots and leaves slot 2 selected, so there are old amounts and
    // an old selection for the next box to clear.
    const auto full = ReadBox();
    full->Execute(false);
    FlyAndLand(full);
    Select(2);
    Press(*popup->pickButton);
    Seconds(1);
    const auto small = ReadBox(R"({"type": 12, "BType": "pickbox", "Rws": [{"type": 0, "A": 7}]})");
    small->Execute(false);
    FlyAndLand(small);
    ASSERT_TRUE(popup->Visible());
    EXPECT_EQ(popup->itemCounts[0]->GetText(), "x7");
    EXPECT_EQ(popup->itemCounts[1]->GetText(), "");
    EXPECT_EQ(popup->itemCounts[2]->GetText(), "");
    EXPECT_FALSE(PickOn()) << "the selection of the box before is cleared";
    Tap(1);
    EXPECT_EQ(popup->listView->SelectedIndex(), -1) << "an empty slot takes no tap";
    // Forces the selection that the tap was refused, to show that Pick checks the slot as well.
    Select(1);
    EXPECT_FALSE(PickOn());
    // A press while Pick is off must neither grant nor close the popup.
    Press(*popup->pickButton);
    EXPECT_TRUE(popup->Visible());
    Select(0);
    Press(*popup->pickButton);
    Seconds(1);
    // One Link from the first box and 7 coins from the second.
    EXPECT_EQ(Wallet(), Plus(7, 0, 1));
}

TEST_F(PickBoxTest, OptionsTakeTheBoxsReasonAndPlaceWhenShownAndWhenGranted) {
    const auto box = ReadBox();
    box->Execute(false);
    FlyAndLand(box);
    // The Hints were read with "own" as reason and place. Both are replaced by the box's values,
    // unlike a chest, which leaves a content its own place.
    for (const auto& option : box->Rewards) {
        EXPECT_EQ(option->Reason, "mega");
        EXPECT_EQ(option->Place, "shop");
    }
    Select(1);
    Press(*popup->pickButton);
    // Reads the last event reported for the grant, so the values must have reached the granted
    // reward and not just the displayed one.
    const nlohmann::json source = LastEvent("source");
    EXPECT_EQ(source["type"], "hint");
    EXPECT_EQ(source["reason"], "mega");
    EXPECT_EQ(source["place"], "shop");
}

TEST_F(PickBoxTest, APickWhilePicturesLoadGrantsThisBoxsOption) {
    const auto box =
        ReadBox(R"({"type": 12, "BType": "pickbox", "Rws": [{"type": 0, "A": 60}, {"type": 3, "A": 1}]})");
    box->Execute(false);
    auto slow = std::make_shared<SlowIconCoin>();
    slow->Amount = 60;
    // Swapped in after Execute, so the stored entry still describes an ordinary coin option. Only
    // the picture's loading is changed.
    box->Rewards[0] = slow;
    FlyAndLand(box);
    ASSERT_TRUE(popup->Visible());
    EXPECT_TRUE(popup->loadings[0]->GetGameObject().ActiveSelf()) << "the first picture still loads";
    EXPECT_EQ(popup->itemCounts[1]->GetText(), "") << "the filling waits for the first picture";
    // The second slot has no amount or picture yet, but its option is known and can already be
    // picked.
    Select(1);
    Press(*popup->pickButton);
    Seconds(1);
    EXPECT_EQ(Wallet(), Plus(0, 1, 0));

    const auto next =
        ReadBox(R"({"type": 12, "BType": "pickbox", "Rws": [{"type": 0, "A": 9}, {"type": 2, "A": 4}]})");
    next->Execute(false);
    FlyAndLand(next);
    // The first box's load finishes only now, with the next box in the popup. If the filling went
    // on from here, it would write x60 over x9.
    slow->arrived.TrySetResult(true);
    Seconds(0.5);
    EXPECT_EQ(popup->itemCounts[0]->GetText(), "x9") << "the late picture of the box before writes nothing";
    EXPECT_EQ(popup->itemCounts[1]->GetText(), "x4");
}

TEST_F(PickBoxTest, AFailedPictureLeavesItsSlotEmptyButWritesItsAmountAndTheNextSlotsFill) {
    const auto box =
        ReadBox(R"({"type": 12, "BType": "pickbox", "Rws": [{"type": 0, "A": 60}, {"type": 3, "A": 1}]})");
    box->Execute(false);
    auto broken = std::make_shared<BrokenIconCoin>();
    broken->Amount = 60;
    // As in the slow case, the swap touches the box in memory and not its stored entry.
    box->Rewards[0] = broken;
    FlyAndLand(box);
    ASSERT_TRUE(popup->Visible());
    // Checked before the name is read, since a slot without any sprite would otherwise crash the
    // test.
    ASSERT_NE(popup->items[0]->GetSprite(), nullptr);
    EXPECT_EQ(popup->items[0]->GetSprite()->Name(), game::ResourcesManager::EmptySprite()->Name());
    EXPECT_EQ(popup->itemCounts[0]->GetText(), "x60");
    EXPECT_FALSE(popup->loadings[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->itemCounts[1]->GetText(), "x1") << "the filling goes on";
    Select(0);
    Press(*popup->pickButton);
    Seconds(1);
    // The option stays pickable without its picture: 5 + 60 = 65 coins.
    EXPECT_EQ(Wallet(), Plus(60, 0, 0));
}

TEST_F(PickBoxTest, UnreadablePendingBoxesAreKeptAsideWithOneLine) {
    struct Row {
        const char* stored;
        const char* line;
        const char* kept;
    };
    // Broken JSON, JSON that is no object, and an entry that is a coin reward and not a box. The
    // first two are kept exactly as stored. From the third the entry itself is written out anew,
    // which is why its spaces are gone.
    const Row rows[] = {
        {"{not json", "the pending pick boxes cannot be read", "{not json"},
        {"[1, 2]", "the pending pick boxes cannot be read", "[1, 2]"},
        {R"({"b1": {"type": 0, "A": 5}})", "the pending pick box b1 cannot be read",
         R"({"b1":{"type":0,"A":5}})"},
    };
    // Stamped with the fixture's clock.
    const std::string backup = std::string(PendingPickBoxes::UnreadableKeyPrefix) + "20260305T100000Z";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        Relaunch();
        // Stored keys outlive Relaunch and the fixed clock gives every row the same backup key, so
        // the copy made by the row before has to go first.
        game::DeviceStore::Keys().DeleteKey(backup);
        game::DeviceStore::Keys().SetString(PendingPickBoxes::Key, row.stored);
        // The id exists only in the third row, and even there it is no box. In all three the
        // answer is null and the wallet stays as it was.
        EXPECT_EQ(PendingPickBoxes::Settle("b1", 0), nullptr);
        EXPECT_EQ(Wallet(), Plus(0, 0, 0));
        EXPECT_EQ(CountLogged(row.line), 1);
        // The unreadable value must leave the main key, or it would be met and reported again on
        // the next use.
        EXPECT_FALSE(game::DeviceStore::Keys().HasKey(PendingPickBoxes::Key));
        EXPECT_EQ(game::DeviceStore::Keys().GetString(backup), row.kept);
        const auto box = ReadBox();
        box->Execute(false);
        // The new box is the only entry, so nothing of the unreadable data came back with it.
        EXPECT_EQ(PendingPickBoxes::Ids(), std::vector<std::string>{box->PendingId()}) << "the game goes on";
    }
}

}  // namespace
}  // namespace pick_box_test
