#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ListView.h"
#include "framework/ui/ThreeDotLoading.h"
#include "game/popups/BasePopup.h"

namespace game {

class PickBoxReward;
class Reward;
class UIButton;

// The scene's pick-a-box popup: the box picture over a row of option slots (the scene fixes how
// many; the first min(slots, options) are filled), a loader per slot while its picture loads, and
// Pick, which stays off until a filled slot is selected. Pick grants the selected option through the
// pending store, raises Selected and flies the option from its slot.
class PickBoxPopup : public BasePopup {
public:
    // Set by the scene.
    engine::Ref<UIButton> pickButton;
    engine::Ref<framework::ListView> listView;
    engine::Ref<engine::ui::Image> icon;
    std::vector<engine::Ref<engine::ui::Image>> items;
    std::vector<engine::Ref<engine::ui::Text>> itemCounts;
    std::vector<engine::Ref<framework::ThreeDotLoading>> loadings;

    // Raised on a pick with the picked slot, after its option was granted.
    engine::Event<PickBoxPopup&, int> Selected;

    // Fills the slots for the box; the picture loads run while the popup shows.
    engine::Task<> Initialize(std::shared_ptr<PickBoxReward> box);
    void OnPickButtonClick();

    // The options filled into slots.
    std::size_t Filled() const { return _filled; }
    bool CanPick() const;

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void OnSelectionChanged();
    void CancelLoad();
    engine::Task<> Fill(std::shared_ptr<PickBoxReward> box, engine::CancellationToken token);

    std::optional<engine::CancellationTokenSource> _token;
    std::shared_ptr<PickBoxReward> _box;
    std::vector<std::shared_ptr<Reward>> _rewards;
    std::size_t _filled = 0;
    // Shown for _box and not yet picked.
    bool _open = false;
};

}  // namespace game
