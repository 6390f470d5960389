// The documents' date members, apart from the rest because they need the engine's calendar.
#include "engine/util/DateTimeFormat.h"
#include "engine/util/FormatError.h"
#include "framework/json/DateTimeParser.h"
#include "framework/json/JsonEditableData.h"

namespace framework {

std::optional<engine::DateTime> JsonData::GetDate(std::string_view name) const {
    const auto text = GetString(name);
    if (!text) return std::nullopt;
    auto date = engine::DateTimeFormat::ParseExact(*text, Format, engine::DateTimeKind::Utc);
    if (!date) throw engine::FormatError("\"" + *text + "\" is not a date in the form " + std::string(Format));
    return date;
}

JsonEditableData& JsonEditableData::AddDate(std::string_view paramName, engine::DateTime date) {
    return AddString(paramName, DateTimeParser::To(date.ToUniversalTime()));
}

}  // namespace framework
