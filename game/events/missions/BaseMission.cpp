/*
 * Keeps a mission's progress and reward state in a JSON entry and moves it from open to won to
 * claimed. Initialize binds the entry and its owner and attaches to the source while the goal is
 * unmet; the source then feeds AddProgress, which writes the entry, raises the events and detaches
 * on a win. AddProgress and Claim both write through UpdateMissionProgress, which hands the entry
 * to the owner to save. Before Initialize, progress reads 0 and nothing is attached.
 */
#include "game/events/missions/BaseMission.h"

#include "framework/extensions/EnumExtension.h"
#include "game/config/ShortKeysManager.h"
#include "game/consumers/Consumer.h"
#include "game/events/missions/IGameEventDataHasMissions.h"
#include "game/events/missions/MissionTypeDataJsonConverter.h"
#include "game/icons/IconVisualDataManager.h"
#include "game/rewards/Reward.h"

namespace game {
namespace {

const std::string& ProgressKey() {
    static const std::string key = ShortKeysManager::ToShort("Progress");
    return key;
}
const std::string& RewardKey() {
    static const std::string key = ShortKeysManager::ToShort("Reward");
    return key;
}

}  // namespace

const engine::json::Family<BaseMission>& BaseMission::JsonFamily() { return MissionTypeDataJsonConverter::Family(); }

std::string BaseMission::Name() const { return std::string(framework::EnumExtension::GetName(Type())); }

std::string BaseMission::GetIconKey() const { return std::string(framework::EnumExtension::GetName(Type())); }

void BaseMission::Initialize(int index, framework::JsonEditableData data, IGameEventDataHasMissions* owner,
                             std::shared_ptr<Reward> reward) {
    _data = std::move(data);
    _hasData = true;
    _gameEvent = owner;
    _index = index;
    // The definition's own reward comes first. The given one is changed in place, so another
    // holder of the same object sees the new amount too.
    if (_reward) {
        _effectiveReward = _reward;
    } else if (reward) {
        reward->Amount = _amount;
        _effectiveReward = std::move(reward);
    }
    if (Progress() < _count && !_attached) {
        // Set before Attach because AddProgress drops what arrives while the flag is off, even
        // from inside Attach. It also keeps a second Initialize from attaching twice.
        _attached = true;
        Attach();
    }
}

int BaseMission::Progress() const {
    if (!_hasData) return 0;
    return _data.GetInt(ProgressKey()).value_or(0);
}

EventProgressState BaseMission::State() const {
    if (!_hasData) return EventProgressState::Empty;
    return static_cast<EventProgressState>(_data.GetInt(RewardKey()).value_or(-1));
}

bool BaseMission::Locked() const {
    // A VIP mission follows the owner's VIP flag alone and is locked without an owner; the entry's
    // own flag counts only for the others.
    if (IsVIP()) return !(_gameEvent && _gameEvent->GetVIP());
    return _hasData && _data.GetBoolean(ShortKeysManager::ToShort("Locked")).value_or(false);
}

void BaseMission::AddProgress(int value) {
    if (!_attached || Locked()) return;
    if (Progress() >= _count) return;
    const int progress = Progress();
    const EventProgressState state = State();
    // Lets listeners see the step: with 2 done and 3 added, PreProgress gives 2 while Progress
    // gives 5.
    _preProgress = progress;
    const int next = progress + value;
    // A claimed mission still below its goal goes on counting but stays claimed, so Completed is
    // not raised again.
    if (state == EventProgressState::Claim) {
        UpdateMissionProgress(next, EventProgressState::Claim);
        ProgressChanged.Raise(*this);
        return;
    }
    // The sum is stored uncapped: with a goal of 5, progress 3 and value 4, the entry holds 7.
    if (state == EventProgressState::Win || next >= _count) {
        UpdateMissionProgress(next, EventProgressState::Win);
        ProgressChanged.Raise(*this);
        Completed.Raise(*this);
        StopListening();
        return;
    }
    UpdateMissionProgress(next, state);
    ProgressChanged.Raise(*this);
}

void BaseMission::Claim() {
    // A repeated call finds the state already at Claim and stops here, so one win raises Claimed
    // once.
    if (State() != EventProgressState::Win) return;
    UpdateMissionProgress(Progress(), EventProgressState::Claim);
    Claimed.Raise(*this);
}

framework::JsonEditableData BaseMission::GetData(int progress, EventProgressState state) {
    if (!_hasData) return GetDefaultData();
    _data.AddNumber(ProgressKey(), static_cast<std::int32_t>(progress));
    _data.AddNumber(RewardKey(), static_cast<std::int32_t>(state));
    return _data;
}

framework::JsonEditableData BaseMission::GetDefaultData() {
    framework::JsonEditableData entry;
    entry.AddNumber(ProgressKey(), static_cast<std::int32_t>(0));
    entry.AddNumber(RewardKey(), static_cast<std::int32_t>(-1));
    return entry;
}

void BaseMission::UpdateMissionProgress(int progress, EventProgressState state) {
    // Called for its writes into the entry, which Save then passes on; the returned value is not
    // needed.
    framework::JsonEditableData entry = GetData(progress, state);
    Save();
    (void)entry;
}

void BaseMission::Save() {
    if (!_gameEvent) return;
    auto& missions = _gameEvent->Missions();
    // An index outside the owner's list skips the slot, but the owner is still told to save.
    if (_index >= 0 && static_cast<std::size_t>(_index) < missions.size())
        missions[static_cast<std::size_t>(_index)] = _data;
    _gameEvent->UpdateMissionProgress();
}

engine::Task<> BaseMission::SetIcon(engine::Ref<engine::ui::Image> image, engine::CancellationToken token,
                                   engine::Ref<engine::GameObject> dotLoading) {
    if (dotLoading) dotLoading->SetActive(true);
    std::shared_ptr<engine::render::Sprite> sprite;
    try {
        auto loading = IconVisualDataManager::GetIcon(GetIconKey(), token);
        sprite = co_await std::move(loading);
    } catch (const std::exception&) {
        // The row keeps its dots: the icon never came.
        co_return;
    }
    if (token.IsCancellationRequested()) co_return;
    if (dotLoading) dotLoading->SetActive(false);
    if (image) image->SetSprite(std::move(sprite));
}

std::string BaseMission::GetMissionTitle() { return _formatter.GetText(MissionText(), _count); }

void BaseMission::Ended() {
    // Detaches while the owner is still set. Afterwards Save returns early, so later changes stay
    // in the entry.
    StopListening();
    _gameEvent = nullptr;
}

void BaseMission::StopListening() {
    if (!_attached) return;
    // Cleared first, so a nested call stops at the guard and AddProgress ignores anything
    // delivered during Detach.
    _attached = false;
    Detach();
}

}  // namespace game
