#pragma once

#include "framework/layout/AutoActiveScrollComponent.h"

namespace framework {

// Items of a vertical list, measured from the content's top; bottom-to-top lists measure upwards.
class AutoActiveVerticalScrollComponent : public AutoActiveScrollComponent {
public:
    void SetScrollBottomToTop(bool value) { _scrollBottomToTop = value; }

protected:
    std::pair<float, float> GetBound(engine::RectTransform& item) const override;
    bool IsEncapsulate(float min, float max) const override;

private:
    bool _scrollBottomToTop = false;
};

}  // namespace framework
