/*
 * Gives each T one shared component, kept in a state that also holds the quit flag. Instance fills
 * the reference on demand, while Awake lets a component that wakes first register itself and
 * removes the object of a later one. A derived class that overrides Awake or OnApplicationQuit
 * must call the version here, or registration and the quit flag are lost.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Resources.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"

namespace framework {

// A plain singleton component: found in the loaded scenes, else instantiated from the prefab
// "Prefabs/" + class name, else made on an empty object. T names itself with
// `static constexpr const char* FullTypeName`. After application quit it never searches again.
template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        auto& state = State();
        // After quit the reference is returned as it stands, possibly null, so callers must be
        // ready for null.
        if (state.instance || state.isQuitting) return state.instance.Get();
        state.instance = engine::Engine::Current().FindObjectOfType<T>();
        if (state.instance) return state.instance.Get();
        if (const engine::Prefab* prefab = engine::Resources::LoadPrefab("Prefabs/" + ClassName())) {
            state.instance = engine::Instantiate(*prefab)->template GetComponent<T>();
        } else {
            auto* object = engine::GameObject::Create(T::FullTypeName);
            state.instance = object->template AddComponent<T>();
            Debugger::LogWarning("No prefab found for " + ClassName() + ", creating empty GameObject.");
        }
        return state.instance.Get();
    }

protected:
    void Awake() override {
        auto& state = State();
        // Instance may have stored this very component before its Awake runs; the comparison below
        // keeps it from being destroyed as its own duplicate.
        if (!state.instance) {
            state.instance = static_cast<T*>(this);
            engine::DontDestroyOnLoad(&GetGameObject());
        } else if (state.instance.Get() != static_cast<T*>(this)) {
            Debugger::LogWarning(std::string("Multiple instances of ") + T::FullTypeName +
                                 " detected. Destroying duplicate.");
            // Takes down the whole object, including any other components on it.
            engine::Destroy(&GetGameObject());
        }
    }
    void OnApplicationQuit() override { State().isQuitting = true; }

private:
    static std::string ClassName() {
        const std::string_view full = T::FullTypeName;
        // Cuts at the last dot: "game.ui.Menu" gives "Menu" and so the prefab "Prefabs/Menu",
        // while a name without a dot is used whole.
        const auto dot = full.rfind('.');
        return std::string(dot == std::string_view::npos ? full : full.substr(dot + 1));
    }
    struct SingletonState {
        engine::Ref<T> instance;
        bool isQuitting = false;
    };
    // A static reset puts a fresh state here, which clears the quit flag too, so Instance can
    // search again.
    static SingletonState& State() {
        static framework::ResettableStatic<SingletonState> stateHolder;
        SingletonState& state = stateHolder.Get();
        return state;
    }
};

}  // namespace framework
