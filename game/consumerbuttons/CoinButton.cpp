/*
 * Runs the HUD coin button: switching it changes the plus sign, the base state and the draw order
 * together, and a tap shows the store popup before the base click.
 */
#include "game/consumerbuttons/CoinButton.h"

#include "framework/core/Debugger.h"
#include "game/popups/PopupService.h"
#include "game/store/StorePopup.h"

namespace game {

void CoinButton::SetEnabled(bool enable) {
    if (plus) plus->SetActive(enable);
    UIButton::SetEnabled(enable);
    if (enable) {
        SetOverrideSorting(false);
    } else {
        SetSortingOrder(DisabledSortingOrder);
    }
}

IPopup* CoinButton::StorePopup() const {
    return PopupService::GetPopup<game::StorePopup>();
}

void CoinButton::OnButtonClick() {
    if (!Enabled() || !Interactable()) return;
    if (IPopup* store = StorePopup()) {
        store->Show(false);
    } else {
        framework::Debugger::LogWarning("CoinButton on " + GetGameObject().Path() +
                                        ": the scene has no store popup");
    }
    // Reached even when the scene has no store popup, so the base click still happens.
    UIButton::OnButtonClick();
}

}  // namespace game
