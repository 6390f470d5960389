/*
 * Merges rewards that share a key and flies lists of rewards with one completion for the whole
 * list. Both MoveRewards overloads reduce their input to flights and pass them to Fly, which
 * counts the expected callbacks, watches for a scene change and starts the moves. Landings and the
 * scene change meet in Progress::Finish, which lets the completion through once.
 */
#include "game/rewards/RewardManager.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/loop/Engine.h"
#include "framework/core/Debugger.h"
#include "game/rewards/RewardCollector.h"
#include "game/rewards/RewardComponent.h"

namespace game {
namespace {

// The shared count of one staggered move: every callback is counted before the first reward
// moves, and the completion runs once.
class Progress : public std::enable_shared_from_this<Progress> {
public:
    explicit Progress(RewardManager::Complete complete) : _complete(std::move(complete)) {}
    ~Progress() { StopWatching(); }

    void Expect(int callbacks) { _remaining += callbacks; }
    void Arrived() {
        --_remaining;
        Finish();
    }
    // A scene change destroys the icons in flight and their callbacks with them; whoever waits
    // for the move must still go on.
    void WatchScene() {
        if (_done || !engine::Engine::HasCurrent()) return;
        _engine = &engine::Engine::Current();
        // The subscription holds only a weak pointer, so the event does not keep a finished move
        // alive.
        std::weak_ptr<Progress> weak = weak_from_this();
        _unloading = _engine->Scenes().SceneUnloading.Subscribe([weak](const std::string& scene) {
            auto self = weak.lock();
            if (!self || self->_done) return;
            framework::Debugger::Log("RewardManager: the scene " + scene +
                                     " was left before the icons landed; the move ends now");
            // Clearing the count lets Finish pass. A landing that still comes later takes it below
            // zero, and the done flag stops it there.
            self->_remaining = 0;
            self->Finish();
        });
    }
    void Finish() {
        if (_done || _remaining > 0) return;
        // Set before the completion runs, so a completion that leads back here cannot start it a
        // second time.
        _done = true;
        StopWatching();
        if (_complete) _complete();
    }

private:
    void StopWatching() {
        if (!_unloading) return;
        // Compares addresses before touching the stored engine, which may no longer exist if
        // another one is current. Token 0 means there is no subscription.
        if (engine::Engine::HasCurrent() && &engine::Engine::Current() == _engine)
            _engine->Scenes().SceneUnloading.Unsubscribe(_unloading);
        _unloading = 0;
    }

    RewardManager::Complete _complete;
    int _remaining = 0;
    bool _done = false;
    engine::Engine* _engine = nullptr;
    engine::EventToken _unloading = 0;
};

struct Flight {
    std::shared_ptr<Reward> reward;
    engine::Vector3 start;
};

// The step runs after the reward's Delay has grown and just before its move starts. The callbacks
// share ownership of the progress, which therefore lasts after this function returns.
void Fly(const std::vector<Flight>& flights, RewardManager::Complete complete,
         const std::function<void(std::size_t)>& step) {
    auto progress = std::make_shared<Progress>(std::move(complete));
    for (const Flight& flight : flights) progress->Expect(RewardCollector::CallbackCount(*flight.reward));
    progress->WatchScene();
    float stagger = 0;
    for (std::size_t i = 0; i < flights.size(); ++i) {
        Reward& reward = *flights[i].reward;
        reward.Delay += stagger;
        if (step) step(i);
        reward.Move(flights[i].start, [progress](Reward&) { progress->Arrived(); });
        stagger += 0.1f;
    }
    // Ends a move with an empty list, where no callback will ever come.
    progress->Finish();
}

}  // namespace

std::vector<std::shared_ptr<Reward>> RewardManager::Concat(
    const std::vector<std::shared_ptr<Reward>>& rewards) {
    std::vector<std::shared_ptr<Reward>> merged;
    // Under one key, a reward merges into the first earlier one that accepts it.
    std::unordered_map<std::string, std::vector<std::size_t>> byKey;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        // Holds positions in merged, not pointers, since the vector grows. Coin rewards of 50 and
        // 20 that accept each other end as the first object with 70.
        std::vector<std::size_t>& same = byKey[reward->GetUniqueKey()];
        const auto into = std::find_if(same.begin(), same.end(),
                                       [&](std::size_t i) { return merged[i]->CanMergeWith(*reward); });
        if (into != same.end()) {
            merged[*into]->Amount += reward->Amount;
        } else {
            same.push_back(merged.size());
            merged.push_back(reward);
        }
    }
    return merged;
}

void RewardManager::MoveRewards(const std::vector<engine::Ref<RewardComponent>>& views, Complete complete,
                                std::function<void(RewardComponent&)> step) {
    std::vector<Flight> flights;
    // Kept in step with flights, so one index finds both the flight and its view.
    std::vector<engine::Ref<RewardComponent>> flown;
    for (const auto& view : views) {
        if (!view || view->IsDestroyed() || !view->GetReward()) continue;
        flights.push_back({view->GetReward(), view->Transform().Position()});
        flown.push_back(view);
    }
    Fly(flights, std::move(complete), [&flown, &step](std::size_t i) {
        // Checked again because an earlier step may have destroyed this view. Capturing by
        // reference works as Fly makes its step calls before it returns.
        if (step && flown[i]) step(*flown[i]);
    });
}

void RewardManager::MoveRewards(const std::vector<std::shared_ptr<Reward>>& rewards, engine::Vector3 start,
                                Complete complete, std::function<void(Reward&)> step) {
    std::vector<Flight> flights;
    for (const auto& reward : rewards) {
        if (reward) flights.push_back({reward, start});
    }
    Fly(flights, std::move(complete), [&flights, &step](std::size_t i) {
        if (step) step(*flights[i].reward);
    });
}

}  // namespace game
