#pragma once

#include "engine/ui/GridLayoutGroup.h"

namespace framework {

// A grid whose last, incomplete row (or column, filling columns first) is aligned on its own by
// the child alignment: two cards under a row of four sit centred instead of at the left.
class CenterableGridLayout : public engine::ui::GridLayoutGroup {
public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    // The constraint count, at least 1 (a smaller one is logged once).
    int ConstraintCountAtLeastOne();
    bool _warnedCount = false;
};

}  // namespace framework
