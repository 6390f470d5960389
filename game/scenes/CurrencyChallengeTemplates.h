#pragma once

namespace game {

// Registers the currency challenge's page, its mission row and its help page with the prefab
// registry, in the look of the current theme.
void RegisterCurrencyChallengeTemplates();

}  // namespace game
