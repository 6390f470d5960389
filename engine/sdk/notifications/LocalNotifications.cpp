/*
 * Keeps notifications by id and moves each from the scheduled map to the delivered map once the
 * wall clock reaches its time and permission is granted. Configure picks the state file, loads it
 * and decides on a desktop launcher; until it runs there is no file, so Save does nothing. From
 * then on the Timed phase drives the work: first the delayed permission answer, then the due
 * check, then the launcher. A change to the kept state rewrites the whole JSON file.
 */
#include "engine/sdk/notifications/LocalNotifications.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/device/SpawnLauncher.h"
#include "engine/files/Files.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/util/WallClock.h"

namespace engine::sdk {
namespace {

constexpr std::string_view Service = "notifications";
// Handed to the scheduler, so Permission() reads Pending for a while before the answer lands.
constexpr double PermissionLatency = 0.5;

// "granted" and "denied" are also the words in the state file. Load compares against them, so
// changing one here alone would make a kept answer load as NotRequested.
std::string_view NameOf(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::NotRequested:
            return "notrequested";
        case NotificationPermission::Pending:
            return "pending";
        case NotificationPermission::Granted:
            return "granted";
        case NotificationPermission::Denied:
            return "denied";
    }
    return "?";
}

// The instant a local fire time names.
std::int64_t UtcTicks(const DateTime& fireTime) {
    return fireTime.Kind() == DateTimeKind::Utc ? fireTime.Ticks() : fireTime.ToUniversalTime().Ticks();
}

// The time is stored as UTC ticks: 09:00 saved at UTC+2 is written as 07:00 UTC and, read back at
// UTC+3, becomes 10:00 local, the same instant.
nlohmann::json ToJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"body", n.body},
            {"fireUtcTicks", UtcTicks(n.fireTime)},
            {"channel", n.channelId}};
}

// The id and the time are required: at() throws without them, and Load then drops the whole file.
// The texts fall back to empty.
LocalNotification FromJson(const nlohmann::json& j) {
    LocalNotification n;
    n.id = j.at("id").get<int>();
    n.title = j.value("title", "");
    n.body = j.value("body", "");
    n.fireTime = DateTime(j.at("fireUtcTicks").get<std::int64_t>(), DateTimeKind::Utc).ToLocalTime();
    n.channelId = j.value("channel", "");
    return n;
}

}  // namespace

LocalNotifications::LocalNotifications(Engine& engine) : _engine(engine), _scheduler(engine) {}

std::string LocalNotifications::FindNotifySend() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    // The first PATH folder holding an executable notify-send wins. An empty entry, which by
    // convention means the current folder, is skipped.
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/notify-send";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// With an empty dataDir the path stays empty: Load then only resets the state and Save writes
// nothing, so all of it lives in memory.
void LocalNotifications::Configure(const SdkSettings& settings) {
    _file =
        settings.dataDir.empty() ? std::filesystem::path() : settings.dataDir / "sdk" / "notifications.json";
    // Used only when permission is asked for. A granted or denied answer loaded from the file wins
    // over it, because RequestPermission returns early.
    _answer = settings.notifications.permission;
    Load();
    // Both branches replace the launcher, so one given through SetLauncher has to be set after
    // this call.
    if (settings.notifications.desktop && !FindNotifySend().empty()) {
        _launcher = std::make_unique<device::SpawnLauncher>();
    } else {
        _launcher.reset();
    }
    _openedFrom.reset();
    // This has to follow Load, since the id is looked up among the delivered ones just read. An
    // unknown id still gives a bare notification stamped with the current time. Opened is not
    // raised here; the game reads OpenedFrom() instead.
    if (const auto id = settings.notifications.openedFrom) {
        if (auto it = _delivered.find(*id); it != _delivered.end()) {
            _openedFrom = it->second;
            _delivered.erase(it);
            Save();
        } else {
            _openedFrom = LocalNotification{*id, "", "", WallClock::Now(), ""};
        }
        Record("OpenedFrom", {{"id", *id}});
    }
}

void LocalNotifications::Load() {
    // Everything is reset first, so a second Configure does not mix two files.
    _channels.clear();
    _scheduled.clear();
    _delivered.clear();
    _badge = 0;
    _permission = NotificationPermission::NotRequested;
    if (_file.empty() || !Files::Exists(_file)) return;
    // With exceptions turned off, bad syntax gives a discarded value. It is turned into a throw
    // inside the try, so broken text and wrongly shaped JSON end in the same handler.
    const auto document = nlohmann::json::parse(Files::TryReadAllText(_file), nullptr, false);
    try {
        if (document.is_discarded() || !document.is_object()) throw std::runtime_error("not a JSON object");
        for (const auto& c : document.value("channels", nlohmann::json::array()))
            _channels.push_back({c.value("id", ""), c.value("name", ""), c.value("description", "")});
        for (const auto& n : document.value("scheduled", nlohmann::json::array())) {
            auto notification = FromJson(n);
            _scheduled[notification.id] = notification;
        }
        for (const auto& n : document.value("delivered", nlohmann::json::array())) {
            auto notification = FromJson(n);
            _delivered[notification.id] = notification;
        }
        _badge = document.value("badge", 0);
        const std::string permission = document.value("permission", "");
        // Any other word, or none, leaves NotRequested.
        if (permission == "granted") _permission = NotificationPermission::Granted;
        if (permission == "denied") _permission = NotificationPermission::Denied;
    } catch (const std::exception& e) {
        Log::Error(std::string("notifications: the kept schedule cannot be read (") + e.what() +
                   "); starting empty");
        // Entries read before the failure are dropped too, so the state is never half loaded. The
        // permission needs no reset, because it is assigned after the last read that can throw.
        // The unreadable file stays on disk until the next Save.
        _channels.clear();
        _scheduled.clear();
        _delivered.clear();
        _badge = 0;
    }
}

void LocalNotifications::Save() const {
    if (_file.empty()) return;
    nlohmann::json document = {{"channels", nlohmann::json::array()},
                               {"scheduled", nlohmann::json::array()},
                               {"delivered", nlohmann::json::array()},
                               {"badge", _badge}};
    for (const auto& c : _channels)
        document["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    for (const auto& [id, n] : _scheduled) document["scheduled"].push_back(ToJson(n));
    for (const auto& [id, n] : _delivered) document["delivered"].push_back(ToJson(n));
    // Pending is not written: its timer would not survive a restart, and loading as NotRequested
    // lets the game ask again.
    if (_permission == NotificationPermission::Granted || _permission == NotificationPermission::Denied)
        document["permission"] = NameOf(_permission);
    // The replace handler swaps invalid UTF-8 in a title or body for a replacement character; the
    // default handler would throw here.
    Files::WriteAllText(_file, document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalNotifications::Record(std::string_view call, const nlohmann::json& request,
                                const nlohmann::json& answer) {
    _engine.GetSystem<SdkRecorder>().Record(Service, call, request, answer);
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    Record("RegisterChannel", {{"id", channel.id}, {"name", channel.name}});
    // Registering an id again moves its channel to the end of the list.
    std::erase_if(_channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
    _channels.push_back(channel);
    Save();
}

void LocalNotifications::RequestPermission() {
    Record("RequestPermission", nullptr);
    // A settled answer is final, so asking again starts no timer.
    if (_permission == NotificationPermission::Granted || _permission == NotificationPermission::Denied)
        return;
    _permission = NotificationPermission::Pending;
    if (_answer == PermissionAnswer::Pending) return;  // the player never answers
    // Runs from RunDue in OnPhase. The answer is saved at once, so a restart does not lose it.
    _scheduler.After(PermissionLatency, [this] {
        _permission = _answer == PermissionAnswer::Granted ? NotificationPermission::Granted
                                                           : NotificationPermission::Denied;
        Record("PermissionAnswered", nullptr, {{"permission", NameOf(_permission)}});
        Save();
    });
}

void LocalNotifications::Schedule(const LocalNotification& notification) {
    Record("Schedule", ToJson(notification));
    // Taking the id out of the delivered ones leaves the badge as it was. A time already past is
    // accepted and comes due at the next Timed phase.
    _delivered.erase(notification.id);
    _scheduled[notification.id] = notification;
    // UTC times are converted so that Scheduled() hands back local times; the instant stays the
    // same.
    if (notification.fireTime.Kind() == DateTimeKind::Utc)
        _scheduled[notification.id].fireTime = notification.fireTime.ToLocalTime();
    Save();
}

bool LocalNotifications::Cancel(int id) {
    // The sum makes both erases run; with || a hit in the first map would skip the second.
    const bool found = _scheduled.erase(id) + _delivered.erase(id) > 0;
    Record("Cancel", {{"id", id}}, {{"found", found}});
    if (found) Save();
    return found;
}

void LocalNotifications::CancelAll() {
    // Recorded before the clearing, so the counts are those of what is removed.
    Record("CancelAll", nullptr, {{"scheduled", _scheduled.size()}, {"delivered", _delivered.size()}});
    _scheduled.clear();
    _delivered.clear();
    Save();
}

void LocalNotifications::ClearBadge() {
    Record("ClearBadge", nullptr);
    _badge = 0;
    Save();
}

std::vector<LocalNotification> LocalNotifications::Scheduled() const {
    std::vector<LocalNotification> list;
    for (const auto& [id, n] : _scheduled) list.push_back(n);
    return list;
}

std::vector<LocalNotification> LocalNotifications::Delivered() const {
    std::vector<LocalNotification> list;
    for (const auto& [id, n] : _delivered) list.push_back(n);
    return list;
}

void LocalNotifications::SimulateOpen(int id) {
    auto it = _delivered.find(id);
    // Copied before the erase, which invalidates the iterator.
    LocalNotification opened =
        it != _delivered.end() ? it->second : LocalNotification{id, "", "", WallClock::Now(), ""};
    if (it != _delivered.end()) {
        _delivered.erase(it);
        Save();
    }
    // Set before the event, so an Opened handler that reads OpenedFrom() sees this notification.
    _openedFrom = opened;
    Record("Opened", {{"id", id}});
    Opened.Raise(opened);
}

// Takes every due entry out of the schedule before looking at permission. One that comes due
// without permission is therefore gone, and granting permission later does not bring it back. Due
// entries are handled in id order, not by fire time.
void LocalNotifications::FireDue() {
    if (_scheduled.empty()) return;
    const std::int64_t now = WallClock::UtcNow().Ticks();
    std::vector<LocalNotification> due;
    for (auto it = _scheduled.begin(); it != _scheduled.end();) {
        if (UtcTicks(it->second.fireTime) <= now) {
            due.push_back(it->second);
            it = _scheduled.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    const bool allowed = _permission == NotificationPermission::Granted;
    for (const auto& n : due) {
        if (!allowed) {
            Log::Info("notification " + std::to_string(n.id) +
                      " was due but notifications are not permitted");
            Record("Suppressed", {{"id", n.id}});
            continue;
        }
        _delivered[n.id] = n;
        ++_badge;
        Log::Info("notification " + std::to_string(n.id) + " fired: " + n.title);
        Record("Fired", ToJson(n));
        // The "--" ends the options, so a title such as "-5 coins" is taken as text. A failed
        // launch is only logged; the notification still counts as delivered.
        if (_launcher && !_launcher->Launch({"notify-send", "--app-name=Quadrelle", "--", n.title, n.body}))
            Log::Warning("notifications: notify-send could not be started");
    }
    Save();
    // Handlers run last, over the local list, so they may schedule or cancel without disturbing
    // the loop. The badge already counts the whole batch: with three fired, the first handler sees
    // it raised by three.
    for (const auto& n : due) {
        if (allowed) Fired.Raise(n);
    }
}

void LocalNotifications::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Timed) return;
    // The permission answer comes before the due check, so a grant in this frame already covers
    // notifications due in it.
    _scheduler.RunDue();
    FireDue();
    if (_launcher) _launcher->Poll();
}

}  // namespace engine::sdk
