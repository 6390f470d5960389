/*
 * Turns the words of an automation script into steps that a ScriptRunner runs. Each command has a
 * factory that checks its arguments at once, throws std::invalid_argument on bad ones, and returns
 * a closure that does the work when the step runs. Steps that have to wait return Wait until their
 * condition holds or a time limit passes, and keep their state between runs in captured shared
 * pointers. RegisterScriptCommands ties the names to the factories and makes the one log recorder
 * that expect-log steps share.
 */
#include "game/scenes/ScriptCommands.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/device/Reachability.h"
#include "engine/input/EventSystem.h"
#include "engine/loop/Engine.h"
#include "engine/render/Screen.h"
#include "engine/sdk/cloud/CloudFunctions.h"
#include "engine/storage/AppKeys.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/WallClock.h"
#include "framework/utilities/Storage.h"
#include "game/player/GameUtilities.h"
#include "game/startup/DeviceStore.h"
#include "game/store/ProductRewardResolver.h"
#include "game/store/PurchasedButton.h"

namespace game {
namespace {

using engine::automation::ScriptRunner;
using Step = ScriptRunner::Step;
using StepResult = ScriptRunner::StepResult;

// In seconds, for both interactive and expect-log. Their failure messages spell out "30 s", so
// change them together.
constexpr double InteractiveTimeout = 30;

// Accepts the text only if stod reads all of it: "12" uses 2 of 2 characters and passes, "12s"
// uses 2 of 3 and throws. Empty text makes used equal its size, 0, so it is the starting value of
// -1 that gets it refused.
double Seconds(const std::string& text) {
    std::size_t used = 0;
    double value = -1;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0)
        throw std::invalid_argument("server-time needs seconds, got \"" + text + "\"");
    return value;
}

// The form is chosen by the argument count and the first word together. Key and text are copied
// into the closures, because args is only a reference to the caller's list.
Step Data(const std::vector<std::string>& args, ScriptRunner&) {
    if (args.size() == 3 && args[0] == "set") {
        return [key = args[1], text = args[2]] {
            DeviceStore::Keys().SetString(key, text);
            return StepResult::Done();
        };
    }
    // The settings cache's namespace, where the game keeps its JSON records.
    if (args.size() == 3 && args[0] == "set-app") {
        return [key = args[1], text = args[2]] {
            DeviceStore::Shared()->App().SetString(key, text);
            return StepResult::Done();
        };
    }
    if (args.size() == 3 && args[0] == "set-int") {
        std::size_t used = 0;
        int value = 0;
        // Catches both text that is no number and a number too large for int, so either ends in
        // the usage error below.
        try {
            value = std::stoi(args[2], &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The test for 0 is needed for empty text, where used and the size are both 0.
        if (used == 0 || used != args[2].size())
            throw std::invalid_argument("data set-int needs a whole number, got \"" + args[2] + "\"");
        return [key = args[1], value] {
            DeviceStore::Keys().SetInt(key, value);
            return StepResult::Done();
        };
    }
    // Whatever matched no form above lands here too, such as "set KEY" without a text.
    if (args.size() != 1 || args[0] != "clear")
        throw std::invalid_argument("usage: data clear | data set KEY TEXT | data set-app KEY TEXT | data set-int KEY NUMBER");
    return [] {
        auto store = DeviceStore::Shared();
        store->DeleteAll(engine::KeyValueStore::Space::Device);
        store->DeleteAll(engine::KeyValueStore::Space::App);
        // This value goes through framework::Storage, so it gets its own delete beside the two
        // spaces of the store.
        framework::Storage::DeleteValue(GameUtilities::KEY);
        return StepResult::Done();
    };
}

// The delay is used twice: the answer is held back by it, and the time in the answer is moved
// ahead by it. A step run at 12:00:00 with 5 answers at about 12:00:05 with the time 12:00:05.
Step ServerTime(const std::vector<std::string>& args, ScriptRunner& runner) {
    if (args.size() != 1) throw std::invalid_argument("usage: server-time SECONDS");
    const double delay = Seconds(args[0]);
    engine::Engine& engine = runner.GetEngine();
    return [&engine, delay] {
        engine::sdk::FunctionResult answer;
        answer.ok = true;
        answer.data = {{"time", engine::WallClock::UtcNow().AddSeconds(delay).ToUnixMilliseconds()},
                       {"token", ""}};
        engine.GetSystem<engine::sdk::CloudFunctions>().ScriptAnswer("createCustomToken", std::move(answer),
                                                                     delay);
        return StepResult::Done();
    };
}

Step Network(const std::vector<std::string>& args, ScriptRunner& runner) {
    // Only the two exact words pass, so the comparison below can take anything but "online" as
    // offline.
    if (args.size() != 1 || (args[0] != "online" && args[0] != "offline"))
        throw std::invalid_argument("usage: network online | network offline");
    const bool online = args[0] == "online";
    engine::Engine& engine = runner.GetEngine();
    return [&engine, online] {
        engine.GetSystem<engine::device::Reachability>().Force(
            online ? engine::device::NetworkReachability::Local : engine::device::NetworkReachability::None);
        return StepResult::Done();
    };
}

// The first scene takes taps once it is active and nothing of the loading screen is hit at the
// screen's centre.
Step Interactive(const std::vector<std::string>& args, ScriptRunner& runner) {
    if (!args.empty()) throw std::invalid_argument("usage: interactive");
    // Shared, because a lambda's own captures are const when it runs. -1 means the step has not
    // run yet; the clock starts at the first run, not when the step is built.
    auto start = std::make_shared<double>(-1);
    return [&runner, start] {
        if (*start < 0) *start = runner.Now();
        engine::Engine& engine = runner.GetEngine();
        const bool sceneUp = !engine.Scenes().IsLoading() && engine.Scenes().ActiveSceneName() != "Loading";
        if (sceneUp) {
            const engine::Vector2 centre{engine::render::Screen::Width() / 2.0f,
                                         engine::render::Screen::Height() / 2.0f};
            const engine::GameObject* hit = engine::input::EventSystem::Current().ObjectAt(centre);
            // An empty centre counts as free, and so does a hit in an ordinary scene. Only an
            // object of the persistent scene there keeps the step waiting.
            if (!hit || hit->GetScene() != &engine.PersistentScene()) {
                engine::Log::Info("first interactive frame " +
                                  std::to_string(engine.GetFrameTime().frameCount) + " in scene " +
                                  engine.Scenes().ActiveSceneName());
                return StepResult::Done();
            }
        }
        // Checked after the success test, so a scene that becomes ready on a late frame still
        // passes.
        if (runner.Now() - *start < InteractiveTimeout) return StepResult::Wait();
        return StepResult::Fail("the first scene did not take taps within 30 s; the active scene is \"" +
                                engine.Scenes().ActiveSceneName() + "\"");
    };
}

// The log lines of the run so far, newest last; the oldest are dropped past a limit.
class LogLines {
public:
    static constexpr std::size_t Limit = 5000;

    // The handler captures the shared deque and not this, so it stays valid even if it outlives
    // the LogLines object.
    LogLines() {
        engine::Log::MessageLogged().Subscribe(
            [lines = _lines](const std::string& message, const std::string&, engine::LogType) {
                lines->push_back(message);
                // One line comes in per message, so dropping one is enough: 5001 lines go back to
                // 5000.
                if (lines->size() > Limit) lines->pop_front();
            });
    }
    // Looks for the fragment inside one message at a time, with case counting; text split over two
    // messages is not found.
    bool Contains(const std::string& fragment) const {
        for (const std::string& line : *_lines) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

private:
    std::shared_ptr<std::deque<std::string>> _lines = std::make_shared<std::deque<std::string>>();
};

// Searches every line still kept, including those logged before this step began, so an earlier
// message satisfies it at once.
Step ExpectLog(const std::vector<std::string>& args, ScriptRunner& runner, const std::shared_ptr<LogLines>& lines) {
    if (args.size() != 1) throw std::invalid_argument("usage: expect-log TEXT");
    auto start = std::make_shared<double>(-1);
    return [&runner, lines, start, fragment = args[0]] {
        if (*start < 0) *start = runner.Now();
        if (lines->Contains(fragment)) return StepResult::Done();
        if (runner.Now() - *start < InteractiveTimeout) return StepResult::Wait();
        return StepResult::Fail("no log line containing \"" + fragment + "\" within 30 s");
    };
}

// A buy button of the product in the active scene, made once it can bind, then tapped: the
// purchase road of a store row without the store popup.
Step Buy(const std::vector<std::string>& args, ScriptRunner& runner) {
    if (args.size() != 1) throw std::invalid_argument("usage: buy PRODUCT_ID");
    const double deadline = runner.Now() + ScriptRunner::TapTimeout;
    // Starts empty, so the first run makes the button and later runs find it here instead of
    // making another.
    auto button = std::make_shared<engine::Ref<PurchasedButton>>();
    return [&runner, id = args[0], deadline, button] {
        if (!*button) {
            auto* made = engine::GameObject::Create("ScriptBuy_" + id)->AddComponent<PurchasedButton>();
            made->SetProductId(id);
            made->Initialize(ProductRewardResolver().Resolve(id));
            *button = engine::Ref<PurchasedButton>(made);
        }
        // The tap must wait for the binding, which may take several runs after Initialize.
        if (!(*button)->IsBound()) {
            if (runner.Now() < deadline) return StepResult::Wait();
            return StepResult::Fail("the purchase service never became ready to sell " + id);
        }
        (*button)->OnTap();
        return StepResult::Done();
    };
}

}  // namespace

void RegisterScriptCommands(ScriptRunner& runner) {
    // Recording starts here, at registration, so lines logged before this call cannot be found.
    // The lambda below exists to pass the recorder on as a third argument; the other factories fit
    // Register as they are.
    auto lines = std::make_shared<LogLines>();
    runner.Register("expect-log", [lines](const std::vector<std::string>& args, ScriptRunner& r) {
        return ExpectLog(args, r, lines);
    });
    runner.Register("data", Data);
    runner.Register("server-time", ServerTime);
    runner.Register("interactive", Interactive);
    runner.Register("network", Network);
    runner.Register("buy", Buy);
}

}  // namespace game
