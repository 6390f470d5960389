#include "engine/util/WallClock.h"

#include <chrono>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"
#include "engine/util/LocalTimeZone.h"

namespace engine {

namespace {

// Where the running engine's real time stood at Set. It dies with its engine, so a later engine
// (even one at the same address) finds none and counts from its own start.
class WallClockAnchor final : public EngineSystem {
public:
    explicit WallClockAnchor(Engine&) {}
    double realAtSet = 0.0;
};

std::optional<DateTime> s_fixedUtc;

DateTime SystemUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch)
            .count();
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

}  // namespace

DateTime WallClock::UtcNow() {
    if (!s_fixedUtc) return SystemUtcNow();
    if (!Engine::HasCurrent()) return *s_fixedUtc;
    const Engine& engine = Engine::Current();
    const auto* anchor = engine.FindSystem<WallClockAnchor>();
    const double elapsed = engine.RealNow() - (anchor ? anchor->realAtSet : 0.0);
    return s_fixedUtc->AddTicks(std::llround(elapsed * TimeSpan::TicksPerSecond));
}

DateTime WallClock::Now() {
    return UtcNow().ToLocalTime();
}

TimeSpan WallClock::LocalOffset() {
    return LocalTimeZone::OffsetAt(UtcNow());
}

void WallClock::Set(DateTime utc) {
    s_fixedUtc = utc.Kind() == DateTimeKind::Local ? utc.ToUniversalTime() : utc.WithKind(DateTimeKind::Utc);
    if (Engine::HasCurrent()) {
        Engine& engine = Engine::Current();
        engine.GetSystem<WallClockAnchor>().realAtSet = engine.RealNow();
    }
}

void WallClock::Reset() {
    s_fixedUtc.reset();
}

bool WallClock::IsSet() {
    return s_fixedUtc.has_value();
}

}  // namespace engine
