/*
 * Keeps a list of named options that a panel can show and change, and passes each change on to
 * functions given at registration. The Add methods fill the list; SetInt, SetText and Press find
 * an option by name, check its kind, record the call, run the option's function and refresh the
 * panel. The presenter does the drawing and may be absent, in which case everything else still
 * works. The shown state is kept here and not in the presenter, so a presenter can be swapped
 * while the panel is open.
 */
#include "engine/sdk/devpanel/DeveloperOptions.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"

namespace engine::sdk {
namespace {
// Names the list in the recorder and, through it, the file developer_options.jsonl.
constexpr std::string_view Service = "developer_options";
}

// Swaps the presenter, and null is allowed. If the panel is showing, the old one is closed before
// it is destroyed and the new one opened at once; Shown and Hidden are not raised, as the panel's
// state has not changed.
void DeveloperOptions::SetPresenter(std::unique_ptr<IDeveloperPanelPresenter> presenter) {
    if (_shown && _presenter) _presenter->Close();
    _presenter = std::move(presenter);
    if (_shown && _presenter) _presenter->Open(*this);
}

void DeveloperOptions::Add(DeveloperOption option) {
    // Names are unique across categories and kinds: adding a name again replaces the old option
    // where it stands, so the order is kept.
    if (DeveloperOption* existing = FindMutable(option.name)) {
        *existing = std::move(option);
    } else {
        _options.push_back(std::move(option));
    }
    Changed();
}

void DeveloperOptions::AddInt(const std::string& name, const std::string& category, int min, int max,
                              std::function<int()> get, std::function<void(int)> set) {
    DeveloperOption option;
    option.kind = DeveloperOptionKind::Int;
    option.name = name;
    option.category = category;
    // Swapped limits are put in order because std::clamp in SetInt is undefined when the low limit
    // is above the high one. AddInt with 10 and 1 gives the range 1 to 10.
    option.min = std::min(min, max);
    option.max = std::max(min, max);
    option.getInt = std::move(get);
    option.setInt = std::move(set);
    Add(std::move(option));
}

void DeveloperOptions::AddText(const std::string& name, const std::string& category,
                               std::function<std::string()> get,
                               std::function<void(const std::string&)> set) {
    DeveloperOption option;
    option.kind = DeveloperOptionKind::Text;
    option.name = name;
    option.category = category;
    option.getText = std::move(get);
    option.setText = std::move(set);
    Add(std::move(option));
}

void DeveloperOptions::AddButton(const std::string& name, const std::string& category,
                                 std::function<void()> press) {
    DeveloperOption option;
    option.kind = DeveloperOptionKind::Button;
    option.name = name;
    option.category = category;
    option.press = std::move(press);
    Add(std::move(option));
}

bool DeveloperOptions::Remove(const std::string& name) {
    const auto before = _options.size();
    std::erase_if(_options, [&](const DeveloperOption& o) { return o.name == name; });
    // An unchanged size means no option had the name, so there is nothing to refresh.
    if (_options.size() == before) return false;
    Changed();
    return true;
}

const DeveloperOption* DeveloperOptions::Find(const std::string& name) const {
    auto it = std::find_if(_options.begin(), _options.end(),
                           [&](const DeveloperOption& o) { return o.name == name; });
    // The pointer goes into _options and is valid only until an option is added or removed.
    return it == _options.end() ? nullptr : &*it;
}

DeveloperOption* DeveloperOptions::FindMutable(const std::string& name) {
    // Casting const away is sound because this method is not const, so the list it points into is
    // not const either.
    return const_cast<DeveloperOption*>(Find(name));
}

void DeveloperOptions::Changed() {
    // While hidden nothing is sent; Open gets the whole object later and can read the current
    // list.
    if (_shown && _presenter) _presenter->Refresh(*this);
}

bool DeveloperOptions::SetInt(const std::string& name, int value) {
    const DeveloperOption* option = Find(name);
    if (!option || option->kind != DeveloperOptionKind::Int) return false;
    // Out-of-range values are pulled to the nearest limit and not refused: with 1 to 10, 99
    // becomes 10, and 10 is what gets recorded and passed on.
    const int clamped = std::clamp(value, option->min, option->max);
    _engine.GetSystem<SdkRecorder>().Record(Service, "SetInt", {{"name", name}, {"value", clamped}});
    if (option->setInt) option->setInt(clamped);
    Changed();
    // True means an Int option with this name exists, even if it has no setter to call.
    return true;
}

std::optional<int> DeveloperOptions::GetInt(const std::string& name) const {
    const DeveloperOption* option = Find(name);
    // An unknown name, another kind and a missing getter all give the same empty answer.
    if (!option || option->kind != DeveloperOptionKind::Int || !option->getInt) return std::nullopt;
    return option->getInt();
}

bool DeveloperOptions::SetText(const std::string& name, const std::string& value) {
    const DeveloperOption* option = Find(name);
    if (!option || option->kind != DeveloperOptionKind::Text) return false;
    // Recorded before the setter runs, so the call is in the log even if the setter throws.
    _engine.GetSystem<SdkRecorder>().Record(Service, "SetText", {{"name", name}, {"value", value}});
    if (option->setText) option->setText(value);
    Changed();
    return true;
}

std::optional<std::string> DeveloperOptions::GetText(const std::string& name) const {
    const DeveloperOption* option = Find(name);
    if (!option || option->kind != DeveloperOptionKind::Text || !option->getText) return std::nullopt;
    return option->getText();
}

bool DeveloperOptions::Press(const std::string& name) {
    const DeveloperOption* option = Find(name);
    if (!option || option->kind != DeveloperOptionKind::Button) return false;
    _engine.GetSystem<SdkRecorder>().Record(Service, "Press", {{"name", name}});
    // A copy: the method may register or remove options.
    const auto press = option->press;
    // An option without a function still counts as pressed: it is recorded and the method returns
    // true.
    if (press) press();
    Changed();
    return true;
}

DeveloperOptions::DeveloperOptions(Engine& engine) : _engine(engine) {
    _keys = engine.GetSystem<input::EventSystem>().UnhandledKey.Subscribe([this](const input::KeyEventData& key) {
        // The key only opens the panel; pressing it again does nothing, because Show returns when
        // already shown. Testing _enabled here keeps Show from logging its hint on each press
        // while the options are off.
        if (_enabled && key.down && !key.repeat && key.key == PanelKey) Show();
    });
}

DeveloperOptions::~DeveloperOptions() {
    // The event system was made first, so it is still there.
    if (auto* events = _engine.FindSystem<input::EventSystem>()) events->UnhandledKey.Unsubscribe(_keys);
}

void DeveloperOptions::Show() {
    if (!_enabled) {
        Log::Info("developer options are off; enable them with --dev-options");
        return;
    }
    if (_shown) return;
    // Set before the presenter and the Shown handlers run, so a Show made from inside them returns
    // early and an option added there refreshes the panel.
    _shown = true;
    _engine.GetSystem<SdkRecorder>().Record(Service, "Show", nullptr);
    if (_presenter) _presenter->Open(*this);
    Shown.Raise();
}

void DeveloperOptions::Hide() {
    // Only the shown state is tested, not _enabled, so a panel left open can still be closed after
    // the options are turned off.
    if (!_shown) return;
    _shown = false;
    _engine.GetSystem<SdkRecorder>().Record(Service, "Hide", nullptr);
    if (_presenter) _presenter->Close();
    Hidden.Raise();
}

}  // namespace engine::sdk
