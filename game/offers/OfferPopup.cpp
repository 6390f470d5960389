/*
 * Builds the offer popup's content anew for each opening and ties it to the popup. Initialize
 * clears the holder, instantiates the look's template and fills it with the record; it comes
 * before the show, because OnShow only starts whatever content is there one frame later. A tap on
 * the content's own close button closes the whole popup, and GetName answers with the offer's slot
 * while a content exists.
 */
#include "game/offers/OfferPopup.h"

#include <exception>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "game/offers/OfferManager.h"
#include "game/store/StoreManager.h"

namespace game {
namespace {

// The entry's purchases per run; 1 when it cannot be read.
int MaxAvailable(const BaseOfferData& record) {
    try {
        const auto store = StoreManager::GetOriginalStore(OfferManager::StoreName);
        if (!store) return 1;
        const auto entry = store->GetData(record.Product);
        return entry ? entry->GetInt("Left").value_or(1) : 1;
    } catch (const std::exception&) {
        return 1;
    }
}

}  // namespace

void OfferPopup::Initialize(const std::string& itemTemplate, std::shared_ptr<BaseOfferData> record) {
    _offerName = record ? record->ID : "";
    const int maxAvailable = record ? MaxAvailable(*record) : 1;
    // The old content is unsubscribed and forgotten before anything can fail, so both early
    // returns below leave no item and GetName falls back to the base name.
    if (BaseOfferPopupItem* old = _item.Get()) old->CloseButtonClick.Unsubscribe(_itemClose);
    _item.Reset();
    engine::GameObject* holder = parent.Get();
    if (!holder) {
        framework::Debugger::LogError("OfferPopup: the popup has no content holder");
        return;
    }
    // The children are listed first, because destroying them inside a loop over the holder could
    // shift the indexes and skip some.
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) children.push_back(holder->Child(i));
    for (engine::GameObject* child : children) engine::DestroyImmediate(child);

    const engine::Prefab* prefab = engine::Resources::LoadPrefab(itemTemplate);
    BaseOfferPopupItem* item = nullptr;
    if (prefab) {
        if (engine::GameObject* made = engine::Instantiate(*prefab, holder)) item = made->GetComponent<BaseOfferPopupItem>();
    }
    if (!item) {
        framework::Debugger::LogError("OfferPopup: no offer content \"" + itemTemplate + "\"");
        return;
    }
    _item = item;
    item->Initialize(std::move(record), maxAvailable);
    _itemClose = item->CloseButtonClick.Subscribe([this](BaseOfferPopupItem&) {
        OnCloseButtonClick();
        Hide(false);
        _offerName.clear();
    }, *this);
}

void OfferPopup::UpdateTime(float seconds) {
    if (BaseOfferPopupItem* item = _item.Get()) item->UpdateTime(seconds);
}

std::string OfferPopup::GetName() const { return _item ? _offerName : BasePopup::GetName(); }

void OfferPopup::OnShow() { engine::Forget(ShowItemNextFrame().BindTo(*this), "offer content"); }

engine::Task<> OfferPopup::ShowItemNextFrame() {
    co_await engine::NextFrame();
    if (BaseOfferPopupItem* item = _item.Get()) item->Show();
}

}  // namespace game
