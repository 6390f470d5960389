/*
 * Shows one product with its price and passes a single yes or no back to whoever opened it. Open
 * builds the widgets under a fresh canvas and stores the callback; both buttons and the timed
 * answer go through Answer, which empties the callback before calling it. Close drops an unused
 * callback without calling it.
 */
#include "engine/sdk/overlay/PurchaseSheet.h"

#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/overlay/OverlayCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdk {
namespace {

// Presses Buy for a player who is not there.
class AutoAnswer final : public Component {
public:
    std::function<void()> answer;
    // In unscaled seconds, so a paused or slowed game does not hold the answer back.
    double at = 0;
    void Update() override {
        // Emptied before the call, so it fires once even if the callback removes this component.
        if (answer && Time::UnscaledTime() >= at) std::exchange(answer, nullptr)();
    }
};

}  // namespace

PurchaseSheet::~PurchaseSheet() {
    if (_root) Destroy(_root.Get());
}

void PurchaseSheet::Answer(bool buy) {
    // The first answer wins: a tap after the timed Buy, or the reverse, finds nothing to call.
    if (auto answer = std::exchange(_answer, nullptr)) answer(buy);
}

void PurchaseSheet::Open(const Product& product, std::function<void(bool buy)> answer) {
    // An earlier sheet goes away first, and its callback is never called.
    Close();
    _answer = std::move(answer);
    GameObject* root = OverlayCanvas::Create("SdkPurchaseSheet", SortingOrder);
    _root = root;
    ui::Image* dim = OverlayCanvas::AddPanel(*root, "Dim", Color{0, 0, 0, 0.5f}, false);
    dim->GetGameObject().Transform().Stretch();

    ui::Image* sheet = OverlayCanvas::AddPanel(*root, "Sheet", OverlayCanvas::Paper, true);
    GameObject& panel = sheet->GetGameObject();
    panel.Transform().SetAnchors({0, 0}, {1, 0});
    panel.Transform().SetPivot({0.5f, 0});
    // Relative to the stretched anchors: on a canvas 1080 wide the sheet is 1020 wide, with 30
    // free at each side and below.
    panel.Transform().SetSizeDelta({-60, 640});
    panel.Transform().SetAnchoredPosition({0, 30});

    // Hangs a row from the top edge, `y` counting down as a negative number. The height is 1.6
    // times the font size: the 40 point row at -40 ends at -104, just above the title at -110.
    auto line = [&](const std::string& name, const std::string& text, float size, float y, Color color) {
        GameObject* row = GameObject::Create(name, &panel);
        row->Transform().SetAnchors({0, 1}, {1, 1});
        row->Transform().SetPivot({0.5f, 1});
        row->Transform().SetSizeDelta({-80, size * 1.6f});
        row->Transform().SetAnchoredPosition({0, y});
        return OverlayCanvas::AddText(*row, "Label", text, size, color);
    };
    line("Store", "Simulated store", 40, -40, OverlayCanvas::Muted);
    line("Title", product.metadata.localizedTitle, 64, -110, OverlayCanvas::Ink)
        ->SetStyle(ui::FontStyle::Bold);
    line("Price", product.metadata.localizedPriceString, 56, -220, OverlayCanvas::Ink);

    ui::Button* buy =
        OverlayCanvas::AddButton(panel, "BuyButton", "Buy", OverlayCanvas::Accent, [this] { Answer(true); });
    RectTransform& b = buy->GetGameObject().Transform();
    b.SetAnchors({0.52f, 0}, {0.95f, 0});
    b.SetPivot({0.5f, 0});
    b.SetSizeDelta({0, 150});
    b.SetAnchoredPosition({0, 60});
    ui::Button* cancel = OverlayCanvas::AddButton(panel, "CancelButton", "Cancel", OverlayCanvas::Muted,
                                                  [this] { Answer(false); });
    RectTransform& c = cancel->GetGameObject().Transform();
    c.SetAnchors({0.05f, 0}, {0.48f, 0});
    c.SetPivot({0.5f, 0});
    c.SetSizeDelta({0, 150});
    c.SetAnchoredPosition({0, 60});

    if (!_interactive) {
        auto* autoAnswer = root->AddComponent<AutoAnswer>();
        autoAnswer->at = Time::UnscaledTime() + AutoSeconds;
        autoAnswer->answer = [this] { Answer(true); };
    }
}

void PurchaseSheet::Close() {
    // A timed answer that still fires after this finds no callback.
    _answer = nullptr;
    if (_root) Destroy(_root.Get());
    _root.Reset();
}

}  // namespace engine::sdk
