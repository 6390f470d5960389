#pragma once

#include <string>

#include "framework/core/BaseComponent.h"

namespace framework {

// A label as widgets see it: one text to read and write, however it is drawn.
class TextAdapter : public BaseComponent {
public:
    virtual std::string GetText() const = 0;
    virtual void SetText(std::string text) = 0;
};

}  // namespace framework
