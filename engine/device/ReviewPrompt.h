#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/device/CallbackQueue.h"
#include "engine/loop/EngineSystem.h"

namespace engine::device {

// What a review request gives: a ticket that may launch the prompt once, or a failure.
struct ReviewTicket {
    std::uint64_t id = 0;
    bool ok = false;
    std::string error;  // why there is no ticket
};

// The in-app review prompt, simulated: request a ticket, then launch the prompt with it. Each
// call ends in exactly one callback, on a later frame. Outcomes are scripted by settings,
// automation and tests; every step is logged.
class ReviewPrompt final : public EngineSystem {
public:
    explicit ReviewPrompt(Engine& engine);

    using TicketCallback = std::function<void(const ReviewTicket&)>;
    // ok is false with the reason in error when the prompt was not shown.
    using LaunchCallback = std::function<void(bool ok, const std::string& error)>;

    // Fails while another request is waiting for its answer.
    void RequestTicket(TicketCallback callback);
    // Fails for a failed, unknown or already used ticket.
    void Launch(const ReviewTicket& ticket, LaunchCallback callback);

    void SetRequestSucceeds(bool succeeds) { _requestSucceeds = succeeds; }
    void SetLaunchSucceeds(bool succeeds) { _launchSucceeds = succeeds; }
    // Prompts shown so far.
    int ShownCount() const { return _shown; }

    void OnPhase(FramePhase phase) override;

private:
    Engine& _engine;
    CallbackQueue _callbacks;
    bool _requestSucceeds = true;
    bool _launchSucceeds = true;
    bool _requestOpen = false;
    std::uint64_t _nextTicket = 0;
    std::uint64_t _openTicket = 0;  // the one ticket that may launch, 0 when none
    int _shown = 0;
};

}  // namespace engine::device
