/*
 * Keeps one process-wide table from a class's type_index to the function that reads it from JSON;
 * Add fills it and Read dispatches through it.
 */
#include "framework/serialization/TypeRegistry.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace framework {
namespace {

using Readers =
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const engine::json::Value&)>>;

Readers& AllReaders() {
    // Built on the first call, so classes can register during static initialization in any order.
    static Readers readers;
    return readers;
}

}  // namespace

void TypeRegistry::AddReader(std::type_index type, ReadFunction read) {
    // Adding a class again keeps one entry, with the later reader.
    AllReaders().insert_or_assign(type, std::move(read));
}

std::shared_ptr<void> TypeRegistry::Read(std::type_index type, const engine::json::Value& value) {
    auto found = AllReaders().find(type);
    if (found == AllReaders().end()) {
        throw std::invalid_argument(std::string("the class ") + type.name() +
                                    " was never added to the serializer's type registry");
    }
    return found->second(value);
}

}  // namespace framework
