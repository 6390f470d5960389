#pragma once

#include <string>
#include <tuple>

#include "engine/json/Member.h"

namespace game {

// The record of the device-id file.
struct KeySettings {
    std::string deviceId;

    static constexpr std::tuple JsonMembers{
        engine::json::Member("deviceId", &KeySettings::deviceId),
    };
};

}  // namespace game
