#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/json/Reader.h"
#include "engine/json/Writer.h"

namespace engine::json {

// A closed table of the classes of one polymorphic base, chosen by the number in a "type" member
// (any case) of the object being read; the chosen class is then filled from that same object.
// Class names never come from the data: only the numbers registered here can be made.
//
//     struct Reward {
//         virtual ~Reward() = default;
//         static const engine::json::Family<Reward>& JsonFamily();
//     };
//     const engine::json::Family<Reward>& Reward::JsonFamily() {
//         static const auto family = engine::json::Family<Reward>("reward")
//             .Add<CoinsReward>(0).Add<GemsReward>(1).AddNone(11);
//         return family;
//     }
//
// Then every std::unique_ptr<Reward> or std::shared_ptr<Reward> member reads and writes through
// it. Reading gives null for a null value, a missing "type", or a number added with AddNone; an
// unknown number gives the class of type 0 (with one warning per number) unless the family was
// made with Unknown::None. A value that is not an object, two "type" members, a null "type", and
// an unknown number in a family that never declared type 0, are data errors. Each number is
// resolved once, on its first read, and cached under that number. Writing puts "Type" first.
template <class Base>
class Family {
public:
    enum class Unknown { ClassZero, None };

    explicit Family(std::string name, Unknown unknown = Unknown::ClassZero)
        : _name(std::move(name)), _unknown(unknown) {
        static_assert(std::has_virtual_destructor_v<Base>, "a JSON family's base needs a virtual destructor");
    }

    template <class Derived>
    Family& Add(int type) {
        static_assert(std::is_base_of_v<Base, Derived>, "a family holds classes derived from its base");
        Claim(type);
        _byType[type] = Entry{&Make<Derived>, &typeid(Derived), {}};
        if (!_byClass.emplace(std::type_index(typeid(Derived)), ClassEntry{type, &WriteAs<Derived>}).second) {
            throw std::logic_error("a class was added twice to the JSON family " + _name);
        }
        return *this;
    }
    // A number the data may hold that has no class: it reads as null. A warning, when given, is
    // logged on the number's first read (a kind whose class is not built in yet).
    Family& AddNone(int type, std::string warning = {}) {
        Claim(type);
        _byType[type] = Entry{nullptr, nullptr, std::move(warning)};
        return *this;
    }

    std::unique_ptr<Base> Read(const Value& value) const {
        if (value.is_null()) return nullptr;
        if (!value.is_object()) Reader::Fail("an object for a " + _name, value);
        const Value* type = nullptr;
        for (const auto& [name, element] : value.get_ref<const Value::object_t&>()) {
            if (!SameIgnoringCase(name, "type")) continue;
            if (type) throw JsonError::Data("a " + _name + " has two \"type\" members");
            type = &element;
        }
        if (!type) return nullptr;
        int number = 0;
        try {
            if (type->is_null()) throw JsonError::Data("expected a type number, got null");
            number = Reader::ReadInteger<int>(*type);
        } catch (JsonError& error) {
            error.PrependMember("type");
            throw;
        }
        const Entry& entry = Find(number);
        return entry.make ? entry.make(value) : nullptr;
    }

    // Throws JsonError for a class that was never added.
    Value Write(const Base& value, Style style) const {
        auto found = _byClass.find(std::type_index(typeid(value)));
        if (found == _byClass.end()) {
            throw JsonError::Data(std::string("the class ") + typeid(value).name() +
                                  " is not in the JSON family " + _name);
        }
        Value object = Value::object();
        Writer::Append(object, "Type", Value(found->second.type));
        found->second.write(value, style, object);
        return object;
    }

    // The class a number was resolved to by an earlier read; null before its first read, and for
    // a number that reads as none.
    const std::type_info* CachedType(int number) const {
        auto found = _resolved.find(number);
        return found == _resolved.end() ? nullptr : found->second.type;
    }
    // Forgets what reads resolved, so unknown numbers are warned about again.
    void ForgetReadTypes() const { _resolved.clear(); }

private:
    using MakeFunction = std::unique_ptr<Base> (*)(const Value&);
    struct Entry {
        MakeFunction make = nullptr;  // null: the number reads as none
        const std::type_info* type = nullptr;
        std::string warning;  // logged when the number is first read
    };
    struct ClassEntry {
        int type;
        void (*write)(const Base&, Style, Value&);
    };

    template <class Derived>
    static std::unique_ptr<Base> Make(const Value& value) {
        auto made = std::make_unique<Derived>();
        Reader::Read(value, *made);
        return made;
    }

    template <class Derived>
    static void WriteAs(const Base& value, Style style, Value& object) {
        const auto& derived = static_cast<const Derived&>(value);
        if constexpr (Record<Derived>) {
            Writer::WriteMembers(derived, style, object, true);
        } else {
            Value written = Writer::Write(derived, style);
            if (!written.is_object()) return;
            for (auto& [name, element] : written.get_ref<Value::object_t&>()) {
                if (!SameIgnoringCase(name, "type")) Writer::Append(object, name, std::move(element));
            }
        }
    }

    void Claim(int type) const {
        if (_byType.count(type))
            throw std::logic_error(_name + " type " + std::to_string(type) + " was added twice");
    }

    const Entry& Find(int number) const {
        if (auto seen = _resolved.find(number); seen != _resolved.end()) return seen->second;
        if (auto known = _byType.find(number); known != _byType.end()) {
            if (!known->second.warning.empty()) Log::Warning(known->second.warning);
            return _resolved.emplace(number, known->second).first->second;
        }
        Entry fallback;
        if (_unknown == Unknown::ClassZero) {
            auto zero = _byType.find(0);
            if (zero == _byType.end()) {
                throw JsonError::Data(_name + " type " + std::to_string(number) +
                                      " is unknown and the family declares no type 0");
            }
            fallback = zero->second;
        }
        Log::Warning(_name + " type " + std::to_string(number) + " is unknown; read as " +
                     (fallback.make ? "type 0" : "none"));
        return _resolved.emplace(number, fallback).first->second;
    }

    std::string _name;
    Unknown _unknown;
    std::map<int, Entry> _byType;
    std::unordered_map<std::type_index, ClassEntry> _byClass;
    mutable std::map<int, Entry> _resolved;
};

}  // namespace engine::json
