#pragma once

#include <string>

#include "engine/util/DateTime.h"

namespace engine::sdk {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

// A one-time notification. The fire time is a local wall time; it is kept as the instant it
// names, so a later change of time zone does not move it.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string body;
    DateTime fireTime;  // Local (Unspecified is taken as local)
    std::string channelId;
};

enum class NotificationPermission { NotRequested, Pending, Granted, Denied };

}  // namespace engine::sdk
