#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace game {

class BaseOfferData;

// The show policy of one slot: whether its automatic show was already used. Each question reads
// the slot fresh and saves the change on that copy.
class OfferDataController {
public:
    explicit OfferDataController(std::string key) : _key(std::move(key)) {}
    virtual ~OfferDataController() = default;
    const std::string& Key() const { return _key; }
    std::shared_ptr<BaseOfferData> Data() const;
    virtual bool IsShowed() = 0;

private:
    std::string _key;
};

// "NoAds": shown at every session; activating its button when made.
class EverySessionOfferDataController final : public OfferDataController {
public:
    explicit EverySessionOfferDataController(std::string key);
    bool IsShowed() override { return false; }
};

// The logged-in slots: shown once per run; activated when made.
class LoggedInOfferDataController final : public OfferDataController {
public:
    explicit LoggedInOfferDataController(std::string key);
    bool IsShowed() override;
};

// "OutOfBoosters": every second question is answered true.
class DefaultOfferDataController final : public OfferDataController {
public:
    using OfferDataController::OfferDataController;
    bool IsShowed() override;
};

}  // namespace game
