/*
 * Drives the menu's item bubble on a half-scale canvas and checks where it sits, what it shows and
 * what makes it go away. SetUp builds the bubble and the test then calls Initialize, which fills
 * it and leaves it unseen, before Show makes it visible. Positions go in as canvas units and come
 * back as screen pixels, so the edge test compares the two through the scale. Input is queued
 * first and takes effect with the next Frame. Icon loads are tied to the latest Initialize:
 * another Initialize or a Hide cancels the token those loads were given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Shapes.h"
#include "engine/tasks/CompletionSource.h"
#include "framework/extensions/RectTransformExtension.h"
#include "game/bubble/BubbleItemComponent.h"
#include "game/bubble/BubbleItemContainer.h"
#include "game/bubble/ItemsBubbleComponent.h"
#include "game/rewards/Reward.h"
#include "game/scenes/MenuPopups.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::Vector3;
using framework::RectTransformExtension;
using game::BubbleItem;
using game::RewardType;
using Sprite = std::shared_ptr<engine::render::Sprite>;

// A coin reward whose icon arrives when the test says, keeping the token it was asked with.
class SlowIconReward : public game::Reward {
public:
    RewardType Type() const override { return RewardType::Coin; }
    // A second request would overwrite the kept token. The returned task stays unfinished until
    // the test sets a result on icon, whether or not the token was cancelled by then.
    engine::Task<Sprite> GetIcon(engine::CancellationToken token) override {
        asked = token;
        return icon.GetTask();
    }
    engine::CompletionSource<Sprite> icon;
    engine::CancellationToken asked;

protected:
    void SendAnalytics() override {}
};

// Finishes with no sprite and waits for nothing, so items built from it have no load to settle.
engine::Task<Sprite> NoIcon() {
    co_return nullptr;
}

// The bubble as the menu builds it, on a 540 x 960 screen: the canvas is drawn at half scale.
class ItemsBubbleTest : public game_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // At a scale of 0.5 the 540 pixels are 1080 canvas units, so x runs from -540 to 540
        // around the centre.
        engine::render::Screen::SetSize(540, 960);
        bubble = game::BuildItemsBubble(canvas);
        Frame();
    }
    // A point of the canvas, in its units from the centre.
    Vector3 At(float x, float y) const { return canvas->Transform().TransformPoint({x, y, 0}); }
    std::vector<BubbleItem> Items(std::vector<RewardType> kinds) {
        std::vector<BubbleItem> items;
        for (RewardType kind : kinds) items.emplace_back(NoIcon(), "x50", kind);
        return items;
    }
    float Alpha() const { return bubble->group->Alpha(); }
    engine::Rect Screen(engine::RectTransform& rt) const { return RectTransformExtension::GetScreenRect(rt); }
    // A failed ASSERT here returns from this helper only; the calling test goes on to its next
    // line.
    void Shown() {
        bubble->Show();
        Frames(2);
        ASSERT_EQ(Alpha(), 1);
    }

    game::ItemsBubbleComponent* bubble = nullptr;
};

TEST_F(ItemsBubbleTest, AtAnEdgeTheBodyMovesInsideAndTheArrowStaysOnThePoint) {
    struct Row {
        const char* name;
        float x;
        // Where the body's edge must end up, in pixels; negative: not moved.
        float left;
        float right;
    };
    // The point at -530 lies at 270 - 530 * 0.5 = 5 pixels, too near the left edge for the body,
    // which must stop 20 pixels in. At 530 the point is at 535 pixels and the body's right edge
    // must stop at 520.
    const Row rows[] = {
        {"far left", -530, 20, -1},
        {"far right", 530, -1, 540 - 20},
        {"on screen", 0, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bubble->Initialize(Items({RewardType::Coin, RewardType::Hint, RewardType::Life}), At(row.x, 0), true,
                           150);
        Frame();
        // Taken after Initialize but before Show, and again for each row, because the move inside
        // is measured against this row's own place.
        const Vector3 resting = bubble->parent->LocalPosition();
        const float pointX = Screen(*bubble->arrow).Center().x;
        // With a scale of 1, pixels and canvas units would be equal and a shift in the wrong unit
        // would go unnoticed.
        ASSERT_FLOAT_EQ(canvas->GetComponent<engine::ui::Canvas>()->ScaleFactor(), 0.5f);
        Shown();
        const engine::Rect body = Screen(*bubble->parent);
        if (row.left >= 0) {
            EXPECT_NEAR(body.x, row.left, 0.5f);
        }
        if (row.right >= 0) {
            EXPECT_NEAR(body.x + body.width, row.right, 0.5f);
        }
        if (row.left < 0 && row.right < 0) {
            EXPECT_EQ(bubble->parent->LocalPosition().x, resting.x);
        } else {
            // The shift was in canvas units: the pixels over the scale.
            EXPECT_NE(bubble->parent->LocalPosition().x, resting.x);
        }
        EXPECT_NEAR(Screen(*bubble->arrow).Center().x, pointX, 0.5f) << "the arrow still points at the spot";
        bubble->Hide();
    }
}

TEST_F(ItemsBubbleTest, OnlyATouchThatBeginsHidesIt) {
    using engine::input::Input;
    bubble->Initialize("Select a word first", At(0, 0));
    Shown();
    // This finger is not lifted, so the next bubble is shown while pointer 1 is still down. That
    // makes the resting case below a touch that began before the bubble was there.
    Input::QueuePointerDown(1, {270, 100});
    Frame();
    EXPECT_EQ(Alpha(), 0) << "a touch began";

    bubble->Initialize("Select a word first", At(0, 0));
    Shown();
    Frames(3);
    EXPECT_EQ(Alpha(), 1) << "the finger rests";
    Input::QueuePointerMove(1, {300, 140});
    Frame();
    EXPECT_EQ(Alpha(), 1) << "the finger moves";
    // The lift has to come before the second press: only then does the same pointer begin a new
    // touch.
    Input::QueuePointerUp(1, {300, 140});
    Frame();
    EXPECT_EQ(Alpha(), 1) << "the finger lifts";
    Input::QueuePointerDown(1, {300, 140});
    Frame();
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(ItemsBubbleTest, KindsWithoutATemplateAreLeftOutAndTheTextFormHasNoItems) {
    bubble->Initialize(Items({RewardType::Coin, RewardType::PuzzlePiece}), At(0, 0), false, 150);
    ASSERT_EQ(bubble->rewardsContainer->Items().size(), 1u);
    game::BubbleItemComponent& view = *bubble->rewardsContainer->Items()[0];
    // The amount is written even when amounts are off; only its object is switched off.
    EXPECT_EQ(view.text->GetText(), "x50");
    EXPECT_FALSE(view.text->GetGameObject().ActiveSelf()) << "amounts were asked off";
    EXPECT_EQ(view.layoutElement->PreferredWidth(), 150);
    EXPECT_FALSE(bubble->text->GetGameObject().ActiveSelf());
    EXPECT_EQ(Alpha(), 0) << "unseen until shown";

    bubble->Initialize("Select a word first", At(0, 0));
    Frame();
    EXPECT_TRUE(bubble->rewardsContainer->Items().empty());
    // Searches the hierarchy below the container's parent, so a view dropped from Items() but left
    // in the scene would still be found.
    EXPECT_EQ(bubble->rewardsContainer->Parent()
                  .GetGameObject()
                  .GetComponentsInChildren<game::BubbleItemComponent>()
                  .size(),
              0u);
    EXPECT_TRUE(bubble->text->GetGameObject().ActiveSelf());
    EXPECT_EQ(bubble->text->GetText(), "Select a word first");
}

TEST_F(ItemsBubbleTest, EachInitializeCancelsTheLastIconLoadsAndOnlyLiveOnesLand) {
    auto first = std::make_shared<SlowIconReward>();
    auto second = std::make_shared<SlowIconReward>();
    bubble->Initialize({first}, At(0, 0), true, 150);
    // Nothing has answered the first reward yet, so its load is still open when this call replaces
    // it.
    bubble->Initialize({second}, At(0, 0), true, 150);
    EXPECT_TRUE(first->asked.IsCancellationRequested());
    EXPECT_FALSE(second->asked.IsCancellationRequested());
    game::BubbleItemComponent& view = *bubble->rewardsContainer->Items().at(0);

    const Sprite sprite = engine::render::Shapes::Circle(12);
    second->icon.TrySetResult(sprite);
    Frame();
    EXPECT_EQ(view.icon->GetSprite(), sprite);

    auto third = std::make_shared<SlowIconReward>();
    bubble->Initialize({third}, At(0, 0), true, 150);
    // Taken before Hide so that the view can still be examined afterwards. It belongs to the third
    // Initialize, so an empty icon also shows that the circle of the second was not carried over.
    game::BubbleItemComponent& late = *bubble->rewardsContainer->Items().at(0);
    bubble->Hide();
    EXPECT_TRUE(third->asked.IsCancellationRequested());
    third->icon.TrySetResult(sprite);
    Frame();
    EXPECT_EQ(late.icon->GetSprite(), nullptr) << "hidden before its icon came";
}

}  // namespace
