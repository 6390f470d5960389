#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/Platform.h"
#include "engine/loop/EngineSystem.h"

namespace engine::device {

// Facts about the app and the machine, as the game shows them in its settings and support mail.
// Machine facts are read once, on first use.
class DeviceInfo final : public EngineSystem {
public:
    explicit DeviceInfo(Engine& engine);

    // The app version, "1.2.3", set by the build.
    static std::string_view Version() { return QUADRELLE_VERSION; }

    Platform GetPlatform() const { return _platform; }
    void SetPlatform(Platform platform) { _platform = platform; }
    std::string_view PlatformName() const { return NameOf(_platform); }

    // Random, made once per engine and never derived from the hardware: the game stores its own
    // copy on first start. A fixed one can be set for scripted runs.
    const std::string& DeviceId();
    void SetDeviceId(std::string id) { _deviceId = std::move(id); }
    // 16 lower-case hex digits, like the id of the platform the game was made for.
    static std::string MakeDeviceId();

    const std::string& DeviceName();       // the host name
    const std::string& DeviceModel();      // the machine's product name, else its architecture
    const std::string& OperatingSystem();  // "Debian GNU/Linux 12 (bookworm), Linux 6.1.0"
    int SystemMemoryMB();

    // The system's language code from the locale ("tr" for tr_TR.UTF-8), "" when unknown, and
    // its English name, "Unknown" when unknown. The locale is LANG unless set.
    std::string SystemLanguageCode() const;
    std::string_view SystemLanguage() const;
    void SetSystemLocale(std::string locale) { _locale = std::move(locale); }

private:
    Platform _platform = Platform::Android;
    std::string _locale;
    std::string _deviceId;
    std::optional<std::string> _name;
    std::optional<std::string> _model;
    std::optional<std::string> _os;
    std::optional<int> _memoryMB;
};

}  // namespace engine::device
