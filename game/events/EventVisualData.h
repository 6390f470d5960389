#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// One event look: the template names of its page, its menu button and its help page, each
// registered in the prefab registry. An empty name means the look has no such part.
struct EventVisualData {
    static constexpr std::string_view TypeName = "EventVisualData";

    std::string item;
    std::string button;
    std::string helped;

    static EventVisualData FromJson(const nlohmann::json& content) {
        EventVisualData look;
        look.item = Member(content, "item");
        look.button = Member(content, "button");
        look.helped = Member(content, "helped");
        return look;
    }

private:
    static std::string Member(const nlohmann::json& content, const char* name) {
        const auto found = content.find(name);
        if (found == content.end() || found->is_null()) return {};
        if (!found->is_string())
            throw std::invalid_argument(std::string("\"") + name + "\" is no template name");
        return found->get<std::string>();
    }
};

}  // namespace game
