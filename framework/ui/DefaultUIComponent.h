#pragma once

#include "framework/ui/BaseUIComponent.h"

namespace framework {

// The plain concrete widget.
class DefaultUIComponent : public BaseUIComponent {};

}  // namespace framework
