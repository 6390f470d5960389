#pragma once

#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/loop/EngineSystem.h"
#include "engine/sdk/common/SdkScheduler.h"
#include "engine/sdk/common/SdkSettings.h"

namespace engine::sdk {

struct PushMessage {
    std::string from;  // the sender
    std::string messageId;
    std::map<std::string, std::string> data;
};

// Push messaging: a registration token made on Start (never logged in the clear) and messages
// that scripts and tests deliver.
class CloudMessaging final : public EngineSystem {
public:
    explicit CloudMessaging(Engine& engine);

    void Configure(const SdkSettings& settings) { _offline = settings.offline; }
    // TokenReceived follows on a later frame; offline it waits for a later Start.
    void Start();
    // A message arrives on the next frame.
    void Deliver(PushMessage message);

    Event<const std::string&> TokenReceived;
    Event<const PushMessage&> MessageReceived;
    bool HasToken() const { return !_token.empty(); }

    void OnPhase(FramePhase phase) override;

private:
    Engine& _engine;
    SdkScheduler _scheduler;
    bool _offline = false;
    std::string _token;
    int _messages = 0;
};

}  // namespace engine::sdk
