/*
 * Reads JSON text into a class chosen at run time: the concrete serializer parses the text, then
 * TypeRegistry builds the object.
 */
#include "framework/serialization/ISerializer.h"

#include "framework/serialization/TypeRegistry.h"

namespace framework {

std::shared_ptr<void> ISerializer::Deserialize(std::string_view text, std::type_index type) const {
    std::optional<engine::json::Value> document = ReadDocument(text);
    if (!document) return nullptr;
    return TypeRegistry::Read(type, *document);
}

}  // namespace framework
