/*
 * Turns bubble items into views under one parent and remembers them for removal. Add appends to
 * what is already shown, so a caller that wants a fresh row calls Clear first.
 */
#include "game/bubble/BubbleItemContainer.h"

#include "engine/scene/GameObject.h"
#include "framework/extensions/EnumExtension.h"
#include "game/bubble/BubbleItemComponent.h"
#include "game/rewards/RewardAttributes.h"

namespace game {

engine::RectTransform& BubbleItemContainer::Parent() {
    return parent ? *parent : GetRectTransform();
}

void BubbleItemContainer::Add(std::vector<BubbleItem> items, engine::CancellationToken token,
                              const Added& added) {
    for (BubbleItem& item : items) {
        const auto* look = framework::EnumExtension::GetCustomAttribute<EnumToBubbleItemAttribute>(item.type);
        // A kind without the attribute gets no view and no callback; its icon load is dropped with
        // the vector.
        if (!look) continue;
        BubbleItemComponent* view = look->GetComponent<BubbleItemComponent>(&Parent().GetGameObject());
        if (!view) continue;
        view->Initialize(item, token);
        view->Transform().SetLocalScale({1, 1, 1});
        _items.emplace_back(view);
        // Called once per created view, in item order, after its text and scale are set; the icon
        // may still be loading.
        if (added) added(*view);
    }
}

void BubbleItemContainer::Clear() {
    for (const auto& item : _items) {
        // A view may have been destroyed elsewhere, which leaves its reference empty.
        if (item) item->Destruct(false);
    }
    _items.clear();
}

}  // namespace game
