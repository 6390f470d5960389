#pragma once

#include <filesystem>
#include <stdexcept>

namespace engine {

// Files::ReadAllText of a path where no file is.
class FileNotFound : public std::runtime_error {
public:
    explicit FileNotFound(const std::filesystem::path& path)
        : std::runtime_error("file not found: " + path.string()), _path(path) {}
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace engine
