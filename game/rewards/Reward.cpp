/*
 * Gives rewards their shared behaviour: reading and writing them as JSON, copying them, applying
 * them to the player record and flying their icons to a counter. The JSON family is built once
 * from the reward type tables, and Copy runs through the same family. Execute leads to OnExecuted,
 * which saves, reports and raises Executed. Move leads to OnMove, which turns Count into a number
 * of icons and joins their landings through callbacks sharing one small state. A kind changes
 * single steps by overriding the virtual hooks between them.
 */
#include "game/rewards/Reward.h"

#include <algorithm>
#include <cctype>

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Forget.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/Debugger.h"
#include "framework/extensions/EnumExtension.h"
#include "game/chests/ChestReward.h"
#include "game/chests/PickBoxReward.h"
#include "game/collectables/CollectableService.h"
#include "game/collectables/DummyCollectableManager.h"
#include "game/collectors/Collector.h"
#include "game/events/daily/DailyAchievementsPointsReward.h"
#include "game/events/wordpoints/WordPointReward.h"
#include "game/icons/IconVisualDataManager.h"
#include "game/player/UserManager.h"
#include "game/rewards/BundleNoAdsReward.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/ConnectReward.h"
#include "game/rewards/HintReward.h"
#include "game/rewards/LifeReward.h"
#include "game/rewards/NoAdsReward.h"
#include "game/rewards/PassReward.h"
#include "game/rewards/PuzzlePieceReward.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/ui/ShakeComponent.h"

namespace game {
namespace {

using engine::json::Reader;
using engine::json::Value;

// Built in code only: their numbers in data are no reward, and expected.
bool IsCodeOnlyKind(int number) {
    return number == static_cast<int>(RewardType::LevelStreakReward) ||
           number == static_cast<int>(RewardType::EventPass);
}

// Registers the attribute's class under the number if this is an object attribute for that number,
// and tells whether it did. The test on the attribute's type is made at compile time, so view
// attributes, which name no class to read, never reach the Add call.
template <class Attribute>
bool AddIfObjectOf(engine::json::Family<Reward>& family, int number, const Attribute& attribute) {
    if constexpr (framework::IsEnumToObjectAttribute<Attribute>::value) {
        if (attribute.value != number) return false;
        family.template Add<typename Attribute::Type>(number);
        return true;
    } else {
        return false;
    }
}

// Leaves each listed kind with an entry: Coin (0) gets CoinReward, while LevelStreakReward (11)
// has no object attribute and is added as none with an empty text. A kind that lost its attribute
// by mistake would get the longer message instead.
engine::json::Family<Reward> BuildFamily() {
    engine::json::Family<Reward> family("reward");
    for (const auto& member : RewardTypeTables::Members) {
        const int number = static_cast<int>(member.value);
        // The fold over || stops at the first attribute that registers, so a number is added with
        // one class at most.
        const bool added = std::apply(
            [&](const auto&... attribute) { return (AddIfObjectOf(family, number, attribute) || ...); },
            RewardTypeTables::Attributes);
        if (added) continue;
        family.AddNone(number, IsCodeOnlyKind(number)
                                   ? std::string()
                                   : "reward type " + std::to_string(number) + " (" +
                                         std::string(member.name) +
                                         ") is not built into this version; it reads as no reward");
    }
    return family;
}

// Counters of one fly-in. The created and completed callbacks hold them together, because icons
// may land long after OnMove has returned.
struct MoveState {
    int toCreate = 0;
    int arrivals = 0;
    bool landedOnce = false;
};

}  // namespace

const engine::json::Family<Reward>& Reward::JsonFamily() {
    // Built on the first call, so it does not depend on the order in which static objects of other
    // files are set up.
    static const engine::json::Family<Reward> family = BuildFamily();
    return family;
}

// A missing key leaves the field of the target as it was, so a fresh reward keeps Amount 0 and
// empty texts.
void Reward::ReadJson(const Value& value, Reward& into) {
    if (const auto found = value.find("A"); found != value.end())
        into.Amount = Reader::ReadInteger<int>(*found);
    if (const auto found = value.find("Pl"); found != value.end()) into.Place = Reader::ReadText(*found);
    if (const auto found = value.find("Re"); found != value.end()) into.Reason = Reader::ReadText(*found);
}

Value Reward::WriteJson(const Reward& from, engine::json::Style) {
    Value object = Value::object();
    engine::json::Writer::Append(object, "A", from.Amount);
    engine::json::Writer::Append(object, "Pl", from.Place);
    engine::json::Writer::Append(object, "Re", from.Reason);
    return object;
}

// The round trip through JSON carries the kind's own fields without this code knowing the class.
// The base fields are then assigned directly, since Delay, the props and the end are not among the
// keys ReadJson takes. Subscribers of Executed stay with the original.
std::shared_ptr<Reward> Reward::Copy() const {
    std::shared_ptr<Reward> copy;
    try {
        copy = JsonFamily().Read(JsonFamily().Write(*this, engine::json::Style::Cache));
    } catch (const std::exception& error) {
        framework::Debugger::LogWarning(std::string("Reward: a ") + GetID() + " cannot be copied (" + error.what() +
                                        ")");
        return nullptr;
    }
    // The family may read a kind as no reward; that gives null without a warning, unlike a thrown
    // error.
    if (!copy) return nullptr;
    copy->Amount = Amount;
    copy->Place = Place;
    copy->Reason = Reason;
    copy->Delay = Delay;
    copy->_props = _props;
    copy->_end = _end;
    return copy;
}

AnalyticsParameters& Reward::Props() {
    // Anything that is not a JSON object is replaced by an empty one, so callers can assign keys
    // straight away.
    if (!_props.is_object()) _props = AnalyticsParameters::object();
    return _props;
}

int Reward::Count() const {
    // Amount 3 gives 3 icons and 200 gives 5. Zero or a negative amount passes through, and OnMove
    // takes it as nothing to fly.
    return std::min(Amount, 5);
}

std::string Reward::Name() const {
    std::string name = GetID();
    // The character goes in as unsigned char because std::tolower is undefined for negative
    // values. The result is also the key GetIcon looks up.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

Reward::CollectableType Reward::GetCollectableType() const {
    // A missing attribute does not mean that no icons fly: Coin has none and gets the plain
    // "RewardCollectable", while Hint gets the same class with the "BoosterRewardCollectable"
    // template.
    if (const auto* view =
            framework::EnumExtension::GetCustomAttribute<EnumToRewardCollectableAttribute>(Type()))
        return {view->TypeName(), view->Name()};
    return {"RewardCollectable", ""};
}

engine::RectTransform* Reward::End() const {
    // An end that was set wins as long as it is alive; otherwise the HUD counter is looked up anew
    // on each call.
    if (_end) return _end.Get();
    Collector* collector = HudCollector();
    return collector ? &collector->GetRectTransform() : nullptr;
}

Collector* Reward::EndCollector() const {
    engine::RectTransform* end = End();
    return end ? end->GetGameObject().GetComponent<Collector>() : nullptr;
}

void Reward::Execute(bool isCompleted) {
    OnExecuted(isCompleted);
}

std::string Reward::GetFormatedAmount() const {
    return "x" + std::to_string(Amount);
}

std::string Reward::GetNameWithIcon(bool isAlternativeIcon) const {
    std::string name = GetName();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name + "s <sprite name=" + name + (isAlternativeIcon ? "_alternative" : "") + ">";
}

void Reward::Move(engine::Vector3 start, MoveCallback callback) {
    OnMove(GetCollectableType(), start, std::move(callback));
}

void Reward::OnMove(CollectableType type, engine::Vector3 start, MoveCallback callback) {
    const int count = Count();
    // Nothing to fly still answers once, so a caller waiting for arrivals goes on.
    if (type.viewClass.empty() || count <= 0) {
        if (callback) callback(*this);
        return;
    }
    if (HasHudCounter() && !End())
        framework::Debugger::Log("Reward: the scene shows no " + Name() +
                                 " counter; the icons fly to the zero point");
    // Both callbacks own the reward until they are released. shared_from_this throws if no
    // std::shared_ptr owns the reward.
    std::shared_ptr<Reward> self = shared_from_this();
    auto state = std::make_shared<MoveState>();
    state->toCreate = count;
    ICollectable::Callback created = [self, state](ICollectable& collectable) {
        // The count drops before it is used, so the icon created first waits longest: with 3 icons
        // and Delay 0.5 they get 0.7, 0.6 and 0.5 seconds.
        --state->toCreate;
        collectable.SetDelay(static_cast<float>(state->toCreate) * 0.1f + self->Delay);
        if (collectable.ShowsPicture()) {
            engine::CancellationTokenSource source;
            auto initialize = self->InitializeCollectable(collectable, source.Token());
            engine::Forget(std::move(initialize), "Reward.InitializeCollectable");
        }
        self->OnCreated(collectable);
    };
    // Order on each landing: OnCompleted, OnFirstCompleted for the first one only, the caller's
    // callback, and after the last landing OnAllCompleted. The caller therefore hears of the last
    // icon before OnAllCompleted runs.
    ICollectable::Callback completed = [self, state, count, callback](ICollectable& collectable) {
        self->OnCompleted(collectable);
        if (!state->landedOnce) {
            state->landedOnce = true;
            self->OnFirstCompleted(collectable);
        }
        if (callback) callback(*self);
        if (++state->arrivals == count) self->OnAllCompleted(collectable);
    };
    if (!framework::CoroutineManager::IsInitialized()) {
        framework::Debugger::Log("Reward: no routine runner in this scene; the " + Name() +
                                 " icons land at once");
        DummyCollectableManager::LandAtOnce(count, completed, created, {});
        return;
    }
    framework::CoroutineManager::StartCoroutine(CollectableService::Current().Collect(
        type.viewClass, start, GetEndPosition(), std::string(type.name), count, completed, created, {}));
}

engine::Task<> Reward::InitializeCollectable(ICollectable& collectable, engine::CancellationToken token) {
    // A pooled icon is a scene object, and a scene change may destroy it while its picture loads.
    auto* object = dynamic_cast<engine::Object*>(&collectable);
    const engine::Ref<engine::Object> alive(object);
    try {
        auto icon = GetIcon(token);
        std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(icon);
        // Must come before any use of the collectable: the reference may dangle once the coroutine
        // has been suspended.
        if (object && !alive) co_return;
        if (!token.IsCancellationRequested()) collectable.Prepare(std::move(sprite));
    } catch (const std::exception&) {
        // The icon flies without a picture.
    }
}

engine::Vector3 Reward::GetEndPosition() const {
    const engine::RectTransform* end = End();
    return end ? end->Position() : engine::Vector3{};
}

std::string Reward::GetID() const {
    return std::string(framework::EnumExtension::GetName(Type()));
}

engine::Task<std::shared_ptr<engine::render::Sprite>> Reward::GetIcon(engine::CancellationToken token) {
    auto icon = IconVisualDataManager::GetIcon(Name(), std::move(token));
    co_return co_await std::move(icon);
}

// Overrides change the record before calling this, so that Save includes the change. If Save
// throws, neither the analytics nor Executed follow.
void Reward::OnExecuted(bool) {
    Save();
    SendAnalytics();
    Executed.Raise(*this);
}

void Reward::OnCompleted(ICollectable&) {
    engine::RectTransform* end = End();
    if (!end) return;
    if (auto* shake = end->GetGameObject().GetComponent<ShakeComponent>()) shake->Execute();
}

void Reward::Save() {
    UserManager* manager = UserManager::Instance();
    if (!manager || !manager->user)
        throw std::logic_error("there is no player record to save the reward into");
    manager->SaveUserData();
}

void Reward::SendSource(std::string_view type, bool withAmount) {
    // The keys are written into the reward's own props, so they replace extras of the same name
    // and remain there for a later Copy.
    AnalyticsParameters& props = Props();
    props["type"] = std::string(type);
    if (!Place.empty()) props["place"] = Place;
    if (withAmount) props["amount"] = Amount;
    props["reason"] = Reason;
    AnalyticsManager::CustomEvent("source", props);
}

}  // namespace game
