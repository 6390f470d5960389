/*
 * Simulates the two-step review flow. RequestTicket and Launch decide their outcome at once from
 * the scripted switches, then queue the callback under the current frame number, and OnPhase
 * delivers it in the Timed phase. A granted ticket becomes launchable only when its callback is
 * delivered, so Launch has to come from that callback or later.
 */
#include "engine/device/ReviewPrompt.h"

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"

namespace engine::device {

ReviewPrompt::ReviewPrompt(Engine& engine) : _engine(engine) {}

void ReviewPrompt::RequestTicket(TicketCallback callback) {
    const std::int64_t frame = _engine.GetFrameTime().frameCount;
    ReviewTicket ticket;
    // This refusal leaves _requestOpen set, because the earlier request still owns it and clears
    // it on delivery.
    if (_requestOpen) {
        ticket.error = "a review request is already open";
        Log::Warning("review prompt: " + ticket.error);
        _callbacks.Push(frame, [callback = std::move(callback), ticket] {
            if (callback) callback(ticket);
        });
        return;
    }
    _requestOpen = true;
    if (_requestSucceeds) {
        ticket.id = ++_nextTicket;
        ticket.ok = true;
    } else {
        ticket.error = "the review service refused the request (simulated)";
    }
    Log::Info(std::string("review prompt: ticket requested, ") + (ticket.ok ? "granted" : "refused") +
              " (simulated)");
    // State changes before the caller's callback runs, so that callback may launch the ticket or
    // request another. A new grant replaces an unused ticket; a refusal leaves it usable.
    _callbacks.Push(frame, [this, callback = std::move(callback), ticket] {
        _requestOpen = false;
        if (ticket.ok) _openTicket = ticket.id;
        if (callback) callback(ticket);
    });
}

void ReviewPrompt::Launch(const ReviewTicket& ticket, LaunchCallback callback) {
    std::string error;
    // The zero test matters because _openTicket is 0 when none is open, which an id of 0 would
    // otherwise match.
    if (!ticket.ok || ticket.id == 0 || ticket.id != _openTicket) {
        error = "the ticket is not valid or was used already";
    } else if (!_launchSucceeds) {
        error = "the review prompt could not be shown (simulated)";
    }
    if (ticket.ok && ticket.id == _openTicket)
        _openTicket = 0;  // a ticket serves once, even when showing fails
    if (error.empty()) {
        ++_shown;
        Log::Info("review prompt: shown (simulated)");
    } else {
        Log::Warning("review prompt: " + error);
    }
    _callbacks.Push(_engine.GetFrameTime().frameCount, [callback = std::move(callback), error] {
        if (callback) callback(error.empty(), error);
    });
}

void ReviewPrompt::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Timed) _callbacks.RunDue(_engine.GetFrameTime().frameCount);
}

}  // namespace engine::device
