#pragma once

#include "framework/serialization/ISerializer.h"

namespace framework {

// The serializer over the typed JSON layer. Without settings it writes the library's defaults
// (nulls written, a double always as a double). Start-up passes Style::Cache, the saved-entry
// settings: nulls left out, invariant numbers, DoubleFormatConverter's whole doubles as
// integers, no type names. The settings never apply when reading.
class JsonSerializer : public ISerializer {
public:
    JsonSerializer() = default;
    explicit JsonSerializer(engine::json::Style settings) : _settings(settings) {}

    engine::json::Style WriteStyle() const override { return _settings; }
    std::string WriteText(const engine::json::Value& document) const override;
    std::optional<engine::json::Value> ReadDocument(std::string_view text) const override;

private:
    engine::json::Style _settings = engine::json::Style::Default;
};

}  // namespace framework
