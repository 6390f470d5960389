/*
 * Follows the labels that rise from a tile's rewards when its group is found: where they start,
 * how they move and how the pool takes them back. A test puts Token rewards on tiles, submits the
 * group and then inspects the active labels. The rewards have to be inserted before the submit,
 * since the labels appear during it. A rising label sits under the canvas and a pooled one under
 * the reward manager's own object, so the parent tells the two states apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelRewardComponent.h"
#include "game/level/LevelRewardManager.h"
#include "game/level/Word.h"
#include "game/level/WordReward.h"
#include "game/level/WordRewardsManager.h"
#include "game/rewards/Reward.h"
#include "tests/game/level/ToastFixture.h"

namespace {

using game::LevelRewardComponent;
using game::LevelRewardManager;
using game::Word;

// A word-points token (it has a tile view) whose icon is a drawn disc.
class Token : public game::Reward {
public:
    explicit Token(int amount, std::shared_ptr<engine::render::Sprite> icon) : _icon(std::move(icon)) {
        Amount = amount;
    }
    game::RewardType Type() const override { return game::RewardType::WordPointReward; }
    // The coroutine awaits nothing and hands out the same shared sprite on each call, which lets a
    // test compare sprites by pointer.
    engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken) override {
        co_return _icon;
    }

protected:
    // Both overrides are empty, so the token adds no effect and no analytics event of its own to a
    // test.
    void OnExecuted(bool) override {}
    void SendAnalytics() override {}

private:
    std::shared_ptr<engine::render::Sprite> _icon;
};

class MatchRewardsTest : public game_testing::ToastFixture {
protected:
    std::shared_ptr<game::Reward> Insert(Word& tile, int amount) {
        std::vector<std::shared_ptr<game::Reward>> rewards{std::make_shared<Token>(amount, icon)};
        tile.rewardsManager->InsertRewards(rewards);
        return rewards.front();
    }
    void SubmitGroup(int group) {
        for (Word* tile : OfGroup(group)) Tap(tile);
        manager->SubmitButtonClick();
    }
    // Where a label should start for a view: at the view, lifted, in the labels' layer.
    engine::Vector2 StartFor(const game::WordReward& view) const {
        // The view's world position goes through the inverse of the canvas's matrix, which gives
        // it in the space where the labels' local positions are measured. Lift is scaled by
        // WorldUnit before it is added to y.
        const engine::Vector3 world = view.Transform().Position();
        const engine::Vector2 local =
            rewards->_canvas->Transform().LocalToWorld().Inverse().Apply({world.x, world.y});
        return {local.x, local.y + LevelRewardManager::Lift * LevelRewardComponent::WorldUnit};
    }
    std::shared_ptr<engine::render::Sprite> icon = engine::render::Shapes::Circle(32);
};

TEST_F(MatchRewardsTest, AFoundGroupWithoutTileRewardsShowsNoLabel) {
    PlayWithToast(1);
    SubmitGroup(1);
    // The half second gives a label that started late the time to show up.
    Seconds(0.5);
    EXPECT_TRUE(ActiveLabels().empty());
}

TEST_F(MatchRewardsTest, TwoRewardsOnATileRiseAsTwoLabelsFromTheirViews) {
    PlayWithToast(1);
    Seconds(1);  // the tiles' entry scale is over
    Word* tile = OfGroup(1).front();
    Insert(*tile, 3);
    Insert(*tile, 1);
    // Each item pairs a reward with its view. The list is taken before the submit so that label i
    // can be compared with item i afterwards.
    const auto items = tile->rewardsManager->Items();
    ASSERT_EQ(items.size(), 2u);
    // Both sit on the tile's one anchor; move one so the two places differ.
    items[1].second->Transform().SetAnchoredPosition({40, -30});
    Frame();
    // The starting points are computed while the views are still active and the tile has not left
    // its cell.
    const engine::Vector2 starts[] = {StartFor(*items[0].second), StartFor(*items[1].second)};

    SubmitGroup(1);
    // No frame runs between the submit and this read, so the positions below are those from before
    // any rise.
    const std::vector<LevelRewardComponent*> labels = ActiveLabels();
    ASSERT_EQ(labels.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::Vector3 at = labels[i]->Transform().LocalPosition();
        EXPECT_NEAR(at.x, starts[i].x, 0.01) << i;
        EXPECT_NEAR(at.y, starts[i].y, 0.01) << i;
        EXPECT_EQ(labels[i]->Text()->GetText(), items[i].first->GetFormatedAmount()) << i;
        EXPECT_FALSE(items[i].second->GetGameObject().ActiveSelf()) << i << ": the tile's view hides at once";
        EXPECT_EQ(labels[i]->GetGameObject().Parent(), rewards->_canvas.Get()) << i;
    }
    EXPECT_NE(starts[0].x, starts[1].x);
    // The icon comes from a task, so it is checked a frame later than the position and the text.
    Frame();
    for (LevelRewardComponent* label : labels) {
        EXPECT_EQ(label->Icon()->GetSprite(), icon);
        EXPECT_TRUE(label->Icon()->GetGameObject().ActiveSelf());
    }
}

TEST_F(MatchRewardsTest, ALabelScalesInRisesAndIsBackInThePoolAfterAboutASecond) {
    PlayWithToast(1);
    Insert(*OfGroup(1).front(), 2);
    SubmitGroup(1);
    ASSERT_EQ(ActiveLabels().size(), 1u);
    LevelRewardComponent* label = ActiveLabels().front();
    const float startY = label->Transform().LocalPosition().y;
    EXPECT_FLOAT_EQ(label->Transform().LocalScale().x, 0);

    Seconds(0.25);
    EXPECT_GT(label->Transform().LocalScale().x, 0);
    EXPECT_LT(label->Transform().LocalScale().x, 1);
    Seconds(0.35);
    EXPECT_FLOAT_EQ(label->Transform().LocalScale().x, 1) << "scaled in after half a second";

    // The two waits above add up to 0.25 + 0.35 = 0.6 seconds, so out measures the time since the
    // submit. The limit of 3 ends the loop if the label never goes inactive.
    double out = 0.6;
    float lastY = startY;
    while (label->GetGameObject().ActiveSelf() && out < 3) {
        // The height is read before each frame, so lastY ends as the height in the last frame that
        // began with the label active, not the place it has once it is back in the pool.
        lastY = label->Transform().LocalPosition().y;
        Frame();
        out += engine::Engine::FrameInterval;
    }
    EXPECT_GE(out, 1.0);
    // A timer started between ticks joins at the next one, so a life may run a tick long.
    EXPECT_LE(out, 1.0 + 2 * game::TimerController::InvokeTime + 0.05) << "within the ticks after a second";
    // The last height read may be just short of the full rise, hence the tolerance of 1.
    EXPECT_NEAR(lastY - startY, LevelRewardComponent::Rise * LevelRewardComponent::WorldUnit, 1);
    EXPECT_EQ(label->GetGameObject().Parent(), &rewards->GetGameObject());
    EXPECT_FALSE(label->IsPlaying());
}

TEST_F(MatchRewardsTest, AWarmPoolCreatesNoLabelsForTheNextFoundGroup) {
    PlayWithToast(1);
    // Both groups get their rewards before the first submit. Each needs three labels, two from its
    // first tile and one from its third, so the second group can be served by what the first
    // leaves behind.
    for (int group : {1, 2}) {
        const std::vector<Word*> tiles = OfGroup(group);
        Insert(*tiles[0], 2);
        Insert(*tiles[0], 3);
        Insert(*tiles[2], 4);
    }
    SubmitGroup(1);
    EXPECT_EQ(ActiveLabels().size(), 3u);
    const std::size_t made = LabelCount();
    EXPECT_EQ(made, 3u) << "the pool grew by what the first group needed";
    // Two seconds outlast a label's life of about one second, so the three labels are back in the
    // pool before the next group asks for them.
    Seconds(2);
    ASSERT_TRUE(ActiveLabels().empty());

    SubmitGroup(2);
    EXPECT_EQ(ActiveLabels().size(), 3u);
    // Three labels are active again while the total is unchanged, which means that they were
    // reused.
    EXPECT_EQ(LabelCount(), made);
}

TEST_F(MatchRewardsTest, LabelsRisingWhenTheSceneGoesLeaveNoError) {
    PlayWithToast(1);
    Insert(*OfGroup(1).front(), 2);
    Insert(*OfGroup(1).back(), 5);
    SubmitGroup(1);
    Seconds(0.3);
    // At 0.3 seconds the labels are still in mid-rise. The wait after the destruction runs past
    // the end of their normal life, so that a timer left behind would have fired and logged by
    // then.
    engine::Destroy(manager->GetGameObject().Parent());
    Seconds(1.5);
    EXPECT_FALSE(Logged(engine::LogType::Error, ""));
    EXPECT_FALSE(Logged(engine::LogType::Exception, ""));
}

}  // namespace
