/*
 * Shows and hides the loading overlay through static calls, which reach its UI group by a
 * resettable reference set in Awake. With no overlay or no group, Show and Hide do nothing and
 * IsShown gives false.
 */
#include "game/startup/Loading.h"

#include "framework/core/ResettableStatic.h"

namespace game {
namespace {

engine::Ref<Loading>& Current() {
    static framework::ResettableStatic<engine::Ref<Loading>> currentHolder;
    engine::Ref<Loading>& current = currentHolder.Get();
    return current;
}

framework::zui::UIElementsGroup* GroupOf(Loading* overlay) {
    return overlay ? overlay->group.Get() : nullptr;
}

}  // namespace

void Loading::Show() {
    if (framework::zui::UIElementsGroup* shown = GroupOf(Current().Get()); shown && !shown->visible)
        shown->ChangeVisibility(true);
}

void Loading::Hide() {
    if (framework::zui::UIElementsGroup* shown = GroupOf(Current().Get()); shown && shown->visible)
        shown->ChangeVisibility(false);
}

bool Loading::IsShown() {
    const framework::zui::UIElementsGroup* shown = GroupOf(Current().Get());
    return shown && shown->visible;
}

void Loading::Awake() {
    Current() = this;
    if (dotAnimation && text) dotAnimation->SetText(text->GetText());
}

void Loading::OnDestroy() {
    // The latest overlay to wake holds the reference, so an older one destroyed afterwards must
    // not clear it.
    if (Current().Get() == this) Current().Reset();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
