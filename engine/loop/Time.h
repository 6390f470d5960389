#pragma once

#include <cstdint>

namespace engine {

// The frame's clocks, sampled once at the start of each frame so every hook, routine, task
// and tween of that frame sees the same values. Only RealtimeSinceStartup moves within a frame.
class Time {
public:
    static double ScaledTime();
    static double DeltaTime();
    static double UnscaledTime();
    static double UnscaledDeltaTime();
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount();
    static double TimeScale();
    // 0 pauses scaled time; negative values are treated as 0.
    static void SetTimeScale(double scale);
};

// Everything the frame samples; held by the engine.
struct FrameTime {
    double scaledTime = 0.0;
    double deltaTime = 0.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double realTime = 0.0;  // the clock at the start of the frame
    std::int64_t frameCount = 0;
    double timeScale = 1.0;
};

// Which clock a wait counts.
enum class TimeKind { Scaled, Unscaled, Realtime };

}  // namespace engine
