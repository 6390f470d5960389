#pragma once

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "framework/layout/IAutoActive.h"
#include "framework/ui/BaseUIComponent.h"

namespace framework {

// Keeps only the registered items that lie in a scroll view's visible window active, for long
// lists. Each item's extent along the scroll axis is measured once, when it is added.
class AutoActiveScrollComponent : public BaseUIComponent {
public:
    // The component, the item's IAutoActive and its new state.
    engine::Event<AutoActiveScrollComponent&, IAutoActive&, bool> ActiveChanged;
    engine::Event<AutoActiveScrollComponent&> Initialized;

    // Set by the scene before the component starts; the window defaults to the scroll view's viewport.
    void SetScrollRect(engine::ui::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    void SetContent(engine::RectTransform* content) { _content = content; }
    engine::RectTransform* Content() const { return _content.Get(); }

    bool IsInitialized() const { return _isInitialized; }
    // While off, scrolling leaves the items as they are.
    bool TrackingEnabled() const { return _enabled; }
    void SetTrackingEnabled(bool value) { _enabled = value; }
    std::size_t ItemCount() const { return _transforms.size(); }

    void Add(engine::RectTransform& item);
    // Once: follows the scroll view from now on and sets every item.
    void Initialize();
    // Sets each item whose active state differs from its visibility (every item when forced) and
    // reports those that carry an IAutoActive.
    void PrepareItems(bool force = false);
    // Forgets the items and stops following the scroll view; it can be filled and initialised again.
    void Reset();

protected:
    void Start() override;
    void OnDestroy() override;

    // The item's extent along the scroll axis: (min, max).
    virtual std::pair<float, float> GetBound(engine::RectTransform& item) const = 0;
    virtual bool IsEncapsulate(float min, float max) const = 0;

    engine::ui::ScrollRect* GetScrollRect() const { return _scrollRect.Get(); }

private:
    void OnScrollValueChanged();
    void Unsubscribe();

    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _content;
    std::vector<engine::Ref<engine::RectTransform>> _transforms;
    std::vector<std::pair<float, float>> _bounds;
    engine::EventToken _scrollToken = 0;
    bool _isInitialized = false;
    bool _enabled = true;
};

}  // namespace framework
