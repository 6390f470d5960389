#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Named stopwatches that log how long start-up steps take ("All", "InitRemote", "UserManager").
// Every operation holds one lock, so a stopwatch may be started and ended from any thread.
class LoadingTimeTracker {
public:
    // Restarts the key's stopwatch from zero, or starts a new one.
    static void StartTimer(std::string_view key);
    // The key's whole seconds (halves to even: 2.5 s gives 2, 3.5 s gives 4), kept as its last
    // result and logged; 0 with a warning when the key was never started.
    static int EndTimer(std::string_view key);
    static std::optional<int> GetLastResult(std::string_view key);
    static std::map<std::string, int> GetAllResults();
    static void ResetAll();

    // Seconds of a steady clock; tests hand in their own. StaticState::ResetAll restores it.
    using TimeSource = std::function<double()>;
    static void SetTimeSource(TimeSource source);
};

}  // namespace game
