/*
 * Replaces the active scene by name, either at once or through a queue that StepLoads advances.
 * Both ways check the name up front and meet in Build, which unloads the old scene, installs an
 * empty one, runs the registered builder on it and then announces the result.
 */
#include "engine/scene/SceneManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }

void SceneManager::RegisterAlias(const std::string& alias, const std::string& name) { _aliases[alias] = name; }

bool SceneManager::IsRegistered(const std::string& name) const { return _builders.count(Resolve(name)) > 0; }

std::string SceneManager::Resolve(const std::string& name) const {
    auto it = _aliases.find(name);
    // One step only: an alias that points to another alias is not followed further.
    return it == _aliases.end() ? name : it->second;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    const std::string resolved = Resolve(name);
    if (!_builders.count(resolved)) throw std::invalid_argument("no scene named \"" + name + "\" is registered");
    auto load = std::make_shared<SceneLoad>();
    load->_name = resolved;
    _queue.push_back(load);
    return load;
}

void SceneManager::LoadScene(const std::string& name) {
    const std::string resolved = Resolve(name);
    if (!_builders.count(resolved)) throw std::invalid_argument("no scene named \"" + name + "\" is registered");
    Build(resolved);
}

Scene& SceneManager::ActiveScene() const { return _engine.ActiveScene(); }

const std::string& SceneManager::ActiveSceneName() const { return _engine.ActiveScene().Name(); }

// A load takes three calls: the first sets progress to 0.9, the second raises _framesAtNinety from
// 0 to 1 and returns, the third builds.
void SceneManager::StepLoads() {
    if (_queue.empty()) return;
    auto load = _queue.front();
    if (load->_progress < 0.9f) {
        load->_progress = 0.9f;
        return;
    }
    if (load->_framesAtNinety++ < 1) return;
    // Removed before Build, so event handlers see a queue without this load and may add another.
    _queue.pop_front();
    Build(load->_name);
    load->_progress = 1.0f;
    load->_done = true;
    load->Completed.Raise();
}

void SceneManager::Build(const std::string& name) {
    SceneUnloading.Raise(_engine.ActiveScene().Name());
    _engine.UnloadScene(_engine.ActiveScene());
    _engine.SetActiveScene(std::make_unique<Scene>(name));
    {
        // The block closes the build before SceneLoaded is raised, so its handlers find objects
        // whose Awake and OnEnable have run.
        Engine::BuildScope scope(_engine);
        try {
            _builders.at(name)(_engine.ActiveScene());
        } catch (const std::exception& e) {
            Log::Exception(e, "building scene " + name);
        }
    }
    Log::Info("scene loaded: " + name);
    SceneLoaded.Raise(name);
}

}  // namespace engine
