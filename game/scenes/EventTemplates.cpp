#include "game/scenes/EventTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/events/EventButton.h"
#include "game/scenes/DialogParts.h"

namespace game {
namespace {

constexpr engine::Vector2 ButtonSize{180, 180};
constexpr float TimerFontSize = 36;

void BuildEventButton(engine::GameObject& root) {
    root.Transform().SetSizeDelta(ButtonSize);
    dialog::Themed(root, dialog::MainButtonColor, 40);
    root.AddComponent<engine::ui::Button>();
    engine::GameObject* timer = dialog::Child("Timer", &root, {ButtonSize.x, 60}, {0, -50});
    engine::ui::Text* text = dialog::Label(*timer, "", TimerFontSize, dialog::MainLabelColor);
    text->SetStyle(engine::ui::FontStyle::Bold);
    auto* button = root.AddComponent<EventButton>();
    button->timer = text;
}

}  // namespace

void RegisterEventTemplates() {
    engine::Resources::RegisterPrefab(EventButton::TemplateName,
                                      engine::Prefab(EventButton::TemplateName, BuildEventButton));
}

}  // namespace game
