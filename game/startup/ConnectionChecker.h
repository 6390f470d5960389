#pragma once

#include "engine/core/Event.h"
#include "framework/core/BaseComponent.h"

namespace game {

// The reachability watchdog of the loading, menu and level scenes. Armed with Init, it checks
// every few seconds (the first check after 2 s). A check that finds the device offline reports
// the lost connection and re-arms; each check ends with Checked, so whoever waits for the
// connection can look again.
class ConnectionChecker : public framework::BaseComponent {
public:
    static constexpr double FirstCheckDelay = 2.0;

    // Any internet reachability.
    static bool IsConnect();
    // Starts the checks on the scene's checker, cancelling a running round first.
    static void Init();
    static engine::Event<>& Checked();
    // Raised when a check finds the device offline; the loading screen shows it until the
    // connection-lost popup exists.
    static engine::Event<>& ConnectionLost();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Arm();
    void UpdateTime();
    void ShowConnectionLostPopup();

    // Seconds between checks.
    double _cooldown = 5.0;
    bool _offlineReported = false;
};

}  // namespace game
