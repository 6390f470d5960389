/*
 * Connects a support panel's optional buttons to its events and plays its show animation. By
 * default close and continue both raise Closed and help raises Help, leaving the response to
 * whoever listens.
 */
#include "game/events/ui/EventSupportPanel.h"

namespace game {

void EventSupportPanel::Start() {
    // Calls the virtual handler, so one override covers both buttons.
    const auto close = [this](UIButton& button) { CloseButton_Click(button); };
    if (closeButton) _close = closeButton->Click.Subscribe(close, *this);
    if (continueButton) _continue = continueButton->Click.Subscribe(close, *this);
    if (helpButton) _help = helpButton->Click.Subscribe([this](UIButton& button) { HelpButton_Click(button); }, *this);
    BaseComponent::Start();
}

void EventSupportPanel::OnDestroy() {
    if (closeButton) closeButton->Click.Unsubscribe(_close);
    if (continueButton) continueButton->Click.Unsubscribe(_continue);
    if (helpButton) helpButton->Click.Unsubscribe(_help);
    BaseComponent::OnDestroy();
}

void EventSupportPanel::_Show() {
    if (animation) animation->Show(false, false);
}

}  // namespace game
