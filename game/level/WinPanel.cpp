/*
 * Presents a found group: SetWords fills in the text, and InitialAnimation plays the pulse that
 * hands over from the tiles to the panel. The matching popup panel is activated without waiting
 * for that pulse.
 */
#include "game/level/WinPanel.h"

#include "engine/i18n/Culture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/level/Word.h"

namespace game {

void WinPanel::Initialize(std::shared_ptr<LevelData> group, bool canBeHid) {
    Init(std::move(group), canBeHid);
}

void WinPanel::SetWords(const LevelData& group) {
    GroupPanel::SetWords(group);
    if (!_wordsText) return;
    std::string joined;
    for (const std::string& word : group.words) {
        if (!joined.empty()) joined += ", ";
        joined += word;
    }
    _wordsText->SetRichTextEnabled(false);
    _wordsText->SetText(engine::i18n::Culture::ToUpperInvariant(joined));
}

void WinPanel::InitialAnimation(const std::vector<Word*>& lockedTiles, const std::vector<WinPanel*>& panels,
                                std::function<void()> completed) {
    if (_backgroundColor && levelData)
        engine::tween::ColorTo(*_backgroundColor, levelData->color, FadeSeconds);
    // Held as references because a tile may be destroyed before the pulse ends and has to be
    // skipped then.
    std::vector<engine::Ref<Word>> tiles(lockedTiles.begin(), lockedTiles.end());
    auto& rect = GetRectTransform();
    engine::tween::Scale(rect, GrowScale, GrowSeconds).OnComplete([&rect, tiles, completed] {
        // Growing takes 0.5 s, the delay 0.5 s and shrinking 0.5 s, so the tiles hide and
        // completed runs after about 1.5 s.
        engine::tween::Scale(rect, 1, GrowSeconds).SetDelay(GrowSeconds).OnComplete([tiles, completed] {
            for (const auto& tile : tiles) {
                if (tile) tile->Hide(true);
            }
            if (completed) completed();
        });
    });
    if (!levelData) return;
    for (WinPanel* panel : panels) {
        // Panels are matched by title, not by group object, and the search stops at the first
        // match.
        if (panel && panel->levelData && panel->levelData->title == levelData->title) {
            panel->GetGameObject().SetActive(true);
            break;
        }
    }
}

}  // namespace game
