/*
 * Turns raw reward JSON into Reward objects, clones them, and builds the views and icons that show
 * them. Reading and copying both go through Reward::JsonFamily(), so a copy carries what the JSON
 * form carries. A view is chosen by an attribute attached to the reward's type, then filled with
 * the reward. Icon loading is a coroutine that checks its target again after the wait, because the
 * row may have gone meanwhile.
 */
#include "game/store/StoreRewards.h"

#include <exception>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Debugger.h"
#include "framework/extensions/EnumExtension.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardAttributes.h"
#include "game/rewards/RewardComponent.h"

namespace game::store_rewards {

using framework::Debugger;

std::shared_ptr<Reward> ReadOne(const RawJson& json, std::string_view owner) {
    try {
        // Reading can fail in two ways, a null result or an exception; both end as null for the
        // caller, with different warnings.
        std::shared_ptr<Reward> reward = Reward::JsonFamily().Read(json.value);
        if (!reward) Debugger::LogWarning(std::string(owner) + ": a reward of a kind this version cannot build is left out");
        return reward;
    } catch (const std::exception& error) {
        Debugger::LogWarning(std::string(owner) + ": a reward that cannot be read is left out (" + error.what() +
                             ")");
        return nullptr;
    }
}

std::vector<std::shared_ptr<Reward>> Read(const std::vector<RawJson>& list, std::string_view owner) {
    std::vector<std::shared_ptr<Reward>> rewards;
    for (const RawJson& json : list) {
        // Dropped entries leave no gap, so an index in the result need not match the index in
        // list.
        if (std::shared_ptr<Reward> reward = ReadOne(json, owner)) rewards.push_back(std::move(reward));
    }
    return rewards;
}

// Unlike ReadOne, nothing is caught here: a failure while writing or reading the JSON reaches the
// caller.
std::shared_ptr<Reward> Copy(const Reward& reward) {
    return Reward::JsonFamily().Read(Reward::JsonFamily().Write(reward, engine::json::Style::Default));
}

std::vector<std::shared_ptr<Reward>> Copy(const std::vector<std::shared_ptr<Reward>>& rewards) {
    std::vector<std::shared_ptr<Reward>> copies;
    for (const auto& reward : rewards) {
        if (reward) copies.push_back(Copy(*reward));
    }
    return copies;
}

namespace {

template <class Look>
RewardComponent* MakeView(const Look& look, const std::shared_ptr<Reward>& reward, engine::GameObject* parent) {
    auto* view = look.template GetComponent<RewardComponent>(parent);
    if (!view) return nullptr;
    view->Initialize(reward);
    // Sets the scale to 1 whatever scale the view had after being created under parent.
    view->Transform().SetLocalScale({1, 1, 1});
    return view;
}

}  // namespace

RewardComponent* MakeStoreView(const std::shared_ptr<Reward>& reward, engine::GameObject* parent) {
    if (!reward || !parent) return nullptr;
    const auto* look = framework::EnumExtension::GetCustomAttribute<EnumToStoreRewardAttribute>(reward->Type());
    return look ? MakeView(*look, reward, parent) : nullptr;
}

RewardComponent* MakeSingleView(const std::shared_ptr<Reward>& reward, engine::GameObject* parent) {
    if (!reward || !parent) return nullptr;
    // The fallback depends on the attribute alone: a kind that has the single look but yields no
    // view returns null and does not try the store look.
    if (const auto* single =
            framework::EnumExtension::GetCustomAttribute<EnumToSingleRewardAttribute>(reward->Type()))
        return MakeView(*single, reward, parent);
    return MakeStoreView(reward, parent);
}

// The parameters are taken by value so that the coroutine frame keeps its own handles while it is
// suspended.
engine::Task<> LoadIcon(engine::Ref<engine::ui::Image> image, std::shared_ptr<Reward> reward,
                        engine::CancellationToken token) {
    std::shared_ptr<engine::render::Sprite> sprite;
    try {
        auto icon = reward->GetIcon(token);
        sprite = co_await std::move(icon);
    } catch (const engine::OperationCanceled&) {
        co_return;
    } catch (const std::exception& error) {
        Debugger::LogWarning("Store: the " + reward->Name() + " icon did not load: " + error.what());
        co_return;
    }
    // Checked after the await, since cancellation or the image's destruction can happen during the
    // load without an exception.
    if (token.IsCancellationRequested() || !image || !sprite) co_return;
    image->SetSprite(std::move(sprite));
    image->SetColor(engine::Color::White());
}

}  // namespace game::store_rewards
