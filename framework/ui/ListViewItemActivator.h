#pragma once

#include "framework/core/BaseComponent.h"

namespace framework {

// Draws a list item as selected or not.
class ListViewItemActivator : public BaseComponent {
public:
    virtual void SetActive(bool value) = 0;
};

}  // namespace framework
