#pragma once

#include <string>

namespace engine {
class GameObject;
namespace ui {
class ContentSizeFitter;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace ui
}  // namespace engine

namespace framework {
class AutoActiveVerticalScrollComponent;
}

namespace game {

class EventPopup;
class UIElementGroupAnimationComponent;

// Registers the event looks' templates with the prefab registry: the menu button with its timer
// (plain, and one per kind with that kind's badge), the default page, the help page, the support
// panels and the won-rewards panel, each in the look of the current theme.
void RegisterEventTemplates();
// A group over `root` whose one element, `body`, fades in growing from 90 % and is inactive while
// hidden, so a hidden page takes no taps. The group starts hidden; a show asked for before it
// starts wins.
UIElementGroupAnimationComponent* AnimatedEventBody(engine::GameObject& root, engine::GameObject& body);
// The parts of an event page's scrolling list of rows.
struct EventScrollList {
    engine::ui::ScrollRect* scroll = nullptr;
    engine::GameObject* content = nullptr;
    engine::ui::VerticalLayoutGroup* layout = nullptr;
    engine::ui::ContentSizeFitter* fitter = nullptr;
    framework::AutoActiveVerticalScrollComponent* autoActive = nullptr;
};
// Makes `view` a vertical scroll list clipped to its rectangle: a "Content" child that grows with
// its rows (`spacing` apart, centred) and lets the view scroll only while it is taller.
EventScrollList BuildEventScrollList(engine::GameObject& view, float spacing);
// The words of an event's rules page and where they sit.
struct EventHelpText {
    std::string title;  // rich text: "<b>How it works</b>"
    std::string rules;
    float fontSize = 48;
    float rulesHeight = 880;
    float rulesY = 40;
};
// An event's rules page on `root`: its title and rules over the page, and "Got it", which closes it.
// Returns the page's body, for what a kind adds to it.
engine::GameObject* BuildEventHelpPage(engine::GameObject& root, const EventHelpText& text);
// Registers `build` as the template `name`.
void RegisterTemplate(const char* name, void (*build)(engine::GameObject&));
// The menu's event popup, hidden, under `parent` (a container over the scene's canvas).
EventPopup* BuildEventPopup(engine::GameObject* parent);

}  // namespace game
