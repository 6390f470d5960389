/*
 * Builds the options panel as a dimmed canvas with a title, a close button and a column of rows
 * grouped by category. Open makes the frame and Refresh replaces only the column; both fill it
 * through BuildRows, which reads the current values. Buttons act on the DeveloperOptions object by
 * option name, and they hold a reference to it, so it must outlive the open panel.
 */
#include "engine/sdk/overlay/DeveloperPanel.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/sdk/overlay/OverlayCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::sdk {
namespace {

constexpr float RowHeight = 110;

GameObject* Row(GameObject& content, const std::string& name) {
    GameObject* row = GameObject::Create(name, &content);
    // Only the height is asked for; the column stretches its rows to full width.
    row->AddComponent<ui::LayoutElement>()->SetPreferredSize(-1, RowHeight);
    return row;
}

}  // namespace

DeveloperPanel::~DeveloperPanel() {
    Close();
}

void DeveloperPanel::Open(DeveloperOptions& options) {
    // Opening twice would otherwise leave the first canvas behind with nothing pointing to it.
    Close();
    GameObject* root = OverlayCanvas::Create("SdkDeveloperPanel", SortingOrder);
    _root = root;
    OverlayCanvas::AddPanel(*root, "Dim", Color{0, 0, 0, 0.6f}, false)->GetGameObject().Transform().Stretch();
    ui::Image* panel = OverlayCanvas::AddPanel(*root, "Panel", OverlayCanvas::Paper, true);
    GameObject& p = panel->GetGameObject();
    p.Transform().SetSizeDelta({980, 1600});

    GameObject* title = GameObject::Create("Title", &p);
    title->Transform().SetAnchors({0, 1}, {1, 1});
    title->Transform().SetPivot({0.5f, 1});
    // Stretched across the 980-wide panel less 320, the title is 660 wide. Shifted left by 120 it
    // spans 40 to 700, clear of the close button, which spans 710 to 950.
    title->Transform().SetSizeDelta({-320, 140});
    title->Transform().SetAnchoredPosition({-120, -30});
    OverlayCanvas::AddText(*title, "Label", "Developer options", 60, OverlayCanvas::Ink)
        ->SetStyle(ui::FontStyle::Bold);

    // Goes through Hide() rather than Close(), because the shown state lives in the options
    // object.
    ui::Button* close = OverlayCanvas::AddButton(p, "CloseButton", "Close", OverlayCanvas::Muted,
                                                 [&options] { options.Hide(); });
    RectTransform& c = close->GetGameObject().Transform();
    c.SetAnchors({1, 1}, {1, 1});
    c.SetPivot({1, 1});
    c.SetSizeDelta({240, 120});
    c.SetAnchoredPosition({-30, -40});
    BuildRows(options);
}

void DeveloperPanel::Refresh(DeveloperOptions& options) {
    // BuildRows dereferences the root, so a refresh with no panel open has to stop here.
    if (!_root) return;
    BuildRows(options);
}

void DeveloperPanel::BuildRows(DeveloperOptions& options) {
    // The whole column is thrown away and rebuilt, so added, removed and changed options need no
    // separate handling.
    if (_content) Destroy(_content.Get());
    GameObject* panel = _root->Find("Panel");
    if (!panel) return;
    GameObject* content = GameObject::Create("Content", panel);
    _content = content;
    content->Transform().Stretch();
    // The top 200 are left free for the title and close button, which reach down to 170 and 160.
    content->Transform().SetOffsetMax({-40, -200});
    content->Transform().SetOffsetMin({40, 40});
    auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
    column->SetSpacing(16);
    column->SetChildAlignment(ui::TextAnchor::UpperCenter);
    column->SetChildControlSize(true, true);
    // Rows expand in width only, so a short list keeps its row height instead of spreading over
    // the panel.
    column->SetChildForceExpand(true, false);

    // Categories in the order their first option came.
    std::vector<std::string> categories;
    // A plain search keeps first-seen order, where a sorted set would reorder the categories.
    for (const auto& option : options.Options()) {
        if (std::find(categories.begin(), categories.end(), option.category) == categories.end())
            categories.push_back(option.category);
    }
    for (const auto& category : categories) {
        GameObject* header = Row(*content, "Category " + category);
        OverlayCanvas::AddText(*header, "Label", category.empty() ? "General" : category, 44,
                               OverlayCanvas::Muted)
            ->SetAlignment(ui::TextAnchor::MiddleLeft);
        // Each category scans the full list, so options registered far apart still end up under
        // one header.
        for (const auto& option : options.Options()) {
            if (option.category != category) continue;
            GameObject* row = Row(*content, option.name);
            // The handlers keep this copy and look the option up again when pressed. A reference
            // into the options vector would dangle once it grows or an entry is removed.
            const std::string name = option.name;
            if (option.kind == DeveloperOptionKind::Button) {
                OverlayCanvas::AddButton(*row, "Button", name, OverlayCanvas::Accent,
                                         [&options, name] { options.Press(name); })
                    ->GetGameObject()
                    .Transform()
                    .Stretch();
                continue;
            }
            const std::string value = option.kind == DeveloperOptionKind::Int
                                          ? std::to_string(options.GetInt(name).value_or(0))
                                          : options.GetText(name).value_or("");
            ui::Text* label =
                OverlayCanvas::AddText(*row, "Value", name + ": " + value, 44, OverlayCanvas::Ink);
            label->SetAlignment(ui::TextAnchor::MiddleLeft);
            // Text options stop here: the panel shows their value but gives no way to edit it.
            if (option.kind != DeveloperOptionKind::Int) continue;
            // About twenty presses cross the range: 0 to 100 steps by 5. For 0 to 10 the division
            // gives 0, which is raised to 1 so the buttons still move the value.
            const int step = std::max(1, (option.max - option.min) / 20);
            // Makes the handler for one direction. It reads the value at the time of the press,
            // and SetInt clamps the result: 98 plus 5 in a range up to 100 ends at 100.
            auto nudge = [&options, name, step](int sign) {
                return [&options, name, step, sign] {
                    options.SetInt(name, options.GetInt(name).value_or(0) + sign * step);
                };
            };
            ui::Button* minus = OverlayCanvas::AddButton(*row, "Minus", "-", OverlayCanvas::Muted, nudge(-1));
            ui::Button* plus = OverlayCanvas::AddButton(*row, "Plus", "+", OverlayCanvas::Accent, nudge(1));
            // Both hang from the row's right edge. Plus takes the last 110 and minus ends at 130,
            // leaving a gap of 20.
            for (auto [button, x] : {std::pair(minus, -130.0f), std::pair(plus, 0.0f)}) {
                RectTransform& t = button->GetGameObject().Transform();
                t.SetAnchors({1, 0}, {1, 1});
                t.SetPivot({1, 0.5f});
                t.SetSizeDelta({110, -10});
                t.SetAnchoredPosition({x, 0});
            }
        }
    }
}

// Also called with nothing open, by Open and the destructor. The content is a child of the root,
// so it is only forgotten here, not destroyed separately.
void DeveloperPanel::Close() {
    if (_root) Destroy(_root.Get());
    _root.Reset();
    _content.Reset();
}

}  // namespace engine::sdk
