#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {
class Text;
}

namespace engine::automation {

// What a tester sees of the UI: where things are, what can be read and what can be tapped.
class UiQuery {
public:
    // The object's rectangle on screen (pixels, origin bottom-left).
    static Rect ScreenRect(const GameObject& object);
    // A tap at the centre would land on the object or on something inside it.
    static bool IsReachable(GameObject& object);
    // Its canvas groups allow interaction, and so does the control a tap on it would reach.
    static bool IsInteractable(GameObject& object);
    // Texts drawn with some opacity, on screen and not masked away, with something to read.
    static std::vector<ui::Text*> VisibleTexts();
    // Every visible text as a reader sees it.
    static std::vector<std::string> VisibleStrings();
    // "Root/Child/Leaf" in the active scene or among the persistent objects; null when absent.
    static GameObject* FindByPath(const std::string& path);
    // The topmost reachable, interactable object whose own text, or a direct child's, reads label
    // (ignoring case and surrounding spaces); null when there is none.
    static GameObject* FindByLabel(const std::string& label);
    // The object of the first visible text in draw order that reads label, covered or not.
    static GameObject* FindLabelled(const std::string& label);
    static bool SameLabel(const std::string& a, const std::string& b);
};

}  // namespace engine::automation
