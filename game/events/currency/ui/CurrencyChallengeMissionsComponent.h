#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/events/currency/ui/CurrencyChallengeMissionComponent.h"

namespace game {

class BaseMission;

// The currency challenge's mission rows, index-aligned with the board: claimable rows on top
// (the latest first), open rows next, claimed rows last.
class CurrencyChallengeMissionsComponent : public framework::BaseUIComponent {
public:
    // A row's claim was accepted; the mission's index.
    engine::Event<int> OnMissionRewardClaimed;

    // Set by the template: the row template's prefab name and where the rows go.
    std::string rowTemplate;
    engine::Ref<engine::GameObject> progressParent;

    // A row per live mission (a null mission, one the board skipped, has none); unless ended each
    // row is locked without the pass and the rows are put in order.
    void Initialize(const std::vector<std::shared_ptr<BaseMission>>& missions, bool isEnded, bool isVIP);
    void UpdateMissionVisual(int index);
    void DisableClaimButton(int index);
    // Every unclaimed row takes claims from now on.
    void UpdateMissionsLockStatus();
    std::shared_ptr<BaseMission> GetMission(int index) const;
    // Index-aligned with the missions; null where a mission has no row.
    const std::vector<engine::Ref<CurrencyChallengeMissionComponent>>& Items() const { return _items; }
    CurrencyChallengeMissionComponent* Item(int index) const;

protected:
    void OnDestroy() override;

private:
    void Clear();
    void Order();

    std::vector<engine::Ref<CurrencyChallengeMissionComponent>> _items;
    std::vector<engine::EventToken> _tokens;
    int _order = 0;
};

}  // namespace game
