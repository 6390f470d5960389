#pragma once

#include <chrono>

namespace engine {

// The source of "real" seconds since start-up for the frame loop.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    SteadyClock() : _start(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

// Moves only when told; tests and headless runs use it so every run is the same.
class SteppedClock final : public Clock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0.0;
};

// Measures real elapsed time independent of the frame loop.
class Stopwatch {
public:
    void Start() {
        _running = true;
        _start = std::chrono::steady_clock::now();
    }
    void Stop() {
        if (_running) _accumulated += std::chrono::steady_clock::now() - _start;
        _running = false;
    }
    void Reset() {
        _running = false;
        _accumulated = {};
    }
    void Restart() {
        Reset();
        Start();
    }
    bool IsRunning() const { return _running; }
    double ElapsedSeconds() const {
        auto total = _accumulated;
        if (_running) total += std::chrono::steady_clock::now() - _start;
        return std::chrono::duration<double>(total).count();
    }

private:
    bool _running = false;
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::duration _accumulated{};
};

}  // namespace engine
