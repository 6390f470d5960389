#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Scene;
class Engine;

// Progress of one asynchronous scene load. Progress holds at 0.9 for at least one frame,
// then the old scene is torn down, the new one built, and Progress reaches 1.
class SceneLoad {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    const std::string& SceneName() const { return _name; }
    Event<> Completed;

private:
    friend class SceneManager;
    std::string _name;
    float _progress = 0.0f;
    bool _done = false;
    int _framesAtNinety = 0;
};

// Builds scenes by name from registered builders. Loads are queued and run one at a time.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine) : _engine(engine) {}

    void Register(const std::string& name, Builder builder);
    void RegisterAlias(const std::string& alias, const std::string& name);
    bool IsRegistered(const std::string& name) const;

    // Throws std::invalid_argument for a name that was never registered.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Loads at once, inside the call; for start-up and tests.
    void LoadScene(const std::string& name);

    Scene& ActiveScene() const;
    const std::string& ActiveSceneName() const;
    bool IsLoading() const { return !_queue.empty(); }

    Event<const std::string&> SceneUnloading;  // name of the scene about to be torn down
    Event<const std::string&> SceneLoaded;

    // Called by the engine once a frame, after posted work.
    void StepLoads();

private:
    std::string Resolve(const std::string& name) const;
    void Build(const std::string& name);

    Engine& _engine;
    std::map<std::string, Builder> _builders;
    std::map<std::string, std::string> _aliases;
    std::deque<std::shared_ptr<SceneLoad>> _queue;
};

}  // namespace engine
