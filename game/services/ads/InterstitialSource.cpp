/*
 * Turns a source into its fixed name, with "?" as the answer for a value outside the enum.
 */
#include "game/services/ads/InterstitialSource.h"

namespace game {

std::string_view NameOf(InterstitialSource source) {
    switch (source) {
        case InterstitialSource::Default:
            return "Default";
        case InterstitialSource::InGame:
            return "InGame";
        case InterstitialSource::Menu:
            return "Menu";
    }
    return "?";
}

}  // namespace game
