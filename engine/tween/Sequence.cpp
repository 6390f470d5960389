/*
 * Plays child tweens and callbacks, each at its own start time, as a single tween. While it is
 * built, every edit passes CanChange, and a tween must also pass Adopt before Place puts it on the
 * timeline. Begin then freezes and sorts the items and collects the stops, the times at which
 * items start or end. MoveBody cuts a move at loop boundaries and SeekItems cuts each piece at the
 * stops, so that a long step still takes effect in timeline order. The Render methods set the
 * state for a time without calling the items' callbacks.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

// Starts the tween at the current end. CanChange runs before Adopt, so a refused call leaves the
// tween without a parent.
void Sequence::Append(std::shared_ptr<Tween> tween) {
    if (CanChange("Append") && Adopt(tween, "Append")) Place(_duration, std::move(tween));
}

// Starts with whatever was placed last, and an interval counts: after AppendInterval(1) on a 2 s
// sequence, a joined tween starts at 2, not 3.
void Sequence::Join(std::shared_ptr<Tween> tween) {
    if (CanChange("Join") && Adopt(tween, "Join")) Place(_lastPlaced, std::move(tween));
}

void Sequence::Insert(double at, std::shared_ptr<Tween> tween) {
    if (CanChange("Insert") && Adopt(tween, "Insert")) Place(std::max(0.0, at), std::move(tween));
}

void Sequence::AppendInterval(double seconds) {
    if (!CanChange("AppendInterval")) return;
    _lastPlaced = _duration;
    _duration += std::max(0.0, seconds);
}

void Sequence::PrependInterval(double seconds) {
    if (!CanChange("PrependInterval")) return;
    const double shift = std::max(0.0, seconds);
    for (Item& item : _items) item.start += shift;
    // Moved along with the items, so that a later Join still lines up with the same one.
    _lastPlaced += shift;
    _duration += shift;
}

void Sequence::AppendCallback(std::function<void()> callback) {
    if (!CanChange("AppendCallback")) return;
    _lastPlaced = _duration;
    _items.push_back({_duration, nullptr, std::move(callback)});
}

void Sequence::InsertCallback(double at, std::function<void()> callback) {
    if (!CanChange("InsertCallback")) return;
    at = std::max(0.0, at);
    _lastPlaced = at;
    _duration = std::max(_duration, at);
    _items.push_back({at, nullptr, std::move(callback)});
}

bool Sequence::BindingsAlive() const {
    if (!Tween::BindingsAlive()) return false;
    return std::all_of(_items.begin(), _items.end(),
                       [](const Item& item) { return !item.tween || item.tween->BindingsAlive(); });
}

bool Sequence::CanChange(const char* operation) const {
    if (IsKilled()) {
        Log::Warning(std::string(operation) + " is ignored on a killed sequence");
        return false;
    }
    if (_frozen || HasBegun() || Position() > 0 || IsNested()) {
        Log::Error(std::string(operation) +
                   " is refused: a sequence cannot change once it runs or is nested");
        return false;
    }
    return true;
}

bool Sequence::Adopt(const std::shared_ptr<Tween>& tween, const char* operation) {
    const std::string what = std::string(operation) + ": ";
    if (!tween || tween->IsKilled()) {
        Log::Warning(what + "the tween is gone; nothing was added");
        return false;
    }
    if (tween.get() == this) {
        Log::Error(what + "a sequence cannot contain itself");
        return false;
    }
    if (tween->IsNested()) {
        Log::Error(what + "the tween is already in a sequence");
        return false;
    }
    if (tween->HasBegun() || tween->Position() > 0) {
        Log::Error(what + "the tween has already run; add tweens to a sequence in the frame they are made");
        return false;
    }
    // Unlike the cases above, this one is corrected and the tween is still added. It must happen
    // before Place reads the tween's total length.
    if (tween->Loops() < 0) {
        Log::Error(what + "a tween inside a sequence cannot loop forever; it plays once");
        tween->_loops = 1;
    }
    tween->_parent = this;
    _manager->MarkDirty();
    return true;
}

void Sequence::Place(double at, std::shared_ptr<Tween> tween) {
    _lastPlaced = at;
    // Only a tween that reaches past the end lengthens the sequence: in one of 5 s, a 2 s tween at
    // 1 leaves it at 5. Total is read before the pointer is moved away.
    _duration = std::max(_duration, at + tween->Total());
    _items.push_back({at, std::move(tween), {}});
}

void Sequence::Begin() {
    if (_frozen) return;
    _frozen = true;
    // Stable, so items with the same start keep the order in which they were added. SeekItems and
    // RenderItems stop at the first item that starts too late, which is right only for sorted
    // items.
    std::stable_sort(_items.begin(), _items.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    for (const Item& item : _items) {
        _stops.push_back(item.start);
        // PrependInterval shifts starts and duration separately, so rounding could put an end just
        // past the duration; the minimum keeps it inside.
        if (item.tween) _stops.push_back(std::min(item.start + item.tween->Total(), _duration));
    }
    std::sort(_stops.begin(), _stops.end());
    _stops.erase(std::unique(_stops.begin(), _stops.end()), _stops.end());
}

bool Sequence::MoveBody(double from, double to, bool entering, int increments, const Guard& guard) {
    // With no length, a loop would end where it began and the walk below could not advance, so
    // everything at 0 is played in one seek.
    if (_duration <= 0) {
        if (!SeekItems(0, 0, entering, IncrementsFor(0, increments), guard)) return false;
        return Call(_onUpdate, guard);
    }
    bool loopStart = entering;
    double at = from;
    if (to >= from) {
        while (true) {
            const double loopEnd = (_renderedLoop + 1) * _duration;
            // A move that ends exactly on a boundary stays in the loop it finished; the next move
            // crosses it. With a duration of 2, moving from 1 to 5 seeks 1 to 2 in loop 0, 2 to 4
            // in loop 1 and 4 to 5 in loop 2.
            if (at >= loopEnd && to > at) {
                // Into the next loop: a restart puts everything back, an incremental loop carries on
                // from where this one ended, a yoyo turns round.
                ++_renderedLoop;
                if (_loopType == LoopType::Restart) RewindItems(IncrementsFor(_renderedLoop, increments));
                if (_loopType == LoopType::Incremental) {
                    for (Item& item : _items) {
                        if (item.tween) item.tween->ResetPlayhead();
                    }
                }
                // A yoyo turns at a time it has just played, so it is not a fresh start; otherwise
                // a callback at the turn would run twice.
                loopStart = _loopType != LoopType::Yoyo;
                continue;
            }
            const double stop = std::min(to, loopEnd);
            if (!SeekItems(LocalTime(at), LocalTime(stop), loopStart,
                           IncrementsFor(_renderedLoop, increments), guard)) {
                return false;
            }
            loopStart = false;
            at = stop;
            if (at >= to) break;
        }
    } else {
        // Only a yoyo parent plays a sequence backward.
        while (true) {
            const double loopBegin = _renderedLoop * _duration;
            if (at <= loopBegin && to < at) {
                --_renderedLoop;
                // Going back into an earlier loop enters it at its end, so the items are first set
                // to their state at the full duration.
                if (_loopType != LoopType::Yoyo)
                    RenderItems(_duration, IncrementsFor(_renderedLoop, increments));
                continue;
            }
            const double stop = std::max(to, loopBegin);
            if (!SeekItems(LocalTime(at), LocalTime(stop), false, IncrementsFor(_renderedLoop, increments),
                           guard)) {
                return false;
            }
            at = stop;
            if (at <= to) break;
        }
    }
    return Call(_onUpdate, guard);
}

// Visits each stop between the two times, then the target itself. From 0 to 2 with stops 0, 1 and
// 2, a fresh loop visits 0, 1 and 2, so a child ending at 1 finishes before one starting at 1
// moves on. Returns false as soon as the guard is broken or Call reports false, and MoveBody then
// stops too.
bool Sequence::SeekItems(double from, double to, bool loopStart, int increments, const Guard& guard) {
    double previous = from;
    if (to >= from) {
        // At a loop's start the first stop is the start itself, so what sits at 0 happens
        // before anything moves.
        auto next = loopStart ? std::lower_bound(_stops.begin(), _stops.end(), from)
                              : std::upper_bound(_stops.begin(), _stops.end(), from);
        while (true) {
            const double stop = (next != _stops.end() && *next < to) ? *next++ : to;
            for (Item& item : _items) {
                if (item.start > stop) break;
                if (item.tween) {
                    Tween& child = *item.tween;
                    const double local = std::min(stop - item.start, child.Total());
                    // A child that has not begun is moved even to position 0, since that is how it
                    // gets started.
                    if (child.HasBegun() && local == child.Position()) continue;
                    child.MoveTo(local, increments);
                    if (guard.Broken()) return false;
                } else if (loopStart || item.start > previous) {
                    // Covers starts after the previous stop up to and including this one, so a
                    // callback on the border of two steps runs once. At a loop's start, one at the
                    // starting time itself counts too.
                    if (!Call(item.callback, guard)) return false;
                }
            }
            loopStart = false;
            previous = stop;
            if (stop >= to) return true;
        }
    }
    auto next = std::lower_bound(_stops.begin(), _stops.end(), from);
    while (true) {
        double stop = to;
        if (next != _stops.begin() && *(next - 1) > to) stop = *--next;
        // Walks the items last first, so that playing backward undoes later items before earlier
        // ones.
        for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
            Item& item = *it;
            if (item.tween) {
                Tween& child = *item.tween;
                // A child that never began has nothing to undo.
                if (!child.HasBegun()) continue;
                const double local = std::clamp(stop - item.start, 0.0, child.Total());
                if (local == child.Position()) continue;
                child.MoveTo(local, increments);
                if (guard.Broken()) return false;
            } else if (item.start >= stop && item.start < previous) {
                // The mirror of the forward range: this stop is included and the previous one is
                // not, so a callback is not repeated where two backward steps meet.
                if (!Call(item.callback, guard)) return false;
            }
        }
        previous = stop;
        if (stop <= to) return true;
    }
}

void Sequence::RenderBody(double body, int increments) {
    int loop = 0;
    double local = 0;
    LocateInBody(body, true, loop, local);
    // Stored so that LocalTime and the next MoveBody work from the loop now shown.
    _renderedLoop = loop;
    RenderItems(PlaysBackward(loop) ? _duration - local : local, IncrementsFor(loop, increments));
}

void Sequence::RenderStart(int increments) {
    RewindItems(IncrementsFor(0, increments));
}

void Sequence::RenderItems(double local, int increments) {
    // Rewinding everything first leaves children that start after this time at their start values;
    // the loop then seeks only those already reached.
    RewindItems(increments);
    for (Item& item : _items) {
        if (item.start > local) break;
        if (item.tween)
            item.tween->SeekSilently(std::min(local - item.start, item.tween->Total()), increments);
    }
}

void Sequence::RewindItems(int increments) {
    // Last first, so where children share a value the earliest start value wins.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->tween) it->tween->Rewind(increments);
    }
}

void Sequence::ResetPlayhead() {
    Tween::ResetPlayhead();
    _renderedLoop = 0;
    for (Item& item : _items) {
        if (item.tween) item.tween->ResetPlayhead();
    }
}

void Sequence::DieChildren(bool runOnKill) {
    for (Item& item : _items) {
        if (item.tween) item.tween->Die(runOnKill);
    }
}

double Sequence::LocalTime(double body) const {
    // With a duration of 2 in loop 1, a body time of 2.5 gives 0.5, or 1.5 if that loop plays
    // backward. The clamp keeps a time on a loop's edge within the loop despite rounding.
    const double local = std::clamp(body - _renderedLoop * _duration, 0.0, _duration);
    return PlaysBackward(_renderedLoop) ? _duration - local : local;
}

}  // namespace engine::tween
