#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/ScrollRect.h"
#include "game/popups/BasePopup.h"

namespace game {

class BaseDailyChallengesPrefs;
class PuzzleCollectionItem;
class PuzzlePopup;

// Every loaded month picture as a card, newest first, scrolled to the current month's card when
// built. A card's tap enlarges its picture. Built once a menu scene.
class PuzzleCollectionPopup : public BasePopup {
public:
    static constexpr double ScrollSeconds = 0.2;

    // Set by the scene.
    engine::Prefab itemTemplate;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ui::ScrollRect> scrollRect;

    // Only the first call builds the cards.
    void Initialize(const BaseDailyChallengesPrefs& records);
    const std::vector<engine::Ref<PuzzleCollectionItem>>& Items() const { return _items; }
    bool IsInitialized() const { return _initialized; }
    // The close control hides the list.
    void OnCloseButtonClick() override;

protected:
    void OnDestroy() override;

private:
    void OnItemClick(PuzzleCollectionItem& item);
    engine::Task<> ScrollTo(engine::Ref<PuzzleCollectionItem> item);

    std::vector<engine::Ref<PuzzleCollectionItem>> _items;
    std::vector<engine::EventToken> _itemTokens;
    engine::Ref<PuzzlePopup> _puzzlePopup;
    engine::tween::TweenHandle _tweener;
    bool _initialized = false;
};

}  // namespace game
