/*
 * Simulates push messaging: Start makes a registration token after TokenLatency, and Deliver
 * passes on a message handed to it. Both raise their event from _scheduler, which runs in the
 * Timed phase, so listeners are called from OnPhase and not from inside Start or Deliver.
 */
#include "engine/sdk/cloud/CloudMessaging.h"

#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/device/Reachability.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/common/SdkRecorder.h"

namespace engine::sdk {
namespace {
constexpr std::string_view Service = "messaging";
constexpr double TokenLatency = 0.5;
}  // namespace

CloudMessaging::CloudMessaging(Engine& engine) : _engine(engine), _scheduler(engine) {}

void CloudMessaging::Start() {
    const auto* reach = _engine.FindSystem<device::Reachability>();
    const bool offline = _offline || (reach && reach->Forced() == device::NetworkReachability::None);
    _engine.GetSystem<SdkRecorder>().Record(Service, "Start", {{"offline", offline}});
    if (offline) {
        Log::Warning("push messaging: offline; no registration token yet");
        return;
    }
    _scheduler.After(TokenLatency, [this] {
        // The token is made once and kept, so a second Start raises the same one again.
        if (_token.empty()) {
            static constexpr char Digits[] = "0123456789abcdef";
            std::random_device entropy;
            // The mask keeps the low four bits, an index from 0 to 15: a draw of 43 gives 11, the
            // digit 'b'.
            for (int i = 0; i < 64; ++i) _token.push_back(Digits[entropy() & 15]);
        }
        _engine.GetSystem<SdkRecorder>().Record(Service, "TokenReceived", nullptr, {{"token", _token}});
        Log::Info("push messaging: registration token received (" + std::to_string(_token.size()) +
                  " characters)");
        TokenReceived.Raise(_token);
    });
}

void CloudMessaging::Deliver(PushMessage message) {
    // The counter moves only for messages without an id, the first of which becomes
    // "sim-message-1".
    if (message.messageId.empty()) message.messageId = "sim-message-" + std::to_string(++_messages);
    _engine.GetSystem<SdkRecorder>().Record(
        Service, "MessageReceived",
        {{"from", message.from}, {"messageId", message.messageId}, {"data", message.data}});
    _scheduler.After(0, [this, message = std::move(message)] { MessageReceived.Raise(message); });
}

void CloudMessaging::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Timed) _scheduler.RunDue();
}

}  // namespace engine::sdk
