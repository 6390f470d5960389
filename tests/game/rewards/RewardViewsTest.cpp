/*
 * Checks how rewards are merged, flown to their counters and shown as views, with the timing in
 * the tests' hands. HeldService stands in for the collectable service: icons started by
 * MoveRewards wait in its list until a test calls Land or LandAll, so the moment of completion can
 * be pinned down. SlowIconTable does the same for pictures, whose loads end when Finish is called.
 * SetUp installs the templates, the coroutine runner and the service before a test makes a
 * container or moves a reward. RewardViewIconTest adds the slow table on top of that setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/core/CoroutineManager.h"
#include "game/chests/ChestReward.h"
#include "game/collectables/CollectableService.h"
#include "game/collectables/PuzzleRewardCollectable.h"
#include "game/player/PlayerFixture.h"
#include "game/rewards/BundleNoAdsReward.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/HintReward.h"
#include "game/rewards/LifeReward.h"
#include "game/rewards/NoAdsReward.h"
#include "game/rewards/PuzzleRewardComponent.h"
#include "game/rewards/RewardComponent.h"
#include "game/rewards/RewardManager.h"
#include "game/rewards/RewardsContainer.h"
#include "game/scenes/RewardTemplates.h"
#include "tests/game/icons/SlowIconTable.h"
#include "tests/game/rewards/HeldService.h"

namespace game_test {
namespace {

using game::Reward;
using game::RewardComponent;
using game::RewardManager;
using Rewards = std::vector<std::shared_ptr<Reward>>;

// CoroutineManager::Initialize takes a component, so this empty one gives it an object of its own,
// apart from the canvas and the views that the tests create and destroy.
class Runner : public engine::Component {};

// The pointer keeps its concrete type, so a test can hold on to it and later compare identity or
// read an Amount that was changed in place.
template <class T>
std::shared_ptr<T> Make(int amount) {
    auto reward = std::make_shared<T>();
    reward->Amount = amount;
    reward->Reason = "purchase";
    return reward;
}

// Rounds to hundredths so that the delays can be compared with == inside a vector. A delay of
// 0.1000001 becomes 10 and then 0.1f, the same float as the literal in the expected list.
std::vector<float> Rounded(const Rewards& rewards) {
    std::vector<float> delays;
    for (const auto& reward : rewards) delays.push_back(std::round(reward->Delay * 100) / 100);
    return delays;
}

class RewardViewsTest : public PlayerFixture {
protected:
    // The base setup runs first because the rest needs its engine. The service is shared with
    // CollectableService rather than handed over, so the tests can reach into its icons later.
    void SetUp() override {
        PlayerFixture::SetUp();
        FreshUser();
        game::RegisterRewardTemplates();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        framework::CoroutineManager::Initialize(
            *engine::GameObject::Create("Runner")->AddComponent<Runner>());
        service = std::make_shared<HeldService>();
        game::CollectableService::Initialize(service);
    }
    void Frame() { engine->StepFrames(1); }
    // The row is scaled by 2 so that a view which kept its world size when parented would show a
    // local scale of 0.5. Callers step a frame after this returns and before they add rewards.
    game::RewardsContainer* MakeContainer() {
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create("Rewards", canvas);
        row = engine::GameObject::Create("Row", object);
        row->Transform().SetLocalScale({2, 2, 1});
        auto* container = object->AddComponent<game::RewardsContainer>();
        container->parent = &row->Transform();
        return container;
    }
    std::vector<std::string> Texts(const game::RewardsContainer& container) const {
        std::vector<std::string> texts;
        // A view handle tests false once its object is gone, and such an entry is listed as
        // "(gone)" instead of being dereferenced.
        for (const auto& view : container.Rewards()) texts.push_back(view ? view->Text() : "(gone)");
        return texts;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* row = nullptr;
    std::shared_ptr<HeldService> service;
};

// Concat adds amounts into the first object of a kind, so the inputs themselves change and each
// row of the table is good for a single run.
TEST_F(RewardViewsTest, ConcatKeepsTheFirstRewardOfEachKindAndAddsTheOthersIntoIt) {
    auto coins10 = Make<game::CoinReward>(10);
    auto life2 = Make<game::LifeReward>(2);
    struct Row {
        const char* name;
        Rewards rewards;
        std::vector<std::string> merged;
    };
    const Row rows[] = {
        {"coins, a hint, coins",
         {coins10, Make<game::HintReward>(1), Make<game::CoinReward>(5)},
         {"Coin 15", "Hint 1"}},
        {"empty", {}, {}},
        {"empty entries dropped, lives merged, no-ads kept",
         {nullptr, life2, Make<game::NoAdsReward>(1), Make<game::LifeReward>(3)},
         {"Life 5", "NoAds 1"}},
        {"no-ads and bundle no-ads are different kinds",
         {Make<game::NoAdsReward>(1), Make<game::BundleNoAdsReward>(1)},
         {"NoAds 1", "BundleNoAds 1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> merged;
        // The id is joined with the amount, so one comparison covers the kinds kept, their order
        // and their sums.
        for (const auto& reward : RewardManager::Concat(row.rewards))
            merged.push_back(reward->GetID() + " " + std::to_string(reward->Amount));
        EXPECT_EQ(merged, row.merged);
    }
    // The table has already raised coins10 from 10 to 15, and this call adds 1 more, which gives
    // the 16 expected below. Moving it above the loop would break the first row's "Coin 15".
    EXPECT_EQ(RewardManager::Concat({coins10, Make<game::CoinReward>(1)}).front(), coins10)
        << "the first object of a kind is the one kept";
    EXPECT_EQ(coins10->Amount, 16) << "changed in place, by both calls";
    EXPECT_EQ(life2->Amount, 5);
}

// Three things are checked apart: the delays, which are set by the time the call returns, the
// per-reward step callback, and completion, which depends on the icons.
TEST_F(RewardViewsTest, MoveRewardsStaggersTheRewardsAndCompletesOnceAfterTheLastIcon) {
    struct Row {
        const char* name;
        Rewards rewards;
        std::vector<float> delays;
        std::size_t icons;
    };
    // The delay grows by 0.1 per reward in list order, and a no-ads reward takes a place in that
    // order although it flies no icon. Icons are not one per coin: the first row has 13 coins and
    // 8 icons.
    const Row rows[] = {
        {"coins of 10, 1 and 2",
         {Make<game::CoinReward>(10), Make<game::CoinReward>(1), Make<game::CoinReward>(2)},
         {0, 0.1f, 0.2f},
         8},
        {"no-ads first", {Make<game::NoAdsReward>(1), Make<game::CoinReward>(2)}, {0, 0.1f}, 2},
        {"nothing but no-ads", {Make<game::NoAdsReward>(1)}, {0}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The service outlives the rows, so icons left from the previous row would spoil the count
        // and the start positions.
        service->icons.clear();
        int completed = 0;
        std::vector<std::string> steps;
        RewardManager::MoveRewards(
            row.rewards, {40, 50, 0}, [&completed] { ++completed; },
            [&steps](Reward& reward) { steps.push_back(reward.GetID()); });
        EXPECT_EQ(Rounded(row.rewards), row.delays);
        EXPECT_EQ(steps.size(), row.rewards.size());
        engine->StepFrames(10);
        ASSERT_EQ(service->icons.size(), row.icons);
        // Lands all but the last icon. The test is written i + 1 < size because size is unsigned:
        // with no icons, size - 1 would wrap round to a huge number.
        for (std::size_t i = 0; i + 1 < service->icons.size(); ++i) service->icons[i]->Land();
        // With no icons there is no landing to wait for, so completion has already happened within
        // the ten frames.
        EXPECT_EQ(completed, row.icons == 0 ? 1 : 0) << "not before the last icon, not early for no-ads";
        service->LandAll();
        EXPECT_EQ(completed, 1);
        for (const auto& icon : service->icons) EXPECT_EQ(icon->start, (engine::Vector3{40, 50, 0}));
    }
    // No frame is stepped here, so the callback has to run inside the call itself.
    int completed = 0;
    RewardManager::MoveRewards(Rewards{}, {}, [&completed] { ++completed; });
    EXPECT_EQ(completed, 1) << "an empty list completes at once";
}

// Whoever waits for the completion callback must not hang when the scene goes away. One of three
// icons has landed when the scene changes, so completion cannot come from the landings.
TEST_F(RewardViewsTest, AMoveCutShortByLeavingTheSceneStillCompletesOnce) {
    engine->Scenes().Register("Elsewhere", [](engine::Scene&) {});
    int completed = 0;
    RewardManager::MoveRewards(Rewards{Make<game::CoinReward>(3)}, {}, [&completed] { ++completed; });
    engine->StepFrames(5);
    ASSERT_EQ(service->icons.size(), 3u);
    service->icons[0]->Land();
    engine->Scenes().LoadScene("Elsewhere");
    engine->StepFrames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Logged("was left before the icons landed"));
    service->LandAll();
    EXPECT_EQ(completed, 1) << "late landings do not complete it again";
}

TEST_F(RewardViewsTest, TheContainerBuildsEachKindsViewAndFliesThemFromWhereTheyStand) {
    // A bare root with just a RewardComponent is enough here, since the store rows are only
    // counted and their text is never compared.
    engine::Resources::RegisterPrefab("StoreRewardComponent",
                                      engine::Prefab("StoreRewardComponent", [](auto& root) {
                                          // The lambda's root parameter is auto, which makes the
                                          // call dependent, and the template keyword is needed for
                                          // the angle bracket to parse.
                                          root.template AddComponent<RewardComponent>();
                                      }));
    game::RewardsContainer* container = MakeContainer();
    Frame();
    int added = 0;
    // The attribute type chooses which view template each kind gets, and a kind without one is
    // skipped: four rewards go in, three views and three callbacks come out.
    container->Add<game::EnumToShopRewardAttribute>(
        Rewards{Make<game::CoinReward>(10), Make<game::BundleNoAdsReward>(1), Make<game::NoAdsReward>(1),
                Make<game::HintReward>(2)},
        [&added](RewardComponent&) { ++added; });
    EXPECT_EQ(Texts(*container), (std::vector<std::string>{"x10", "No Ads", "x2"}))
        << "bundle no-ads has no summary row";
    EXPECT_EQ(added, 3);
    for (const auto& view : container->Rewards()) {
        EXPECT_EQ(view->GetGameObject().Parent(), row);
        EXPECT_EQ(view->Transform().LocalScale(), (engine::Vector3{1, 1, 1}));
    }
    container->Add<game::EnumToStoreRewardAttribute>(
        Rewards{Make<game::BundleNoAdsReward>(1), Make<game::CoinReward>(4)});
    EXPECT_EQ(container->Rewards().size(), 4u) << "only the coins have a store row";

    logs.clear();
    container->Add<game::EnumToOfferRewardAttribute>(
        Rewards{Make<game::CoinReward>(1), Make<game::NoAdsReward>(1), Make<game::ChestReward>(2)});
    ASSERT_EQ(container->Rewards().size(), 6u) << "the coins and the chest get offer rows, no-ads none";
    // Views pile up over the Add calls: shop rows take indexes 0 to 2, the store's coins 3, the
    // offer's coins 4 and the chest 5.
    EXPECT_EQ(Texts(*container)[4], "x1");
    EXPECT_EQ(container->Rewards()[4]->GetGameObject().Name(), "MissionReward");
    EXPECT_EQ(container->Rewards().back()->Text(), "x2");
    EXPECT_EQ(container->Rewards().back()->GetGameObject().Name(), "MissionChest");

    // Moved to a spot that no layout would give by chance, so the icon's start proves that the
    // view's position was read when the flight began.
    container->Rewards()[0]->Transform().SetPosition({100, 200, 0});
    int landed = 0;
    container->MoveRewards([&landed] { ++landed; });
    engine->StepFrames(10);
    ASSERT_FALSE(service->icons.empty());
    EXPECT_EQ(service->icons.front()->start, (engine::Vector3{100, 200, 0}));
    service->LandAll();
    EXPECT_EQ(landed, 1);

    container->Clear();
    EXPECT_TRUE(container->Rewards().empty());
    // The list empties at once, but the child count of the row is checked after a frame has passed
    // for the destroyed objects to go.
    Frame();
    EXPECT_EQ(row->ChildCount(), 0u);
}

// Without a template the plain Add logs and adds nothing. With the single-reward template the text
// reads x1 whatever the amount, while the reward behind the view keeps its 250.
TEST_F(RewardViewsTest, ThePlainAddUsesTheContainersTemplateAndASingleRewardReadsX1) {
    game::RewardsContainer* container = MakeContainer();
    Frame();
    container->Add(Make<game::CoinReward>(5));
    EXPECT_TRUE(container->Rewards().empty());
    EXPECT_TRUE(Logged("no view template"));

    container->prefab = *engine::Resources::LoadPrefab("SingleRewardComponent");
    container->Add(Rewards{Make<game::NoAdsReward>(1), Make<game::CoinReward>(250)});
    EXPECT_EQ(Texts(*container), (std::vector<std::string>{"x1", "x1"}));
    EXPECT_EQ(container->Rewards()[1]->GetReward()->Amount, 250);

    RewardComponent* view = container->Rewards()[0].Get();
    EXPECT_TRUE(view->IsTextShow());
    view->EnabledText(false);
    EXPECT_FALSE(view->IsTextShow());
}

// A reward whose picture is at hand at once.
class PicturedCoins : public game::CoinReward {
public:
    SlowIconTable::Sprite picture;
    // Nothing is awaited and the token is ignored, so the picture is there without a frame step,
    // which the puzzle test relies on.
    engine::Task<SlowIconTable::Sprite> GetIcon(engine::CancellationToken) override { co_return picture; }
};

TEST_F(RewardViewsTest, PuzzleViewsAndIconsTakeTheShapeOfTheirPicture) {
    struct Row {
        const char* name;
        SlowIconTable::Sprite sprite;
        float ratio;
    };
    // The expected ratio is width over height: 200 / 100 gives 2 and 60 / 120 gives 0.5. Without a
    // picture the ratio set beforehand has to survive.
    for (const Row& row : {Row{"wide", engine::render::Shapes::RoundedRect(200, 100, 10), 2.0f},
                           Row{"tall", engine::render::Shapes::RoundedRect(60, 120, 10), 0.5f},
                           Row{"no picture", nullptr, 0.75f}}) {
        SCOPED_TRACE(row.name);
        game::PuzzleRewardComponent* view = nullptr;
        game::PuzzleRewardCollectable* icon = nullptr;
        {
            engine::Engine::BuildScope build(*engine);
            for (int i = 0; i < 2; ++i) {
                engine::GameObject* object = engine::GameObject::Create("Piece", canvas);
                auto* image = object->AddComponent<engine::ui::Image>();
                auto* fitter = object->AddComponent<engine::ui::AspectRatioFitter>();
                // 0.75 matches neither picture, so a fitter that was left alone can be told from
                // one that was updated.
                fitter->SetAspectRatio(0.75f);
                if (i == 0) {
                    view = object->AddComponent<game::PuzzleRewardComponent>();
                    view->icon = image;
                    view->fitter = fitter;
                } else {
                    icon = object->AddComponent<game::PuzzleRewardCollectable>();
                    icon->icon = image;
                    icon->fitter = fitter;
                }
            }
        }
        auto reward = std::make_shared<PicturedCoins>();
        reward->picture = row.sprite;
        view->Initialize(reward);
        icon->Prepare(row.sprite);
        EXPECT_FLOAT_EQ(view->fitter->AspectRatio(), row.ratio);
        EXPECT_FLOAT_EQ(icon->fitter->AspectRatio(), row.ratio);
        EXPECT_EQ(view->icon->GetSprite(), row.sprite);
        EXPECT_EQ(icon->Icon()->GetSprite(), row.sprite);
    }
}

// Here the icon table answers late and in an order the test picks, which makes races between loads
// repeatable.
class RewardViewIconTest : public RewardViewsTest {
protected:
    void SetUp() override {
        RewardViewsTest::SetUp();
        table.Register();
    }
    RewardComponent* MakeView() {
        auto* view = engine::Instantiate<RewardComponent>(
            *engine::Resources::LoadPrefab("ShopRewardComponent"), canvas);
        Frame();
        return view;
    }
    SlowIconTable table;
    // Two separate sprites, so comparing them tells which load reached the view.
    SlowIconTable::Sprite coin = engine::render::Shapes::Circle(16);
    SlowIconTable::Sprite hint = engine::render::Shapes::Circle(24);
};

// Each Initialize starts a load and cancels the one before. The loads then finish in reverse
// order, the case in which a stale result would overwrite the newer picture.
TEST_F(RewardViewIconTest, ASlowIconLoadDoesNotWinAfterTheViewWasGivenAnotherReward) {
    RewardComponent* view = MakeView();
    view->Initialize(Make<game::CoinReward>(10));
    view->Initialize(Make<game::HintReward>(1));
    ASSERT_EQ(table.loads.size(), 2u);
    EXPECT_TRUE(table.tokens[0].IsCancellationRequested());
    EXPECT_EQ(view->Text(), "x1");
    // The finished table holds both pictures, so the view also has to pick the one for its current
    // reward.
    table.Finish(1, {{"coin", coin}, {"hint", hint}});
    Frame();
    EXPECT_EQ(view->icon->GetSprite(), hint);
    table.Finish(0, {{"coin", coin}});
    Frame();
    EXPECT_EQ(view->icon->GetSprite(), hint);
}

// Destroying the view cancels its token. The load is finished afterwards all the same, and the
// test passes if that late result does no harm to a view that no longer exists.
TEST_F(RewardViewIconTest, ADestroyedViewGivesItsLoadUp) {
    RewardComponent* view = MakeView();
    view->Initialize(Make<game::CoinReward>(10));
    engine::Destroy(&view->GetGameObject());
    Frame();
    EXPECT_TRUE(table.tokens[0].IsCancellationRequested());
    table.Finish(0, {{"coin", coin}});
    Frame();
}

}  // namespace
}  // namespace game_test
