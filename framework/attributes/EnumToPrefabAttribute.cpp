/*
 * Makes an instance of a named template under a parent, logging an error line for each of the two
 * ways this can fail. GetComponent calls Instantiate first, and Discard only when the new root
 * lacks the asked class.
 */
#include "framework/attributes/EnumToPrefabAttribute.h"

#include <string>

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "framework/core/Debugger.h"

namespace framework {

engine::GameObject* EnumToPrefabAttribute::Instantiate(engine::GameObject* parent) const {
    const std::string name(GetName());
    const engine::Prefab* prefab = engine::Resources::LoadPrefab(name);
    if (!prefab) {
        Debugger::LogError("No object template named " + name + " in the resources");
        return nullptr;
    }
    return engine::Instantiate(*prefab, parent, false);
}

void EnumToPrefabAttribute::Discard(engine::GameObject* made) const {
    Debugger::LogError("The object template " + std::string(GetName()) +
                       " has no component of the asked class");
    engine::Destroy(made);
}

}  // namespace framework
