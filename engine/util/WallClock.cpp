#include "engine/util/WallClock.h"

#include <chrono>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/util/LocalTimeZone.h"

namespace engine {

namespace {

struct FixedTime {
    DateTime utc;
    const Engine* engine;  // running at Set, or null
    double realAtSet;      // that engine's real time at Set
};

std::optional<FixedTime> s_fixed;

DateTime SystemUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                           sinceEpoch)
                           .count();
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

}  // namespace

DateTime WallClock::UtcNow() {
    if (!s_fixed) return SystemUtcNow();
    if (!Engine::HasCurrent()) return s_fixed->utc;
    const Engine& engine = Engine::Current();
    double elapsed = engine.RealNow() - (&engine == s_fixed->engine ? s_fixed->realAtSet : 0.0);
    // A later engine at the same address may not have caught up with the anchor yet.
    if (elapsed < 0) elapsed = 0;
    return s_fixed->utc.AddTicks(std::llround(elapsed * TimeSpan::TicksPerSecond));
}

DateTime WallClock::Now() { return UtcNow().ToLocalTime(); }

TimeSpan WallClock::LocalOffset() { return LocalTimeZone::OffsetAt(UtcNow()); }

void WallClock::Set(DateTime utc) {
    const Engine* engine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    const DateTime instant = utc.Kind() == DateTimeKind::Local ? utc.ToUniversalTime() : utc.WithKind(DateTimeKind::Utc);
    s_fixed = FixedTime{instant, engine, engine ? engine->RealNow() : 0.0};
}

void WallClock::Reset() { s_fixed.reset(); }

bool WallClock::IsSet() { return s_fixed.has_value(); }

}  // namespace engine
