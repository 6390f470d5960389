/*
 * Switches list items on and off as a scroll view moves. Add() stores an item and its measured
 * extent at the same index of two parallel vectors; Initialize() subscribes to the scroll view and
 * makes a forced pass, and scroll events then run unforced ones. The scroll view has to be set
 * before Initialize(), and items need their final position before Add(), because extents are not
 * measured again.
 */
#include "framework/layout/AutoActiveScrollComponent.h"

#include <algorithm>

namespace framework {

void AutoActiveScrollComponent::Start() {
    if (!_content && _scrollRect) _content = _scrollRect->Viewport();
    BaseUIComponent::Start();
}

void AutoActiveScrollComponent::Add(engine::RectTransform& item) {
    _bounds.push_back(GetBound(item));
    _transforms.emplace_back(&item);
}

void AutoActiveScrollComponent::Initialize() {
    if (_isInitialized) return;
    if (_scrollRect) {
        _scrollToken =
            _scrollRect->onValueChanged.Subscribe([this](engine::Vector2) { OnScrollValueChanged(); }, *this);
    }
    // The flag is still false during this pass, so a scroll event raised by activating items is
    // ignored.
    PrepareItems(true);
    _isInitialized = true;
    Initialized.Raise(*this);
}

void AutoActiveScrollComponent::OnScrollValueChanged() {
    if (_isInitialized && !_bounds.empty()) PrepareItems(false);
}

void AutoActiveScrollComponent::PrepareItems(bool force) {
    if (!force && !_enabled) return;
    const std::size_t count = std::min(_transforms.size(), _bounds.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::RectTransform* item = _transforms[i].Get();
        // A destroyed item keeps its slot, so the indices of the two vectors go on matching.
        if (!item) continue;
        const bool visible = IsEncapsulate(_bounds[i].first, _bounds[i].second);
        engine::GameObject& object = item->GetGameObject();
        if (!force && object.ActiveSelf() == visible) continue;
        object.SetActive(visible);
        for (std::size_t c = 0; c < object.ComponentCount(); ++c) {
            if (auto* autoActive = dynamic_cast<IAutoActive*>(object.ComponentAt(c))) {
                autoActive->OnActiveChanged(visible);
                ActiveChanged.Raise(*this, *autoActive, visible);
                break;
            }
        }
    }
}

void AutoActiveScrollComponent::Reset() {
    _isInitialized = false;
    _transforms.clear();
    _bounds.clear();
    Unsubscribe();
}

void AutoActiveScrollComponent::Unsubscribe() {
    // Token 0 means not subscribed, which lets Reset() and OnDestroy() both come through here.
    if (_scrollRect && _scrollToken) _scrollRect->onValueChanged.Unsubscribe(_scrollToken);
    _scrollToken = 0;
}

void AutoActiveScrollComponent::OnDestroy() {
    Unsubscribe();
    BaseUIComponent::OnDestroy();
}

}  // namespace framework
