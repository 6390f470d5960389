#pragma once

#include "engine/automation/UiQuery.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace test_support {

// Two screen rectangles share some area; touching edges do not count.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Where a text's laid-out lines lie on the screen, by its horizontal alignment (vertically
// centred): wider than its rectangle when it overflows.
inline engine::Rect Inked(engine::GameObject& object) {
    auto* text = object.GetComponent<engine::ui::Text>();
    const engine::ui::TextInfo& info = text->GetTextInfo();
    const engine::Rect local = object.Transform().GetRect();
    const engine::Rect screen = engine::automation::UiQuery::ScreenRect(object);
    const float scale = screen.width / local.width;
    const engine::Vector2 size{info.contentSize.x * scale, info.contentSize.y * scale};
    const float x = screen.x + (screen.width - size.x) * engine::ui::HorizontalFraction(text->Alignment());
    return {x, screen.Center().y - size.y / 2, size.x, size.y};
}

inline int Lines(engine::GameObject& object) {
    return object.GetComponent<engine::ui::Text>()->GetTextInfo().LineCount();
}

}  // namespace test_support
