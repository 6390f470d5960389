#pragma once

#include "engine/sdk/notifications/LocalNotification.h"
#include "engine/tasks/Task.h"
#include "framework/core/BaseComponent.h"

namespace game {

// The local notifications: three daily-puzzle reminders one to three days ahead (ids 0, 1, 2)
// and one full-lives reminder (id 4), with the texts of the player's language.
class NotificationManager : public framework::BaseComponent {
public:
    // The live manager; a second one destroys itself.
    static NotificationManager* Instance();

    static constexpr const char* ChannelId = "default";
    static constexpr const char* TimeKey = "notification_time";
    static constexpr int FullLivesId = 4;

    // Opens the channel, listens for opened notifications and asks for the permission; turned
    // on from the settings (not initial) it also starts the push-message handlers.
    void StartNotificationServices(bool isInitial);
    // The daily reminders, for a player at "daily_unlock_level" or above who has them on.
    void SetNotifications();
    // Cancels the daily reminders, scheduled and delivered, and clears the badge.
    void CancelNotifications();
    // The full-lives reminder "next_life_seconds" after now, or after the one already waiting.
    void SetFullLivesNotification();
    void ClearFullLivesNotification();
    // The reminders follow the player's setting: on schedules, off cancels all.
    void CheckNotifications();

protected:
    void Awake() override;

private:
    engine::Task<> RequestPermission();
    void NotificationReceived(const engine::sdk::LocalNotification& notification);

    bool _listening = false;
};

}  // namespace game
