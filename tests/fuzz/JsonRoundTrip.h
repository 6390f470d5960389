#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "framework/json/FormatError.h"
#include "framework/json/JsonConverter.h"

// The round-trip property shared by the fuzz target and the corpus replay test: any text either
// reads or raises FormatError; what it reads writes as text that reads back as the same document.
namespace json_round_trip {

// Numbers match when both are NaN, are equal, or are written the same (the writer keeps 15
// significant digits, so a longer number read from text comes back shortened).
inline bool SameNumber(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b || framework::JsonConverter::To(a) == framework::JsonConverter::To(b);
}

// Compares what the reader makes: nulls, booleans, doubles, strings, plain maps and lists.
inline bool SameDocument(const framework::JsonValue& a, const framework::JsonValue& b) {
    using namespace framework;
    if (a.Kind() != b.Kind()) return false;
    switch (a.Kind()) {
        case JsonKind::Null:
            return true;
        case JsonKind::Boolean:
            return *a.GetIf<bool>() == *b.GetIf<bool>();
        case JsonKind::Double:
            return SameNumber(*a.GetIf<double>(), *b.GetIf<double>());
        case JsonKind::String:
            return *a.GetIf<std::string>() == *b.GetIf<std::string>();
        case JsonKind::Map: {
            const JsonMap& left = **a.GetIf<std::shared_ptr<JsonMap>>();
            const JsonMap& right = **b.GetIf<std::shared_ptr<JsonMap>>();
            if (left.Count() != right.Count()) return false;
            auto r = right.begin();
            for (auto l = left.begin(); l != left.end(); ++l, ++r) {
                if (l->first != r->first || !SameDocument(l->second, r->second)) return false;
            }
            return true;
        }
        case JsonKind::List: {
            const JsonList& left = **a.GetIf<std::shared_ptr<JsonList>>();
            const JsonList& right = **b.GetIf<std::shared_ptr<JsonList>>();
            if (left.size() != right.size()) return false;
            for (std::size_t i = 0; i < left.size(); ++i) {
                if (!SameDocument(left[i], right[i])) return false;
            }
            return true;
        }
        default:
            return false;  // the reader makes no other kind
    }
}

// Empty when the property holds for this input, else what went wrong.
inline std::string Fault(std::string_view input) {
    using framework::JsonConverter;
    framework::JsonValue first;
    try {
        first = JsonConverter::From(input);
    } catch (const framework::FormatError&) {
        return {};
    }
    std::string text;
    framework::JsonValue second;
    try {
        text = JsonConverter::To(first);
        second = JsonConverter::From(text);
    } catch (const framework::FormatError& error) {
        return std::string("writing or re-reading what was read failed: ") + error.what();
    }
    if (!SameDocument(first, second)) return "re-read document differs; written as " + text;
    std::string again = JsonConverter::To(second);
    if (again != text) return "writing the re-read document changed the text: " + text + " then " + again;
    return {};
}

}  // namespace json_round_trip
