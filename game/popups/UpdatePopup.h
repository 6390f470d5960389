#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/device/Platform.h"
#include "game/popups/BasePopup.h"
#include "game/ui/UIButton.h"

namespace game {

// "A new version is out": OK opens the store page and leaves the popup up (a mandatory update
// cannot be passed); Skip, offered only when the update is not mandatory, hides it and lets
// start-up go on. The page comes from remote data, so it is opened only when it is a well-formed
// https address with a host or a link of the platform store's own scheme.
class UpdatePopup : public BasePopup {
public:
    // Set by the scene.
    engine::Ref<UIButton> okButton;
    engine::Ref<UIButton> skipButton;

    // Raised once the skip's hide has begun.
    engine::Event<UpdatePopup&> Skip;

    // The store page to open, and whether the player may go on without updating.
    void Initialize(bool mandatory, std::string url);
    const std::string& Url() const { return _url; }

    void OKButtonClick();
    void SkipButtonClick();

    // "https://" + host (letters, digits, hyphens, dots; an optional port) + an optional path, or
    // storeScheme + ":" + a non-empty rest; no spaces, controls, backslashes or credentials.
    static bool IsSafeStoreUrl(std::string_view url, std::string_view storeScheme);
    // The app store's own link scheme on a platform ("market", "itms-apps"); "" when it has none.
    static std::string_view StoreScheme(engine::device::Platform platform);

protected:
    void Awake() override;

private:
    std::string _url;
};

}  // namespace game
