/*
 * Builds the list of month cards from the loader's cached keys, then scrolls to the current month
 * once the layout exists. Initialize subscribes to each card and keeps the tokens beside the
 * cards; OnItemClick passes the tapped card's picture to the enlarging popup, and OnDestroy uses
 * the tokens to undo the subscriptions. The loader has to be filled before Initialize, since a
 * month loaded later gets no card.
 */
#include "game/daily/PuzzleCollectionPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/util/WallClock.h"
#include "framework/core/Debugger.h"
#include "game/daily/BaseDailyChallengesPrefs.h"
#include "game/daily/PuzzleCollectionItem.h"
#include "game/daily/PuzzleLoader.h"
#include "game/daily/PuzzlePopup.h"
#include "game/popups/PopupService.h"

namespace game {

void PuzzleCollectionPopup::Initialize(const BaseDailyChallengesPrefs& records) {
    if (_initialized) return;
    // Set before the check below, so a call that finds no list is logged once and not tried again.
    _initialized = true;
    if (!content || !itemTemplate.IsValid()) {
        framework::Debugger::LogError("PuzzleCollectionPopup: the collection has no list to fill");
        return;
    }
    std::vector<std::string> keys = PuzzleLoader::Keys();
    // Keys are fixed-width year and month, so descending text order is newest first: "202402"
    // comes before "202401" and "202312".
    std::sort(keys.begin(), keys.end(), std::greater<>());
    const engine::DateTime now = engine::WallClock::Now();
    engine::Ref<PuzzleCollectionItem> current;
    for (const std::string& key : keys) {
        const engine::DateTime date(std::stoi(key.substr(0, 4)), std::stoi(key.substr(4, 2)), 1);
        auto* item = engine::Instantiate<PuzzleCollectionItem>(itemTemplate, &content->GetGameObject());
        if (!item) continue;
        item->GetGameObject().SetName("Month" + key);
        // The token and the card are pushed in the same pass, after the null check, so
        // _itemTokens[i] belongs to _items[i]; OnDestroy relies on that pairing.
        _itemTokens.push_back(item->Click.Subscribe([this](PuzzleCollectionItem& tapped) { OnItemClick(tapped); }, *this));
        item->Initialize(date, PuzzleLoader::Get(date), records.Get(date));
        _items.emplace_back(item);
        if (date.Year() == now.Year() && date.Month() == now.Month()) current = item;
    }
    if (!current) return;
    auto scroll = ScrollTo(current);
    engine::Forget(std::move(scroll.BindTo(*this)), "PuzzleCollectionPopup.ScrollTo");
}

engine::Task<> PuzzleCollectionPopup::ScrollTo(engine::Ref<PuzzleCollectionItem> item) {
    // The layout is built by the next frame.
    co_await engine::NextFrame();
    // These are checked after the wait because any of them can be destroyed during that frame.
    if (!item || !content || !scrollRect) co_return;
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    if (_tweener.IsActive()) _tweener.Kill();
    const float visible = scrollRect->Transform().Size().y;
    const float room = content->Size().y - visible;
    // Content no taller than the view does not scroll.
    if (room <= 0) co_return;
    // The distance down the list becomes a share of the scrollable height, capped at 1 for cards
    // in the last screenful. A card at y -250 with 1000 of room gives 0.25, so the tween ends at
    // 0.75, where 1 is the top.
    const float y = std::min(1.0f, std::fabs(item->Transform().AnchoredPosition().y / room));
    // The tween's callbacks hold this reference and not the popup, and test it on every call.
    engine::Ref<engine::ui::ScrollRect> view(scrollRect.Get());
    _tweener = engine::tween::To([view] { return view ? view->VerticalNormalizedPosition() : 0.0f; },
                                 [view](float value) {
                                     if (view) view->SetVerticalNormalizedPosition(value);
                                 },
                                 1 - y, ScrollSeconds)
                   .SetEase(engine::tween::Ease::OutQuad)
                   .SetLink(*view);
}

void PuzzleCollectionPopup::OnItemClick(PuzzleCollectionItem& item) {
    // A card has no picture when its month has none or its placing frame has not passed; such a
    // tap does nothing.
    if (!item.Puzzle()) return;
    // The popup is looked up on the first useful tap and then reused.
    if (!_puzzlePopup) _puzzlePopup = PopupService::GetPopup<PuzzlePopup>();
    if (!_puzzlePopup) return;
    _puzzlePopup->Initialize(*item.Puzzle());
    _puzzlePopup->Show(false);
}

void PuzzleCollectionPopup::OnCloseButtonClick() {
    BasePopup::OnCloseButtonClick();
    Hide(false);
}

void PuzzleCollectionPopup::OnDestroy() {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (!_items[i]) continue;
        _items[i]->Click.Unsubscribe(_itemTokens[i]);
        engine::Destroy(&_items[i]->GetGameObject());
    }
    _items.clear();
    _itemTokens.clear();
    _puzzlePopup.Reset();
    BasePopup::OnDestroy();
}

}  // namespace game
