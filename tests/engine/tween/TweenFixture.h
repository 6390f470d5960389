#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace tweentest {

// A fresh engine on the stepped clock for every test. Long frames stay long (no cap on the
// scaled delta), so a test can cross several boundaries in one step. Warnings and errors are
// collected instead of printed.
class TweenFixture : public ::testing::Test {
public:
    TweenFixture() : engine(engine::EngineOptions{.steppedClock = true, .maximumDeltaTime = 1000}) {
        engine::Log::SetQuiet(true);
        engine::Log::MessageLogged().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (type != engine::LogType::Info) logged.push_back(message);
            });
    }
    ~TweenFixture() override {
        engine::Log::ResetForTests();
        engine::Log::SetQuiet(false);
    }

    engine::RectTransform& MakeRect(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent)->Transform();
    }

    // A float that tweens drive through To().
    engine::tween::TweenHandle TweenValue(float& target, float end, double duration,
                                          engine::tween::Ease ease = engine::tween::Ease::Linear) {
        return engine::tween::To([&target] { return target; }, [&target](float v) { target = v; }, end,
                                 duration)
            .SetEase(ease);
    }

    bool LoggedSomething(const std::string& fragment) const {
        for (const auto& line : logged) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> logged;
    engine::Engine engine;
};

}  // namespace tweentest
