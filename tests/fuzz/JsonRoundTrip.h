#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "framework/json/FormatError.h"
#include "framework/json/JsonConverter.h"
#include "framework/json/JsonData.h"
#include "framework/json/OverflowError.h"

// The property shared by the fuzz target and the corpus replay test: any text either reads or
// raises FormatError; what it reads writes as text that reads back as the same document, and
// every getter reads its members without any other error.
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

// Reads every member of a read document through every getter (nested documents down to a few
// levels). Empty when each integer a getter gives is within half of the double it came from.
inline std::string GetterFault(const framework::JsonData& document, int levels = 3) {
    for (const auto& entry : *document.BaseData()) {
        const std::string& name = entry.first;
        std::optional<double> number = document.GetDouble(name);
        try {
            if (auto rounded = document.GetInt(name);
                rounded && number && std::fabs(*rounded - *number) > 0.5) {
                return "GetInt of " + name + " is " + std::to_string(*rounded);
            }
        } catch (const framework::OverflowError&) {
        }
        try {
            if (auto rounded = document.GetLong(name);
                rounded && number && std::fabs(static_cast<double>(*rounded) - *number) > 0.5) {
                return "GetLong of " + name + " is " + std::to_string(*rounded);
            }
            document.GetNumber(name);
        } catch (const framework::OverflowError&) {
        }
        document.GetFloat(name);
        document.GetString(name);
        document.GetBoolean(name);
        document.GetStringList(name);
        document.GetBooleanList(name);
        document.GetDoubleList(name);
        document.GetFloatList(name);
        try {
            document.GetIntList(name);
        } catch (const framework::OverflowError&) {
        }
        try {
            document.GetLongList(name);
        } catch (const framework::OverflowError&) {
        }
        if (levels == 0) continue;
        if (auto child = document.GetData(name)) {
            if (std::string fault = GetterFault(*child, levels - 1); !fault.empty()) return fault;
        }
        if (auto children = document.GetDataList(name, false)) {
            for (const auto& child : *children) {
                if (!child) continue;
                if (std::string fault = GetterFault(*child, levels - 1); !fault.empty()) return fault;
            }
        }
    }
    return {};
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
    if (auto map = first.GetIf<std::shared_ptr<framework::JsonMap>>())
        return GetterFault(framework::JsonData(*map));
    return {};
}

}  // namespace json_round_trip
