#pragma once

#include "game/consumers/Consumer.h"

namespace game {

// The base of the booster, life and magnifier prices: they report "sink".
class BoosterConsumer : public Consumer {
protected:
    void SendAnalytics() override { SendSink(); }
};

}  // namespace game
