#pragma once

#include "engine/automation/UiQuery.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace test_support {

// Two screen rectangles share some area; touching edges do not count.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Where a centred text's laid-out lines lie on the screen: wider than its rectangle when it
// overflows.
inline engine::Rect Inked(engine::GameObject& object) {
    auto* text = object.GetComponent<engine::ui::Text>();
    const engine::ui::TextInfo& info = text->GetTextInfo();
    const engine::Rect local = object.Transform().GetRect();
    const engine::Rect screen = engine::automation::UiQuery::ScreenRect(object);
    const float scale = screen.width / local.width;
    const engine::Vector2 size{info.contentSize.x * scale, info.contentSize.y * scale};
    const engine::Vector2 centre = screen.Center();
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

inline int Lines(engine::GameObject& object) {
    return object.GetComponent<engine::ui::Text>()->GetTextInfo().LineCount();
}

}  // namespace test_support
