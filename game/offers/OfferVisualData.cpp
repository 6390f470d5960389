/*
 * Reads an offer look from JSON and checks it on the way, so a returned look has its item and
 * button members and a record class that is empty or one of the two known ones.
 */
#include "game/offers/OfferVisualData.h"

#include <stdexcept>

#include "game/offers/BaseOfferData.h"

namespace game {
namespace {

std::string Text(const nlohmann::json& content, const char* name, bool required) {
    const auto found = content.find(name);
    // A null counts as missing, but an empty text passes even for a required member; a number or
    // another type throws whether required or not.
    if (found == content.end() || found->is_null()) {
        if (required) throw std::invalid_argument(std::string("an offer look has no \"") + name + "\"");
        return {};
    }
    if (!found->is_string()) throw std::invalid_argument(std::string("an offer look's \"") + name + "\" is no text");
    return found->get<std::string>();
}

}  // namespace

OfferVisualData OfferVisualData::FromJson(const nlohmann::json& content) {
    if (!content.is_object()) throw std::invalid_argument("an offer look is not an object");
    OfferVisualData look{Text(content, "item", true), Text(content, "button", true), Text(content, "data", false)};
    if (!look.data.empty() && look.data != DefaultOfferData::ClassName && look.data != ChooseOneOfferData::ClassName)
        throw std::invalid_argument("an offer look names the unknown record class \"" + look.data + "\"");
    return look;
}

}  // namespace game
