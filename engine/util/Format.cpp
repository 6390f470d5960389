/*
 * Scans a composite format string once from left to right, copying plain text and replacing each
 * item with its argument's text. FormatList parses an item's index, alignment and format, checks
 * the index against the arguments, then has FormatArg::ToString turn the held value into text,
 * which it pads and appends. ToString hands numbers to NumberFormat and dates to DateTimeFormat,
 * so an error in such a format comes from there. Output is built in a local string, so a throw
 * leaves the caller with no partial result.
 */
#include "engine/util/Format.h"

#include <cctype>
#include <cstdlib>

#include "engine/util/DateTimeFormat.h"
#include "engine/util/NumberFormat.h"
#include "engine/util/Utf16.h"

namespace engine {

namespace {

// Bounds both alignments and argument indexes. The parsing loops test it after each digit, so the
// largest value ever computed is 1,000,000 * 10 + 9, well inside an int.
constexpr int MaxWidth = 1'000'000;

[[noreturn]] void Malformed(std::string_view format, std::size_t at, std::string_view why) {
    throw FormatError("format \"" + std::string(format) + "\" at " + std::to_string(at) + ": " +
                      std::string(why));
}

bool IsDigit(char c) {
    // The cast matters because isdigit is undefined for negative values, which UTF-8 bytes above
    // 0x7F become where char is signed.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    struct Visitor {
        std::string_view format;
        std::string operator()(std::int64_t v) const { return NumberFormat::Integer(v, format); }
        std::string operator()(std::uint64_t v) const { return NumberFormat::Unsigned(v, format); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(char v) const { return std::string(1, v); }
        std::string operator()(float v) const { return NumberFormat::Float(v, format); }
        std::string operator()(double v) const { return NumberFormat::Double(v, format); }
        std::string operator()(std::string_view v) const { return std::string(v); }
        std::string operator()(DateTime v) const {
            return format.empty() ? DateTimeFormat::ToGeneral(v) : DateTimeFormat::Format(v, format);
        }
        std::string operator()(TimeSpan v) const {
            if (!format.empty() && format != "c")
                throw FormatError("TimeSpan format \"" + std::string(format) +
                                  "\" is not supported; use \"c\"");
            return v.ToString();
        }
    };
    return std::visit(Visitor{format}, _value);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const std::size_t n = format.size();
    for (std::size_t i = 0; i < n;) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            Malformed(format, i, "a lone '}' (write \"}}\" for a brace)");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        // A doubled brace is taken before an item is tried, so "{{0}}" comes out as "{0}" and uses
        // no argument.
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const std::size_t start = i++;
        if (i >= n || !IsDigit(format[i]))
            Malformed(format, start, "an item must start with an argument index");
        std::size_t index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<std::size_t>(format[i++] - '0');
            if (index > static_cast<std::size_t>(MaxWidth))
                Malformed(format, start, "argument index too large");
        }
        while (i < n && format[i] == ' ') ++i;
        int width = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            const bool left = i < n && format[i] == '-';
            if (left) ++i;
            if (i >= n || !IsDigit(format[i])) Malformed(format, start, "an alignment must be a number");
            while (i < n && IsDigit(format[i])) {
                width = width * 10 + (format[i++] - '0');
                if (width > MaxWidth) Malformed(format, start, "alignment too large");
            }
            if (left) width = -width;
            while (i < n && format[i] == ' ') ++i;
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            // The item format runs to the next brace of either kind, so it can't contain one;
            // stopping at '{' makes the check below fail. "{0:}" leaves it empty, the same as no
            // format.
            const std::size_t formatStart = ++i;
            while (i < n && format[i] != '}' && format[i] != '{') ++i;
            itemFormat = format.substr(formatStart, i - formatStart);
        }
        if (i >= n || format[i] != '}') Malformed(format, start, "an item must end with '}'");
        ++i;
        if (index >= args.size())
            Malformed(format, start,
                      "item {" + std::to_string(index) + "} has no argument (" + std::to_string(args.size()) +
                          " given)");
        const std::string text = args[index].ToString(itemFormat);
        // Bytes would overcount non-ASCII text: "é" is two bytes in UTF-8 but one unit here. With
        // "{0,5}" and 42, pad is 5 - 2 = 3; text longer than the width gives a negative pad and is
        // kept whole.
        const auto length = static_cast<long>(Utf16::Length(text));
        const long pad = std::abs(width) - length;
        if (width > 0 && pad > 0) out.append(static_cast<std::size_t>(pad), ' ');
        out += text;
        if (width < 0 && pad > 0) out.append(static_cast<std::size_t>(pad), ' ');
    }
    return out;
}

}  // namespace engine
