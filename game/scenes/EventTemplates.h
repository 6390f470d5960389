#pragma once

namespace game {

// Registers the event looks' templates (the menu button) with the prefab registry.
void RegisterEventTemplates();

}  // namespace game
