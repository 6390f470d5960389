#include "engine/json/Json.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/TextEncoding.h"

namespace engine {
namespace {

using json::Value;

struct TooDeep {};

// Builds the document from the parser's events. It is ours rather than the library's so that it
// can stop at MaxDepth, and so that members are appended without the ordered map's linear
// search for an existing name, which would make large objects quadratic.
class DocumentBuilder {
public:
    DocumentBuilder(Value& root, std::string_view text) : _root(root), _text(text) {}

    bool null() { return Put(Value(nullptr)); }
    bool boolean(bool value) { return Put(Value(value)); }
    bool number_integer(Value::number_integer_t value) { return Put(Value(value)); }
    bool number_unsigned(Value::number_unsigned_t value) { return Put(Value(value)); }
    bool number_float(Value::number_float_t value, const Value::string_t&) { return Put(Value(value)); }
    bool string(Value::string_t& value) { return Put(Value(std::move(value))); }
    bool binary(Value::binary_t& value) { return Put(Value::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Value::object()); }
    bool key(Value::string_t& name) {
        _key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Value::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const Value::exception& error) {
        // The parser counts characters read, the offending one included.
        throw JsonError::AtPosition(JsonError::Kind::Syntax, _text, position > 0 ? position - 1 : 0,
                                    Reason(error.what()));
    }

private:
    // "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error ..." without
    // the parts JsonError says itself.
    static std::string Reason(std::string_view what) {
        if (std::size_t tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
        if (what.rfind("parse error", 0) == 0) {
            if (std::size_t colon = what.find(": "); colon != std::string_view::npos)
                what.remove_prefix(colon + 2);
        }
        return std::string(what);
    }

    // An open container. An object's members wait in `members` and move into it when it
    // closes: the ordered map's own pairs have a const name, so each time its vector grew it
    // would copy every member with all it holds.
    struct Frame {
        Value* container = nullptr;
        std::vector<std::pair<std::string, Value>> members;
    };

    Value* Add(Value&& value) {
        if (_depth == 0) {
            _root = std::move(value);
            return &_root;
        }
        Frame& parent = _open[_depth - 1];
        if (parent.container->is_array()) {
            auto& elements = parent.container->get_ref<Value::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        parent.members.emplace_back(std::move(_key), std::move(value));
        return &parent.members.back().second;
    }
    bool Put(Value&& value) {
        Add(std::move(value));
        return true;
    }
    bool Open(Value&& container) {
        if (_depth >= static_cast<std::size_t>(Json::MaxDepth)) throw TooDeep{};
        Value* added = Add(std::move(container));
        // Frames past the depth keep their buffers for the next container opened there.
        if (_depth == _open.size()) _open.emplace_back();
        _open[_depth++].container = added;
        return true;
    }
    bool Close() {
        Frame& frame = _open[--_depth];
        if (frame.container->is_object()) {
            auto& members =
                static_cast<Value::object_t::Container&>(frame.container->get_ref<Value::object_t&>());
            members.reserve(frame.members.size());
            for (auto& [name, value] : frame.members) members.emplace_back(std::move(name), std::move(value));
            frame.members.clear();
        }
        return true;
    }

    Value& _root;
    std::string_view _text;
    // Innermost last; only the innermost ever grows, so pointers to the open ones stay valid (a
    // frame's vector keeps its buffer when the frames move).
    std::vector<Frame> _open;
    std::size_t _depth = 0;
    std::string _key;
};

// Where the nesting first went past MaxDepth. The parser got there without a syntax error, so a
// plain scan that skips strings finds the same bracket.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > Json::MaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

void AppendEscaped(std::string& out, std::string_view text) {
    std::string repaired;
    if (!TextEncoding::IsValidUtf8(text)) {
        repaired = TextEncoding::ReplaceInvalidUtf8(text);
        text = repaired;
    }
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.substr(plainStart, i - plainStart));
        plainStart = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
        }
    }
    out.append(text.substr(plainStart));
    out += '"';
}

void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        Log::Warning("JSON: the non-finite number " + std::to_string(value) + " was written as null");
        out += "null";
        return;
    }
    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::string_view text(digits, static_cast<std::size_t>(end - digits));
    out.append(text);
    // Keep a whole double a double when it is read back.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class Number>
void AppendInteger(std::string& out, Number value) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void NewLine(std::string& out, int indent, int level) {
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
}

void AppendValue(std::string& out, const Value& value, int indent, int level) {
    switch (value.type()) {
        case Value::value_t::null:
        case Value::value_t::discarded:
        case Value::value_t::binary:
            out += "null";
            break;
        case Value::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case Value::value_t::number_integer:
            AppendInteger(out, value.get<std::int64_t>());
            break;
        case Value::value_t::number_unsigned:
            AppendInteger(out, value.get<std::uint64_t>());
            break;
        case Value::value_t::number_float:
            AppendDouble(out, value.get<double>());
            break;
        case Value::value_t::string:
            AppendEscaped(out, value.get_ref<const std::string&>());
            break;
        case Value::value_t::array: {
            const auto& elements = value.get_ref<const Value::array_t&>();
            out += '[';
            for (std::size_t i = 0; i < elements.size(); ++i) {
                if (i > 0) out += ',';
                NewLine(out, indent, level + 1);
                AppendValue(out, elements[i], indent, level + 1);
            }
            if (!elements.empty()) NewLine(out, indent, level);
            out += ']';
            break;
        }
        case Value::value_t::object: {
            const auto& members = value.get_ref<const Value::object_t&>();
            out += '{';
            bool first = true;
            for (const auto& [name, member] : members) {
                if (!first) out += ',';
                first = false;
                NewLine(out, indent, level + 1);
                AppendEscaped(out, name);
                out += indent < 0 ? ":" : ": ";
                AppendValue(out, member, indent, level + 1);
            }
            if (!members.empty()) NewLine(out, indent, level);
            out += '}';
            break;
        }
    }
}

}  // namespace

json::Value Json::Parse(std::string_view text) {
    std::string repaired;
    if (!TextEncoding::IsValidUtf8(text)) {
        Log::Warning("JSON text has invalid UTF-8; the bad bytes were replaced with U+FFFD");
        repaired = TextEncoding::ReplaceInvalidUtf8(text);
        text = repaired;
    }
    Value root;
    DocumentBuilder builder(root, text);
    try {
        Value::sax_parse(text.data(), text.data() + text.size(), &builder);
    } catch (const TooDeep&) {
        throw JsonError::AtPosition(JsonError::Kind::Depth, text, TooDeepAt(text),
                                    "more than " + std::to_string(MaxDepth) + " levels of nesting");
    }
    return root;
}

std::string Json::Dump(const json::Value& value, int indent) {
    std::string out;
    AppendValue(out, value, indent, 0);
    return out;
}

}  // namespace engine
