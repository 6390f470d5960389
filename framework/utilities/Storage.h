#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace framework {

// One small text value per key, each in its own file "keychain-<key>.dat" in the persistent
// data folder, so that it survives a reset of the key-value store (the device id lives here).
// The file holds exactly the value's UTF-8 bytes. Nothing here throws: failures end the call
// with an error line that carries the error's message.
class Storage {
public:
    // Empty, with an error line, for a key that would lead out of the folder ("/", "..", NUL).
    static std::filesystem::path GetPath(std::string_view key);
    // "" for a key never written, with no log line.
    static std::string GetValue(std::string_view key);
    // Replaces the file atomically, so a crash leaves the old value or the new one, never a part.
    static void SetValue(std::string_view key, std::string_view value);
    // A missing file is fine.
    static void DeleteValue(std::string_view key);
};

}  // namespace framework
