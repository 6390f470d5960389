#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "framework/text/TextAdapter.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/bubble/BubbleItem.h"

namespace game {

// One icon with its amount in the items bubble, made from the template "BubbleItemComponent".
class BubbleItemComponent : public framework::BaseUIComponent {
public:
    static constexpr const char* TemplateName = "BubbleItemComponent";

    // Set by the template; the text and the layout element may be absent.
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<framework::TextAdapter> text;
    engine::Ref<engine::ui::LayoutElement> layoutElement;

    // Shows the item's text and, once its icon has loaded, the icon, unless the token was
    // cancelled by then. Takes over the item's icon load.
    void Initialize(BubbleItem& item, engine::CancellationToken token);
    void SetPreferedWidth(float width);
    // Shows or hides the amount.
    void EnabledText(bool enabled);

    // The template: an icon over its amount, sized for the bubble's row.
    static engine::Prefab MakePrefab();
    // Makes the template available by name to the bubbles of the running engine.
    static void RegisterTemplate();

private:
    engine::Task<> ShowIcon(engine::Task<std::shared_ptr<engine::render::Sprite>> load,
                            engine::CancellationToken token);
};

}  // namespace game
