/*
 * Runs one booster's button from the press to the charge. Initialize compares the level number
 * with the configured unlock level and opens or locks the button, so it has to come before a press
 * can use the booster. An accepted press passes through the callback, which applies the booster,
 * and through a new consumer, which checks the stock and takes the payment; a press without stock
 * leads to a popup instead. The stock check, the charge and the visible parts are virtual steps,
 * so a derived button can replace them and keep the order of the click.
 */
#include "game/boosters/BoosterButton.h"

#include <cctype>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/extensions/EnumExtension.h"
#include "game/collectors/Collector.h"
#include "game/config/RemoteConfig.h"
#include "game/consumers/ConnectConsumer.h"
#include "game/consumers/HintConsumer.h"
#include "game/consumers/MagnifierConsumer.h"
#include "game/consumers/PassConsumer.h"
#include "game/popups/BasePopup.h"

namespace game {
namespace {

constexpr double ShakeSeconds = 0.4;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The cast to unsigned char matters: std::tolower is undefined for negative char values. The
// result becomes part of a config key, as in "hint_unlock_level".
std::string LowerName(ConsumerType type) {
    std::string name(framework::EnumExtension::GetName(type));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The four boosters' prices; none for a type that is not a booster.
std::shared_ptr<Consumer> MakeConsumer(ConsumerType type) {
    switch (type) {
        case ConsumerType::Hint:
            return std::make_shared<HintConsumer>();
        case ConsumerType::Connect:
            return std::make_shared<ConnectConsumer>();
        case ConsumerType::Pass:
            return std::make_shared<PassConsumer>();
        case ConsumerType::Magnifier:
            return std::make_shared<MagnifierConsumer>();
        default:
            return nullptr;
    }
}

}  // namespace

int BoosterButton::UnlockLevel() const {
    const std::string key = LowerName(type) + "_unlock_level";
    try {
        return RemoteConfig::GetGameConfig(key);
    } catch (const std::out_of_range& error) {
        // A booster the configuration does not open stays locked rather than breaking the row.
        if (!_unlockMissingLogged) {
            engine::Log::Warning(std::string(error.what()) + " The booster stays locked.");
            _unlockMissingLogged = true;
        }
        // No ordinary level number reaches the largest int, so IsUnlocked stays false. OnStarted
        // tests for the same value to leave the label empty.
        return std::numeric_limits<int>::max();
    }
}

void BoosterButton::Initialize(Callback callback, int levelNo) {
    _callback = std::move(callback);
    _levelNo = levelNo;
    // The level number must be stored first, because IsUnlocked reads it. The call is virtual and
    // also refreshes the lock, the icon and the labels.
    SetEnabled(IsUnlocked());
    SetInteractable(Enabled());
}

void BoosterButton::SetValue(int value, bool animated) {
    if (collector) collector->SetValue(value, animated);
}

// The unlock level itself counts as open: with 10 configured, level 9 is locked and level 10 is
// not.
bool BoosterButton::IsUnlocked() const {
    return _levelNo >= UnlockLevel();
}

void BoosterButton::SetIsFree(bool value) {
    if (value == _isFree) return;
    _isFree = value;
    SetShown(boosterFreeText, value);
    SetShown(boosterAmountText, !value);
}

bool BoosterButton::Enabled() const {
    return UIButton::Enabled();
}

void BoosterButton::SetEnabled(bool value) {
    UIButton::SetEnabled(value);
    HandleActiveComponents(value);
}

std::shared_ptr<Consumer> BoosterButton::GetConsumer() const {
    std::shared_ptr<Consumer> consumer = MakeConsumer(type);
    if (consumer) consumer->SetAmount(1);
    return consumer;
}

void BoosterButton::OnStarted() {
    UIButton::OnStarted();
    if (collector) {
        _valueToken =
            collector->ValueChanged.Subscribe([this](Collector& changed) { OnValueChange(changed); }, *this);
    }
    if (unlockTextLevel) {
        const int level = UnlockLevel();
        // Without a configured level the padlock speaks for itself.
        unlockTextLevel->SetText(level == std::numeric_limits<int>::max() ? std::string()
                                                                          : "Lvl " + std::to_string(level));
    }
}

void BoosterButton::OnDestroy() {
    if (collector && _valueToken != 0) collector->ValueChanged.Unsubscribe(_valueToken);
    _valueToken = 0;
    // The shake's completion handler holds a plain reference to this button's transform, so the
    // tween must not outlive the button.
    _shake.Kill();
    UIButton::OnDestroy();
}

void BoosterButton::OnButtonClick() {
    if (!Enabled() || !Interactable()) {
        Shake();
        return;
    }
    // A free use never creates a consumer, so the stock is neither checked nor charged.
    if (_isFree) {
        if (_callback) (void)_callback(true);
        Executed.Raise(*this);
        PlaySound();
        return;
    }
    std::shared_ptr<Consumer> consumer = GetConsumer();
    if (!consumer) {
        engine::Log::Warning("Booster button " + LowerName(type) + " has no booster to use.");
        return;
    }
    // Stays empty for every type but Hint, which tells HandleResult to ask the callback itself. A
    // filled result is handed on, so one press never applies a Hint twice.
    std::optional<Result> result;
    if (type == ConsumerType::Hint) {
        // The Hint may repeat a shown hint for free, even with no stock: ask before the stock.
        result = _callback ? _callback(consumer->IsActive()) : Result{false, false};
        if (result->second) {
            Executed.Raise(*this);
            PlaySound();
            return;
        }
    }
    // A Hint with no stock and nothing to repeat has had its callback asked with false by now, and
    // the press ends here without a charge. The other types reach their callback only after
    // passing this check.
    if (HandleInactiveConsumer(consumer)) return;
    HandleResult(result, consumer);
    UIButton::OnButtonClick();
}

void BoosterButton::HandleResult(std::optional<Result> result, const std::shared_ptr<Consumer>& consumer) {
    if (!result) result = _callback ? _callback(true) : Result{false, false};
    const auto [applied, free] = *result;
    if (!applied) return;
    if (free) {
        Executed.Raise(*this);
        return;
    }
    // The payment may finish after the button is gone, so the handler keeps a reference it can
    // test instead of a bare this.
    engine::Ref<BoosterButton> self(this);
    consumer->Execute([self](bool paid) {
        if (paid && self) self->Executed.Raise(*self);
    });
}

bool BoosterButton::HandleInactiveConsumer(const std::shared_ptr<Consumer>& consumer) {
    if (consumer->IsActive()) return false;
    if (BasePopup* popup = consumer->GetPopup()) {
        popup->Show(false);
    } else {
        engine::Log::Info("No popup sells more " + consumer->Name() + " yet.");
    }
    PlaySound();
    return true;
}

// An open button shows exactly one of the amount and the free label, chosen by _isFree; a locked
// one shows neither.
void BoosterButton::HandleActiveComponents(bool isActive) {
    SetShown(lockIcon, !isActive);
    if (unlockTextLevel) unlockTextLevel->GetGameObject().SetActive(!isActive);
    SetShown(icon, isActive);
    SetShown(boosterAmountText, isActive && !_isFree);
    SetShown(boosterFreeText, isActive && _isFree);
}

// Does nothing here, but OnStarted already routes the counter's changes to it, so a derived button
// only has to override it.
void BoosterButton::OnValueChange(Collector&) {}

void BoosterButton::Shake() {
    // Completing before killing lets the old shake finish its motion and reset the rotation, so
    // quick repeated presses do not start a new shake from a half-shaken pose.
    _shake.Complete();
    _shake.Kill();
    engine::RectTransform& rect = GetRectTransform();
    _shake = engine::tween::ShakePosition(rect, ShakeSeconds, 10, 25, 90, false, true,
                                          engine::tween::ShakeMode::Full);
    _shake.OnComplete([&rect] { rect.SetLocalRotation(0); });
}

}  // namespace game
