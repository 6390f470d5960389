#pragma once

namespace game {

// Registers the word points look's page ("WordPointEventPopupItem") with its step row, and its
// help page ("WordPointHelpedPopupItem"), in the look of the current theme.
void RegisterWordPointTemplates();

}  // namespace game
