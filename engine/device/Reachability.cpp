/*
 * Judges connectivity from the kernel's IPv4 and IPv6 route tables. A reader supplies each table
 * as text, the parser picks the interfaces that hold a usable default route, and their names
 * decide between None, Carrier and Local. Current() puts a forced value first, then a cached
 * verdict, and reads the tables again only once the cache has aged past ProbeInterval on the
 * engine's real-time clock.
 */
#include "engine/device/Reachability.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/loop/Engine.h"

namespace engine::device {
namespace {

constexpr unsigned RouteUp = 0x0001;
constexpr unsigned RouteReject = 0x0200;

std::optional<std::string> ReadProcFile(bool ipv6) {
    std::ifstream in(ipv6 ? "/proc/net/ipv6_route" : "/proc/net/route");
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsCellular(std::string_view iface) {
    for (std::string_view prefix : {"wwan", "wwp", "rmnet", "ppp", "ccmni"}) {
        if (iface.starts_with(prefix)) return true;
    }
    return false;
}

// An empty field is not zero, so a malformed row cannot pass as a default route.
bool AllZero(std::string_view hex) {
    return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos;
}

// Text that is not hex gives 0, which lacks RouteUp, so the caller drops that route.
unsigned Hex(const std::string& text) {
    try {
        return static_cast<unsigned>(std::stoul(text, nullptr, 16));
    } catch (const std::exception&) {
        return 0;
    }
}

// Interfaces holding a usable default route in one table.
std::vector<std::string> DefaultRouteInterfaces(const std::string& table, bool ipv6) {
    std::vector<std::string> found;
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string field; fields >> field;) f.push_back(field);
        std::string iface;
        bool isDefault = false;
        unsigned flags = 0;
        if (!ipv6 && f.size() >= 8) {
            // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
            iface = f[0];
            isDefault = AllZero(f[1]) && AllZero(f[7]);
            flags = Hex(f[3]);
        } else if (ipv6 && f.size() >= 10) {
            // dest prefix src prefix next-hop metric refcnt use flags iface
            iface = f[9];
            isDefault = AllZero(f[0]) && AllZero(f[1]);
            flags = Hex(f[8]);
        } else {
            continue;
        }
        // Flags 0003 contain RouteUp without RouteReject and are kept; 0201 contains both and is
        // dropped.
        if (isDefault && iface != "lo" && (flags & RouteUp) && !(flags & RouteReject)) found.push_back(iface);
    }
    return found;
}

}  // namespace

std::string_view NameOf(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::None:
            return "none";
        case NetworkReachability::Carrier:
            return "carrier";
        case NetworkReachability::Local:
            return "local";
    }
    return "local";
}

Reachability::Reachability(Engine& engine) : _engine(engine), _reader(ReadProcFile) {}

void Reachability::SetTableReader(TableReader reader) {
    _reader = std::move(reader);
    // Dropping the cached verdict makes the next unforced Current() use the new reader at once.
    _probed.reset();
}

NetworkReachability Reachability::Current() {
    if (_forced) return *_forced;
    const double now = _engine.RealNow();
    if (!_probed || now - _probedAt >= ProbeInterval) {
        _probed = FromRouteTables(_reader(false), _reader(true));
        _probedAt = now;
    }
    return *_probed;
}

NetworkReachability Reachability::FromRouteTables(const std::optional<std::string>& ipv4,
                                                  const std::optional<std::string>& ipv6) {
    // One readable table is enough to judge by; the unreadable one then simply adds no interfaces.
    if (!ipv4 && !ipv6) return NetworkReachability::Local;
    std::vector<std::string> ifaces;
    if (ipv4) ifaces = DefaultRouteInterfaces(*ipv4, false);
    if (ipv6) {
        auto more = DefaultRouteInterfaces(*ipv6, true);
        ifaces.insert(ifaces.end(), more.begin(), more.end());
    }
    if (ifaces.empty()) return NetworkReachability::None;
    for (const auto& iface : ifaces) {
        // A single non-cellular route settles it whatever the order: "rmnet0" with "wlan0" gives
        // Local, "rmnet0" alone gives Carrier.
        if (!IsCellular(iface)) return NetworkReachability::Local;
    }
    return NetworkReachability::Carrier;
}

}  // namespace engine::device
