#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"
#include "framework/attributes/EnumTables.h"

namespace framework {

// The object template that shows the value. Each place that shows values derives its own kind,
// so one value can name a template per place:
//     struct RewardViewPrefab : framework::EnumToPrefabAttribute {
//         using EnumToPrefabAttribute::EnumToPrefabAttribute;
//     };
// The template's component class is given by its short name, as text, because the views are
// usually declared after the enumeration they show.
struct EnumToPrefabAttribute : EnumAttribute {
    template <class E>
    constexpr EnumToPrefabAttribute(E on, std::string_view typeName, std::string_view name = {})
        : EnumAttribute(on), _typeName(typeName), _name(name) {}

    constexpr std::string_view TypeName() const { return _typeName; }
    constexpr std::string_view Name() const { return _name; }
    // The template's resource name: Name, or the component class's short name when Name is empty.
    constexpr std::string_view GetName() const { return _name.empty() ? _typeName : _name; }

    // A new instance of the template (the prefab GetName() in engine::Resources) under parent, as
    // its root's T. Null, with an error line, when there is no such template or its root has no
    // T; the instance is then destroyed again.
    template <class T>
    T* GetComponent(engine::GameObject* parent) const {
        engine::GameObject* made = Instantiate(parent);
        if (!made) return nullptr;
        T* component = made->GetComponent<T>();
        if (!component) Discard(made);
        return component;
    }

private:
    engine::GameObject* Instantiate(engine::GameObject* parent) const;
    void Discard(engine::GameObject* made) const;

    std::string_view _typeName;
    std::string_view _name;
};

}  // namespace framework
