/*
 * Decides whether a slot's automatic show is already used, keeping the answer in the saved record.
 * The constructors that activate a slot need its record to exist already, so a controller is made
 * after the record.
 */
#include "game/offers/OfferDataController.h"

#include "game/offers/OfferManager.h"

namespace game {
namespace {

void Activate(const std::string& key) {
    if (auto data = OfferManager::GetOfferData(key)) data->SetActivated(true);
}

}  // namespace

std::shared_ptr<BaseOfferData> OfferDataController::Data() const { return OfferManager::GetOfferData(_key); }

EverySessionOfferDataController::EverySessionOfferDataController(std::string key)
    : OfferDataController(std::move(key)) {
    Activate(Key());
}

LoggedInOfferDataController::LoggedInOfferDataController(std::string key) : OfferDataController(std::move(key)) {
    Activate(Key());
}

bool LoggedInOfferDataController::IsShowed() {
    auto data = Data();
    // No record counts as already shown, so nothing is queued for it.
    if (!data) return true;
    if (data->IsShowed) return true;
    data->SetShowed(true);
    return false;
}

bool DefaultOfferDataController::IsShowed() {
    auto data = Data();
    if (!data) return true;
    const bool showed = data->IsShowed;
    // The saved flag flips at each question: starting from false, the answers run false, true,
    // false, true.
    data->SetShowed(!showed);
    return showed;
}

}  // namespace game
