/*
 * Converts between JSON text and documents, treating blank text and a JSON null alike as no
 * document.
 */
#include "framework/serialization/JsonSerializer.h"

#include "engine/json/Json.h"

namespace framework {

std::string JsonSerializer::WriteText(const engine::json::Value& document) const {
    return engine::Json::Dump(document);
}

std::optional<engine::json::Value> JsonSerializer::ReadDocument(std::string_view text) const {
    // Blank text is not valid JSON, so it must be caught before Parse, where it would count as
    // malformed.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    engine::json::Value document = engine::Json::Parse(text);
    if (document.is_null()) return std::nullopt;
    return document;
}

}  // namespace framework
