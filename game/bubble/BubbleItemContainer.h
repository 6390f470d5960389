#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/bubble/BubbleItem.h"

namespace game {

class BubbleItemComponent;

// The row of the items bubble: one view per item from its kind's bubble template.
class BubbleItemContainer : public framework::BaseUIComponent {
public:
    using Added = std::function<void(BubbleItemComponent&)>;

    // Set by the scene: where the views go; the container's own transform when unset.
    engine::Ref<engine::RectTransform> parent;

    engine::RectTransform& Parent();
    const std::vector<engine::Ref<BubbleItemComponent>>& Items() const { return _items; }

    // A view per item, in order; a kind without a bubble template gets none.
    void Add(std::vector<BubbleItem> items, engine::CancellationToken token, const Added& added);
    // Destructs every view.
    void Clear();

private:
    std::vector<engine::Ref<BubbleItemComponent>> _items;
};

}  // namespace game
