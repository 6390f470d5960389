#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine::tween {

// A timeline of tweens and callbacks, itself a tween (so sequences nest, loop and delay). Each
// step is cut at every start and end of a child and at every callback, so what happens in one
// long frame happens in time order, and every child starts from the values its predecessors
// left. A sequence is built before it first runs; after that it refuses changes.
class Sequence final : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    void Append(std::shared_ptr<Tween> tween);
    // At the start of whatever was placed last.
    void Join(std::shared_ptr<Tween> tween);
    // At `at` seconds from the start; the timeline grows to hold it.
    void Insert(double at, std::shared_ptr<Tween> tween);
    void AppendInterval(double seconds);
    // Pushes everything already placed later by `seconds`.
    void PrependInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double at, std::function<void()> callback);

    // Every child's bindings too: one dead target ends the whole sequence.
    bool BindingsAlive() const override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<Tween> tween;    // empty for a callback
        std::function<void()> callback;  // empty for a tween
    };

    bool CanChange(const char* operation) const;
    bool Adopt(const std::shared_ptr<Tween>& tween, const char* operation);
    void Place(double at, std::shared_ptr<Tween> tween);

    void Begin() override;
    bool MoveBody(double from, double to, bool entering, int increments, const Guard& guard) override;
    void RenderBody(double body, int increments) override;
    void RenderStart(int increments) override;
    void ResetPlayhead() override;
    void DieChildren(bool runOnKill) override;

    // Moves every item from loop time `from` to `to`, stopping at each boundary between.
    bool SeekItems(double from, double to, bool loopStart, int increments, const Guard& guard);
    void RewindItems(int increments);
    // Renders every item as it stands at loop time `local`, firing nothing.
    void RenderItems(double local, int increments);
    // Loop time of body time `body` in the loop being rendered.
    double LocalTime(double body) const;

    std::vector<Item> _items;
    std::vector<double> _stops;  // sorted boundaries in loop time, built when the sequence begins
    double _lastPlaced = 0;
    int _renderedLoop = 0;
    bool _frozen = false;
};

}  // namespace engine::tween
