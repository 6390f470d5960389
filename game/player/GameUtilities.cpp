/*
 * Keeps the device id as a small JSON record in storage; reading never makes an id, so a caller
 * that gets an empty one calls SetRandomDeviceID itself.
 */
#include "game/player/GameUtilities.h"

#include <exception>

#include "engine/json/Json.h"
#include "engine/util/Guid.h"
#include "framework/core/Debugger.h"
#include "framework/utilities/Storage.h"
#include "game/player/KeySettings.h"

namespace game {

std::string GameUtilities::GetDeviceID() {
    const std::string text = framework::Storage::GetValue(KEY);
    if (text.empty()) return {};
    try {
        return engine::Json::Read<KeySettings>(text).deviceId;
    } catch (const std::exception& error) {
        framework::Debugger::LogWarning(std::string("GameUtilities: the device-id file does not hold an id (") +
                                        error.what() + "); it is kept aside and a new id is made");
        // The unreadable text is copied aside before the empty answer, because a caller that then
        // stores a new id under KEY overwrites it.
        framework::Storage::SetValue(std::string(KEY) + "_corrupt", text);
        return {};
    }
}

std::string GameUtilities::SetRandomDeviceID() {
    std::string id = engine::Guid::NewGuid().ToString();
    SetDeviceID(id);
    return id;
}

void GameUtilities::SetDeviceID(std::string_view id) {
    framework::Storage::SetValue(KEY, engine::Json::Write(KeySettings{std::string(id)}));
}

}  // namespace game
