#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::automation {

// Runs a test script against the live game, one command a line ("#" starts a comment), polled
// once per frame by the loop that drives the engine. Commands come from a table of handlers, so
// later layers add their own (SDK outcomes, reachability, the wall clock) with Register.
class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };

    // What a running command reports each time it is polled.
    struct StepResult {
        Status status = Status::Finished;
        std::string message;  // why it failed: what was expected and what was there
        static StepResult Done() { return {Status::Finished, {}}; }
        static StepResult Wait() { return {Status::Running, {}}; }
        static StepResult Fail(std::string why) { return {Status::Failed, std::move(why)}; }
    };
    using Step = std::function<StepResult()>;
    // Builds the step of one command from its arguments; throws std::invalid_argument when they
    // are wrong (the script fails at that line).
    using Handler = std::function<Step(const std::vector<std::string>& args, ScriptRunner& runner)>;

    // Registers the built-in commands: wait, frames, tap, expect (text, path, scene), screen,
    // screenshot, dump, quit.
    explicit ScriptRunner(Engine& engine);

    void Register(const std::string& command, Handler handler);
    bool HasCommand(const std::string& command) const { return _handlers.count(command) > 0; }

    // False with Failure() set when the file cannot be read.
    bool LoadFile(const std::string& path);
    void LoadText(const std::string& text);

    // Runs commands until one has to wait for frames; call once before every frame.
    Status Update();
    Status CurrentStatus() const { return _status; }
    // "script line N: ..." once failed.
    const std::string& Failure() const { return _failure; }
    int ExitCode() const { return _status == Status::Failed ? 1 : 0; }

    Engine& GetEngine() const { return _engine; }
    // Seconds of game time (unscaled, so a paused game still times out).
    double Now() const;
    // Ends the script successfully after the current command.
    void Finish() { _finishRequested = true; }

    // A quoted argument keeps its spaces; \" and \\ escape inside quotes.
    static std::vector<std::string> Tokenise(const std::string& line);

    static constexpr double TapTimeout = 5;
    static constexpr double TextTimeout = 5;
    static constexpr double SceneTimeout = 10;

private:
    struct Line {
        int number;
        std::vector<std::string> words;
    };
    void RegisterBuiltIns();
    void Fail(int line, const std::string& why);

    Engine& _engine;
    std::map<std::string, Handler> _handlers;
    std::vector<Line> _lines;
    std::size_t _next = 0;
    Step _current;
    int _currentLine = 0;
    Status _status = Status::Running;
    std::string _failure;
    bool _finishRequested = false;
};

}  // namespace engine::automation
