/*
 * Drives a challenge's page: the mission rows, the buy button for the pass, the sum still to be
 * earned and the end container. OnInitialized hooks the event, the button and the rows, Show
 * builds the rows over several frames, and UpdateState refreshes what is visible. A claim goes
 * from a row through OnMissionClaimed to the event; a purchase goes from the button to the event
 * and comes back through PurchaseCompleted. The event is held weakly, so methods lock it and cope
 * with its absence.
 */
#include "game/events/currency/ui/CurrencyChallengeEventPopupItem.h"

#include <cctype>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/sdk/purchasing/PurchaseReasons.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "game/audio/Localization.h"
#include "game/events/currency/CurrencyChallengeBoardGameEvent.h"
#include "game/events/currency/CurrencyChallengeEventData.h"
#include "game/events/missions/BaseMission.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardManager.h"

namespace game {
namespace {

using framework::Debugger;

constexpr engine::Color FailureColor{1, 0.25f, 0.25f, 1};

}  // namespace

void CurrencyChallengeEventPopupItem::OnInitialized() {
    // A repeated initialization would otherwise leave the old subscriptions in place and handle a
    // claim or purchase twice.
    Unhook();
    auto currency = std::dynamic_pointer_cast<CurrencyChallengeBoardGameEvent>(Event());
    if (currency) {
        _currencyGameEvent = currency;
        _purchaseCompleted = currency->PurchaseCompleted.Subscribe(
            [this](CurrencyChallengeBoardGameEvent&) { OnPurchaseCompleted(); }, *this);
        _purchaseFailed = currency->PurchaseFailed.Subscribe(
            [](CurrencyChallengeBoardGameEvent&, const std::string& reason) {
                Debugger::Log("GameEvent_PurchaseFailed -- reason: " + reason, FailureColor);
            },
            *this);
        _data = currency->EventData();
    } else {
        Debugger::LogWarning("CurrencyChallengeEventPopupItem: the page's event is no currency challenge");
    }
    PrepareBuyButton();
    if (missions)
        _claimed = missions->OnMissionRewardClaimed.Subscribe([this](int index) { OnMissionClaimed(index); }, *this);
    if (discountText) discountText->SetText(Localization::GetPercent(currency ? currency->Discount() : 0));
    // The badge's second line is the event's discount text; without one the template's stays.
    if (discountStringText && currency && !currency->DiscountText().empty())
        discountStringText->SetText(currency->DiscountText());
    // Counts missions not yet claimed, won or not, since the text shows what can still be earned.
    // A mission that cannot be played has no reward and adds nothing.
    _earnUpToMap.clear();
    if (currency && !currency->CheckCompleted()) {
        for (int i = 0; i < currency->MissionCount(); ++i) {
            if (_data && _data->GetMissionState(i) != EventProgressState::Claim) AddEarnUpTo(i, 1);
        }
    }
    ShowEarnUpTo();
    BaseEventPopupItem::OnInitialized();
}

void CurrencyChallengeEventPopupItem::PrepareBuyButton() {
    PurchasedButton* buy = iapButton.Get();
    if (!buy) return;
    auto currency = _currencyGameEvent.lock();
    const bool shown = currency && _data && !_data->IsVIP();
    buy->GetGameObject().SetActive(shown);
    // Called before the early return, so the list also takes its size when the pass is held and
    // the button is hidden.
    FitListRoom();
    if (!shown) return;
    _buyCompleted = buy->Completed.Subscribe(
        [this](framework::IAPItem&) {
            // Granting the pass twice changes nothing, so the store's own grant may come first.
            if (auto event = _currencyGameEvent.lock()) event->Purchase();
        },
        *this);
    _buyFailed = buy->Failed.Subscribe(
        [this](engine::sdk::PurchaseFailureReason reason) {
            if (auto event = _currencyGameEvent.lock()) event->OnPurchaseFailed(std::string(engine::sdk::NameOf(reason)));
        },
        *this);
    // Without a product id the button is not initialized. Marking the pass unsold makes
    // CheckBuyButton switch it off again at each refresh.
    if (currency->ProductID().empty()) {
        Debugger::LogWarning("CurrencyChallengeEventPopupItem: \"" + currency->EventName() +
                             "\" names no VIP pass (\"Pr\"); the pass cannot be bought");
        _passUnsold = Unsold::Yes;
        buy->SetInteractable(false);
        return;
    }
    buy->SetProductId(currency->ProductID());
    buy->SetPlacement(currency->EventName());
    buy->Initialize({});
    CheckBuyButton();
}

// Settles once whether the store sells the pass. Until the button is bound the answer stays
// Unknown and the next refresh asks again; a product found ends the checks, while a missing one is
// logged once and disables the button at every later call.
void CurrencyChallengeEventPopupItem::CheckBuyButton() {
    PurchasedButton* buy = iapButton.Get();
    if (!buy || _passUnsold == Unsold::No) return;
    if (_passUnsold == Unsold::Unknown) {
        if (!buy->IsBound()) return;
        _passUnsold = buy->Product() ? Unsold::No : Unsold::Yes;
        if (_passUnsold == Unsold::No) return;
        Debugger::LogWarning("CurrencyChallengeEventPopupItem: the store does not sell the VIP pass \"" +
                             buy->ProductId() + "\"; the pass cannot be bought");
    }
    // Again at every refresh: the button turns itself on when it first wakes.
    buy->SetInteractable(false);
}

// A vanished event counts as done, so Show builds no rows for it.
bool CurrencyChallengeEventPopupItem::IsDone() const {
    auto currency = _currencyGameEvent.lock();
    return !currency || currency->IsEnded() || currency->IsCompleted();
}

void CurrencyChallengeEventPopupItem::Show(bool immediate, bool trivial) {
    BaseEventPopupItem::Show(immediate, trivial);
    const bool done = IsDone();
    if (!done) {
        engine::Task<> build = BuildMissionList();
        // The build goes on over later frames with nobody waiting for it; BindTo ties it to this
        // page.
        engine::Forget(std::move(build.BindTo(*this)), "currency challenge board");
    }
    OnShowed();
    if (closeButton) closeButton->GetGameObject().SetActive(!done);
}

engine::Task<> CurrencyChallengeEventPopupItem::BuildMissionList() {
    _listBuilt = false;
    if (missionsFitter) missionsFitter->SetEnabled(true);
    if (missionsLayout) missionsLayout->SetEnabled(true);
    co_await engine::NextFrame();
    if (missionsScrollView) missionsScrollView->Reset();
    // Locked only after the wait, as the event may have gone in the meantime.
    auto currency = _currencyGameEvent.lock();
    if (!currency || !missions || !_data) co_return;
    missions->Initialize(currency->Missions(), _data->IsEnded(), _data->IsVIP());
    co_await engine::NextFrame();
    // The rows keep the places the layout gave them.
    if (missionsFitter) missionsFitter->SetEnabled(false);
    if (missionsLayout) missionsLayout->SetEnabled(false);
    // Rows are registered only now, after the second wait has given the layout a frame to place
    // them and both layout parts are off.
    if (framework::AutoActiveScrollComponent* scroll = missionsScrollView.Get()) {
        for (const auto& row : missions->Items())
            if (row) scroll->Add(row->GetRectTransform());
        scroll->Initialize();
    }
    _listBuilt = true;
}

void CurrencyChallengeEventPopupItem::UpdateState() {
    BaseEventPopupItem::UpdateState();
    CheckBuyButton();
    auto currency = _currencyGameEvent.lock();
    if (!currency) return;
    const bool ended = currency->IsEnded();
    const bool done = ended || currency->IsCompleted();
    if (endContainer) endContainer->SetActive(done);
    if (missions) missions->GetGameObject().SetActive(!done);
    if (missionTimer) missionTimer->SetActive(!done);
    if (iapButton && _data && !_data->IsVIP()) iapButton->GetGameObject().SetActive(!done);
    if (done && endedTitle) endedTitle->SetText(ended ? EndedTitle : CompletedTitle);
    if (endedDescription) endedDescription->SetText(EndedDescription);
    // After the end only won missions still pay, so the sum drops the others. With rewards of 50
    // and 30 of one type unclaimed and only the first won, it goes from 80 to 50.
    if (ended && _data && _data->IsVIP() && !_data->GetUnclaimedMissionIndexes().empty()) ResetEarnUpToToOwed();
    ShowEarnUpTo();
}

void CurrencyChallengeEventPopupItem::OnPurchaseCompleted() {
    if (animation) animation->Show(false, false);
    if (missions) missions->UpdateMissionsLockStatus();
    if (iapButton) iapButton->GetGameObject().SetActive(false);
    FitListRoom();
}

// The guard on _listRoomy applies a change once, however often this is called. For a room of 120
// the height grows by 120 and the position drops by 60; with the pivot at mid-height the top edge
// moves by -60 + 60 = 0.
void CurrencyChallengeEventPopupItem::FitListRoom() {
    if (!missionsViewport || missionsRoomWithoutPass <= 0) return;
    const bool roomy = _data && _data->IsVIP();
    if (roomy == _listRoomy) return;
    _listRoomy = roomy;
    // The window's top stays; only its bottom moves.
    engine::RectTransform& window = missionsViewport->Transform();
    const float grow = roomy ? missionsRoomWithoutPass : -missionsRoomWithoutPass;
    window.SetSizeDelta({window.SizeDelta().x, window.SizeDelta().y + grow});
    window.SetAnchoredPosition({window.AnchoredPosition().x, window.AnchoredPosition().y - grow / 2});
}

void CurrencyChallengeEventPopupItem::OnMissionClaimed(int index) {
    auto currency = _currencyGameEvent.lock();
    if (!currency) return;
    // The event marks the mission claimed and pays it in one store transaction.
    if (!currency->ClaimReward(index)) return;
    engine::Vector3 from{0, 0, 0};
    if (missions) {
        missions->UpdateMissionVisual(index);
        missions->DisableClaimButton(index);
        // The row's position is where the flying icons start; without a row they start from the
        // origin.
        if (CurrencyChallengeMissionComponent* row = missions->Item(index)) from = row->Transform().Position();
    }
    AddEarnUpTo(index, -1);
    // Paid already; the icons fly from the row to their counters, which count up as they land.
    if (std::shared_ptr<Reward> paid = currency->MissionReward(index)) RewardManager::MoveRewards({paid}, from, [] {});
    UpdateState();
}

// A sign of 1 adds a mission's reward and -1 takes it out, summed per reward type: 50 and 30 make
// 80, and claiming the 30 leaves 50. The first reward of a type stays as the sample that gives the
// type its name in the text.
void CurrencyChallengeEventPopupItem::AddEarnUpTo(int index, int sign) {
    auto currency = _currencyGameEvent.lock();
    std::shared_ptr<Reward> reward = currency ? currency->MissionReward(index) : nullptr;
    if (!reward) return;
    Owed& owed = _earnUpToMap[reward->Type()];
    owed.amount += sign * reward->Amount;
    if (!owed.sample) owed.sample = std::move(reward);
}

void CurrencyChallengeEventPopupItem::ResetEarnUpToToOwed() {
    _earnUpToMap.clear();
    for (const int index : _data->GetUnclaimedMissionIndexes()) AddEarnUpTo(index, 1);
}

std::map<RewardType, int> CurrencyChallengeEventPopupItem::EarnUpTo() const {
    std::map<RewardType, int> sums;
    // Types claimed down to zero stay in the map but are left out of the result.
    for (const auto& [type, owed] : _earnUpToMap)
        if (owed.amount > 0) sums[type] = owed.amount;
    return sums;
}

void CurrencyChallengeEventPopupItem::ShowEarnUpTo() {
    if (!earnUpToText) return;
    std::string line;
    for (const auto& [type, owed] : _earnUpToMap) {
        if (owed.amount <= 0 || !owed.sample) continue;
        if (!line.empty()) line += "  ";
        std::string name = owed.sample->GetName();
        // The cast to unsigned char is needed because toupper is undefined for most negative
        // values, which a plain char may hold. A reward named "coin" with 80 left reads "Coin
        // x80".
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        line += name + " x" + std::to_string(owed.amount);
    }
    // The end container says what is left; the sums stay for the claim.
    earnUpToText->GetGameObject().SetActive(!line.empty() && !IsDone());
    earnUpToText->SetText(line.empty() ? line : "Earn up to: " + line);
}

void CurrencyChallengeEventPopupItem::Unhook() {
    if (auto currency = _currencyGameEvent.lock()) {
        currency->PurchaseCompleted.Unsubscribe(_purchaseCompleted);
        currency->PurchaseFailed.Unsubscribe(_purchaseFailed);
    }
    if (iapButton) {
        iapButton->Completed.Unsubscribe(_buyCompleted);
        iapButton->Failed.Unsubscribe(_buyFailed);
    }
    if (missions) missions->OnMissionRewardClaimed.Unsubscribe(_claimed);
    // Zeroed so that no old token is used again when Unhook runs a second time, as from
    // OnInitialized and later from OnDestroy.
    _purchaseCompleted = _purchaseFailed = _buyCompleted = _buyFailed = _claimed = 0;
}

void CurrencyChallengeEventPopupItem::OnDestroy() {
    Unhook();
    BaseEventPopupItem::OnDestroy();
}

}  // namespace game
