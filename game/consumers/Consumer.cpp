/*
 * Carries out a payment and holds what the kinds of price share: JSON, analytics and icon lookup.
 * Execute asks IsActive, then subtracts, reports, saves and calls back, with subclasses replacing
 * single steps. Amount changes go through SetAmount, so listeners of AmountChanged hear of them.
 */
#include "game/consumers/Consumer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "framework/converters/TypeDataJsonConverter.h"
#include "framework/extensions/EnumExtension.h"
#include "game/consumers/CoinConsumer.h"
#include "game/consumers/ConnectConsumer.h"
#include "game/consumers/FreeConsumer.h"
#include "game/consumers/HintConsumer.h"
#include "game/consumers/LifeConsumer.h"
#include "game/consumers/MagnifierConsumer.h"
#include "game/consumers/PassConsumer.h"
#include "game/consumers/RewardedVideosConsumer.h"
#include "game/icons/IconVisualDataManager.h"
#include "game/player/UserManager.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace game {
namespace {

using engine::json::Reader;
using JsonValue = engine::json::Value;

// Ties the JSON type field to the concrete consumer class through the tables in ConsumerType.h.
class ConsumerTypeDataJsonConverter
    : public framework::TypeDataJsonConverter<ConsumerTypeDataJsonConverter, ConsumerType, Consumer> {
public:
    static constexpr std::string_view Name = "ConsumerTypeDataJsonConverter";
};

}  // namespace

const engine::json::Family<Consumer>& Consumer::JsonFamily() {
    return ConsumerTypeDataJsonConverter::Family();
}

void Consumer::ReadJson(const JsonValue& value, Consumer& into) {
    // Goes through SetAmount, so an amount that differs from the current one raises AmountChanged
    // even while reading. Absent fields keep their values.
    if (const auto found = value.find("A"); found != value.end())
        into.SetAmount(Reader::ReadInteger<int>(*found));
    if (const auto found = value.find("Pl"); found != value.end()) into.Place = Reader::ReadText(*found);
    if (const auto found = value.find("Re"); found != value.end()) into.Reason = Reader::ReadText(*found);
}

JsonValue Consumer::WriteJson(const Consumer& from, engine::json::Style) {
    JsonValue object = JsonValue::object();
    // Written for information only: ReadJson ignores it, since the count belongs to the player
    // record.
    engine::json::Writer::Append(object, "Value", from.Value());
    engine::json::Writer::Append(object, "A", from._amount);
    engine::json::Writer::Append(object, "Pl", from.Place);
    engine::json::Writer::Append(object, "Re", from.Reason);
    return object;
}

AnalyticsParameters& Consumer::Props() {
    if (!_props.is_object()) _props = AnalyticsParameters::object();
    return _props;
}

void Consumer::SetAmount(int amount) {
    if (amount == _amount) return;
    _amount = amount;
    OnAmountChanged(amount);
}

std::string Consumer::Name() const {
    // Serves as both the icon key and the "type" in analytics, so renaming an enum member changes
    // both.
    std::string name(framework::EnumExtension::GetName(Type()));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void Consumer::Execute(SuccessCallback success, FailedCallback failed) {
    // Stored before the check, because OnNonExecuted and OnExecuted read them, the latter possibly
    // after Execute has returned.
    _success = std::move(success);
    _failed = std::move(failed);
    if (!IsActive()) {
        OnNonExecuted();
        return;
    }
    OnSubtract(_amount);
    SendAnalytics();
    Save();
    OnExecuted(true);
}

bool Consumer::IsActive() const {
    const int value = Value();
    // With a price of 30, a count of 29 fails and 30 passes. A price of 0 still needs a count of
    // at least 1.
    return value > 0 && value >= _amount;
}

engine::Task<std::shared_ptr<engine::render::Sprite>> Consumer::GetIcon(engine::CancellationToken token) {
    auto icon = IconVisualDataManager::GetIcon(Name(), std::move(token));
    co_return co_await std::move(icon);
}

std::string Consumer::GetFormatedAmount() const {
    return "x" + std::to_string(_amount);
}

void Consumer::OnNonExecuted() {
    if (_failed) _failed();
}

void Consumer::OnExecuted(bool isExecuted) {
    if (_success) _success(isExecuted);
}

void Consumer::OnAmountChanged(int value) {
    AmountChanged.Raise(value);
}

void Consumer::Save() {
    // Called for its check alone: it throws when the record is gone, before the save is tried.
    Record();
    UserManager::Instance()->SaveUserData();
}

void Consumer::SendSink() {
    // Works on the stored object, so parameters added by the caller go out too, while the three
    // keys below are overwritten at each payment.
    AnalyticsParameters& props = Props();
    props["type"] = Name();
    props["amount"] = _amount;
    props["reason"] = Reason;
    AnalyticsManager::CustomEvent("sink", props);
}

User& Consumer::Record() {
    User* record = UserManager::Record();
    if (!record) throw std::logic_error("there is no player record to pay from");
    return *record;
}

}  // namespace game
