/*
 * Plays whole chest openings through the popup: a chest flies, its icon lands, the queue begins
 * and shows the popup, Open plays the animation, and Continue flies the contents. The opening ends
 * when those icons have landed, or at once when there are none, and the next queued chest then
 * uses the same popup. The tests move time by hand with Frames and Seconds and land icons with
 * LandAll, so each step between can be checked. The order matters: an icon has to be spawned
 * before it can be landed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/scene/GameObject.h"
#include "framework/zui/ZUIManager.h"
#include "game/chests/ChestOpenPopup.h"
#include "game/chests/ChestReward.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/RewardsContainer.h"
#include "game/scenes/ChestPopups.h"
#include "game/ui/UIButton.h"
#include "tests/game/popups/SummaryFixture.h"

namespace chest_popup_test {
namespace {

using game::ChestReward;
using game::Reward;

// The rewards text is spliced in unquoted and so must be a JSON array, while the look becomes the
// string under "O". The cast gives null if the reader makes anything but a chest.
std::shared_ptr<ChestReward> Chest(const std::string& rewards, const std::string& look = "3") {
    std::shared_ptr<Reward> read = Reward::JsonFamily().Read(engine::json::Value::parse(
        R"({"type": 9, "I": "daily", "O": ")" + look + R"(", "Rl": {"type": 0, "Rws": )" + rewards + "}}"));
    return std::dynamic_pointer_cast<ChestReward>(read);
}

// A scene with the chest popup from its builder beside the summary.
class ChestOpenPopupTest : public summary_test::SummaryFixture {
protected:
    void SetUp() override {
        SummaryFixture::SetUp();
        engine::GameObject* popups = engine::GameObject::Create("ChestPopups", canvas);
        popups->Transform().Stretch();
        chestPopup = game::BuildChestOpenPopup(popups);
        // The manager found its popups when it started, before this one was built.
        framework::zui::ZUIManager::Instance()->allPopups.emplace_back(chestPopup->Holder());
        Frame();
        // Comes last, after the popup has joined the manager's list and a frame has passed.
        game::PopupService::Initialize();
    }
    // Asks for activity in the hierarchy, so a button under a switched-off parent counts as not
    // shown, as does an empty reference.
    bool Shown(const engine::Ref<game::UIButton>& button) const {
        return button && button->GetGameObject().ActiveInHierarchy();
    }
    std::size_t Views() const { return chestPopup->rewardsContainer->Rewards().size(); }
    // Flies the chest and lands its icon, which begins the queue with its opening.
    void FlyAndLand(const std::shared_ptr<ChestReward>& chest) {
        chest->Move({}, nullptr);
        // The icon is spawned some frames after Move, so LandAll would come too early without
        // these.
        Frames(3);
        icons->LandAll();
        Seconds(0.8);
    }

    game::ChestOpenPopup* chestPopup = nullptr;
};

TEST_F(ChestOpenPopupTest, ContinueComesASecondAfterTheOpeningAndFliesTheContentsOnce) {
    auto chest = Chest(R"([{"type": 0, "A": 40}, {"type": 3, "A": 2}])");
    FlyAndLand(chest);
    ASSERT_TRUE(chestPopup->Visible());
    EXPECT_TRUE(Shown(chestPopup->openButton));
    EXPECT_FALSE(Shown(chestPopup->continueButton));
    EXPECT_EQ(Views(), 2u);

    chestPopup->openButton->Click.Raise(*chestPopup->openButton);
    EXPECT_FALSE(Shown(chestPopup->openButton));
    Seconds(0.5);  // the opening plays
    // 0.5 + 0.9 = 1.4 seconds after Open the button must still be missing; 0.2 later, at 1.6, it
    // must be there. With an opening of half a second, the due time of 1.5 lies between the two
    // checks.
    Seconds(0.9);
    EXPECT_FALSE(Shown(chestPopup->continueButton)) << "not before a second after the opening";
    Seconds(0.2);
    ASSERT_TRUE(Shown(chestPopup->continueButton));

    // The chest's own icon is already in this count, so only an increase proves that contents
    // flew.
    const std::size_t before = icons->Spawned();
    int continued = 0;
    chestPopup->Continued.Subscribe([&continued](game::BaseChestOpenPopup&) { ++continued; });
    chestPopup->continueButton->Click.Raise(*chestPopup->continueButton);
    // Calls the handler directly as a second Continue in the same frame, past anything that might
    // stop the button itself.
    chestPopup->OnContinueButtonClick();
    Frames(30);
    EXPECT_GT(icons->Spawned(), before);
    const std::size_t flown = icons->Spawned();
    EXPECT_EQ(continued, 0) << "Continued waits for the icons";
    icons->LandAll();
    // No frame runs after LandAll, so Continued has to be raised by the last landing itself.
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(icons->Spawned(), flown) << "a second Continue flies nothing";
    EXPECT_TRUE(game::QueueCommandExecutor::GetItems(2).empty());
}

TEST_F(ChestOpenPopupTest, TheNextChestStartsClosedAndAnEmptyChestEndsAtOnce) {
    auto first = Chest(R"([{"type": 0, "A": 40}])", "1");
    auto empty = Chest("[]", "2");
    // Both chests are in the air before either lands, so both are queued when the first landing
    // begins the queue.
    first->Move({}, nullptr);
    empty->Move({}, nullptr);
    Frames(3);
    icons->LandAll();
    Seconds(0.8);
    ASSERT_TRUE(chestPopup->Visible());
    chestPopup->openButton->Click.Raise(*chestPopup->openButton);
    // Covers the half-second opening and the second that Continue waits for, with 0.1 to spare.
    Seconds(1.6);
    chestPopup->continueButton->Click.Raise(*chestPopup->continueButton);
    Frames(30);
    icons->LandAll();
    Seconds(0.8);

    ASSERT_TRUE(chestPopup->Visible()) << "the second chest opens in the same popup";
    EXPECT_TRUE(Shown(chestPopup->openButton));
    EXPECT_FALSE(Shown(chestPopup->continueButton));
    // The first opening used this same popup, so buttons, shine and views must all be back at
    // their starting state.
    EXPECT_TRUE(chestPopup->shine->ActiveSelf());
    EXPECT_EQ(Views(), 0u);
    chestPopup->openButton->Click.Raise(*chestPopup->openButton);
    Seconds(1.6);
    chestPopup->continueButton->Click.Raise(*chestPopup->continueButton);
    // No LandAll follows this Continue: an opening that waited for icons would still be in the
    // queue here.
    Frames(2);
    EXPECT_TRUE(game::QueueCommandExecutor::GetItems(2).empty()) << "nothing to fly ends the opening at once";
    EXPECT_FALSE(game::QueueCommandExecutor::IsStarted());
}

TEST_F(ChestOpenPopupTest, HidingWhileThePictureLoadsIsClean) {
    auto chest = Chest(R"([{"type": 0, "A": 1}])", "9");
    chest->Move({}, nullptr);
    Frames(3);
    icons->LandAll();
    Frame();
    chestPopup->Hide(true);
    // Gives a load that was under way at Hide the time to finish, so a late answer would reach the
    // hidden popup within this test.
    Seconds(1);
    EXPECT_FALSE(Logged(engine::LogType::Exception, ""));
    EXPECT_FALSE(Logged(engine::LogType::Error, ""));
}

}  // namespace
}  // namespace chest_popup_test
