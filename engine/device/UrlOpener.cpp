/*
 * Filters links by scheme and passes the accepted ones to the launcher. Open runs IsAllowed first,
 * records the link, then launches it, or only records it when no launcher is set. OpenMail builds
 * its link with MailLink and sends it through Open, so mail links meet the same check. OnPhase
 * lets the launcher collect ended programs during the Input phase.
 */
#include "engine/device/UrlOpener.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::device {
namespace {

// ASCII only: the C library's versions follow the locale.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAlnum(char c) {
    return IsAlpha(c) || (c >= '0' && c <= '9');
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The scheme before the first ':' (RFC 3986: a letter, then letters, digits, + - .), lower-cased;
// "" when there is none.
std::string SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    const std::string_view scheme = url.substr(0, colon);
    if (!IsAlpha(scheme[0])) return {};
    for (char c : scheme) {
        if (!IsAlnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return Lower(scheme);
}

bool HasSpaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the unsigned cast, UTF-8 bytes could be negative where char is signed and would
        // count as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

// Requires exactly one '@' with text on both sides. Refusing '?', '&' and '%' keeps an address
// from adding fields to the mail link, where it is inserted unescaped.
bool IsPlainAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    return std::all_of(address.begin(), address.end(), [](char c) {
        return IsAlnum(c) || c == '.' || c == '_' || c == '+' || c == '-' || c == '@';
    });
}

}  // namespace

UrlOpener::UrlOpener(Engine&) {}

void UrlOpener::SetStoreSchemes(std::vector<std::string> schemes) {
    _storeSchemes.clear();
    for (const auto& scheme : schemes) {
        // Appending ":x" and parsing it back proves the whole entry is a scheme: "Market" comes
        // back as "market" and is kept, but "a:b" comes back as "a" and is ignored.
        std::string lower = Lower(scheme);
        // A store scheme may not re-open the ones a desktop handler runs code with.
        if (SchemeOf(lower + ":x") == lower && lower != "file" && lower != "javascript") {
            _storeSchemes.push_back(std::move(lower));
        } else {
            Log::Warning("ignored store link scheme \"" + scheme + "\"");
        }
    }
}

bool UrlOpener::IsAllowed(std::string_view url) const {
    const std::string scheme = SchemeOf(url);
    if (scheme.empty() || HasSpaceOrControl(url)) return false;
    const std::string_view rest = url.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https") {
        return rest.starts_with("//") && rest.size() > 2 && rest[2] != '/';
    }
    const bool known = scheme == "mailto" ||
                       std::find(_storeSchemes.begin(), _storeSchemes.end(), scheme) != _storeSchemes.end();
    return known && !rest.empty();
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        // The scheme is cut to 32 characters for the log, since a refused link can have one of any
        // length.
        const std::string scheme = SchemeOf(url);
        Log::Warning(scheme.empty() ? std::string("refused to open a link without a valid scheme")
                                    : "refused to open a \"" + scheme.substr(0, 32) + "\" link");
        return false;
    }
    const std::string scheme = SchemeOf(url);
    // Recorded before launching, so a link whose program fails to start is listed as well.
    _opened.emplace_back(url);
    if (!_launcher) {
        Log::Info("recorded a " + scheme + " link (no launcher: nothing opened)");
        return true;
    }
    Log::Info("opening a " + scheme + " link");
    // The URL is an argument of its own, and as an accepted one starts with a letter, it cannot be
    // taken for an option.
    return _launcher->Launch({std::string(Program), std::string(url)});
}

bool UrlOpener::OpenMail(std::string_view address, std::string_view subject, std::string_view body) {
    const std::string link = MailLink(address, subject, body);
    if (link.empty()) {
        Log::Warning("refused to open a mail link: the address is not a plain e-mail address");
        return false;
    }
    return Open(link);
}

std::string UrlOpener::MailLink(std::string_view address, std::string_view subject, std::string_view body) {
    if (!IsPlainAddress(address)) return {};
    return "mailto:" + std::string(address) + "?subject=" + EscapeMailText(subject) +
           "&body=" + EscapeMailText(body);
}

std::string UrlOpener::EscapeMailText(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: every byte becomes three characters.
    out.reserve(text.size() * 3);
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (IsAlnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            // High half first: byte 0xC3 splits into 12 and 3 and is written as %C3. Multi-byte
            // UTF-8 is escaped byte by byte.
            out += Hex[u >> 4];
            out += Hex[u & 0x0F];
        }
    }
    return out;
}

void UrlOpener::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input && _launcher) _launcher->Poll();
}

}  // namespace engine::device
