#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/BaseComponent.h"
#include "game/theme/ThemeMode.h"

namespace game {

// The player's light or dark choice, kept in the device key-value store under ThemeKey and read on
// every access. Its object survives scene changes once it starts.
class ThemeManager : public framework::BaseComponent {
public:
    static constexpr const char* ThemeKey = "theme_mode";

    // Raised by SetTheme with the new mode, subscribers in subscription order.
    static engine::Event<ThemeMode>& ThemeChanged();
    // None once the manager is destroyed.
    static ThemeManager* Instance();

    // The store the choice lives in; start-up installs the device store it opens. Without one the
    // choice lasts for this run only (logged once).
    static void UseStore(std::shared_ptr<engine::KeyValueStore> store);
    // The stored value as it is (light when missing): only 1 is Dark.
    static ThemeMode Current();
    // Stores without raising ThemeChanged.
    static void SetCurrent(ThemeMode mode);
    // Nothing when mode is already current; otherwise stores it and raises ThemeChanged.
    static void SetTheme(ThemeMode mode);

protected:
    void Awake() override;
    void OnStarted() override;
    void OnDestroy() override;
};

}  // namespace game
