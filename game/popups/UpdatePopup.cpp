/*
 * Offers the store page of a new version and opens its address only after a strict test of its
 * form. Initialize stores the address as given; the OK tap asks StoreScheme for the platform's
 * link scheme and passes both to IsSafeStoreUrl. That test looks at the characters first, then the
 * scheme, then the host, using the ASCII helpers at the top. An address that fails is logged and
 * the popup stays up.
 */
#include "game/popups/UpdatePopup.h"

#include <algorithm>

#include "engine/device/Application.h"
#include "engine/device/UrlOpener.h"
#include "engine/loop/Engine.h"
#include "framework/core/Debugger.h"

namespace game {
namespace {

// Ranges are spelled out because std::isalnum depends on the locale and is undefined for negative
// char values.
bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Comparing sizes first keeps std::equal inside b. Adding 32 turns 'A' (65) into 'a' (97), so
// "HTTPS" equals "https".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

// Printable ASCII only: a space or a control may end the link early in a handler, and a
// backslash is read as a slash by some.
bool IsPlainText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        // The cast gives bytes from 0x80 up the same value whether char is signed or not, so
        // non-ASCII text fails on every platform.
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F && c != '\\';
    });
}

// Dot-separated labels of letters, digits and inner hyphens, then an optional ":port".
bool IsHost(std::string_view authority) {
    std::string_view host = authority;
    // Splits at the first colon, so a second one lands in the port and fails the digit test:
    // "a:1:2" gives the port "1:2".
    if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        host = authority.substr(0, colon);
    }
    if (host.empty()) return false;
    std::size_t start = 0;
    // The <= allows one more pass after a trailing dot: for "shop." start becomes 5, the size, and
    // the empty label found there is refused. For "a.b" start ends at 4, past the size 3.
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        if (!std::all_of(label.begin(), label.end(), [](char c) { return IsAsciiAlnum(c) || c == '-'; }))
            return false;
        start = dot + 1;
    }
    return true;
}

}  // namespace

void UpdatePopup::Awake() {
    BasePopup::Awake();
    if (okButton) okButton->Click.Subscribe([this](UIButton&) { OKButtonClick(); }, *this);
    if (skipButton) skipButton->Click.Subscribe([this](UIButton&) { SkipButtonClick(); }, *this);
}

void UpdatePopup::Initialize(bool mandatory, std::string url) {
    _url = std::move(url);
    // Sets the button both ways, so a later call for an optional update brings Skip back.
    if (skipButton) skipButton->GetGameObject().SetActive(!mandatory);
}

void UpdatePopup::OKButtonClick() {
    const std::string_view scheme = StoreScheme(engine::Application::GetPlatform());
    // Tested at the tap and not in Initialize, so Url() returns even an address that will not be
    // opened.
    if (!IsSafeStoreUrl(_url, scheme)) {
        framework::Debugger::LogWarning(
            "UpdatePopup: the store address is not an https address with a host or a store link; "
            "it is not opened");
        return;
    }
    engine::Engine::Current().GetSystem<engine::device::UrlOpener>().Open(_url);
}

void UpdatePopup::SkipButtonClick() {
    Hide(false);
    Skip.Raise(*this);
}

bool UpdatePopup::IsSafeStoreUrl(std::string_view url, std::string_view storeScheme) {
    if (url.empty() || !IsPlainText(url)) return false;
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, colon);
    const std::string_view rest = url.substr(colon + 1);
    if (EqualsIgnoringCase(scheme, "https")) {
        if (!rest.starts_with("//")) return false;
        const std::string_view afterSlashes = rest.substr(2);
        // Cuts "shop.example:443/app?id=1" to "shop.example:443". With none of the three
        // characters the search returns npos and substr keeps everything.
        const std::string_view authority = afterSlashes.substr(0, afterSlashes.find_first_of("/?#"));
        // No "user@": it would make "https://store.example@elsewhere" look like the store.
        return authority.find('@') == std::string_view::npos && IsHost(authority);
    }
    // Without the first test, an address such as ":x" would match on a platform that has no store
    // scheme, since both schemes would be empty.
    return !storeScheme.empty() && EqualsIgnoringCase(scheme, storeScheme) && !rest.empty();
}

// The views point at string literals, so they stay valid after the call.
std::string_view UpdatePopup::StoreScheme(engine::device::Platform platform) {
    switch (platform) {
        case engine::device::Platform::Android:
            return "market";
        case engine::device::Platform::IOS:
        case engine::device::Platform::MacOS:
        case engine::device::Platform::TvOS:
            return "itms-apps";
        case engine::device::Platform::Other:
            break;
    }
    return {};
}

}  // namespace game
