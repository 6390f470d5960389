#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "framework/zui/Popup.h"

namespace framework::zui {

// Finds the scene's popup holders and announces every popup opened or closed through it. Any
// number of popups may be open; the caller sets their order on screen.
class ZUIManager : public engine::Component {
public:
    // The last manager created, none once it is destroyed.
    static ZUIManager* Instance();

    // Rebuild allPopups from the canvases when the manager starts.
    bool autoFindHolders = true;
    std::vector<engine::Ref<engine::ui::Canvas>> canvases;
    std::vector<engine::Ref<Popup>> allPopups;

    engine::Event<Popup&> OnAnyPopupOpened;
    engine::Event<Popup&> OnAnyPopupClosed;
    // Raised when the manager has started (and found its holders).
    engine::Event<> Initialized;

    // Animates the holder only when its state changes, but always announces the call.
    void ChangeVisibilityPopup(Popup& popup, bool visible);
    void ChangeVisibilityImmediatePopup(Popup& popup, bool visible);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Collect(engine::GameObject& parent);
    void Announce(Popup& popup, bool visible);
};

}  // namespace framework::zui
