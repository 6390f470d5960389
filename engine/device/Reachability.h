#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/loop/EngineSystem.h"

namespace engine::device {

enum class NetworkReachability { None, Carrier, Local };

std::string_view NameOf(NetworkReachability reachability);

// Whether the internet can be reached, as the game asks before going online. A forced value
// (the offline flag, tests, automation) wins; otherwise a probe of the kernel's route tables
// looks for a default route through an interface other than loopback. The probe only reads
// procfs, so it is cheap enough for the frame loop; it is repeated at most once a second.
class Reachability final : public EngineSystem {
public:
    explicit Reachability(Engine& engine);

    NetworkReachability Current();
    bool IsReachable() { return Current() != NetworkReachability::None; }

    void Force(std::optional<NetworkReachability> reachability) { _forced = reachability; }
    std::optional<NetworkReachability> Forced() const { return _forced; }

    // Where the probe reads its tables (IPv4 then IPv6 text, nullopt when unreadable);
    // tests hand in their own.
    using TableReader = std::function<std::optional<std::string>(bool ipv6)>;
    void SetTableReader(TableReader reader);

    // The verdict on /proc/net/route and /proc/net/ipv6_route texts. Nothing readable means
    // the probe cannot tell, which counts as Local; cellular interfaces count as Carrier.
    static NetworkReachability FromRouteTables(const std::optional<std::string>& ipv4,
                                               const std::optional<std::string>& ipv6);

    static constexpr double ProbeInterval = 1.0;

private:
    Engine& _engine;
    std::optional<NetworkReachability> _forced;
    TableReader _reader;
    std::optional<NetworkReachability> _probed;
    double _probedAt = 0.0;
};

}  // namespace engine::device
