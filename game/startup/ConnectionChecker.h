#pragma once

#include "engine/core/Event.h"
#include "framework/core/BaseComponent.h"
#include "game/popups/IPopup.h"

namespace game {

// The reachability watchdog of the run: the first checker made (the loading scene's, or the level
// scene's when that scene runs alone) survives scene changes and later scenes' checkers give way
// to it; the loading, menu and level scenes arm it with Init. Armed, it checks
// every few seconds (the first check after 2 s). A check that finds the device offline stops the
// checks and shows the connection-lost popup; once the popup has hidden, the checks start again
// and Checked is raised. An online check raises Checked too, so whoever waits for the connection
// goes on even when it came back before any check found it gone.
class ConnectionChecker : public framework::BaseComponent {
public:
    static constexpr double FirstCheckDelay = 2.0;

    // Any internet reachability.
    static bool IsConnect();
    // Starts the checks on the scene's checker, cancelling a running round first.
    static void Init();
    static engine::Event<>& Checked();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Arm();
    void UpdateTime();
    void ShowConnectionLostPopup();
    void OnPopupHideCompleted(IPopup& popup);

    // Seconds between checks.
    double _cooldown = 5.0;
    bool _offlineReported = false;
    engine::EventToken _popupToken = 0;
};

}  // namespace game
