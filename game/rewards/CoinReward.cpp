/*
 * Grants coins on the player record and moves the counter separately: HoldBackFromCounter takes
 * the amount off, and the first icon to land puts it back.
 */
#include "game/rewards/CoinReward.h"

#include <stdexcept>

#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "game/app/App.h"
#include "game/audio/GameAudioManager.h"
#include "game/collectors/Collector.h"
#include "game/player/UserManager.h"

namespace game {

namespace {

// The sound waits for the icons' pop-out, so it plays as they set off.
engine::Task<> PlayCoinMoveLater() {
    co_await engine::Delay(0.8);
    // Looked up after the wait, since the manager may have changed during it.
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayCoinMove();
}

}  // namespace

void CoinReward::OnMove(CollectableType type, engine::Vector3 start, MoveCallback callback) {
    auto sound = PlayCoinMoveLater();
    // The sound runs on its own, so the flight starts without waiting for it.
    engine::Forget(std::move(sound), "CoinReward.PlayCoinMove");
    Reward::OnMove(type, start, std::move(callback));
}

void CoinReward::OnExecuted(bool isCompleted) {
    User* record = UserManager::Record();
    // Thrown before anything is changed.
    if (!record) throw std::logic_error("there is no player record to grant the reward to");
    User& user = *record;
    user.SetCoin(user.Coin() + Amount);
    Reward::OnExecuted(isCompleted);
}

Collector* CoinReward::HudCollector() const {
    return App::GetCoinCollector();
}

void CoinReward::OnFirstCompleted(ICollectable&) {
    if (Collector* collector = EndCollector()) collector->AddValue(Amount, true);
}

void CoinReward::HoldBackFromCounter() {
    // For a reward of 20 and a counter at 120, this shows 100 and OnFirstCompleted brings it back
    // to 120. The record is not touched.
    if (Collector* collector = EndCollector()) collector->AddValue(-Amount, false);
}

void CoinReward::SendAnalytics() {
    SendSource("coin", true);
}

}  // namespace game
