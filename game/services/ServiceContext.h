#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/util/DateTime.h"
#include "game/services/IPlayerRecord.h"
#include "game/services/UserRecord.h"

namespace engine::ui {
class Canvas;
}
namespace framework {
class IDataStorage;
}

namespace game {

// What the services need of the rest of the game: the player record, the remote values, the
// game clock, the scene's canvas and music, the start-up stopwatches. Each hook reads the
// game's own source by default; tests and tools replace them.
class ServiceContext final : public engine::EngineSystem {
public:
    explicit ServiceContext(engine::Engine& engine);
    ~ServiceContext() override;

    static ServiceContext& Current();

    // The player record; null while there is none.
    std::function<IPlayerRecord*()> player;
    // The integer tuning value of a key; throws std::out_of_range when it has none.
    std::function<int(const std::string& key)> gameConfig;
    // A text of the remote experiment ("Variant", "TestName"); "" when missing.
    std::function<std::string(const std::string& name)> experiment;
    // The attribution token a store product carries remotely; none when it has none.
    std::function<std::optional<std::string>(const std::string& productId)> productAttributionToken;
    // The title and body of a local notification by text key ("en-daily"); none when missing.
    std::function<std::optional<std::vector<std::string>>(const std::string& key)> notificationTexts;
    // The game clock (server time since start-up), UTC.
    std::function<engine::DateTime()> now;
    // The day of the daily puzzle being played; none for a numbered level.
    std::function<std::optional<engine::DateTime>()> selectedDate;
    // The scene's canvas, where screens like the ad break go; null when the scene has none.
    std::function<engine::ui::Canvas*()> canvas;
    // Plays (true) or pauses (false) the background music.
    std::function<void(bool play)> backgroundMusic;
    // Whether the cloud backend finished its start-up.
    std::function<bool()> cloudInitialized;
    // Starts the cloud backend's push-message handlers.
    std::function<void()> startPushMessages;
    // The named start-up stopwatches; endTimer answers the whole seconds since startTimer.
    std::function<void(const std::string& name)> startTimer;
    std::function<int(const std::string& name)> endTimer;

    IPlayerRecord* Player() const { return player ? player() : nullptr; }
    int GameConfig(const std::string& key) const;
    engine::DateTime Now() const { return now(); }
    // The translation code of the current language ("en").
    std::string LanguageCode() const;

    // The device key-value store (not the settings cache's storage): by default the device
    // namespace of the run's one store.
    framework::IDataStorage& DeviceStore();
    void SetDeviceStore(std::shared_ptr<framework::IDataStorage> store) { _deviceStore = std::move(store); }

    // A table of tuning values for gameConfig, as tests and tools hand them in.
    void UseGameConfig(std::map<std::string, int> values);

private:
    engine::Engine& _engine;
    UserRecord _userRecord;
    std::shared_ptr<framework::IDataStorage> _deviceStore;
};

}  // namespace game
