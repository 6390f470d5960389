#pragma once

#include <functional>
#include <memory>
#include <typeindex>

#include "engine/json/Reader.h"

namespace framework {

// The classes ISerializer can read when the class is only known at run time. JSON families add
// their base class when they are built; a plain record is added with Add<T>. Like the families'
// own tables it is filled once and only grows.
class TypeRegistry {
public:
    // A family base reads through its family, so the object made may be of a derived class; the
    // pointer handed back always points at a T.
    template <class T>
    static void Add() {
        AddReader(std::type_index(typeid(T)), [](const engine::json::Value& value) -> std::shared_ptr<void> {
            std::shared_ptr<T> made;
            engine::json::Reader::Read(value, made);
            return made;
        });
    }

    // Null for a JSON null. Throws std::invalid_argument for a class never added, and JsonError
    // for data of the wrong shape.
    static std::shared_ptr<void> Read(std::type_index type, const engine::json::Value& value);

private:
    using ReadFunction = std::function<std::shared_ptr<void>(const engine::json::Value&)>;
    static void AddReader(std::type_index type, ReadFunction read);
};

}  // namespace framework
