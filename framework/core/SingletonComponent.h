#pragma once

#include <mutex>
#include <string>

#include "engine/core/Ref.h"
#include "engine/loop/Engine.h"
#include "framework/core/BaseComponent.h"
#include "framework/core/ResettableStatic.h"

namespace framework {

// A scene singleton that creates itself when missing and survives scene loads. T names itself
// with `static constexpr const char* FullTypeName` (namespace, a dot, class name). Once the
// registered instance is destroyed (or the application quits) Instance is none for the rest of
// the run.
template <typename T>
class SingletonComponent : public BaseComponent {
public:
    static T* Instance() {
        auto& state = State();
        if (state.applicationIsQuitting) return nullptr;
        std::lock_guard lock(state.mutex);
        if (state.instance) return state.instance.Get();
        auto& engine = engine::Engine::Current();
        const auto all = engine.FindObjectsOfType<T>(false);
        state.instance = all.empty() ? nullptr : all.front();
        if (all.size() >= 2) return state.instance.Get();
        if (!state.instance) {
            auto* object = engine::GameObject::Create(std::string("(singleton) ") + T::FullTypeName);
            state.instance = object->template AddComponent<T>();
            engine::DontDestroyOnLoad(object);
        } else {
            engine::DontDestroyOnLoad(&state.instance->GetGameObject());
        }
        return state.instance.Get();
    }

    // Whether Instance has closed for good.
    static bool IsClosed() { return State().applicationIsQuitting; }

protected:
    void OnDestroy() override {
        BaseComponent::OnDestroy();
        // A stray second instance going away must not close the registered one.
        auto& state = State();
        if (state.instance.Get() == static_cast<T*>(this)) state.applicationIsQuitting = true;
    }
    void OnApplicationQuit() override { State().applicationIsQuitting = true; }

private:
    struct SingletonState {
        engine::Ref<T> instance;
        std::recursive_mutex mutex;
        bool applicationIsQuitting = false;
    };
    static SingletonState& State() {
        static framework::ResettableStatic<SingletonState> stateHolder([](SingletonState& state) {
            state.instance.Reset();
            state.applicationIsQuitting = false;
        });
        SingletonState& state = stateHolder.Get();
        return state;
    }
};

}  // namespace framework
