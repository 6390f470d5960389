/*
 * Shows a pick box's options in the scene's slots and grants the one the player confirms.
 * Initialize resets the slots and starts Fill, which loads the pictures one after another; a
 * cancellation token ties each fill to its box, so an older fill stops when the popup is reused,
 * hidden or destroyed. The _open flag marks a box still awaiting its pick, and both the Pick
 * button and the fallback in OnDestroy depend on it.
 */
#include "game/chests/PickBoxPopup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "framework/core/Debugger.h"
#include "game/chests/PendingPickBoxes.h"
#include "game/chests/PickBoxReward.h"
#include "game/services/resources/ResourcesManager.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

void SetLoading(const engine::Ref<framework::ThreeDotLoading>& loading, bool shown) {
    if (loading) loading->GetGameObject().SetActive(shown);
}

}  // namespace

void PickBoxPopup::Awake() {
    BasePopup::Awake();
    if (pickButton) {
        pickButton->Click.Subscribe([this](UIButton&) { OnPickButtonClick(); }, *this);
        // Off until a selection turns it on through OnSelectionChanged.
        pickButton->SetInteractable(false);
    }
    if (listView) listView->SelectedIndexChanged().Subscribe([this](auto&) { OnSelectionChanged(); }, *this);
    if (!pickButton || !listView)
        framework::Debugger::LogError(GetGameObject().Path() +
                                      ": the pick-box popup lacks its Pick button or slots");
}

engine::Task<> PickBoxPopup::Initialize(std::shared_ptr<PickBoxReward> box) {
    // The old fill has to be cancelled before the slots are reset, or it could put the previous
    // box's pictures into them.
    CancelLoad();
    _token.emplace();
    _box = std::move(box);
    _rewards = _box ? _box->Rewards : std::vector<std::shared_ptr<Reward>>{};
    // With 4 slots and 3 options 3 are filled; with 2 slots and 3 options only 2, and the third
    // option cannot be picked here.
    _filled = std::min(items.size(), _rewards.size());
    _open = true;
    // Goes over all slots, not just the filled ones, to wipe what an earlier box left, including a
    // loader still shown by a cancelled fill.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]) items[i]->SetSprite(ResourcesManager::EmptySprite());
        SetLoading(i < loadings.size() ? loadings[i] : engine::Ref<framework::ThreeDotLoading>(), false);
        if (i < itemCounts.size() && itemCounts[i]) itemCounts[i]->SetText("");
        if (listView && i < listView->Items().size() && listView->Items()[i])
            listView->Items()[i]->SetItemEnabled(i < _filled);
    }
    if (listView) listView->SetSelectedIndex(-1);
    // Called directly as well, so the button is updated even if setting the index raises no change
    // event.
    OnSelectionChanged();
    engine::Task<> fill = Fill(_box, _token->Token());
    co_await std::move(fill);
}

engine::Task<> PickBoxPopup::Fill(std::shared_ptr<PickBoxReward> box, engine::CancellationToken token) {
    if (!box) co_return;
    try {
        auto boxIcon = box->GetIcon(token);
        std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(boxIcon);
        // Checked after each wait, since by then the popup may show another box or be on its way
        // out.
        if (token.IsCancellationRequested()) co_return;
        if (icon) icon->SetSprite(std::move(sprite));
    } catch (const std::exception&) {
        // The box goes on without its picture.
    }
    for (std::size_t i = 0; i < _filled; ++i) {
        // Comes before _rewards is indexed, because a newer Initialize may have replaced the list
        // during the last wait.
        if (token.IsCancellationRequested()) co_return;
        const std::shared_ptr<Reward> option = _rewards[i];
        // Set on the copy shown here; Settle sets the same fields on the option it reads from the
        // store.
        option->Reason = box->Reason;
        option->Place = box->Place;
        const engine::Ref<framework::ThreeDotLoading> loading =
            i < loadings.size() ? loadings[i] : engine::Ref<framework::ThreeDotLoading>();
        SetLoading(loading, true);
        try {
            auto optionIcon = option->GetIcon(token);
            std::shared_ptr<engine::render::Sprite> sprite = co_await std::move(optionIcon);
            if (token.IsCancellationRequested()) co_return;
            if (items[i]) items[i]->SetSprite(std::move(sprite));
        } catch (const std::exception&) {
            if (token.IsCancellationRequested()) co_return;
            // The slot keeps the empty picture; its amount still shows.
        }
        // Reached after a failed picture load too, so the amount appears and the loader goes away.
        if (i < itemCounts.size() && itemCounts[i]) itemCounts[i]->SetText(option->GetFormatedAmount());
        SetLoading(loading, false);
    }
}

bool PickBoxPopup::CanPick() const {
    if (!_open || !listView) return false;
    const int index = listView->SelectedIndex();
    // An index at or past _filled is a slot without an option. The sign is tested first, as -1
    // cast to size_t would be a huge number.
    return index >= 0 && static_cast<std::size_t>(index) < _filled;
}

void PickBoxPopup::OnSelectionChanged() {
    if (pickButton) pickButton->SetInteractable(CanPick());
}

void PickBoxPopup::OnShow() {
    if (listView) listView->SetSelectedIndex(-1);
    OnSelectionChanged();
    BasePopup::OnShow();
}

void PickBoxPopup::OnPickButtonClick() {
    // Checked again here because this method is public and can be called without the button.
    if (!CanPick()) return;
    const int index = listView->SelectedIndex();
    // A local reference keeps the box for the rest of the method, even if Hide or a Selected
    // handler leads to Initialize replacing _box.
    const std::shared_ptr<PickBoxReward> box = _box;
    // Cleared before anything else, so a second click does nothing and OnDestroy does not settle
    // the box as well.
    _open = false;
    Hide(true);
    // Must precede Selected: the queue command ends on that event and later settles option 0,
    // which grants nothing once this pick has removed the entry.
    const std::shared_ptr<Reward> granted = PendingPickBoxes::Settle(box->PendingId(), index);
    Selected.Raise(*this, index);
    if (!granted) return;
    engine::Vector3 start = GetRectTransform().Position();
    if (static_cast<std::size_t>(index) < items.size() && items[static_cast<std::size_t>(index)])
        start = items[static_cast<std::size_t>(index)]->Transform().Position();
    granted->Move(start, nullptr);
}

void PickBoxPopup::OnHide() {
    // After hiding, OnDestroy no longer settles the box; the queue command's OnDestructed covers
    // that case.
    _open = false;
    CancelLoad();
    BasePopup::OnHide();
}

void PickBoxPopup::OnDestroy() {
    CancelLoad();
    // Left with the scene while still up: the box ends with its first option.
    if (_open && _box) (void)PendingPickBoxes::Settle(_box->PendingId(), 0);
    _open = false;
    BasePopup::OnDestroy();
}

void PickBoxPopup::CancelLoad() {
    if (_token) _token->Cancel();
    _token.reset();
}

}  // namespace game
