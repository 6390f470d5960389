/*
 * Draws a running ad over the game and turns taps into calls on its AdShow. Open builds the canvas
 * and runs the first Update; later Updates refresh the countdown and may ask for the end through
 * RequestClose; Close tears the canvas down. The show pointer is set only between Open and Close,
 * and the tap handlers check it.
 */
#include "engine/sdk/overlay/AdOverlay.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/sdk/overlay/OverlayCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

AdOverlay::~AdOverlay() {
    if (_root) Destroy(_root.Get());
}

void AdOverlay::Open(AdShow& show) {
    _show = &show;
    GameObject* root = OverlayCanvas::Create("SdkAdOverlay", SortingOrder);
    _root = root;

    // The whole screen is the ad: a tap on it is a click.
    ui::Image* backdrop = OverlayCanvas::AddPanel(*root, "Backdrop", Color::FromBytes(20, 24, 36), false);
    backdrop->GetGameObject().Transform().Stretch();
    auto* click = backdrop->GetGameObject().AddComponent<ui::Button>();
    click->onClick.Subscribe(
        [this] {
            if (_show) _show->Click();
        },
        *click);

    GameObject* title = GameObject::Create("Title", root);
    title->Transform().SetSizeDelta({900, 300});
    title->Transform().SetAnchoredPosition({0, 200});
    OverlayCanvas::AddText(*title, "Label", "Ad", 200, Color::White())->SetStyle(ui::FontStyle::Bold);

    GameObject* about = GameObject::Create("About", root);
    about->Transform().SetSizeDelta({900, 100});
    about->Transform().SetAnchoredPosition({0, 0});
    const std::string kind = show.Format() == AdFormat::Rewarded ? "rewarded" : "interstitial";
    OverlayCanvas::AddText(*about, "Label", show.Info().networkName + " \xC2\xB7 " + kind, 48,
                           OverlayCanvas::Muted);

    GameObject* countdown = GameObject::Create("Countdown", root);
    countdown->Transform().SetSizeDelta({900, 160});
    countdown->Transform().SetAnchoredPosition({0, -200});
    _countdown = OverlayCanvas::AddText(*countdown, "Label", "", 110, Color::White());

    ui::Button* close =
        OverlayCanvas::AddButton(*root, "CloseButton", "Close", Color::FromBytes(70, 74, 90), [this] {
            if (_show) _show->RequestClose();
        });
    RectTransform& t = close->GetGameObject().Transform();
    t.SetAnchors({1, 1}, {1, 1});
    t.SetPivot({1, 1});
    t.SetSizeDelta({260, 130});
    t.SetAnchoredPosition({-40, -80});
    // Fills the countdown, which was created empty, and with a closeAfter of 0 may already ask to
    // close.
    Update(show);
}

void AdOverlay::Update(AdShow& show) {
    if (_countdown) {
        // Rounds up, so 4.2 seconds left reads 5. The tiny subtraction absorbs floating-point
        // error: 3.0000000001 reads 3, not 4.
        const int seconds = static_cast<int>(std::ceil(show.Remaining() - 1e-9));
        _countdown->SetText(seconds > 0                           ? std::to_string(seconds)
                            : show.Format() == AdFormat::Rewarded ? "Reward earned"
                                                                  : "");
    }
    if (_closeAfter == WaitForTap) return;
    // With closeAfter at 3 the close is requested once Elapsed() reaches 3. Other negative values,
    // such as -1, wait for Watched().
    if (_closeAfter >= 0 ? show.Elapsed() >= _closeAfter : show.Watched()) show.RequestClose();
}

void AdOverlay::Close(AdShow&) {
    // Cleared first, so a tap arriving after this point does nothing.
    _show = nullptr;
    if (_root) Destroy(_root.Get());
    _root.Reset();
}

}  // namespace engine::sdk
