#pragma once

#include "engine/core/Ref.h"
#include "framework/purchasing/RestoreIAPItem.h"
#include "game/ui/UIButton.h"

namespace game {

// The restore button: a tap asks the purchase service to restore. It hides its own object when
// created; no scene shows it yet.
class RestoreButton : public framework::RestoreIAPItem {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<UIButton> _button;
    engine::EventToken _clickToken = 0;
};

}  // namespace game
