#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseComponent.h"

namespace framework {

// Base of every widget and popup: its rect transform, a group alpha and input blocking through a
// canvas group added on demand, and a sorting order of its own through a nested canvas that is
// added when asked for and removed one frame after it is no longer wanted.
class BaseUIComponent : public BaseComponent {
public:
    engine::RectTransform& GetRectTransform();
    // The object's canvas group, added when it has none.
    engine::ui::CanvasGroup& GetCanvasGroup();

    float Alpha() { return GetCanvasGroup().Alpha(); }
    void SetAlpha(float alpha) { GetCanvasGroup().SetAlpha(alpha); }
    bool BlocksRaycasts() { return GetCanvasGroup().BlocksRaycasts(); }
    void SetBlocksRaycasts(bool value) { GetCanvasGroup().SetBlocksRaycasts(value); }

    // The nested canvas's order; 0 while there is none.
    int SortingOrder() const;
    bool OverrideSorting() const { return _overrideSorting; }
    // On adopts or adds the nested canvas and raycaster; off removes them a frame later unless
    // turned on again in between.
    void SetOverrideSorting(bool value);
    void SetSortingOrder(int order);

    // Cancels a pending canvas removal first.
    void Destruct(bool isQuit) override;

protected:
    void OnDestroy() override;

    void LazyCreateCanvas();
    void CreateCanvas();
    void CreateGraphicRaycaster();
    void RemoveCanvas();
    void RemoveGraphicRaycaster();

private:
    static engine::Routine RemoveLater(engine::Ref<BaseUIComponent> self);
    void CancelRemoval();

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::GraphicRaycaster> _graphicRaycaster;
    bool _overrideSorting = false;
    engine::RoutineHandle _removeCoroutine;
    bool _isCanvasCreated = false;
    bool _isGraphicRaycasterCreated = false;
};

}  // namespace framework
