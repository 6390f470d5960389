/*
 * Adds a small round marker to a button's corner, together with the badge component for the
 * requested kind. The badge and its transition live on a holder that stays active, while the
 * visible marker is a child that can be switched off without disabling them. The badge reaches the
 * marker through the transition, which holds the marker's pop element.
 */
#include "game/scenes/EventBadgeMarker.h"

#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/badges/EventBadges.h"
#include "game/scenes/DialogParts.h"
#include "game/ui/PopElement.h"
#include "game/ui/TransitionComponent.h"

namespace game {
namespace {

constexpr float MarkerSize = 44;

template <class T>
NewBadge* AddOfKind(engine::GameObject& holder) {
    return holder.AddComponent<T>();
}

}  // namespace

NewBadge* AddEventBadge(engine::GameObject& button, BadgeKind kind, engine::Vector2 buttonSize) {
    // Inside the corner by a third of the marker, as the daily tab's badge sits on its tab.
    const engine::Vector2 corner{buttonSize.x / 2 - MarkerSize / 3, buttonSize.y / 2 - MarkerSize / 3};
    engine::GameObject* holder = dialog::Child("Badge", &button, {MarkerSize, MarkerSize}, corner);
    engine::GameObject* marker = dialog::Child("Marker", holder, {MarkerSize, MarkerSize}, {0, 0});
    auto* image = marker->AddComponent<engine::ui::Image>();
    image->SetSprite(engine::render::Shapes::Circle(static_cast<int>(MarkerSize)));
    image->SetColor(BadgeColor);
    image->SetRaycastTarget(false);
    framework::zui::UIElement* element = AddPop(*marker);
    element->deactivateWhileInvisible = true;
    marker->SetActive(false);
    auto* transition = holder->AddComponent<TransitionComponent>();
    transition->element = element;
    NewBadge* badge = nullptr;
    // A new BadgeKind needs its own case here, because badge is used right after the switch.
    switch (kind) {
        case BadgeKind::CurrencyChallenge: badge = AddOfKind<CurrencyChallengeBadge>(*holder); break;
        case BadgeKind::DailyAchievements: badge = AddOfKind<DailyAchievementBadge>(*holder); break;
        case BadgeKind::LevelStreak: badge = AddOfKind<LevelStreakBadge>(*holder); break;
        case BadgeKind::WordPoints: badge = AddOfKind<WordPointBadge>(*holder); break;
    }
    badge->transition = transition;
    return badge;
}

}  // namespace game
