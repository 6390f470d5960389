/*
 * Flies a list of rewards and reports one common end. Collect adds up the callbacks to expect,
 * starts the moves with growing delays, and each landing counts the shared Progress down. The move
 * callbacks own that state, so it outlives the call.
 */
#include "game/rewards/RewardCollector.h"

namespace game {
namespace {

struct Progress {
    int remaining = 0;
    bool done = false;
    std::function<void()> completed;
    std::function<void(Reward&)> itemCompleted;

    // The item callback comes first, so on the last landing it still runs before completed.
    void Arrived(Reward& reward) {
        --remaining;
        if (itemCompleted) itemCompleted(reward);
        Finish();
    }
    void Finish() {
        if (done || remaining > 0) return;
        done = true;
        if (completed) completed();
    }
};

}  // namespace

// Must agree with the callbacks Reward::OnMove makes: amount 0 gives 1, 3 gives 3, 200 gives 5.
int RewardCollector::CallbackCount(const Reward& reward) {
    const int count = reward.Count();
    return reward.GetCollectableType().viewClass.empty() || count <= 0 ? 1 : count;
}

void RewardCollector::Collect(const std::vector<RewardCollectData>& datas, std::function<void()> completed,
                              std::function<void(Reward&)> itemCompleted) {
    auto progress = std::make_shared<Progress>();
    progress->completed = std::move(completed);
    progress->itemCompleted = std::move(itemCompleted);
    // Every callback is counted before the first move starts: a kind without icons calls back
    // at once, and must not look like the end of the list.
    for (const RewardCollectData& data : datas) {
        if (data.Reward) progress->remaining += CallbackCount(*data.Reward);
    }
    float stagger = 0;
    for (const RewardCollectData& data : datas) {
        if (!data.Reward) continue;
        // Three rewards gain 0, 0.1 and 0.2 seconds; the gain stays in Delay.
        data.Reward->Delay += stagger;
        data.Reward->OnMove(data.Reward->GetCollectableType(), data.Position,
                            [progress](Reward& reward) { progress->Arrived(reward); });
        stagger += 0.1f;
    }
    progress->Finish();
}

void RewardCollector::Collect(const RewardCollectData& data, std::function<void()> completed,
                              std::function<void(Reward&)> itemCompleted) {
    Collect(std::vector<RewardCollectData>{data}, std::move(completed), std::move(itemCompleted));
}

}  // namespace game
