#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/util/DateTime.h"
#include "framework/text/TextAdapter.h"
#include "game/offers/BaseOfferData.h"
#include "game/ui/UIButton.h"

namespace game {

// Where a menu button finds its offer.
class IOfferButtonData {
public:
    virtual ~IOfferButtonData() = default;
    virtual std::shared_ptr<BaseOfferData> GetData() const = 0;
};

// A slot's record, read fresh on every call.
class OfferButtonData final : public IOfferButtonData {
public:
    explicit OfferButtonData(std::string key) : _key(std::move(key)) {}
    std::shared_ptr<BaseOfferData> GetData() const override;

private:
    std::string _key;
};

// A menu button of one offer with its countdown and discount badge. It counts down the run it
// was made for, even when the slot starts a new run meanwhile.
class OfferButton : public UIButton {
public:
    // Set by the template; any may be missing.
    engine::Ref<framework::TextAdapter> timer;
    engine::Ref<engine::GameObject> discount;
    engine::Ref<framework::TextAdapter> discountText;

    void Initialize(const std::string& slot, const std::string& productId);
    const std::string& Name() const { return _name; }
    engine::DateTime GetCreatedTime();
    int Duration() const { return _duration; }
    std::shared_ptr<BaseOfferData> GetData() const { return _offerButtonData ? _offerButtonData->GetData() : nullptr; }
    void UpdateTime(float seconds);

private:
    std::string _name;
    std::string _createdTime;
    int _duration = -1;
    std::optional<engine::DateTime> _createTime;
    std::unique_ptr<IOfferButtonData> _offerButtonData;
};

}  // namespace game
