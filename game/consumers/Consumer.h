#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/json/Family.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "game/consumers/ConsumerType.h"
#include "game/services/analytics/AnalyticsProps.h"

namespace engine::render {
class Sprite;
}

namespace game {

class BasePopup;
class User;

// A price: what the player pays, how much and for what. Execute takes the payment from the
// player record, reports and saves it, then tells the caller; when the player cannot pay it only
// calls the failure callback. Consumers are held by std::shared_ptr.
class Consumer : public std::enable_shared_from_this<Consumer> {
public:
    using SuccessCallback = std::function<void(bool)>;
    using FailedCallback = std::function<void()>;

    virtual ~Consumer() = default;

    // Reads "type" in any case with "A", "Pl", "Re"; writes "Type", "Value", "A", "Pl", "Re".
    static const engine::json::Family<Consumer>& JsonFamily();
    static void ReadJson(const engine::json::Value& value, Consumer& into);
    static engine::json::Value WriteJson(const Consumer& from, engine::json::Style style);

    // Raised with the new price when it changes.
    engine::Event<int> AmountChanged;
    // Where the payment happens and what it is for, for analytics.
    std::string Place;
    std::string Reason;
    // Extra analytics parameters, created on first use.
    AnalyticsParameters& Props();

    int Amount() const { return _amount; }
    // An equal price is silent.
    void SetAmount(int amount);

    virtual ConsumerType Type() const = 0;
    // How much of the resource the player has.
    virtual int Value() const = 0;
    // The kind's name in lower case ("coin", "rewardedvideos").
    std::string Name() const;

    // Pays and calls success, or calls failed; either may be empty and replaces the earlier one.
    // The record is saved before success runs, so a throwing callback loses no payment.
    void Execute(SuccessCallback success, FailedCallback failed = {});
    // Whether the player can pay now: a positive count of at least the price.
    virtual bool IsActive() const;
    // The icon under Name in the icon table; none when the table or the name is missing.
    virtual engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken token);
    // "x" and the price.
    virtual std::string GetFormatedAmount() const;
    // The popup that sells what is missing, prepared but not shown; asked once per failure, as
    // it reports.
    virtual BasePopup* GetPopup() = 0;

protected:
    // Takes the payment from the record.
    virtual void OnSubtract(int amount) = 0;
    virtual void OnNonExecuted();
    virtual void OnExecuted(bool isExecuted);
    virtual void OnAmountChanged(int value);
    virtual void SendAnalytics() {}
    virtual void Save();

    // "sink" with Props and "type", "amount", "reason".
    void SendSink();
    // The live record; throws std::logic_error when there is none.
    static User& Record();

private:
    int _amount = 0;
    SuccessCallback _success;
    FailedCallback _failed;
    AnalyticsParameters _props;
};

}  // namespace game
