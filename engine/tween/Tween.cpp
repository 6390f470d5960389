/*
 * Moves a tween's playhead through its delay and loops and settles when its callbacks run, when it
 * completes and when it dies. Advance goes through MoveTo, which fires what it crosses by way of
 * MoveBody; SeekSilently renders the end state alone through RenderBody. User callbacks may
 * restart, complete or kill the tree, so Restart, Complete and Die bump the epoch, and a step that
 * took a Guard earlier sees the change and returns before it overwrites the new state.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

Tween::~Tween() = default;

bool Tween::IsPlaying() const {
    // Pausing acts on the root, so a child's own _playing flag is not looked at.
    const Tween& root = Root();
    return !_killed && !_complete && root._playing && !root._complete;
}

bool Tween::BindingsAlive() const {
    // A key without a live reference means the object died; no key means nothing was ever bound,
    // which counts as alive.
    return (!_targetKey || _target) && (!_linkKey || _link);
}

Tween& Tween::Root() {
    Tween* node = this;
    while (node->_parent) node = node->_parent;
    return *node;
}

const Tween& Tween::Root() const {
    const Tween* node = this;
    while (node->_parent) node = node->_parent;
    return *node;
}

double Tween::Total() const {
    // Tested before the loops, so an endless tween of zero duration still has a finite total.
    // Otherwise a delay of 0.5 and 3 loops of 2 seconds give 6.5.
    if (_duration <= 0) return _delay;
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return _delay + _duration * _loops;
}

double Tween::Advance(double seconds) {
    const Guard guard = MakeGuard();
    const double wanted = _position + seconds;
    MoveTo(wanted, 0);
    if (guard.Broken()) return 0;
    // At position 1.8 of a total of 2, advancing by 0.5 leaves 0.3.
    return std::max(0.0, wanted - Total());
}

void Tween::MoveTo(double position, int increments) {
    const Guard guard = MakeGuard();
    const bool entering = !_begun;
    if (entering) {
        // Strictly less, so a tween without delay begins even when moved to 0.
        if (position < _delay) {
            _position = std::max(position, 0.0);
            return;
        }
        Begin();
        _begun = true;
    }
    // Read after Begin, so a duration set by an override of Begin is counted.
    const double total = Total();
    const double target = std::clamp(position, 0.0, total);
    const bool forward = target >= _position;
    const double body = BodyTotal();
    // With a delay of 1, a first move from 0.5 to 1.75 covers body time 0 to 0.75.
    const double from = entering ? 0.0 : std::clamp(_position - _delay, 0.0, body);
    const double to = std::clamp(target - _delay, 0.0, body);
    // When interrupted, the playhead belongs to whoever interrupted: writing it here would undo a
    // Restart. Until this returns, Position still reads the old value.
    if (!MoveBody(from, to, entering, increments, guard)) return;
    _position = target;
    // Clearing the flag lets a later forward pass complete the tween again. A tween of zero length
    // counts as forward (0 >= 0) and completes on its first move.
    if (!forward || target < total) {
        _complete = false;
        return;
    }
    if (_complete) return;
    _complete = true;
    // If OnComplete kills the tween, Die has already fired the hooks; if it restarts it, they wait
    // for the next end.
    if (!Call(_onComplete, guard)) return;
    FireFinished(true);
}

void Tween::SeekSilently(double position, int increments) {
    if (!_begun) {
        if (position < _delay) {
            _position = std::max(position, 0.0);
            return;
        }
        Begin();
        _begun = true;
    }
    const double target = std::clamp(position, 0.0, Total());
    RenderBody(std::clamp(target - _delay, 0.0, BodyTotal()), increments);
    _position = target;
    _complete = target >= Total();
}

void Tween::SetDelay(double seconds) {
    if (TimingLocked("SetDelay")) return;
    _delay = std::max(0.0, seconds);
}

void Tween::SetLoops(int loops, LoopType type) {
    if (TimingLocked("SetLoops")) return;
    // Any negative count becomes -1 and 0 becomes 1.
    _loops = loops < 0 ? -1 : std::max(loops, 1);
    _loopType = type;
}

void Tween::SetAutoPlay(bool autoPlay) {
    if (TimingLocked("SetAutoPlay")) return;
    _playing = autoPlay;
}

void Tween::SetTarget(const Object& target) {
    Bind(_target, _targetKey, target);
}

void Tween::SetLink(const Object& owner) {
    Bind(_link, _linkKey, owner);
}

void Tween::Bind(Ref<Object>& slot, const Object*& key, const Object& object) {
    // The old entry goes first, or the death of the former object would still kill this tween.
    // _manager must be set by now.
    if (key) _manager->Unbind(*this, key);
    slot = Ref<Object>(&object);
    key = &object;
    _manager->Bind(*this, object);
}

void Tween::AddFinishedHook(std::function<void(bool completed)> hook) {
    if (!hook) return;
    if (_killed || _complete) {
        hook(!_killed);
        return;
    }
    _finished.push_back(std::move(hook));
}

void Tween::Play() {
    if (RefuseNested("Play") || _killed) return;
    _playing = true;
}

void Tween::Pause() {
    if (RefuseNested("Pause") || _killed) return;
    _playing = false;
}

void Tween::Restart() {
    if (RefuseNested("Restart") || _killed) return;
    if (!BindingsAlive()) {
        Die(false);
        return;
    }
    // Bumped before rewinding, so a step that is running stops instead of moving the playhead on.
    ++_epoch;
    Rewind(0);
    _playing = true;
}

void Tween::Complete() {
    if (RefuseNested("Complete") || _killed || _complete) return;
    // An endless tween of zero duration has a finite total, so it can still be completed.
    if (_loops < 0 && _duration > 0) {
        Log::Warning("Complete is ignored on a tween that loops forever; Kill it instead");
        return;
    }
    if (!BindingsAlive()) {
        Die(false);
        return;
    }
    ++_epoch;
    // Made after the bump; a guard made before it would be broken already and OnComplete would be
    // skipped.
    const Guard guard = MakeGuard();
    SeekSilently(Total(), 0);
    if (!Call(_onComplete, guard)) return;
    FireFinished(true);
    // A hook may have restarted or killed the tween, so the guard is checked once more.
    if (!guard.Broken() && _autoKill) Die(true);
}

void Tween::Kill(bool complete) {
    if (RefuseNested("Kill") || _killed) return;
    // Auto-kill may already have ended the tween in Complete, in which case Die returns at once.
    if (complete && !_complete) Complete();
    Die(true);
}

void Tween::Die(bool runOnKill) {
    if (_killed) return;
    // Set before any callback, so a Kill from OnKill finds the tween dead and returns.
    _killed = true;
    ++_epoch;
    if (_targetKey) _manager->Unbind(*this, _targetKey);
    if (_linkKey) _manager->Unbind(*this, _linkKey);
    if (!_parent) _manager->MarkDirty();
    if (runOnKill) Call(_onKill, MakeGuard());
    // A tween killed from its own OnComplete did complete.
    FireFinished(_complete);
    DieChildren(runOnKill);
}

Tween::Guard Tween::MakeGuard() {
    const Tween& root = Root();
    return {&root, root._epoch};
}

bool Tween::Call(const std::function<void()>& callback, const Guard& guard) {
    if (guard.Broken()) return false;
    if (callback) {
        // A copy, so a callback that replaces itself is not destroyed while it runs.
        const auto call = callback;
        try {
            call();
        } catch (const std::exception& e) {
            Log::Exception(e, "tween callback");
        } catch (...) {
            Log::Error("a tween callback threw a non-standard exception");
        }
    }
    // A callback that threw still counts as run; the result depends on the guard alone.
    return !guard.Broken();
}

void Tween::Rewind(int increments) {
    // A tween that has not begun has rendered nothing, so there is nothing to put back.
    if (_begun) RenderStart(increments);
    ResetPlayhead();
}

void Tween::ResetPlayhead() {
    _position = 0;
    _begun = false;
    _complete = false;
}

void Tween::DieChildren(bool /*runOnKill*/) {}

int Tween::IncrementsFor(int loop, int inherited) const {
    if (_loopType != LoopType::Incremental) return inherited;
    // With 3 loops, 2 inherited increments and loop index 1 this gives 2 x 3 + 1 = 7. An endless
    // tween counts as one loop here.
    return inherited * std::max(_loops, 1) + loop;
}

void Tween::LocateInBody(double body, bool forward, int& loop, double& local) const {
    if (_duration <= 0) {
        loop = 0;
        local = 0;
        return;
    }
    // The end belongs to the last loop. With 3 loops of 2 seconds, body 6 is loop 2 at 2; body 4
    // is loop 1 at 2 going forward, but loop 2 at 0 going backward.
    if (body >= BodyTotal()) {
        loop = _loops - 1;
        local = _duration;
        return;
    }
    const double whole = std::floor(body / _duration);
    loop = static_cast<int>(whole);
    local = std::clamp(body - whole * _duration, 0.0, _duration);
    if (forward && local <= 0 && loop > 0) {
        --loop;
        local = _duration;
    }
}

bool Tween::TimingLocked(const char* option) const {
    // Time already spent in the delay locks the options too.
    if (!_begun && _position <= 0 && !_parent) return false;
    Log::Warning(std::string(option) +
                 " is ignored: set it before the tween first runs and before it joins a sequence");
    return true;
}

void Tween::FireFinished(bool completed) {
    // Taken out first, so a hook that adds hooks or kills the tween does not disturb this loop and
    // none fires twice.
    auto hooks = std::move(_finished);
    _finished.clear();
    for (auto& hook : hooks) {
        try {
            hook(completed);
        } catch (const std::exception& e) {
            Log::Exception(e, "tween finished hook");
        } catch (...) {
            Log::Error("a tween finished hook threw a non-standard exception");
        }
    }
}

bool Tween::RefuseNested(const char* operation) const {
    if (!_parent) return false;
    Log::Warning(std::string(operation) + " is ignored on a tween inside a sequence: control the sequence");
    return true;
}

}  // namespace engine::tween
