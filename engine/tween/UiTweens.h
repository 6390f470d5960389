#pragma once

#include <concepts>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

// Kinds for the UI widgets, written against the members they expose so this layer needs none
// of their headers. Each tween is bound to its widget and dies with it.
namespace engine::tween {

// A canvas group.
template <typename T>
concept AlphaTarget = std::derived_from<T, Component> && requires(T& target, const T& view, float alpha) {
    { view.Alpha() } -> std::convertible_to<float>;
    target.SetAlpha(alpha);
};

// An image or a text.
template <typename T>
concept ColorTarget = std::derived_from<T, Component> && requires(T& target, const T& view, Color color) {
    { view.GetColor() } -> std::convertible_to<Color>;
    target.SetColor(color);
};

// A filled image.
template <typename T>
concept FillTarget = std::derived_from<T, Component> && requires(T& target, const T& view, float amount) {
    { view.FillAmount() } -> std::convertible_to<float>;
    target.SetFillAmount(amount);
};

// A slider.
template <typename T>
concept ValueTarget = std::derived_from<T, Component> && requires(T& target, const T& view, float value) {
    { view.Value() } -> std::convertible_to<float>;
    target.SetValue(value);
};

// A scroll rect; 1 is the top (y) and the right (x).
template <typename T>
concept ScrollTarget = std::derived_from<T, Component> &&
    requires(T& target, const T& view, Vector2 position) {
    { view.NormalizedPosition() } -> std::convertible_to<Vector2>;
    target.SetNormalizedPosition(position);
};

namespace detail {

template <typename V, typename Widget, typename Get, typename Set>
TweenHandle OnWidget(Widget& widget, V end, double duration, Get get, Set set) {
    Widget* w = &widget;
    auto tweener = std::make_shared<ValueTweener<V>>([w, get] { return get(*w); },
                                                     [w, set](V v) { set(*w, v); }, end, duration);
    return TweenManager::Current().Adopt(tweener, &widget);
}

}  // namespace detail

// A canvas group's alpha.
template <AlphaTarget T>
TweenHandle Fade(T& group, float alpha, double duration) {
    return detail::OnWidget<float>(
        group, alpha, duration, [](T& g) { return static_cast<float>(g.Alpha()); },
        [](T& g, float a) { g.SetAlpha(a); });
}

// An image's or text's alpha: the alpha of its colour, the rest kept.
template <ColorTarget T>
requires(!AlphaTarget<T>) TweenHandle Fade(T& graphic, float alpha, double duration) {
    return detail::OnWidget<float>(
        graphic, alpha, duration, [](T& g) { return Color(g.GetColor()).a; },
        [](T& g, float a) { g.SetColor(Color(g.GetColor()).WithAlpha(a)); });
}

template <ColorTarget T>
TweenHandle ColorTo(T& graphic, Color color, double duration) {
    return detail::OnWidget<Color>(
        graphic, color, duration, [](T& g) { return Color(g.GetColor()); },
        [](T& g, Color c) { g.SetColor(c); });
}

template <FillTarget T>
TweenHandle Fill(T& image, float amount, double duration) {
    return detail::OnWidget<float>(
        image, amount, duration, [](T& i) { return static_cast<float>(i.FillAmount()); },
        [](T& i, float f) { i.SetFillAmount(f); });
}

template <ValueTarget T>
TweenHandle SliderValue(T& slider, float value, double duration) {
    return detail::OnWidget<float>(
        slider, value, duration, [](T& s) { return static_cast<float>(s.Value()); },
        [](T& s, float v) { s.SetValue(v); });
}

// Both axes of the normalised scroll position.
template <ScrollTarget T>
TweenHandle ScrollPosition(T& scroll, Vector2 position, double duration) {
    return detail::OnWidget<Vector2>(
        scroll, position, duration, [](T& s) { return Vector2(s.NormalizedPosition()); },
        [](T& s, Vector2 p) { s.SetNormalizedPosition(p); });
}

// One axis, the other left where it is.
template <ScrollTarget T>
TweenHandle ScrollHorizontal(T& scroll, float x, double duration) {
    return detail::OnWidget<float>(
        scroll, x, duration, [](T& s) { return Vector2(s.NormalizedPosition()).x; },
        [](T& s, float v) {
            s.SetNormalizedPosition({v, Vector2(s.NormalizedPosition()).y});
        });
}

template <ScrollTarget T>
TweenHandle ScrollVertical(T& scroll, float y, double duration) {
    return detail::OnWidget<float>(
        scroll, y, duration, [](T& s) { return Vector2(s.NormalizedPosition()).y; },
        [](T& s, float v) {
            s.SetNormalizedPosition({Vector2(s.NormalizedPosition()).x, v});
        });
}

}  // namespace engine::tween
