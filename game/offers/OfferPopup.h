#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "game/offers/BaseOfferPopupItem.h"
#include "game/popups/BasePopup.h"

namespace game {

// The one popup of every offer; its content is made from the offer's look for each opening.
class OfferPopup : public BasePopup {
public:
    // Set by the scene: where the content goes.
    engine::Ref<engine::GameObject> parent;

    // Replaces the content with a new one from the template, filled with the record.
    void Initialize(const std::string& itemTemplate, std::shared_ptr<BaseOfferData> record);
    void UpdateTime(float seconds);
    BaseOfferPopupItem* PopupItem() const { return _item.Get(); }
    // The open offer's slot while there is a content.
    std::string GetName() const;

protected:
    void OnShow() override;

private:
    engine::Task<> ShowItemNextFrame();

    engine::Ref<BaseOfferPopupItem> _item;
    engine::EventToken _itemClose = 0;
    std::string _offerName;
};

}  // namespace game
