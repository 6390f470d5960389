/*
 * Builds the menu's short-lived effects in code: one builder describes a floating message, another
 * a particle burst, and a setup function wraps each in a prefab and gives it a pool of its own.
 * Each pool sits on the same object as the manager for its kind of effect. The floating text
 * manager gets its canvas and its limit before it is handed to the service.
 */
#include "game/scenes/MenuEffects.h"

#include "engine/core/Color.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldParticleEmitter.h"
#include "framework/pooling/ParticleManager.h"
#include "framework/pooling/ParticlePooledItem.h"
#include "framework/pooling/PoolManager.h"
#include "framework/services/FloatingTextComponent.h"
#include "framework/services/FloatingTextManager.h"
#include "framework/services/FloatingTextService.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

void BuildFloatingTextWithBg(GameObject& root) {
    root.Transform().SetSizeDelta({820, 110});
    auto* bg = root.AddComponent<engine::ui::Image>();
    // The sprite is four corner radii wide, 4 * 40 = 160, so slicing has a middle to stretch; two
    // corners, 80 together, fit in the height of 110.
    bg->SetSprite(engine::render::Shapes::RoundedRect(160, 160, 40));
    bg->SetType(engine::ui::ImageType::Sliced);
    bg->SetColor(Color::FromBytes(34, 36, 48, 235));
    bg->SetRaycastTarget(false);
    GameObject* line = GameObject::Create("Text", &root);
    line->Transform().Stretch();
    auto* text = line->AddComponent<engine::ui::Text>();
    text->SetFontSize(40);
    text->SetColor(Color::White());
    text->SetStyle(engine::ui::FontStyle::Bold);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    auto* floating = root.AddComponent<framework::FloatingTextComponent>();
    // The component sits on the root with the background, so it has to be handed the text that
    // lies on the child.
    floating->SetText(text);
    floating->SetInterval(2);
    floating->SetRise(90);
}

void BuildUnlocked(GameObject& root) {
    auto* emitter = root.AddComponent<engine::ui::WorldParticleEmitter>();
    // With a rate of 0 the particles come only from this burst of 24. They shrink from 18 to 4 and
    // fade as well, since the end colour has alpha 0.
    emitter->settings.burst = 24;
    emitter->settings.rate = 0;
    emitter->settings.duration = 0.1f;
    emitter->settings.lifetimeMin = 0.4f;
    emitter->settings.lifetimeMax = 0.8f;
    emitter->settings.speedMin = 120;
    emitter->settings.speedMax = 320;
    emitter->settings.spread = 180;
    emitter->settings.startSize = 18;
    emitter->settings.endSize = 4;
    emitter->settings.startColor = Color::FromBytes(250, 200, 70);
    emitter->settings.endColor = Color::FromBytes(250, 240, 200, 0);
    emitter->settings.playOnEnable = true;
    root.AddComponent<framework::ParticlePooledItem>();
}

}  // namespace

void BuildMenuEffects(GameObject* root, engine::ui::Canvas* canvas) {
    GameObject* texts = GameObject::Create("FloatingTexts", root);
    // The pool entry and its prefab carry the same name, so a rename has to change both.
    texts->AddComponent<framework::PoolManager>()->SetItems(
        {{"FloatingTextWithBg", 2, engine::Prefab("FloatingTextWithBg", BuildFloatingTextWithBg), true, false}});
    auto* manager = texts->AddComponent<framework::FloatingTextManager>();
    manager->SetCanvas(canvas);
    // One at a time: more taps while a message shows stack no copies over it.
    manager->SetLimit(1);
    framework::FloatingTextService::Initialize(manager);

    GameObject* particles = GameObject::Create("Particles", root);
    particles->AddComponent<framework::PoolManager>()->SetItems(
        {{"Unlocked", 2, engine::Prefab("Unlocked", BuildUnlocked), true, false}});
    particles->AddComponent<framework::ParticleManager>();
}

}  // namespace game
