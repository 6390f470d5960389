/*
 * Schedules and cancels the local reminders and reports when one opened the game.
 * StartNotificationServices registers the channel, listens for opened notifications and starts the
 * permission request, which rebuilds the daily reminders once the player has answered. The
 * player's notification setting gates all scheduling. The full-lives reminder also keeps its fire
 * time in the device store, so a later call can continue from it, even after a restart.
 */
#include "game/services/notifications/NotificationManager.h"

#include <exception>
#include <optional>

#include "engine/loop/Engine.h"
#include "engine/sdk/notifications/LocalNotifications.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "engine/util/WallClock.h"
#include "framework/core/Debugger.h"
#include "framework/json/DateTimeParser.h"
#include "framework/serialization/IDataStorage.h"
#include "game/services/ServiceContext.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace game {
namespace {

using engine::sdk::NotificationPermission;
using framework::Debugger;

engine::Ref<NotificationManager>& InstanceRef() {
    static engine::Ref<NotificationManager> instance;
    return instance;
}

engine::sdk::LocalNotifications& Sdk() {
    return engine::Engine::Current().GetSystem<engine::sdk::LocalNotifications>();
}

std::string NameOf(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::NotRequested:
            return "NotRequested";
        case NotificationPermission::Pending:
            return "Pending";
        case NotificationPermission::Granted:
            return "Granted";
        case NotificationPermission::Denied:
            return "Denied";
    }
    return "?";
}

// The title and body of a text key, or none (with a line in the log) when the language lacks them.
std::optional<std::vector<std::string>> Texts(const std::string& key) {
    auto texts = ServiceContext::Current().notificationTexts(key);
    // At least two entries are required here, so callers can take the title at 0 and the body at 1
    // without checking again.
    if (!texts || texts->size() < 2) {
        Debugger::LogWarning("Notifications: no texts for \"" + key + "\"; nothing is scheduled");
        return std::nullopt;
    }
    return texts;
}

// The stored fire time of the waiting full-lives reminder; unreadable text counts as none.
std::optional<engine::DateTime> StoredFireTime() {
    // The time is stored as universal time and turned back to local time here, because
    // SetFullLivesNotification compares it with the local clock. The empty text that
    // ClearFullLivesNotification writes counts as no waiting reminder.
    const std::string text =
        ServiceContext::Current().DeviceStore().Read<std::string>(NotificationManager::TimeKey, "");
    if (text.empty()) return std::nullopt;
    try {
        return framework::DateTimeParser::From(text).ToLocalTime();
    } catch (const std::exception&) {
        Debugger::LogWarning(std::string("Notifications: \"") + NotificationManager::TimeKey +
                             "\" does not hold a date; it is read as empty");
        return std::nullopt;
    }
}

}  // namespace

NotificationManager* NotificationManager::Instance() {
    return InstanceRef().Get();
}

void NotificationManager::Awake() {
    BaseComponent::Awake();
    if (NotificationManager* other = Instance(); other && other != this) {
        // The whole game object goes, not just this component. Returning before the assignment
        // keeps the first manager registered.
        engine::Destroy(&GetGameObject());
        return;
    }
    InstanceRef() = this;
}

// This can run more than once: the channel and the permission request are repeated, while
// _listening keeps the subscription single. The channel comes first because the reminders name it
// when they are scheduled.
void NotificationManager::StartNotificationServices(bool isInitial) {
    auto& sdk = Sdk();
    sdk.RegisterChannel({ChannelId, "Notifications", "Main notifications"});
    if (!_listening) {
        _listening = true;
        sdk.Opened.Subscribe([this](const engine::sdk::LocalNotification& n) { NotificationReceived(n); },
                             *this);
        // A notification that launched the game was opened before the subscription existed, so it
        // is picked up here. Inside the guard it is reported once per manager.
        if (sdk.OpenedFrom()) NotificationReceived(*sdk.OpenedFrom());
    }
    // The request is not awaited, so this method returns before the player answers, and the push
    // messages below do not wait for the answer either. BindTo ties the task to this component's
    // lifetime.
    engine::Forget(RequestPermission().BindTo(*this), "notification permission");
    if (!isInitial) ServiceContext::Current().startPushMessages();
}

engine::Task<> NotificationManager::RequestPermission() {
    auto& sdk = Sdk();
    sdk.RequestPermission();
    co_await engine::WaitWhile([&sdk] { return sdk.Permission() == NotificationPermission::Pending; });
    const NotificationPermission status = sdk.Permission();
    Debugger::Log("NOTIFICATION PERMISSION " + NameOf(status));
    // The answer only ever turns the player's setting off; a player who chose "off" stays off.
    if (status == NotificationPermission::Denied) {
        if (IPlayerRecord* user = ServiceContext::Current().Player(); user && user->Notification()) {
            user->SetNotification(false);
            user->SaveUserData();
        }
    }
    Debugger::Log("Permission result: " + NameOf(status));
    // Old daily reminders are removed before new ones are made. SetNotifications may return early,
    // for example with the setting off, and then none are left waiting.
    CancelNotifications();
    SetNotifications();
}

void NotificationManager::NotificationReceived(const engine::sdk::LocalNotification&) {
    Debugger::Log("GAME OPENED VIA NOTIFICATION");
    AnalyticsManager::CustomEvent("game_opened_via_notification");
}

void NotificationManager::SetNotifications() {
    auto& context = ServiceContext::Current();
    IPlayerRecord* user = context.Player();
    if (!user || !user->Notification()) return;
    try {
        // A config value that cannot be read throws; that ends in a warning with nothing
        // scheduled, as for a player below the level.
        if (user->GetLevel() < context.GameConfig("daily_unlock_level")) return;
    } catch (const std::exception& e) {
        Debugger::LogWarning(std::string("Notifications: ") + e.what());
        return;
    }
    const auto texts = Texts(context.LanguageCode() + "-daily");
    if (!texts) return;
    const engine::DateTime now = engine::WallClock::Now();
    // Called on Monday at 18:00, this gives ids 0, 1 and 2 on Tuesday, Wednesday and Thursday at
    // 18:00. CancelNotifications loops over the same ids, so the two counts must change together.
    for (int i = 0; i < 3; ++i) {
        Sdk().Schedule({i, (*texts)[0], (*texts)[1], now.AddDays(i + 1), ChannelId});
    }
}

void NotificationManager::CancelNotifications() {
    auto& sdk = Sdk();
    for (int id = 0; id < 3; ++id) sdk.Cancel(id);
    sdk.ClearBadge();
}

void NotificationManager::SetFullLivesNotification() {
    auto& context = ServiceContext::Current();
    IPlayerRecord* user = context.Player();
    if (!user || !user->Notification()) return;
    const auto texts = Texts(context.LanguageCode() + "-life");
    if (!texts) return;
    int refill = 0;
    try {
        refill = context.GameConfig("next_life_seconds");
    } catch (const std::exception& e) {
        Debugger::LogWarning(std::string("Notifications: ") + e.what());
        return;
    }
    engine::DateTime base = engine::WallClock::Now();
    // Each call adds one refill to the later of now and the stored time. With a refill of 1800
    // seconds at 10:00, a stored 10:20 gives 10:50 and another call gives 11:20, while a stored
    // 09:40 is past and gives 10:30.
    if (const auto stored = StoredFireTime(); stored && *stored > base) base = *stored;
    const engine::DateTime fire = base.AddSeconds(refill);
    Debugger::Log("Full lives notification at " + fire.ToString());
    context.DeviceStore().Write(TimeKey, framework::DateTimeParser::To(fire.ToUniversalTime()));
    Sdk().Schedule({FullLivesId, (*texts)[0], (*texts)[1], fire, ChannelId});
}

// The stored time is emptied along with the reminder; otherwise the next SetFullLivesNotification
// could count on from one that was cancelled.
void NotificationManager::ClearFullLivesNotification() {
    Debugger::Log("NOTIFICATION NULLED");
    Sdk().Cancel(FullLivesId);
    ServiceContext::Current().DeviceStore().Write(TimeKey, std::string_view());
}

void NotificationManager::CheckNotifications() {
    IPlayerRecord* user = ServiceContext::Current().Player();
    if (user && user->Notification()) {
        // Only the daily reminders come back here; the full-lives one waits for the next
        // SetFullLivesNotification call.
        SetNotifications();
    } else {
        CancelNotifications();
        ClearFullLivesNotification();
    }
}

}  // namespace game
