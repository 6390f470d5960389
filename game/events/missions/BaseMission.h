#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/json/Family.h"
#include "engine/json/Member.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "framework/json/JsonEditableData.h"
#include "framework/ui/StringArgFormatter.h"
#include "game/consumers/Consumer.h"
#include "game/events/missions/MissionType.h"
#include "game/rewards/Reward.h"

namespace engine::ui {
class Image;
}
namespace engine {
class GameObject;
class CancellationToken;
}

namespace game {

class IGameEventDataHasMissions;

// One goal of an event. It listens to one source while below its goal, and keeps its progress in
// the owner's mission entry (shared with the owner's list). Owned by its event (shared); once
// Ended, or once its goal is met, it ignores what its source still delivers.
class BaseMission : public std::enable_shared_from_this<BaseMission> {
public:
    virtual ~BaseMission() = default;
    static const engine::json::Family<BaseMission>& JsonFamily();

    engine::Event<BaseMission&> ProgressChanged;
    engine::Event<BaseMission&> Claimed;
    engine::Event<BaseMission&> Completed;

    virtual MissionType Type() const = 0;
    // The analytics "mission_type".
    virtual std::string Name() const;
    int Count() const { return _count; }
    int Amount() const { return _amount; }

    // Binds the mission to its entry and owner and attaches it to its source while below its goal.
    // The effective reward is "Rw", else the given one with its amount set to "A".
    virtual void Initialize(int index, framework::JsonEditableData data, IGameEventDataHasMissions* owner,
                            std::shared_ptr<Reward> reward);
    int Progress() const;
    EventProgressState State() const;
    bool IsCompleted() const { return Progress() >= _count; }
    bool IsClaimed() const { return State() == EventProgressState::Claim; }
    bool IsVIP() const { return _isVIP.value_or(false); }
    bool Locked() const;
    int Index() const { return _index; }
    int PreProgress() const { return _preProgress; }
    const std::shared_ptr<Reward>& GetReward() const { return _effectiveReward; }
    const std::shared_ptr<Consumer>& GetConsumer() const { return _consumer; }
    bool IsAttached() const { return _attached; }

    // Only a won mission: marks it claimed and raises Claimed.
    void Claim();
    void UpdateMissionProgress(int progress, EventProgressState state);
    virtual framework::JsonEditableData GetData(int progress, EventProgressState state);
    static framework::JsonEditableData GetDefaultData();
    virtual std::string GetMissionTitle();
    // Loads the kind's icon into the image, the dots shown while it loads. A cancelled or failed
    // load leaves the image as it was.
    engine::Task<> SetIcon(engine::Ref<engine::ui::Image> image, engine::CancellationToken token,
                           engine::Ref<engine::GameObject> dotLoading);
    // Detaches the mission from its source for good (its event ended, was removed or destroyed).
    void Ended();

protected:
    virtual std::string MissionText() const = 0;
    virtual std::string GetIconKey() const;
    virtual void Attach() {}
    virtual void Detach() {}
    void AddProgress(int value);
    IGameEventDataHasMissions* Owner() const { return _gameEvent; }
    framework::JsonEditableData& Entry() { return _data; }
    void Save();

    int _count = 0;
    int _amount = 0;
    std::optional<bool> _isVIP;
    std::shared_ptr<Reward> _reward;
    std::shared_ptr<Consumer> _consumer;
    framework::StringArgFormatter _formatter;

private:
    void StopListening();

    int _preProgress = 0;
    std::shared_ptr<Reward> _effectiveReward;
    int _index = -1;
    IGameEventDataHasMissions* _gameEvent = nullptr;
    framework::JsonEditableData _data;
    bool _hasData = false;
    bool _attached = false;

public:
    static constexpr std::tuple JsonMembers{
        engine::json::Member("Co", &BaseMission::_count),
        engine::json::Member("A", &BaseMission::_amount),
        engine::json::Member("VIP", &BaseMission::_isVIP),
        engine::json::Member("Rw", &BaseMission::_reward),
        engine::json::Member("C", &BaseMission::_consumer),
    };
};

}  // namespace game
