/*
 * Reads whole files through POSIX calls and decodes them to UTF-8, and replaces files by way of a
 * temporary one. The two read methods share ReadBytes and differ only in how they report failure:
 * one throws, the other returns "". WriteAllText must keep its order of write, sync, close and
 * rename, since the target may only be replaced by complete data. The folder operations use the
 * error_code overloads and report failure through their results.
 */
#include "engine/files/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/files/FileNotFound.h"
#include "engine/files/TextEncoding.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The raw bytes, or an error text; ENOENT is reported through `missing`.
bool ReadBytes(const fs::path& path, std::string& bytes, bool& missing, std::string& error) {
    missing = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is a plain file, so nothing can exist below it; that
        // counts as missing too.
        missing = errno == ENOENT || errno == ENOTDIR;
        error = std::strerror(errno);
        return false;
    }
    bytes.clear();
    char buffer[64 * 1024];
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any byte was read, so it is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);  // EISDIR lands here
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

// write may accept only part of the data: if 4 of 10 bytes go out, the loop continues with the
// other 6.
bool WriteFully(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t wrote = ::write(fd, data.data(), data.size());
        if (wrote < 0 && errno == EINTR) continue;
        // Treating 0 as failure keeps the loop from spinning without progress.
        if (wrote <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// Reads errno, so callers must restore the failing step's value after any cleanup call.
bool Fail(const fs::path& path, const char* step) {
    Log::Error("could not write " + path.string() + " (" + step + ": " + std::strerror(errno) +
               "); the old file is unchanged");
    return false;
}

}  // namespace

std::string Files::ReadAllText(const fs::path& path) {
    std::string bytes, error;
    bool missing = false;
    if (!ReadBytes(path, bytes, missing, error)) {
        if (missing) throw FileNotFound(path);
        throw std::runtime_error("could not read " + path.string() + ": " + error);
    }
    return TextEncoding::DecodeToUtf8(bytes);
}

std::string Files::TryReadAllText(const fs::path& path) {
    std::string bytes, error;
    bool missing = false;
    if (!ReadBytes(path, bytes, missing, error)) {
        if (!missing) Log::Warning("could not read " + path.string() + ": " + error);
        return {};
    }
    return TextEncoding::DecodeToUtf8(bytes);
}

bool Files::WriteAllText(const fs::path& path, std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    fs::path folder = path.parent_path();
    // A bare file name has no parent. The temporary file must share the target's folder, because
    // rename does not work across file systems.
    if (folder.empty()) folder = ".";
    std::error_code ignored;
    // An error here needs no report of its own: without the folder, creating the temporary file
    // fails and is logged.
    fs::create_directories(folder, ignored);

    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkostemp replaces the X's in place, so the string then holds the real name used by unlink
    // and rename.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Fail(path, "create a temporary file");
    bool written = WriteFully(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close can report a late write error. It counts only if nothing failed earlier, so the log
    // names the first cause.
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        errno = savedErrno;
        return Fail(path, "write");
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ::unlink(temporary.c_str());
        errno = savedErrno;
        return Fail(path, "rename");
    }
    // The rename itself is durable only once the folder is synced.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so a failed folder sync does not change the
    // result.
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool Files::Exists(const fs::path& path) {
    std::error_code error;
    // When the check itself fails, the answer is false.
    return fs::exists(path, error);
}

bool Files::Delete(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) Log::Error("could not delete " + path.string() + ": " + error.message());
    return !error;
}

bool Files::CreateDirectories(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) Log::Error("could not create the folder " + folder.string() + ": " + error.message());
    return !error;
}

std::vector<std::string> Files::List(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // An error ends the loop, and the names gathered so far are returned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
