/*
 * Reads the machine's name, model, system and memory from Linux files and POSIX calls, and the
 * language from a locale string. Each machine fact sits in an optional that its getter fills on
 * first use, fallback included, so a failed read is not tried again. The device id is also made on
 * demand but counts as unset while empty, and the language is worked out on each call, since the
 * locale can be replaced.
 */
#include "engine/device/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/i18n/Localization.h"

namespace engine::device {
namespace {

// Strips double quotes as well as white space, since os-release values may be quoted.
std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n\"");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\"");
    return text.substr(first, last - first + 1);
}

// A file that cannot be opened leaves the line empty, which sends DeviceModel to its fallback.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

std::string OsReleaseName() {
    std::ifstream in("/etc/os-release");
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("PRETTY_NAME=")) return Trim(line.substr(12));
    }
    return {};
}

}  // namespace

DeviceInfo::DeviceInfo(Engine&) {
    if (const char* lang = std::getenv("LANG")) _locale = lang;
}

std::string DeviceInfo::MakeDeviceId() {
    std::random_device source;
    const std::uint64_t value = (static_cast<std::uint64_t>(source()) << 32) ^ source();
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id(16, '0');
    // Highest digit first: i = 0 shifts by 60 bits, i = 15 by 0. Leading zeros stay, so the length
    // is fixed.
    for (int i = 0; i < 16; ++i) id[static_cast<std::size_t>(i)] = Hex[(value >> (60 - 4 * i)) & 0xF];
    return id;
}

const std::string& DeviceInfo::DeviceId() {
    if (_deviceId.empty()) _deviceId = MakeDeviceId();
    return _deviceId;
}

const std::string& DeviceInfo::DeviceName() {
    if (!_name) {
        // One byte is held back below so that a cut-off name still ends in a zero.
        char host[256] = {};
        _name =
            gethostname(host, sizeof host - 1) == 0 && host[0] ? std::string(host) : std::string("Desktop");
    }
    return *_name;
}

const std::string& DeviceInfo::DeviceModel() {
    if (!_model) {
        std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
        if (product.empty()) {
            utsname names{};
            product = uname(&names) == 0 ? std::string(names.machine) : std::string("PC");
        }
        _model = product;
    }
    return *_model;
}

const std::string& DeviceInfo::OperatingSystem() {
    if (!_os) {
        utsname names{};
        const std::string kernel =
            uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : std::string("Linux");
        const std::string distribution = OsReleaseName();
        _os = distribution.empty() ? kernel : distribution + ", " + kernel;
    }
    return *_os;
}

int DeviceInfo::SystemMemoryMB() {
    if (!_memoryMB) {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        // Multiplied as long long before the division: 4194304 pages of 4096 bytes give 16384. 0
        // means unknown.
        _memoryMB = pages > 0 && pageSize > 0
                        ? static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024))
                        : 0;
    }
    return *_memoryMB;
}

std::string DeviceInfo::SystemLanguageCode() const {
    return i18n::Localization::LanguageFromLocale(_locale);
}

std::string_view DeviceInfo::SystemLanguage() const {
    const std::string_view name = i18n::Localization::NameOf(SystemLanguageCode());
    return name.empty() ? std::string_view("Unknown") : name;
}

}  // namespace engine::device
