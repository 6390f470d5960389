/*
 * Turns the chest table's JSON into records in one strict pass. Two helpers check each member
 * before it is copied, and the first bad entry throws, so a partly filled table is never returned.
 */
#include "game/services/resources/ChestVisualDatas.h"

#include <stdexcept>

namespace game {
namespace {

std::string Text(const nlohmann::json& entry, const char* member, const std::string& where) {
    // An entry that is no object counts as lacking the member, so both cases end in the same
    // message.
    const auto found = entry.is_object() ? entry.find(member) : entry.end();
    if (found == entry.end() || !found->is_string() || found->get<std::string>().empty())
        throw std::invalid_argument(where + " needs a text \"" + member + "\"");
    return found->get<std::string>();
}

const nlohmann::json& List(const nlohmann::json& entry, const std::string& where) {
    const auto found = entry.is_object() ? entry.find("datas") : entry.end();
    if (found == entry.end() || !found->is_array())
        throw std::invalid_argument(where + " needs a list \"datas\"");
    return *found;
}

}  // namespace

ChestVisualDatas ChestVisualDatas::FromJson(const nlohmann::json& content) {
    ChestVisualDatas table;
    for (const auto& chest : List(content, "the chest table")) {
        ChestVisualData data;
        data.type = Text(chest, "type", "a chest");
        // Built once the type is known to be good, so an error in a look can name its chest.
        const std::string where = "chest \"" + data.type + "\"";
        for (const auto& look : List(chest, where)) {
            data.datas.push_back(
                {Text(look, "id", "a look of " + where), Text(look, "sprite", "a look of " + where)});
        }
        table._datas.push_back(std::move(data));
    }
    return table;
}

}  // namespace game
