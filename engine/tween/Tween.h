#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::tween {

class TweenManager;

enum class LoopType {
    Restart,      // every loop starts again from the start values
    Yoyo,         // odd loops play backward
    Incremental,  // every loop carries on from where the last one ended
};

// One node of a tween tree: a Tweener (a leaf that drives one value) or a Sequence. Its
// playhead runs from 0 to Total() = delay + duration x loops. Roots are owned by the
// TweenManager and children by their sequence; game code holds a TweenHandle.
//
// Time moves through Advance (seconds, handing back what is left past the end) and MoveTo (an
// absolute playhead, used by sequences); a leaf turns the playhead into an eased fraction and
// renders it with ApplyFraction. Kill, Complete and Restart may be called from inside any
// callback: the step in progress notices and stops touching the tree.
class Tween {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();

    // --- state ---
    bool IsKilled() const { return _killed; }
    bool IsComplete() const { return _complete; }
    bool IsNested() const { return _parent != nullptr; }
    // Has entered its body (past its delay) since it was made or last rewound.
    bool HasBegun() const { return _begun; }
    // Alive, not complete, and its root is not paused.
    bool IsPlaying() const;
    // False once a bound target or link owner is gone, even before the manager has noticed.
    virtual bool BindingsAlive() const;
    Tween& Root();
    const Tween& Root() const;

    // --- timing ---
    double Delay() const { return _delay; }
    // One loop.
    double Duration() const { return _duration; }
    // -1 loops forever.
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    // Delay plus every loop; infinity when looping forever.
    double Total() const;
    double Position() const { return _position; }

    // Moves the playhead forward by `seconds`, firing what it crosses; returns the time left
    // over past the end (0 while still running).
    double Advance(double seconds);
    // Moves the playhead to `position`, either way, firing what it crosses. `increments` are
    // the whole loops an incremental parent has already added.
    void MoveTo(double position, int increments);
    // Puts the playhead at `position` and renders that state without firing anything.
    void SeekSilently(double position, int increments);

    // --- options (timing options are refused once the tween has begun or is nested) ---
    void SetDelay(double seconds);
    void SetLoops(int loops, LoopType type);
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }
    bool IgnoresTimeScale() const { return _ignoreTimeScale; }
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    bool AutoKill() const { return _autoKill; }
    // Off: the tween waits for Play. Only before it first runs.
    void SetAutoPlay(bool autoPlay);
    // Identifies the tween for kill and complete by target; it dies with the target.
    void SetTarget(const Object& target);
    // It dies with the owner, silently.
    void SetLink(const Object& owner);

    void SetOnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    void SetOnKill(std::function<void()> callback) { _onKill = std::move(callback); }
    // Fires once at the next completion or kill, also when the target died (completed = false),
    // so whoever waits on the tween always resumes. Fires at once if that already happened.
    void AddFinishedHook(std::function<void(bool completed)> hook);

    // --- control (roots only) ---
    void Play();
    void Pause();
    // Back to the start values and the start of the delay, then playing.
    void Restart();
    // Jumps to the end, runs OnComplete, then dies if auto-kill is on. Not for endless loops.
    void Complete();
    // Runs OnKill; with complete = true completes first. A killed tween never runs again.
    void Kill(bool complete);
    // Kills this tree: OnKill runs only when runOnKill is set; finished hooks always fire.
    void Die(bool runOnKill);

protected:
    Tween() = default;

    // The tree's stamp: Kill, Complete and Restart change it, so a step that sees it changed
    // after running user code returns at once without touching any state.
    struct Guard {
        const Tween* root;
        std::uint64_t epoch;
        bool Broken() const { return root->_epoch != epoch; }
    };
    Guard MakeGuard();
    // Runs a user callback, logging what it throws, unless the guard is already broken; false
    // when the guard is broken after it.
    static bool Call(const std::function<void()>& callback, const Guard& guard);

    // Called whenever the playhead enters the body after making or rewinding.
    virtual void Begin() {}
    // Moves through the body from `from` to `to` (body time, delay excluded), firing what it
    // crosses; `entering` when this is the first move since Begin. False when interrupted.
    virtual bool MoveBody(double from, double to, bool entering, int increments, const Guard& guard) = 0;
    // Renders the state at body time `body` without firing anything.
    virtual void RenderBody(double body, int increments) = 0;
    // Renders the start state, as before the first loop.
    virtual void RenderStart(int increments) = 0;
    // Back to the start state and playhead 0, as if it had not begun.
    virtual void Rewind(int increments);
    // Playhead to 0 without rendering, as if it had not begun.
    virtual void ResetPlayhead();
    virtual void DieChildren(bool runOnKill);

    // The whole loops this node adds for its children or its value in loop `loop`.
    int IncrementsFor(int loop, int inherited) const;
    // Loop index and time in that loop for body time `body`. Arriving forward exactly on a
    // loop boundary counts as the end of the earlier loop.
    void LocateInBody(double body, bool forward, int& loop, double& local) const;
    bool PlaysBackward(int loop) const { return _loopType == LoopType::Yoyo && loop % 2 == 1; }
    double BodyTotal() const { return Total() - _delay; }
    // Options that shape time may change only before the tween runs.
    bool TimingLocked(const char* option) const;

    TweenManager* _manager = nullptr;
    Tween* _parent = nullptr;
    double _delay = 0;
    double _duration = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    std::function<void()> _onUpdate;

private:
    friend class TweenManager;
    friend class Sequence;

    void FireFinished(bool completed);
    bool RefuseNested(const char* operation) const;
    void Bind(Ref<Object>& slot, const Object*& key, const Object& object);

    double _position = 0;
    bool _begun = false;
    bool _complete = false;
    bool _killed = false;
    bool _playing = true;
    bool _ignoreTimeScale = false;
    bool _autoKill = true;
    std::uint64_t _epoch = 0;
    std::int64_t _birthFrame = 0;

    Ref<Object> _target;
    Ref<Object> _link;
    // Identity of what the tween is bound to, kept after the object died so it can be unbound.
    const Object* _targetKey = nullptr;
    const Object* _linkKey = nullptr;

    std::function<void()> _onComplete;
    std::function<void()> _onKill;
    std::vector<std::function<void(bool)>> _finished;
};

}  // namespace engine::tween
