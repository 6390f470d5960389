#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace game {

// Something that covers or reveals (the scene fade). The callbacks of a call may be empty.
class ITransition {
public:
    virtual ~ITransition() = default;

    virtual engine::Event<ITransition&>& ShowStarted() = 0;
    virtual engine::Event<ITransition&>& ShowCompleted() = 0;
    virtual engine::Event<ITransition&>& HideStarted() = 0;
    virtual engine::Event<ITransition&>& HideCompleted() = 0;
    virtual bool Visible() const = 0;
    virtual void ChangeVisibility(bool visible, bool immediately, std::function<void()> started,
                                  std::function<void()> completed) = 0;
};

}  // namespace game
