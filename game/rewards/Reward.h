#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/json/Family.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "game/collectables/ICollectable.h"
#include "game/rewards/RewardType.h"
#include "game/services/analytics/AnalyticsProps.h"

namespace engine::render {
class Sprite;
}

namespace game {

class Collector;

// One grant to the player. Execute applies it to the player record, saves the record and reports
// it; Move flies its icons to the counter it belongs to. Rewards are always held by
// std::shared_ptr: a fly-in keeps its reward alive until the last icon has landed.
class Reward : public std::enable_shared_from_this<Reward> {
public:
    // The icon view of the fly-in; an empty view class means no icon flies.
    struct CollectableType {
        std::string_view viewClass;
        std::string_view name;
    };
    using MoveCallback = std::function<void(Reward&)>;

    virtual ~Reward() = default;

    // Reads "type" in any case; writes "Type", "A", "Pl", "Re" and the kind's own keys.
    static const engine::json::Family<Reward>& JsonFamily();
    static void ReadJson(const engine::json::Value& value, Reward& into);
    static engine::json::Value WriteJson(const Reward& from, engine::json::Style style);

    // Raised with the reward after it was applied, saved and reported.
    engine::Event<Reward&> Executed;
    int Amount = 0;
    // Where the grant happens and why, for analytics.
    std::string Place;
    std::string Reason;
    // Extra seconds before the icons fly; staggered moves add to it.
    float Delay = 0;
    // Extra analytics parameters, created on first use.
    AnalyticsParameters& Props();

    virtual RewardType Type() const = 0;
    // The icons that fly: min(Amount, 5).
    virtual int Count() const;
    // The counter the icons fly to: the one set, else the kind's HUD counter, else none.
    virtual engine::RectTransform* End() const;
    virtual void SetEnd(engine::RectTransform* end) { _end = end; }
    // The kind's name in lower case ("coin", "noads").
    std::string Name() const;

    virtual CollectableType GetCollectableType() const;
    // Applies, saves and reports; the flag is handed to OnExecuted.
    virtual void Execute(bool isCompleted);
    // "x" and the amount.
    virtual std::string GetFormatedAmount() const;
    virtual std::string GetName() const { return Name(); }
    // "coins <sprite name=coin>", with "_alternative" after the sprite's name when asked.
    virtual std::string GetNameWithIcon(bool isAlternativeIcon) const;
    // Flies the icons from start; the callback runs once per landed icon, or once at once when
    // nothing flies.
    void Move(engine::Vector3 start, MoveCallback callback);
    virtual void OnMove(CollectableType type, engine::Vector3 start, MoveCallback callback);
    // Gives the icon's picture to the collectable unless cancelled; failures are swallowed.
    virtual engine::Task<> InitializeCollectable(ICollectable& collectable, engine::CancellationToken token);
    // End's world position, or the zero point without one.
    virtual engine::Vector3 GetEndPosition() const;
    // The kind's name as declared ("Coin").
    virtual std::string GetID() const;
    // The icon under Name in the icon table; none when the table or the name is missing.
    virtual engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken token);
    // Equal rewards merge under this key.
    virtual std::string GetUniqueKey() const { return GetID(); }
    // Whether a reward under the same key may add its amount into this one.
    virtual bool CanMergeWith(const Reward&) const { return true; }
    // Whether a purchase's summary lists it; an unlock that shows on its own page does not.
    virtual bool IsListedInSummary() const { return true; }
    // Granted before this scene, shown in it: a counter that starts from the record already holds
    // the gain, so it is taken off until the icons land and bring it back.
    virtual void HoldBackFromCounter() {}
    // A new reward of the same kind with the same amount, place, reason, delay, props and end.
    // Kinds outside the JSON family override it; null when the kind cannot be copied.
    virtual std::shared_ptr<Reward> Copy() const;

protected:
    // The kind's change of the record first, then the base: save, analytics, Executed.
    virtual void OnExecuted(bool isCompleted);
    // One icon landed: the counter shakes when it has a shake component.
    virtual void OnCompleted(ICollectable& collectable);
    virtual void OnAllCompleted(ICollectable&) {}
    virtual void OnFirstCompleted(ICollectable&) {}
    virtual void OnCreated(ICollectable&) {}
    virtual void Save();
    virtual void SendAnalytics() = 0;
    // The scene's HUD counter of the kind, none when the kind has none or the scene shows none.
    virtual Collector* HudCollector() const { return nullptr; }
    // Whether the kind's icons belong on a HUD counter, so flying without one is worth a line.
    virtual bool HasHudCounter() const { return false; }
    // The collector component on End, when there is one.
    Collector* EndCollector() const;

    // "source" with Props and "type", "place" (when set), "amount" (when asked) and "reason".
    void SendSource(std::string_view type, bool withAmount);

private:
    engine::Ref<engine::RectTransform> _end;
    AnalyticsParameters _props;
};

}  // namespace game
