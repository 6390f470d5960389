#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyEventData.h"
#include "engine/input/PointerEventData.h"
#include "engine/loop/EngineSystem.h"

namespace engine {
class Engine;
}

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Raw pointer and key input: the window backend and tests queue events (screen pixels, origin
// bottom-left); the input phase applies them in order to the touch state and hands them to the
// event system. The mouse is touch 0 while its button is down. With multi-touch off only the
// first finger down counts.
class Input final : public EngineSystem {
public:
    explicit Input(Engine&) {}

    static constexpr int MousePointer = 0;

    void OnPhase(FramePhase phase) override;
    int Order() const override { return -100; }

    static int TouchCount();
    static Touch GetTouch(int index);
    static Vector2 MousePosition();
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Queued for the next input phase.
    static void QueuePointerDown(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    static void QueuePointerMove(int pointerId, Vector2 position);
    static void QueuePointerUp(int pointerId, Vector2 position);
    static void QueuePointerCancel(int pointerId);
    static void QueueScroll(Vector2 position, Vector2 delta);
    static void QueueKeyDown(KeyCode key, std::uint8_t modifiers = NoModifier, bool repeat = false);
    static void QueueKeyUp(KeyCode key, std::uint8_t modifiers = NoModifier);
    // Events waiting for the next input phase.
    static std::size_t PendingCount();

private:
    enum class Kind { Down, Move, Up, Cancel, Scroll, KeyDown, KeyUp };
    struct Pending {
        Kind kind;
        int pointerId;
        Vector2 position;
        Vector2 delta;
        PointerButton button;
        KeyCode key = KeyCode::Unknown;
        std::uint8_t modifiers = NoModifier;
        bool repeat = false;
    };
    static Input& Current();
    void Apply(const Pending& event);
    Touch* FindTouch(int pointerId);

    std::vector<Pending> _queue;
    std::vector<Touch> _touches;
    std::vector<int> _ignored;  // fingers that went down while multi-touch was off
    Vector2 _mouse;
    bool _multiTouch = true;
};

}  // namespace engine::input
