/*
 * Drives the purchase summary and reward flight commands through the static QueueCommandExecutor
 * and checks when a step ends, when input comes back and what the popup shows. A test queues
 * commands, calls Begin, then moves time on with Seconds and lands icons by hand, so it decides
 * whether the popup hides before or after the last landing. The executor is reached through static
 * calls, so state can carry over: a test that loops over rows calls Restart, BuildScene and Watch,
 * in that order, before it queues anything for the next row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/queue/PurchasePopupQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/queue/RewardQueueCommand.h"
#include "game/rewards/BundleNoAdsReward.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/HintReward.h"
#include "game/rewards/LifeReward.h"
#include "game/ui/UIButton.h"
#include "tests/game/popups/SummaryFixture.h"

namespace summary_test {
namespace {

using game::PurchasePopupQueueCommand;
using game::QueueCommand;
using game::QueueCommandExecutor;
using game::Reward;
using game::RewardQueueCommand;
using Texts = std::vector<std::string>;
using Rewards = std::vector<std::shared_ptr<Reward>>;

// A step that only writes down that it began.
class Marker : public QueueCommand {
public:
    // The 0 is the same layer the other commands here use, so a marker waits its turn behind them.
    // It holds a reference, so the flag must still be alive when OnBegin runs. Nothing in the
    // class ends the step: once begun it stays at the front until someone calls End.
    explicit Marker(bool& begun) : QueueCommand(0), _begun(begun) {}

protected:
    void OnBegin() override { _begun = true; }
    void OnEnd() override {}
    void OnDestructed() override {}

private:
    bool& _begun;
};

class SummaryQueueCommandsTest : public SummaryFixture {
protected:
    void SetUp() override {
        SummaryFixture::SetUp();
        Watch();
    }
    // Called again after each Restart. The looping tests expect completed to be 1 per row, so a
    // subscription that outlived its row would show up as a count of 2.
    void Watch() {
        completed = 0;
        callbacks = 0;
        // Despite its name the event is raised for each finished command, not once per run: two
        // summaries in one run give completed 2 but callbacks 1.
        QueueCommandExecutor::QueueCompleted().Subscribe([this](QueueCommand&) { ++completed; });
    }
    // Only queues the command in layer 0; nothing is shown until Begin. Two summaries can
    // therefore be queued back to back, and the popup still shows the first one's title and rows.
    std::shared_ptr<PurchasePopupQueueCommand> Summary(const std::string& title, Rewards rewards) {
        auto command = std::make_shared<PurchasePopupQueueCommand>(
            game::PopupService::GetPurchasePopup(std::move(rewards), title), 0);
        QueueCommandExecutor::Add(command);
        return command;
    }
    void Begin() {
        QueueCommandExecutor::Begin([this] { ++callbacks; });
    }
    // Raises the button's click event itself instead of sending a touch, so a tap here proves
    // nothing about the input lock. That is checked apart, through InputOn.
    void Tap() { popup->continueButton->Click.Raise(*popup->continueButton); }

    int completed = 0;
    int callbacks = 0;
};

// Two summaries share one popup, so the second may fill it only after the first has hidden and its
// last icon has landed.
TEST_F(SummaryQueueCommandsTest, QueuedSummariesEachFlyAndReportTheirOwnIcons) {
    // Each landing, with the title the popup showed when it was reported.
    std::vector<std::string> landings;
    // The title is read at the moment of landing. If the second summary took over the popup too
    // early, the gift's late icons would be written down as "Purchase Completed".
    popup->RewardCollectCompleted.Subscribe(
        [this, &landings](game::PurchaseCompletedPopup&, Reward&) { landings.push_back(Title()); });
    auto first = Summary("Your Gift!", {Make<game::CoinReward>(10), Make<game::HintReward>(1)});
    auto second = Summary("Purchase Completed", {Make<game::LifeReward>(2)});
    Begin();
    EXPECT_EQ(Title(), "Your Gift!");
    EXPECT_EQ(Rows(), (Texts{"x10", "x1"}));
    EXPECT_FALSE(InputOn()) << "activated only when the show has completed";
    Seconds(0.6);
    EXPECT_TRUE(InputOn());

    Tap();
    Seconds(0.1);
    const std::size_t giftIcons = icons->InTheAir();
    // More than two icons are needed so that some are still flying after the single Land below;
    // with one icon the wait for the flight would not be tested.
    ASSERT_GT(giftIcons, 2u);
    icons->Land();
    Seconds(0.6);
    EXPECT_FALSE(first->IsCompleted()) << "hidden by Continue, but its icons still fly";
    EXPECT_EQ(Title(), "Your Gift!") << "the next summary waits for the flight";
    icons->LandAll();
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_EQ(landings, Texts(giftIcons, "Your Gift!")) << "every landing of the gift reported as the gift's";

    EXPECT_EQ(Title(), "Purchase Completed");
    EXPECT_EQ(Rows(), (Texts{"x2"}));
    Seconds(0.6);
    Tap();
    Seconds(0.1);
    const std::size_t purchaseIcons = icons->InTheAir();
    icons->LandAll();
    EXPECT_TRUE(second->IsCompleted());
    EXPECT_EQ(landings.size(), giftIcons + purchaseIcons);
    EXPECT_EQ(landings.back(), "Purchase Completed");
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(callbacks, 1);
}

// The popup is shown before the command begins, so the command can't rely on a ShowCompleted event
// to return input. It must still stay unfinished until the popup hides.
TEST_F(SummaryQueueCommandsTest, ASummaryAlreadyOnScreenGivesInputBackAtOnce) {
    popup->Show(true);
    auto command = Summary("Your Gift!", {Make<game::CoinReward>(1)});
    Begin();
    EXPECT_TRUE(InputOn()) << "showing a shown popup raises no ShowCompleted to wait for";
    EXPECT_EQ(Title(), "Your Gift!");
    Seconds(0.6);
    EXPECT_FALSE(command->IsCompleted());
}

// A summary is over when two things are both true: the popup has hidden and no icon is in flight.
// The first row meets them together at the hide, the second only at the last landing. Input is
// back once the popup has hidden, even with icons still in the air.
TEST_F(SummaryQueueCommandsTest, ACommandIsOverWhenItsSummaryHidesWithNothingInFlight) {
    const struct {
        const char* name;
        Rewards rewards;
        // Icons expected in the air after Continue. A 0 also means the command must already be
        // over once the popup has hidden.
        std::size_t flying;
    } rows[] = {
        {"no rows: Continue hides it", {Make<game::BundleNoAdsReward>(1)}, 0},
        {"hidden before the first icon landed: over with the last landing", {Make<game::CoinReward>(2)}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        BuildScene();
        Watch();
        auto command = Summary("Your Gift!", row.rewards);
        Begin();
        Seconds(0.6);
        Tap();
        Seconds(0.1);
        EXPECT_EQ(icons->InTheAir(), row.flying);
        // At 0.1 s after the tap even the row without icons is unfinished, because the popup is
        // still on its way out.
        EXPECT_FALSE(command->IsCompleted());
        Seconds(0.6);
        EXPECT_FALSE(popup->Visible());
        EXPECT_EQ(command->IsCompleted(), row.flying == 0);
        EXPECT_TRUE(InputOn());
        icons->LandAll();
        EXPECT_TRUE(command->IsCompleted());
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(SummaryQueueCommandsTest, AMissingOrDestroyedSummaryEndsTheStepWithALogLineAndTheQueueGoesOn) {
    struct Row {
        const char* name;
        // Runs after BuildScene, and reads popup through the captured fixture, so each row works
        // on the popup of its own scene and not on one from an earlier row.
        std::function<void()> arrange;
        std::function<void()> act;
        const char* logged;
    };
    const Row rows[] = {
        {"made without a popup",
         [] { QueueCommandExecutor::Add(std::make_shared<PurchasePopupQueueCommand>(nullptr, 0)); }, [] {},
         "no purchase summary to show"},
        {"its popup destroyed before it began",
         [this] {
             Summary("Your Gift!", {Make<game::CoinReward>(1)});
             engine::Destroy(&popup->GetGameObject());
             Frame();
         },
         [] {}, "no purchase summary to show \"Your Gift!\""},
        {"its popup destroyed while shown", [this] { Summary("Your Gift!", {Make<game::CoinReward>(1)}); },
         [this] {
             engine::Destroy(&popup->GetGameObject());
             Frame();
         },
         "\"Your Gift!\" was destroyed while shown"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        BuildScene();
        Watch();
        row.arrange();
        bool nextBegun = false;
        QueueCommandExecutor::Add(std::make_shared<Marker>(nextBegun));
        Begin();
        row.act();
        // Only the broken summary counts here. The marker behind it has begun but not ended, so a
        // 2 would mean the queue ran past it.
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(nextBegun);
        EXPECT_TRUE(Logged(engine::LogType::Info, row.logged));
    }
    // The queue runs on with input back once the next step is over.
    EXPECT_TRUE(QueueCommandExecutor::IsStarted());
    // The front item is the last row's marker. Its flag has gone out of scope by now, which is
    // fine only because OnEnd doesn't touch it.
    QueueCommandExecutor::GetItems(0).front()->End();
    EXPECT_FALSE(QueueCommandExecutor::IsStarted());
    EXPECT_TRUE(InputOn());
}

TEST_F(SummaryQueueCommandsTest, RewardsFlyFromTheZeroPointWithInputLockedUntilTheLastLands) {
    auto command = std::make_shared<RewardQueueCommand>(
        Rewards{Make<game::CoinReward>(3), Make<game::HintReward>(1)}, 0);
    QueueCommandExecutor::Add(command);
    Begin();
    Seconds(0.1);
    EXPECT_EQ(icons->InTheAir(), 4u);
    // Three of the four icons land (3 coins and 1 hint), leaving one to hold both the command and
    // the input lock.
    icons->Land(3);
    EXPECT_FALSE(command->IsCompleted());
    EXPECT_FALSE(InputOn()) << "a reward flight never activates";
    icons->Land();
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(callbacks, 1);

    // An empty reward list must finish inside Begin, with no time stepped. The total of 2 also
    // shows that the first run's callback isn't called a second time.
    QueueCommandExecutor::Add(std::make_shared<RewardQueueCommand>(Rewards{}, 0));
    Begin();
    EXPECT_EQ(callbacks, 2) << "nothing to fly is over at once";
}

// Leaving the scene means the icons never land, so the command has to be ended by the change
// itself, the layer stopped and the input hold released. The marker must stay queued until the
// next Begin.
TEST_F(SummaryQueueCommandsTest, AFlightCutShortByASceneChangeStillEndsItsCommand) {
    struct Row {
        const char* name;
        std::function<std::shared_ptr<QueueCommand>()> start;
    };
    const Row rows[] = {
        {"a reward flight",
         []() -> std::shared_ptr<QueueCommand> {
             auto command = std::make_shared<RewardQueueCommand>(Rewards{Make<game::CoinReward>(3)}, 0);
             QueueCommandExecutor::Add(command);
             return command;
         }},
        {"a summary's flight",
         [this]() -> std::shared_ptr<QueueCommand> {
             return Summary("Your Gift!", {Make<game::CoinReward>(3)});
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        BuildScene();
        Watch();
        engine->Scenes().Register(
            "Next", [](engine::Scene&) { engine::GameObject::Create("App")->AddComponent<game::App>(); });
        auto command = row.start();
        bool nextBegun = false;
        QueueCommandExecutor::Add(std::make_shared<Marker>(nextBegun));
        Begin();
        Seconds(0.6);
        // Only the summary row has a popup on screen; the reward row's icons are already flying.
        // Both rows reach the same state of 3 icons in the air.
        if (popup->Visible()) Tap();
        Seconds(0.1);
        ASSERT_EQ(icons->InTheAir(), 3u);
        ASSERT_FALSE(command->IsCompleted());

        engine->Scenes().LoadScene("Next");
        Frame();
        EXPECT_TRUE(command->IsCompleted());
        EXPECT_FALSE(QueueCommandExecutor::IsLayerStarted(0));
        EXPECT_FALSE(game::App::IsHeld(QueueCommandExecutor::InputKey));
        EXPECT_FALSE(nextBegun) << "nothing starts while the scene is left";
        Begin();
        EXPECT_TRUE(nextBegun) << "the next scene's run takes the rest";
        EXPECT_TRUE(game::App::IsHeld(QueueCommandExecutor::InputKey)) << "held for the new step only";
    }
}

}  // namespace
}  // namespace summary_test
