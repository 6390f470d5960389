#pragma once

#include <string>

#include "engine/core/Event.h"

namespace game {

// A dialog: shown and hidden through the transition layer, with its lifecycle events.
class IPopup {
public:
    virtual ~IPopup() = default;

    virtual engine::Event<IPopup&>& CloseButtonClick() = 0;
    virtual engine::Event<IPopup&>& HideStarted() = 0;
    virtual engine::Event<IPopup&>& HideCompleted() = 0;
    virtual engine::Event<IPopup&>& ShowStarted() = 0;
    virtual engine::Event<IPopup&>& ShowCompleted() = 0;
    virtual bool Visible() const = 0;
    virtual void Show(bool immediately) = 0;
    virtual void Hide(bool immediately) = 0;
    virtual std::string GetName() const = 0;
    virtual void ChangeVisibility(bool visible, bool immediately) = 0;
};

}  // namespace game
