/*
 * Checks how gifts from the remote rewards table reach the player: ExecuteUserGifts grants what is
 * filed under the player's claim, then queues one summary step at the front of layer 0 with just
 * the rewards granted in that call. The fixture builds the summary popup and the claim for a fresh
 * user. Each test sets the table, calls the manager and reads the queued commands without
 * beginning the queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/json/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/zui/ZUIManager.h"
#include "game/popups/PopupService.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/queue/PurchasePopupQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/HintReward.h"
#include "game/scenes/PurchasePopups.h"
#include "game/scenes/RewardTemplates.h"

namespace game_test {
namespace {

using game::PurchasePopupQueueCommand;
using game::QueueCommandExecutor;
using game::User;

// A step already waiting at the head of layer 0.
class Waiting : public game::QueueCommand {
public:
    Waiting() : QueueCommand(0) {}

protected:
    void OnBegin() override {}
    void OnEnd() override {}
    void OnDestructed() override {}
};

// Coins that fail to be granted while `failing` is set, leaving the record as it was.
class RefusedCoins : public game::CoinReward {
public:
    // Keeps a reference, so a test can lift the refusal after the reward is already in the table.
    // The flag must outlive the reward.
    explicit RefusedCoins(bool& failing) : _failing(failing) {}

protected:
    void OnExecuted(bool isCompleted) override {
        // Thrown before the base class runs, so no coins are added by a refused attempt.
        if (_failing) throw std::runtime_error("the grant was refused");
        game::CoinReward::OnExecuted(isCompleted);
    }

private:
    bool& _failing;
};

// The player's manager in a scene that holds the summary popup.
class GiftSummaryTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        FreshUser();
        game::RegisterRewardTemplates();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        auto* manager = engine::GameObject::Create("ZUIManager")->AddComponent<framework::zui::ZUIManager>();
        manager->canvases.emplace_back(canvas->GetComponent<engine::ui::Canvas>());
        popup = game::BuildPurchaseCompletedPopup(canvas);
        engine->StepFrames(1);
        game::PopupService::Initialize();
        // The key under which the table files this player's gift. It is built after FreshUser,
        // because both ids in it belong to the user made there.
        claim = User::GetID() + "|" + User::InstallID() + "|spring";
    }
    // The remote "Rewards" blob as the configuration delivers it.
    void Rewards(const std::string& gifts) {
        game::RemoteConfig::SetRewards(std::make_shared<game::RemoteConfig::GiftTable>(
            engine::Json::Read<game::RemoteConfig::GiftTable>(gifts)));
    }
    static std::vector<std::string> Shown(const PurchasePopupQueueCommand& command) {
        std::vector<std::string> shown;
        // Turns each reward into its id and amount, such as "Coin 10", so a whole summary can be
        // compared at once, order included.
        for (const auto& reward : command.Rewards())
            shown.push_back(reward->GetID() + " " + std::to_string(reward->Amount));
        return shown;
    }

    game::PurchaseCompletedPopup* popup = nullptr;
    std::string claim;
};

TEST_F(GiftSummaryTest, AGiftFromTheRemoteRewardsIsQueuedAtTheFrontOfLayerZero) {
    Rewards(R"({")" + claim + R"(": [{"type": 0, "A": 10}, {"type": 3, "A": 2}]})");
    // Something has to be waiting already, or the test could not tell the front of the layer from
    // its end.
    QueueCommandExecutor::Add(std::make_shared<Waiting>(), -1);
    manager->ExecuteUserGifts();

    const auto queued = QueueCommandExecutor::GetItems(0);
    ASSERT_EQ(queued.size(), 2u);
    const auto* gift = dynamic_cast<PurchasePopupQueueCommand*>(queued[0].get());
    ASSERT_TRUE(gift) << "the gift goes before what was waiting";
    EXPECT_EQ(gift->Popup(), popup);
    EXPECT_EQ(gift->Title(), "Your Gift!");
    EXPECT_EQ(Shown(*gift), (std::vector<std::string>{"Coin 10", "Hint 2"}));
    // The gift adds 10, so the fresh user started with 5. The queue has not begun, so the coins
    // cannot depend on the popup being shown.
    EXPECT_EQ(manager->user->Coin(), 15) << "granted before it is shown";
    EXPECT_EQ(popup->RewardComponents().size(), 2u);
    EXPECT_FALSE(popup->Visible()) << "the queue shows it when its turn comes";

    // The count stays at 2, the gift and the waiting step, because the claim was already taken.
    manager->ExecuteUserGifts();
    EXPECT_EQ(QueueCommandExecutor::GetItems(0).size(), 2u) << "a claimed gift queues nothing more";
}

// In the first call the coins throw and the hints go through, so the summary lists only "Hint 2".
// In the second the coins succeed and the hints, already granted, are not repeated, so it lists
// only "Coin 40". One refused reward thus neither blocks the others nor is lost.
TEST_F(GiftSummaryTest, EachCallShowsWhatItGranted) {
    bool failing = true;
    auto refused = std::make_shared<RefusedCoins>(failing);
    refused->Amount = 40;
    auto hints = std::make_shared<game::HintReward>();
    hints->Amount = 2;
    auto table = std::make_shared<game::RemoteConfig::GiftTable>();
    // Filled by hand instead of through Rewards(), since the refusing coins are a test class and
    // the table has to hold these very objects.
    table->Set(claim, {refused, hints});
    game::RemoteConfig::SetRewards(table);

    manager->ExecuteUserGifts();
    auto queued = QueueCommandExecutor::GetItems(0);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(Shown(dynamic_cast<PurchasePopupQueueCommand&>(*queued[0])),
              (std::vector<std::string>{"Hint 2"}));

    failing = false;
    manager->ExecuteUserGifts();
    queued = QueueCommandExecutor::GetItems(0);
    ASSERT_EQ(queued.size(), 2u);
    // The newer summary went to the front, so index 0 is now the second call's and the first one
    // has moved to index 1.
    EXPECT_EQ(Shown(dynamic_cast<PurchasePopupQueueCommand&>(*queued[0])),
              (std::vector<std::string>{"Coin 40"}));
}

}  // namespace
}  // namespace game_test
