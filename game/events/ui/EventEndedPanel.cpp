/*
 * Fills an ended event's panel with the completed or failed header, text and icon, skipping absent
 * widgets.
 */
#include "game/events/ui/EventEndedPanel.h"

namespace game {

void DefaultEventEnded::Init(bool isCompleted) {
    if (header) header->SetText(isCompleted ? CompleteHeader() : FailedHeader());
    if (info) info->SetText(isCompleted ? CompleteInfo() : FailedInfo());
    if (endPanelIcon) endPanelIcon->SetSprite(isCompleted ? completedSprite : failedSprite);
}

}  // namespace game
