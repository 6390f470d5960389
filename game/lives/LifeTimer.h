#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseComponent.h"
#include "game/player/User.h"

namespace game {

// The countdown to the next life on the menu's life counter, "MAX" when the lives are full. The
// countdown is worked out again from the player record whenever the component starts or the
// application regains focus, so time spent away counts. Outside the menu it only works out the
// countdown start (which may refill lives) and stays idle.
class LifeTimer : public framework::BaseComponent {
public:
    static constexpr const char* TimerFormat = "{0:00}:{1:00}";
    static constexpr const char* FullText = "MAX";
    static constexpr const char* MenuScene = "Menu";
    // Used, with one log line, when the configuration lacks the value.
    static constexpr int FallbackPeriodSeconds = 1800;
    static constexpr int FallbackMaxLife = 3;

    // Set by the scene.
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::ui::Text> lifeAmountText;
    // Shown only while the player has no lives.
    engine::Ref<engine::GameObject> plusButton;

    // The live timer of the scene, none once it is destroyed.
    static LifeTimer* Instance();

    // Seconds until the next life.
    float RemainingTime() const { return _remainingTime; }
    bool IsPaused() const { return _isPaused; }
    // "next_life_seconds" as seconds.
    float MaxTime();
    // "max_life" of the initial data.
    int MaxLife();

    // In the menu only: the plus shows iff the player has no lives, and the count is written.
    void UpdateLifeAmountText();
    // The countdown from the record's refill stamp; refills first the whole periods that passed.
    void InitializeRemainingTime();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    std::shared_ptr<User> GetUser();
    void CheckLifeFill();
    void ShowFull();

    float _remainingTime = 0;
    bool _isPaused = false;
    std::string _sceneName;
    std::shared_ptr<User> _user;
    bool _saidNoFill = false;
    bool _saidNoPeriod = false;
    bool _saidNoMaxLife = false;
};

}  // namespace game
