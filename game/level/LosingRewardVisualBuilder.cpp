/*
 * Builds the items and the sentence that show what leaving would cost. CreateLosingRewards places
 * the items at once and lets each icon arrive later through LoadIcon, while GetRewardText fills
 * the template given to SetTemplate. ClearLosingRewards is to be run before a container is filled
 * again, or the old items stay.
 */
#include "game/level/LosingRewardVisualBuilder.h"

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Forget.h"
#include "framework/extensions/EnumExtension.h"
#include "game/rewards/LosingRewardItem.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardAttributes.h"
#include "game/rewards/RewardType.h"

namespace game {
namespace {

constexpr std::string_view Placeholder = "{loseText}";

// The parameters are taken by value because the coroutine outlives the loop that starts it.
engine::Task<> LoadIcon(engine::Ref<LosingRewardItem> item, std::shared_ptr<Reward> reward,
                        engine::CancellationToken token) {
    auto icon = reward->GetIcon(token);
    std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(icon);
    // The item may have been destroyed or the popup closed during the wait, so both are checked
    // before it is touched.
    if (token.IsCancellationRequested() || !item) co_return;
    item->Initialize(std::move(sprite), reward->GetFormatedAmount());
}

std::string Replace(std::string text, std::string_view what, std::string_view with) {
    if (const auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

void LosingRewardVisualBuilder::CreateLosingRewards(engine::GameObject* parent,
                                                    const std::vector<std::shared_ptr<Reward>>& rewards,
                                                    engine::CancellationToken token) const {
    for (const auto& reward : rewards) {
        if (!reward) continue;
        const auto* view =
            framework::EnumExtension::GetCustomAttribute<EnumToLosingRewardItemAttribute>(reward->Type());
        if (!view) continue;
        auto* item = view->GetComponent<LosingRewardItem>(parent);
        if (!item) continue;
        engine::GameObject& object = item->GetGameObject();
        object.SetActive(true);
        object.SetParent(parent, false);
        // Each item goes before the earlier ones, so rewards A, B appear as B, A, and the
        // container's own last child stays last.
        object.SetAsFirstSibling();
        engine::Forget(LoadIcon(engine::Ref<LosingRewardItem>(item), reward, token),
                       "LosingRewardItem.LoadIcon");
    }
}

std::string LosingRewardVisualBuilder::GetRewardText(const std::vector<std::shared_ptr<Reward>>& rewards) {
    _builder.clear();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // Entries must not be null here, unlike in CreateLosingRewards.
        _builder += rewards[i]->GetNameWithIcon(true);
        _builder += i + 1 == rewards.size() ? " and" : ", ";
    }
    // Removing the placeholder leaves two spaces, so one is taken out after "lose": "You lose
    // {loseText} a life" becomes "You lose a life". With A and B it reads "You lose A, B and a
    // life".
    if (_builder.empty()) return Replace(Replace(_defaultString, Placeholder, ""), "lose ", "lose");
    return Replace(_defaultString, Placeholder, _builder);
}

void ClearLosingRewards(engine::GameObject& container) {
    if (container.ChildCount() == 0) return;
    engine::GameObject* kept = container.Child(container.ChildCount() - 1);
    kept->SetParent(nullptr, true);
    for (std::size_t i = 0; i < container.ChildCount(); ++i) engine::Destroy(container.Child(i));
    kept->SetParent(&container, true);
}

}  // namespace game
