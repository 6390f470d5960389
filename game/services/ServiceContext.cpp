#include "game/services/ServiceContext.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/i18n/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/cloud/CloudMessaging.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/util/WallClock.h"
#include "framework/serialization/PlayerPrefsDataStorage.h"

namespace game {

ServiceContext::ServiceContext(engine::Engine& engine) : _engine(engine) {
    player = [] { return nullptr; };
    gameConfig = [](const std::string& key) -> int {
        throw std::out_of_range("GameConfig key '" + key + "' not found.");
    };
    experiment = [](const std::string&) { return std::string(); };
    productAttributionToken = [](const std::string&) { return std::optional<std::string>(); };
    notificationTexts = [](const std::string&) { return std::optional<std::vector<std::string>>(); };
    now = [] { return engine::WallClock::UtcNow(); };
    selectedDate = [] { return std::optional<engine::DateTime>(); };
    canvas = [this]() -> engine::ui::Canvas* {
        for (engine::GameObject* root : _engine.ActiveScene().Roots()) {
            auto* found = root->GetComponent<engine::ui::Canvas>();
            if (found && root->ActiveInHierarchy()) return found;
        }
        return nullptr;
    };
    backgroundMusic = [this](bool play) {
        auto& audio = _engine.GetSystem<engine::audio::AudioSystem>();
        if (!audio.HasSound(MusicSoundId)) return;
        play ? audio.ResumeSound(MusicSoundId) : audio.PauseSound(MusicSoundId);
    };
    cloudInitialized = [] { return false; };
    startPushMessages = [this] { _engine.GetSystem<engine::sdk::CloudMessaging>().Start(); };
    startTimer = [this](const std::string& name) { _timers[name] = _engine.RealNow(); };
    endTimer = [this](const std::string& name) {
        const auto it = _timers.find(name);
        return it == _timers.end() ? 0.0 : _engine.RealNow() - it->second;
    };
}

ServiceContext::~ServiceContext() = default;

ServiceContext& ServiceContext::Current() {
    return engine::Engine::Current().GetSystem<ServiceContext>();
}

int ServiceContext::GameConfig(const std::string& key) const {
    return gameConfig(key);
}

std::string ServiceContext::LanguageCode() const {
    return _engine.GetSystem<engine::i18n::Localization>().LanguageCode();
}

framework::IDataStorage& ServiceContext::DeviceStore() {
    if (!_deviceStore) {
        _deviceStore = std::make_shared<framework::PlayerPrefsDataStorage>(
            std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::DefaultFile()));
    }
    return *_deviceStore;
}

void ServiceContext::UseGameConfig(std::map<std::string, int> values) {
    gameConfig = [values = std::move(values)](const std::string& key) {
        const auto it = values.find(key);
        if (it == values.end()) throw std::out_of_range("GameConfig key '" + key + "' not found.");
        return it->second;
    };
}

}  // namespace game
