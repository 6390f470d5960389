#pragma once

#include "engine/core/Ref.h"
#include "framework/core/BaseComponent.h"
#include "game/ui/DummyTransition.h"
#include "game/ui/Fade.h"

namespace game {

// The scene's transitions, one holder per scene. Without a fade (or without a holder) the fade is
// a dummy that covers and reveals within the call, so scene changes still go on.
class Transitions : public framework::BaseComponent {
public:
    // Set by the scene; may be empty.
    engine::Ref<game::Fade> fade;

    // None once the holder is destroyed.
    static Transitions* Instance();
    // The scene's fade, else a dummy (a missing holder or transition logs once per call).
    static ITransition& Fade();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    DummyTransition _fadeDummy;
};

}  // namespace game
