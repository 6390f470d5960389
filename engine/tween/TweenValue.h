#pragma once

#include <cmath>
#include <concepts>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine::tween {

// The value types a tween can drive.
template <typename T>
concept TweenableValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

// Arithmetic every tweenable value supports, so one tweener template serves them all.
namespace value {

inline float Add(float a, float b) {
    return a + b;
}
inline Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

inline float Sub(float a, float b) {
    return a - b;
}
inline Vector2 Sub(Vector2 a, Vector2 b) {
    return a - b;
}
inline Vector3 Sub(Vector3 a, Vector3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

inline float Scale(float a, float s) {
    return a * s;
}
inline Vector2 Scale(Vector2 a, float s) {
    return a * s;
}
inline Vector3 Scale(Vector3 a, float s) {
    return a * s;
}
inline Color Scale(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// How far a change goes, for speed-based tweens.
inline float Length(float a) {
    return std::fabs(a);
}
inline float Length(Vector2 a) {
    return a.Length();
}
inline float Length(Vector3 a) {
    return a.Length();
}
inline float Length(Color a) {
    return std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b + a.a * a.a);
}

// Whole units for crisp pixels; colours have no units to snap to.
inline float Snap(float a) {
    return std::round(a);
}
inline Vector2 Snap(Vector2 a) {
    return {std::round(a.x), std::round(a.y)};
}
inline Vector3 Snap(Vector3 a) {
    return {std::round(a.x), std::round(a.y), std::round(a.z)};
}
inline Color Snap(Color a) {
    return a;
}

}  // namespace value
}  // namespace engine::tween
