#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>

namespace engine::automation {

// The UI tree as JSON, for tests and people: every active object with its path, name, flags,
// sibling index, components, screen rectangle, text, sprite, alpha, interactable and value,
// sorting order and whether a tap reaches it or it blocks hits; and where the screen lies in
// the window.
class UiDump {
public:
    static nlohmann::json Build();
    // False (and an error logged) when the file cannot be written.
    static bool Write(const std::string& path);
    // "Button" for engine::ui::Button: the class name without its namespaces.
    static std::string TypeName(const std::type_info& type);
};

}  // namespace engine::automation
