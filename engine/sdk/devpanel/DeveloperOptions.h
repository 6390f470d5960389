#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/KeyEventData.h"
#include "engine/loop/EngineSystem.h"
#include "engine/sdk/common/SdkSettings.h"

namespace engine::sdk {

enum class DeveloperOptionKind { Int, Text, Button };

// One registered option: an int in a range, a text, or a button that runs a method.
struct DeveloperOption {
    DeveloperOptionKind kind = DeveloperOptionKind::Button;
    std::string name;
    std::string category;
    int min = 0, max = 0;  // ints only
    std::function<int()> getInt;
    std::function<void(int)> setInt;
    std::function<std::string()> getText;
    std::function<void(const std::string&)> setText;
    std::function<void()> press;
};

class DeveloperOptions;

// How the panel reaches the tester: nothing headless, or a panel in the window.
class IDeveloperPanelPresenter {
public:
    virtual ~IDeveloperPanelPresenter() = default;
    virtual void Open(DeveloperOptions& options) = 0;
    // An option changed or was added while open.
    virtual void Refresh(DeveloperOptions& options) = 0;
    virtual void Close() = 0;
};

// The testers' options panel: options registered by name (the same name replaces), shown and
// hidden on request or by PanelKey, and an entry trigger the game sets (a hidden gesture) and
// reads. It is off unless the developer-options setting is on: then Show does nothing but log,
// and the key is not bound at all.
class DeveloperOptions final : public EngineSystem {
public:
    explicit DeveloperOptions(Engine& engine);
    ~DeveloperOptions() override;

    // The one key the engine binds: a key no UI handler used opens the panel.
    static constexpr input::KeyCode PanelKey = input::KeyCode::F12;

    void Configure(const SdkSettings& settings) { _enabled = settings.developerOptions; }
    bool Enabled() const { return _enabled; }
    void SetPresenter(std::unique_ptr<IDeveloperPanelPresenter> presenter);

    void AddInt(const std::string& name, const std::string& category, int min, int max,
                std::function<int()> get, std::function<void(int)> set);
    void AddText(const std::string& name, const std::string& category, std::function<std::string()> get,
                 std::function<void(const std::string&)> set);
    void AddButton(const std::string& name, const std::string& category, std::function<void()> press);
    bool Remove(const std::string& name);

    // In the order registered.
    const std::vector<DeveloperOption>& Options() const { return _options; }
    const DeveloperOption* Find(const std::string& name) const;

    // Clamped into the option's range; false for an unknown name or the wrong kind.
    bool SetInt(const std::string& name, int value);
    std::optional<int> GetInt(const std::string& name) const;
    bool SetText(const std::string& name, const std::string& value);
    std::optional<std::string> GetText(const std::string& name) const;
    bool Press(const std::string& name);

    void Show();
    void Hide();
    void Toggle() { IsShown() ? Hide() : Show(); }
    bool IsShown() const { return _shown; }

    bool EntryTrigger() const { return _entryTrigger; }
    void SetEntryTrigger(bool value) { _entryTrigger = value; }

    Event<> Shown;
    Event<> Hidden;

private:
    void Add(DeveloperOption option);
    DeveloperOption* FindMutable(const std::string& name);
    void Changed();

    Engine& _engine;
    EventToken _keys = 0;
    bool _enabled = false;
    bool _shown = false;
    bool _entryTrigger = false;
    std::vector<DeveloperOption> _options;
    std::unique_ptr<IDeveloperPanelPresenter> _presenter;
};

}  // namespace engine::sdk
