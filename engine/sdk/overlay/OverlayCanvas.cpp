/*
 * Builds overlay widgets as plain GameObjects with UI components attached. A caller makes a root
 * canvas first, then hangs panels, texts and buttons under it; a button is itself a panel with a
 * text child. Nothing is kept here, so the caller holds on to the root to remove it later.
 */
#include "engine/sdk/overlay/OverlayCanvas.h"

#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

GameObject* OverlayCanvas::Create(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    root->AddComponent<ui::CanvasScaler>()->SetReferenceResolution({1080, 1920});
    root->AddComponent<ui::GraphicRaycaster>();
    return root;
}

// Leaves the rectangle as created; callers place it through the returned image's GameObject.
ui::Image* OverlayCanvas::AddPanel(GameObject& parent, const std::string& name, Color color, bool rounded) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* image = object->AddComponent<ui::Image>();
    if (rounded) {
        image->SetSprite(render::Shapes::RoundedRect(96, 96, 36));
        image->SetType(ui::ImageType::Sliced);
    }
    image->SetColor(color);
    return image;
}

// Stretches the text over its parent, so the parent's rectangle sets where the centred words
// appear.
ui::Text* OverlayCanvas::AddText(GameObject& parent, const std::string& name, const std::string& text,
                                 float size, Color color) {
    GameObject* object = GameObject::Create(name, &parent);
    object->Transform().Stretch();
    auto* label = object->AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    // Text would otherwise take taps meant for the button image beneath it.
    label->SetRaycastTarget(false);
    return label;
}

ui::Button* OverlayCanvas::AddButton(GameObject& parent, const std::string& name, const std::string& label,
                                     Color color, std::function<void()> onClick) {
    ui::Image* image = AddPanel(parent, name, color, true);
    GameObject& object = image->GetGameObject();
    auto* button = object.AddComponent<ui::Button>();
    AddText(object, "Label", label, 56, Color::White())->SetStyle(ui::FontStyle::Bold);
    // Tied to the button itself, so the handler stays subscribed only as long as the button lives.
    button->onClick.Subscribe(std::move(onClick), *button);
    return button;
}

}  // namespace engine::sdk
