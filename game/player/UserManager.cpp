/*
 * Loads or creates the one player record, saves it and changes it over time. Awake claims the
 * shared slot that Instance and Record read; saving, refilling lives and granting gifts do nothing
 * until Init has set the record. Init goes through GetOrCreateUser, which parses the saved text or
 * falls back to NewUser, then saves. CheckLifeFill turns elapsed time into lives, and
 * ExecuteUserGifts grants rewards one transaction at a time, so a partly granted gift resumes from
 * its stored progress.
 */
#include "game/player/UserManager.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <set>
#include <sstream>

#include "engine/device/Application.h"
#include "engine/i18n/Localization.h"
#include "engine/json/Json.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/analytics/ProductAnalytics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/WallClock.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/services/VibrationManager.h"
#include "framework/services/VibrationService.h"
#include "game/clock/TimerController.h"
#include "game/config/RemoteConfig.h"
#include "game/popups/PopupService.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/queue/PurchasePopupQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/Reward.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/LoadingTimeTracker.h"

namespace game {
namespace {

using framework::Debugger;

engine::Ref<UserManager>& Current() {
    static framework::ResettableStatic<engine::Ref<UserManager>> currentHolder;
    engine::Ref<UserManager>& current = currentHolder.Get();
    return current;
}

// Turns "0,2" into {0, 2}; empty text gives an empty set.
std::set<int> ReadGranted(const std::string& text) {
    std::set<int> granted;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            granted.insert(std::stoi(item));
        } catch (const std::exception&) {
            // A damaged entry only means that reward is tried again.
        }
    }
    return granted;
}

// The inverse of ReadGranted; the set is sorted, so the text does not depend on the order of
// granting.
std::string WriteGranted(const std::set<int>& granted) {
    std::string text;
    for (int index : granted) text += (text.empty() ? "" : ",") + std::to_string(index);
    return text;
}

}  // namespace

UserManager* UserManager::Instance() {
    return Current().Get();
}

User* UserManager::Record() {
    UserManager* manager = Instance();
    return manager ? manager->user.get() : nullptr;
}

void UserManager::Awake() {
    // Returns before the slot is touched, so a second manager cannot replace the live one.
    if (Current() && Current().Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    Current() = this;
    langCode = engine::Engine::Current().GetSystem<engine::i18n::Localization>().LanguageCode();
}

void UserManager::OnStarted() {
    BaseComponent::OnStarted();
    if (vibrationManager) framework::VibrationService::Initialize(vibrationManager.Get());
}

void UserManager::OnDestroy() {
    // A second manager also passes through here when its object is destroyed; the comparison keeps
    // it from clearing the live one's slot.
    if (Current().Get() == this) Current().Reset();
    BaseComponent::OnDestroy();
}

void UserManager::Init(const std::string& json) {
    LoadingTimeTracker::StartTimer("UserManager");
    try {
        user = GetOrCreateUser(json);
    } catch (...) {
        LoadingTimeTracker::EndTimer("UserManager");
        throw;
    }
    Debugger::Log("UserManager loading time: " + std::to_string(LoadingTimeTracker::EndTimer("UserManager")));
}

std::shared_ptr<User> UserManager::GetOrCreateUser(const std::string& json) {
    std::shared_ptr<User> record;
    if (!json.empty()) {
        try {
            record = std::make_shared<User>(engine::Json::Read<User>(json));
        } catch (const std::exception& error) {
            // Must come before the save below, which puts the new record under UserKey.
            KeepUnreadable(json, error);
        }
        // Outside the try, so an exception from this check reaches Init's caller instead of
        // marking a readable record as unreadable.
        if (record) record->CheckUserApplicationQuit();
    }
    if (!record) record = NewUser();
    // Assigned before the save because SaveUserData writes the member, not the local.
    user = record;
    SaveUserData();
    ++record->app_open_count;
    framework::VibrationService::SetIsEnabled(record->haptic);
    return record;
}

// Runs before GetOrCreateUser assigns the member, so during the first Init a listener to the
// setters' messages that calls Record() still gets null.
std::shared_ptr<User> UserManager::NewUser() {
    auto record = std::make_shared<User>();
    // Each starting value falls back to the built-in one when the remote table lacks it.
    const int coins = DeviceStore::Keys().GetInt(User::LegacyCoinKey, RemoteConfig::GetInitial("coin"));
    record->haptic = engine::Application::GetPlatform() != engine::device::Platform::Android;
    record->SetCoin(coins);
    record->SetHint(RemoteConfig::GetInitial("hint"));
    record->SetConnect(RemoteConfig::GetInitial("connect"));
    record->SetPass(RemoteConfig::GetInitial("pass"));
    record->SetLife(RemoteConfig::GetInitial("max_life"));
    record->first_login = engine::WallClock::Now().Date();
    engine::Engine::Current().GetSystem<engine::sdk::ProductAnalytics>().SetUserAttribute("purchaser",
                                                                                          "false");
    return record;
}

void UserManager::KeepUnreadable(const std::string& json, const std::exception& error) {
    engine::DeviceKeys keys = DeviceStore::Keys();
    const std::string stamp =
        engine::DateTimeFormat::Format(engine::WallClock::UtcNow(), "yyyyMMdd'T'HHmmss'Z'");
    std::string key = std::string(UnreadableKeyPrefix) + stamp;
    // The stamp resolves to whole seconds, so a key already taken gets "_2", then "_3", and an
    // earlier kept text is not overwritten.
    for (int n = 2; keys.HasKey(key); ++n)
        key = std::string(UnreadableKeyPrefix) + stamp + "_" + std::to_string(n);
    keys.SetString(key, json);
    Debugger::LogWarning(std::string("UserManager: the saved player record cannot be read (") + error.what() +
                         "); it is kept under \"" + key + "\" and a new record starts");
}

void UserManager::SaveUserData() {
    if (!user) return;
    DeviceStore::Keys().SetString(UserKey, engine::Json::Dump(User::WriteJson(*user)));
}

// With 1800-second intervals, a maximum of 5, 2 lives and 4000 seconds elapsed, two lives are
// added to make 4. The 400 seconds left over put life_spent_at 400 seconds before now, so the next
// life is due in 1400 seconds.
void UserManager::CheckLifeFill() {
    if (!user) return;
    const int seconds = RemoteConfig::GetGameConfig("next_life_seconds");
    // The value is a divisor below, so zero must not get past this point.
    if (seconds <= 0) {
        Debugger::LogWarning("UserManager: \"next_life_seconds\" is " + std::to_string(seconds) +
                             "; no life refills until it is positive");
        return;
    }
    const engine::DateTime now = TimerController::Now();
    const std::int64_t elapsed = (now - user->life_spent_at).Ticks() / engine::TimeSpan::TicksPerSecond;
    // A span past 32 bits (the zero date) counts as the smallest integer and refills nothing.
    if (elapsed > std::numeric_limits<std::int32_t>::max() ||
        elapsed < std::numeric_limits<std::int32_t>::min())
        return;
    // A clock behind life_spent_at also ends here, since elapsed is then not positive.
    if (elapsed < seconds) return;
    const auto refilled = static_cast<std::int64_t>(std::floor(static_cast<double>(elapsed) / seconds));
    const int max = RemoteConfig::GetInitial("max_life");
    // Added in 64 bits and capped before the narrowing cast, so a long absence cannot overflow
    // int.
    user->SetLife(static_cast<int>(std::min<std::int64_t>(user->Life() + refilled, max)));
    if (user->Life() < max) user->life_spent_at = now.AddSeconds(-static_cast<double>(elapsed % seconds));
    SaveUserData();
}

// If the second of three rewards throws, the progress text becomes "0,2", the summary shows those
// two, and the next call runs only index 1. A null reward is skipped and does not keep the gift
// from being claimed.
void UserManager::ExecuteUserGifts() {
    if (!user) return;
    const std::optional<RemoteConfig::Gift> gift = RemoteConfig::CheckRewards();
    if (!gift || gift->second.empty()) return;
    const std::string& claim = gift->first;
    const std::string grantedKey = claim + std::string(GrantedSuffix);
    framework::IDataStorage& storage = framework::CacheSystem::DataStorage();
    engine::KeyValueStore& store = *DeviceStore::Shared();
    std::set<int> granted = ReadGranted(storage.Read<std::string>(grantedKey, std::string()));

    bool whole = true;
    std::vector<std::shared_ptr<Reward>> grantedNow;
    for (std::size_t i = 0; i < gift->second.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::shared_ptr<Reward>& reward = gift->second[i];
        if (!reward || granted.count(index)) continue;
        // Restoring from this copy assigns into the same User object, so pointers obtained from
        // Record() stay valid.
        const User before = *user;
        try {
            // Spans the reward and its progress entry, so that both are stored or neither is. An
            // exception destroys the transaction before the catch block runs.
            engine::KeyValueStore::Transaction transaction(store);
            reward->Execute(false);
            granted.insert(index);
            storage.Write<std::string>(grantedKey, WriteGranted(granted));
            if (!transaction.Commit()) throw std::runtime_error("the store refused to save the grant");
            grantedNow.push_back(reward);
        } catch (const std::exception& error) {
            // The store was rolled back; the record in memory goes back with it.
            *user = before;
            granted.erase(index);
            whole = false;
            Debugger::LogWarning("UserManager: reward " + std::to_string(index) + " of the gift \"" + claim +
                                 "\" was not granted (" + error.what() + "); the next call tries it again");
        }
    }
    // Also reached with nothing new to grant, when earlier calls had granted every reward and only
    // the claim is left to finish.
    if (whole) {
        engine::KeyValueStore::Transaction transaction(store);
        storage.Write<std::int32_t>(claim, 1);
        storage.Delete(grantedKey);
        transaction.Commit();
        // "a|b" gives "b"; with no bar, rfind returns npos and npos + 1 wraps to 0, so the whole
        // key becomes the tag.
        const std::string tag = claim.substr(claim.rfind('|') + 1);
        AnalyticsManager::CustomEvent("gift_claimed", {{"gift_id", tag}});
    }
    // The player sees what this call granted, before anything else the queue holds.
    if (grantedNow.empty()) return;
    PurchaseCompletedPopup* popup = PopupService::GetPurchasePopup(std::move(grantedNow), "Your Gift!");
    QueueCommandExecutor::Add(std::make_shared<PurchasePopupQueueCommand>(popup, 0), 0);
}

}  // namespace game
