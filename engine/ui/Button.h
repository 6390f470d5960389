#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Raises onClick when clicked while interactable.
class Button : public Selectable, public input::IPointerClickHandler {
public:
    // Subscribe adds a listener, Unsubscribe removes one, Clear removes all.
    Event<> onClick;

    void OnPointerClick(input::PointerEventData& data) override;
};

}  // namespace engine::ui
