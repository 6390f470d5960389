/*
 * Counts points published for one chosen event type as mission progress, and builds the title from
 * the icon and event name. Attach subscribes to the shared publisher and keeps the token that
 * Detach needs. OnPoints then filters what arrives.
 */
#include "game/events/missions/MultiEventMission.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/ui/Text.h"
#include "framework/extensions/EnumExtension.h"
#include "game/events/missions/EventPointsPublisher.h"
#include "game/icons/IconVisualDataManager.h"

namespace game {

std::string MultiEventMission::Name() const {
    std::string name(framework::EnumExtension::GetName(TargetEventType));
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char
    // parameter.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::string MultiEventMission::GetMissionTitle() {
    const std::string eventName = engine::ui::Text::EscapeRichText(EventName);
    if (!Icon.empty() && IconVisualDataManager::HasIcon(Icon))
        return _formatter.GetText(MissionText(), Count(), Icon, eventName);
    // Without a known icon, its escaped key is printed where the sprite would stand.
    return _formatter.GetText("Collect {0} {1} in \n{2}.", Count(), engine::ui::Text::EscapeRichText(Icon),
                              eventName);
}

void MultiEventMission::Attach() {
    const std::weak_ptr<BaseMission> weak = weak_from_this();
    _token = EventPointsPublisher::Published().Subscribe([weak](const EventPointsEarned& points) {
        // The weak pointer keeps the subscription from extending the mission's life; a late call
        // finds null and does nothing.
        if (auto self = std::static_pointer_cast<MultiEventMission>(weak.lock())) self->OnPoints(points);
    });
}

void MultiEventMission::Detach() { EventPointsPublisher::Published().Unsubscribe(_token); }

void MultiEventMission::OnPoints(const EventPointsEarned& points) {
    if (points.Type != TargetEventType || points.Amount <= 0) return;
    AddProgress(points.Amount);
}

}  // namespace game
