/*
 * Passes each call to the current engine, so one must exist. SetTimeScale writes into the same
 * FrameTime the getters read, so TimeScale shows a new value at once, while the delta already
 * sampled for the frame stays as it was.
 */
#include "engine/loop/Time.h"

#include "engine/loop/Engine.h"

namespace engine {

double Time::ScaledTime() { return Engine::Current().GetFrameTime().scaledTime; }
double Time::DeltaTime() { return Engine::Current().GetFrameTime().deltaTime; }
double Time::UnscaledTime() { return Engine::Current().GetFrameTime().unscaledTime; }
double Time::UnscaledDeltaTime() { return Engine::Current().GetFrameTime().unscaledDeltaTime; }
double Time::RealtimeSinceStartup() { return Engine::Current().RealNow(); }
std::int64_t Time::FrameCount() { return Engine::Current().GetFrameTime().frameCount; }
double Time::TimeScale() { return Engine::Current().GetFrameTime().timeScale; }
void Time::SetTimeScale(double scale) { Engine::Current().SetTimeScale(scale); }

}  // namespace engine
