#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/device/IUrlLauncher.h"
#include "engine/loop/EngineSystem.h"
#include "engine/sdk/common/SdkScheduler.h"
#include "engine/sdk/common/SdkSettings.h"
#include "engine/sdk/notifications/LocalNotification.h"

namespace engine::sdk {

// The local-notification stand-in. The schedule, the delivered ones, the badge and the
// permission answer are kept in <data>/sdk/notifications.json, so they survive a restart. A
// notification whose time has passed on the wall clock fires: it is logged, recorded, counted
// on the badge and, where notify-send exists, shown on the desktop (started without a shell).
class LocalNotifications final : public EngineSystem {
public:
    explicit LocalNotifications(Engine& engine);

    // Loads the kept state from the data folder and applies the permission and "opened from" settings.
    void Configure(const SdkSettings& settings);
    // Shows fired notifications through this (argv "notify-send ..."); nullptr shows none.
    void SetLauncher(std::unique_ptr<device::IUrlLauncher> launcher) { _launcher = std::move(launcher); }

    void RegisterChannel(const NotificationChannel& channel);
    const std::vector<NotificationChannel>& Channels() const { return _channels; }

    // Pending at once; the answer (granted unless set otherwise) comes on a later frame.
    void RequestPermission();
    NotificationPermission Permission() const { return _permission; }

    // The same id replaces the one scheduled before, and a delivered one with it.
    void Schedule(const LocalNotification& notification);
    // Removes a scheduled or delivered notification; false when neither had the id.
    bool Cancel(int id);
    void CancelAll();
    void ClearBadge();
    int BadgeCount() const { return _badge; }

    std::vector<LocalNotification> Scheduled() const;
    std::vector<LocalNotification> Delivered() const;

    // The notification the app was opened from, if any (a setting, or SimulateOpen).
    const std::optional<LocalNotification>& OpenedFrom() const { return _openedFrom; }
    // The player taps a notification: it leaves the delivered list and Opened fires.
    void SimulateOpen(int id);

    Event<const LocalNotification&> Fired;
    Event<const LocalNotification&> Opened;

    // Where notify-send is, "" when not on PATH.
    static std::string FindNotifySend();

    void OnPhase(FramePhase phase) override;

private:
    void FireDue();
    void Save() const;
    void Load();
    void Record(std::string_view call, const nlohmann::json& request, const nlohmann::json& answer = nullptr);

    Engine& _engine;
    SdkScheduler _scheduler;
    std::filesystem::path _file;
    PermissionAnswer _answer = PermissionAnswer::Granted;
    NotificationPermission _permission = NotificationPermission::NotRequested;
    std::vector<NotificationChannel> _channels;
    std::map<int, LocalNotification> _scheduled;
    std::map<int, LocalNotification> _delivered;
    int _badge = 0;
    std::optional<LocalNotification> _openedFrom;
    std::unique_ptr<device::IUrlLauncher> _launcher;
};

}  // namespace engine::sdk
