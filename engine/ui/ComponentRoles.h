#pragma once

#include <typeinfo>
#include <unordered_map>

namespace engine {
class Component;
}

namespace engine::ui {

// What a component is to the draw list, worked out once per component type: the list's walk
// meets every component of every shown object on each rebuild, and a dynamic_cast per kind per
// component was most of that walk.
class ComponentRoles {
public:
    enum Role : unsigned {
        Graphic = 1u << 0,
        Canvas = 1u << 1,
        Raycaster = 1u << 2,
        Group = 1u << 3,
        Mask = 1u << 4,
        RectMask = 1u << 5,
    };

    // The roles of the component's own type; 0 for one the draw list ignores.
    unsigned Of(const Component& component);

private:
    std::unordered_map<const std::type_info*, unsigned> _byType;
};

}  // namespace engine::ui
