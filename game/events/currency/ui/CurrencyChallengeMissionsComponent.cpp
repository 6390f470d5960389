/*
 * Builds the board's rows from a list of missions and passes each row's accepted claim on as its
 * own event. _items and _tokens grow and clear together, so position i in both belongs to mission
 * i, whether or not it has a row. Sorting moves only the scene objects, never these lists, which
 * is why claims and lookups by index stay valid after the rows change places.
 */
#include "game/events/currency/ui/CurrencyChallengeMissionsComponent.h"

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "framework/core/Debugger.h"
#include "game/events/missions/BaseMission.h"

namespace game {

void CurrencyChallengeMissionsComponent::Initialize(const std::vector<std::shared_ptr<BaseMission>>& missions,
                                                    bool isEnded, bool isVIP) {
    // Old rows go first, so a missing template or parent leaves an empty board and not the
    // previous missions.
    Clear();
    const engine::Prefab* prefab = rowTemplate.empty() ? nullptr : engine::Resources::LoadPrefab(rowTemplate);
    engine::GameObject* parent = progressParent.Get();
    if (!prefab || !parent) {
        framework::Debugger::LogWarning("CurrencyChallengeMissionsComponent: no row template \"" + rowTemplate +
                                        "\" or no place for rows; the board shows no missions");
        return;
    }
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const int index = static_cast<int>(i);
        CurrencyChallengeMissionComponent* row = nullptr;
        if (missions[i]) {
            engine::GameObject* made = engine::Instantiate(*prefab, parent);
            row = made ? made->GetComponent<CurrencyChallengeMissionComponent>() : nullptr;
            // An instance without the row component is removed at once, or it would stay under the
            // parent as a blank entry.
            if (made && !row) engine::DestroyImmediate(made);
        }
        // A missing row is stored too, to hold its place: with missions A, null, C, the row for C
        // stays at index 2.
        _items.emplace_back(row);
        _tokens.push_back(0);
        if (!row) continue;
        row->Initialize(missions[i], index, isEnded);
        row->GetGameObject().SetActive(true);
        _tokens.back() = row->OnMissionRewardClaim.Subscribe([this](int claimed) { OnMissionRewardClaimed.Raise(claimed); },
                                                             *this);
        if (!isEnded) row->SetLockStatus(!isVIP);
    }
    if (!isEnded) Order();
}

// Sorts in three passes. Take A open, B and C claimable, D claimed: the first pass puts B and then
// C in front, giving C, B, A, D with _order at 2; the second puts A at place 2; the third sends D
// to the end. Open and claimed rows keep their board order among themselves. Every stored row has
// a mission, because Initialize makes none for a null one.
void CurrencyChallengeMissionsComponent::Order() {
    _order = 0;
    for (const auto& row : _items) {
        if (!row) continue;
        const BaseMission& mission = *row->Mission();
        if (mission.IsCompleted() && !mission.IsClaimed()) {
            row->GetGameObject().SetAsFirstSibling();
            ++_order;
        }
    }
    for (const auto& row : _items) {
        if (!row) continue;
        const BaseMission& mission = *row->Mission();
        if (!mission.IsCompleted() && !mission.IsClaimed()) row->GetGameObject().SetSiblingIndex(_order++);
    }
    for (const auto& row : _items) {
        if (row && row->Mission()->IsClaimed()) row->GetGameObject().SetAsLastSibling();
    }
}

// Gives null both for an index outside the list and for a mission without a row, so the callers
// below need one check for both.
CurrencyChallengeMissionComponent* CurrencyChallengeMissionsComponent::Item(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) return nullptr;
    return _items[static_cast<std::size_t>(index)].Get();
}

void CurrencyChallengeMissionsComponent::UpdateMissionVisual(int index) {
    if (CurrencyChallengeMissionComponent* row = Item(index)) row->PrepareMissionBackgroundUI();
}

void CurrencyChallengeMissionsComponent::DisableClaimButton(int index) {
    if (CurrencyChallengeMissionComponent* row = Item(index)) row->DisableClaimButton();
}

void CurrencyChallengeMissionsComponent::UpdateMissionsLockStatus() {
    // Claimed rows ignore the call, and null places are skipped.
    for (const auto& row : _items)
        if (row) row->SetLockStatus(false);
}

std::shared_ptr<BaseMission> CurrencyChallengeMissionsComponent::GetMission(int index) const {
    CurrencyChallengeMissionComponent* row = Item(index);
    return row ? row->Mission() : nullptr;
}

void CurrencyChallengeMissionsComponent::Clear() {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        CurrencyChallengeMissionComponent* row = _items[i].Get();
        if (!row) continue;
        // Unsubscribing needs the row alive, so it comes before the destruction; the token at the
        // same position is the one for this row.
        row->OnMissionRewardClaim.Unsubscribe(_tokens[i]);
        // At once, so the new rows' sibling places count no leftovers.
        engine::DestroyImmediate(&row->GetGameObject());
    }
    _items.clear();
    _tokens.clear();
}

// Unlike Clear, this only unsubscribes and empties the lists; it does not destroy the row objects
// itself.
void CurrencyChallengeMissionsComponent::OnDestroy() {
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (CurrencyChallengeMissionComponent* row = _items[i].Get()) row->OnMissionRewardClaim.Unsubscribe(_tokens[i]);
    _items.clear();
    _tokens.clear();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
