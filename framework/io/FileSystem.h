#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace framework {

// Text and JSON files of the game's own folders. Nothing is ever fetched over a network: a path
// with "://" is read only when it is a "file://" location inside the streaming-assets folder;
// any other such path logs an error and reads as empty (or false).
class FileSystem {
public:
    // The text as UTF-8 (a byte-order mark detected and dropped). Throws engine::FileNotFound for
    // a missing local file and std::runtime_error for one that cannot be read; a "://" path that
    // cannot be read gives "".
    static std::string ReadAllText(std::string_view filePath);
    static bool Exists(std::string_view path);
    // The names in the folder's "levels.txt", split at every "|" with empty pieces kept. Empty
    // when there is no such file.
    static std::vector<std::string> GetFileNames(std::string_view path);

    // The file read as JSON with the typed layer's defaults; T{} for an empty or missing file and
    // for any error on the way, with no log line.
    template <class T>
    static T Load(std::string_view filePath) {
        try {
            const std::string text = ReadAllText(filePath);
            if (text.empty()) return T{};
            return engine::Json::Read<T>(text);
        } catch (const std::exception&) {
            return T{};
        }
    }

    // Writes the value as JSON with the typed layer's defaults (nulls written, doubles as doubles),
    // UTF-8 without a byte-order mark, atomically replacing the file; its folder is made when
    // missing. Throws std::runtime_error when the file cannot be written.
    template <class T>
    static void Save(std::string_view filePath, const T& value) {
        WriteAllText(filePath, engine::Json::Write(value));
    }

private:
    static void WriteAllText(std::string_view filePath, std::string_view text);
};

}  // namespace framework
