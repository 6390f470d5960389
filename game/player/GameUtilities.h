#pragma once

#include <string>
#include <string_view>

namespace game {

// The device id: the id this installation is known by everywhere (reports, the tester list,
// gift keys, the server-time request). It is a random UUID made on the first launch and kept in a
// file of its own, "keychain-CKeySettings.dat", so clearing the key-value store keeps it.
class GameUtilities {
public:
    static constexpr std::string_view KEY = "CKeySettings";

    // The stored id; "" when there is none. A file that does not hold a KeySettings is logged,
    // kept under KEY + "_corrupt", and reads as none.
    static std::string GetDeviceID();
    // Makes a new random id, stores it and returns it.
    static std::string SetRandomDeviceID();
    static void SetDeviceID(std::string_view id);
};

}  // namespace game
