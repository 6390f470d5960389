/*
 * Keeps a run's saved state in two forms: integer step states, fetched from and set back into the
 * base's store on each use, and the parsed "Lu" and "Ur" values, held in memory and written out as
 * JSON text by the save methods. Construction can load only the latter two, as it has no steps;
 * PrepareRewardStates then sizes the state list, and Repair relies on that size. From there a step
 * goes from Empty to Win in SetWinRewards and from Win to Claim in ClaimReward, with
 * RestoreUnclaimed as the way back. Indexes are zero-based, while log lines count steps from 1.
 */
#include "game/events/wordpoints/WordPointEventData.h"

#include <algorithm>
#include <charconv>

#include "engine/json/Reader.h"
#include "engine/json/Value.h"
#include "engine/json/Writer.h"
#include "framework/core/Debugger.h"
#include "game/rewards/Reward.h"

namespace game {
namespace {

using engine::json::Value;

// The states are saved as plain integers, so the enum values are cast once here for comparing and
// writing.
constexpr int Empty = static_cast<int>(EventProgressState::Empty);
constexpr int Win = static_cast<int>(EventProgressState::Win);
constexpr int Claim = static_cast<int>(EventProgressState::Claim);

// Takes a key only when the whole of it is a non-negative int: "12" gives 12, while "12a", "-1",
// an empty key and a number too large for int give nullopt. The test on end is needed because
// from_chars stops at the first foreign character without reporting an error.
std::optional<int> IndexOf(const std::string& key) {
    int index = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (error != std::errc() || end != key.data() + key.size() || index < 0) return std::nullopt;
    return index;
}

}  // namespace

// Both loaders read through the base, which is built first; the "Lu" one may already write a
// default back.
WordPointEventData::WordPointEventData(std::string name) : BaseGameEventData(std::move(name)) {
    EnsureLastUpdateData();
    EnsureUnclaimedRewards();
}

void WordPointEventData::Warn(const std::string& what) const {
    framework::Debugger::LogWarning("WordPointEventData: \"" + _eventName + "\" " + what);
}

void WordPointEventData::EnsureLastUpdateData() {
    const std::optional<std::string> text = GetString(LastUpdateDataKey);
    if (text && !text->empty()) {
        try {
            const Value value = Value::parse(*text);
            LastProgressUpdate read;
            // An absent field keeps its default, so {"Si":2} reads as step index 2 with progress
            // 0.
            if (const auto sp = value.find("Sp"); sp != value.end())
                read.StepProgress = engine::json::Reader::ReadInteger<int>(*sp);
            if (const auto si = value.find("Si"); si != value.end())
                read.StepIndex = engine::json::Reader::ReadInteger<int>(*si);
            // Stored only after both fields were read, so a throw on the second never leaves a
            // half-read pair in the member.
            _lastUpdateProgress = read;
            return;
        } catch (const std::exception& error) {
            Warn("has an unreadable \"Lu\" (" + std::string(error.what()) + "); the page starts from step 1");
        }
    }
    _lastUpdateProgress = {};
    SaveLastUpdateData();
}

// Text that cannot be parsed leaves the map empty and the stored "Ur" untouched until the next
// save. Repair can later refill the reached steps.
void WordPointEventData::EnsureUnclaimedRewards() {
    _unclaimedRewards.clear();
    const std::optional<std::string> text = GetString(UnclaimedRewardsKey);
    if (!text || text->empty()) return;
    Value value;
    try {
        value = Value::parse(*text);
    } catch (const std::exception& error) {
        Warn("has an unreadable \"Ur\" (" + std::string(error.what()) + ")");
        return;
    }
    if (!value.is_object()) {
        Warn("has an \"Ur\" that is no object");
        return;
    }
    for (const auto& [key, entry] : value.items()) {
        const std::optional<int> index = IndexOf(key);
        std::shared_ptr<Reward> reward;
        try {
            // A bad key skips the read and leaves reward null; the check below then reports it
            // together with entries that read as null.
            if (index) reward = Reward::JsonFamily().Read(entry);
        } catch (const std::exception& error) {
            Warn("has an unreadable unclaimed reward \"" + key + "\" (" + error.what() + "); it is skipped");
            continue;
        }
        if (!index || !reward) {
            Warn("has an unclaimed reward \"" + key + "\" that is no step reward; it is skipped");
            continue;
        }
        _unclaimedRewards[*index] = std::move(reward);
    }
}

void WordPointEventData::PrepareRewardStates(const std::vector<ProgressStep>& steps) {
    std::vector<int> states = GetRewards(RewardsKey);
    // With equal lengths nothing is written. Otherwise the list changes only at its end: {Claim,
    // Win} becomes {Claim, Win, Empty} for three steps and {Claim} for one.
    if (states.size() == steps.size()) return;
    if (!states.empty()) {
        Warn("has " + std::to_string(states.size()) + " saved step states for " + std::to_string(steps.size()) +
             " steps; " + (states.size() > steps.size() ? "the extras are dropped" : "the missing steps start ahead"));
    }
    states.resize(steps.size(), Empty);
    Set(RewardsKey, states);
}

void WordPointEventData::Repair(const std::vector<ProgressStep>& steps) {
    const int count = static_cast<int>(steps.size());
    LastProgressUpdate clamped = _lastUpdateProgress;
    // The index may equal the step count, which stands for all steps done, so the upper bound is
    // count and not count - 1.
    clamped.StepIndex = std::clamp(clamped.StepIndex, 0, count);
    // Past the last step there is no Count() to bound the progress, so only negative values are
    // raised to 0. With steps of 5 and 8 tokens, progress 9 at index 1 becomes 8, while progress 9
    // at index 4 becomes 9 at index 2.
    const int stepMax = clamped.StepIndex < count ? steps[static_cast<std::size_t>(clamped.StepIndex)].Count()
                                                  : std::max(clamped.StepProgress, 0);
    clamped.StepProgress = std::clamp(clamped.StepProgress, 0, stepMax);
    if (clamped != _lastUpdateProgress) {
        Warn("has an \"Lu\" outside the steps (" + std::to_string(_lastUpdateProgress.StepProgress) + ", " +
             std::to_string(_lastUpdateProgress.StepIndex) + "); it is kept inside them");
        _lastUpdateProgress = clamped;
        SaveLastUpdateData();
    }

    const std::vector<int> states = GetRewards(RewardsKey);
    bool restored = false;
    for (int i = 0; i < count && i < static_cast<int>(states.size()); ++i) {
        // Only Win steps are refilled: an Empty step has earned nothing yet, and a Claim step has
        // already been paid, so refilling it would pay twice.
        if (states[static_cast<std::size_t>(i)] != Win || _unclaimedRewards.contains(i)) continue;
        const auto& reward = steps[static_cast<std::size_t>(i)].GetReward();
        std::shared_ptr<Reward> copy = reward ? reward->Copy() : nullptr;
        if (!copy) continue;
        Warn("lost the unclaimed reward of step " + std::to_string(i + 1) + "; the step's reward stands in");
        _unclaimedRewards[i] = std::move(copy);
        restored = true;
    }
    if (restored) SaveUnclaimedRewards();
}

std::vector<int> WordPointEventData::SetWinRewards(int currentStepIndex, const std::vector<ProgressStep>& steps) {
    std::vector<int> states = GetRewards(RewardsKey);
    std::vector<int> reached;
    // currentStepIndex is exclusive and so equals the number of finished steps. Index 2 with
    // states {Claim, Empty, Empty} turns step index 1 to Win and returns {1}.
    const int upTo = std::min({currentStepIndex, static_cast<int>(states.size()), static_cast<int>(steps.size())});
    for (int i = 0; i < upTo; ++i) {
        // Taking only Empty steps makes a repeated call with the same index return an empty list
        // and add no reward a second time.
        if (states[static_cast<std::size_t>(i)] != Empty) continue;
        const auto& reward = steps[static_cast<std::size_t>(i)].GetReward();
        // A copy: granting sets its place and reason, the step's own reward stays as defined.
        if (reward) {
            std::shared_ptr<Reward> copy = reward->Copy();
            _unclaimedRewards[i] = copy ? std::move(copy) : reward;
        }
        states[static_cast<std::size_t>(i)] = Win;
        reached.push_back(i);
    }
    // Rewards go out before states: with only this write done, the step would still be Empty and
    // the next call would fill the same entry again.
    SaveUnclaimedRewards();
    Set(RewardsKey, states);
    return reached;
}

std::vector<int> WordPointEventData::GetUnclaimedRewardIndexes() const {
    std::vector<int> indexes;
    for (const auto& [index, reward] : _unclaimedRewards) indexes.push_back(index);
    return indexes;
}

void WordPointEventData::ClaimReward(int index) {
    _unclaimedRewards.erase(index);
    SaveUnclaimedRewards();
    std::vector<int> states = GetRewards(RewardsKey);
    // Erasing an absent index does nothing, and the state moves only from Win, so a step still
    // ahead cannot become Claim.
    if (index >= 0 && index < static_cast<int>(states.size()) && states[static_cast<std::size_t>(index)] == Win) {
        states[static_cast<std::size_t>(index)] = Claim;
        Set(RewardsKey, states);
    }
}

void WordPointEventData::RestoreUnclaimed(int index, std::shared_ptr<Reward> reward) {
    // The caller must have kept the reward, since ClaimReward erased it from the map. The state is
    // set to Win whatever it was before.
    _unclaimedRewards[index] = std::move(reward);
    SaveUnclaimedRewards();
    std::vector<int> states = GetRewards(RewardsKey);
    if (index >= 0 && index < static_cast<int>(states.size())) {
        states[static_cast<std::size_t>(index)] = Win;
        Set(RewardsKey, states);
    }
}

bool WordPointEventData::AreThereUnclaimedRewards() const {
    const std::vector<int> states = GetRewards(RewardsKey);
    return std::find(states.begin(), states.end(), Win) != states.end();
}

void WordPointEventData::UpdateLastUpdateData(int progress, int index) {
    _lastUpdateProgress = {progress, index};
    SaveLastUpdateData();
}

// Rewrites the whole "Ur" object from the map. An entry that is null or cannot be written is left
// out of the text but stays in memory.
void WordPointEventData::SaveUnclaimedRewards() {
    Value object = Value::object();
    for (const auto& [index, reward] : _unclaimedRewards) {
        if (!reward) continue;
        try {
            object[std::to_string(index)] = engine::json::Writer::Write(reward, engine::json::Style::Cache);
        } catch (const std::exception& error) {
            // The step stays reached, so its own reward stands in at the next start.
            Warn("cannot save the unclaimed reward of step " + std::to_string(index + 1) + " (" + error.what() + ")");
        }
    }
    Set(UnclaimedRewardsKey, object.dump());
}

void WordPointEventData::SaveLastUpdateData() {
    Value object = Value::object();
    object["Sp"] = _lastUpdateProgress.StepProgress;
    object["Si"] = _lastUpdateProgress.StepIndex;
    Set(LastUpdateDataKey, object.dump());
}

}  // namespace game
