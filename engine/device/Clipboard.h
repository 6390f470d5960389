#pragma once

#include <string>

#include "engine/loop/EngineSystem.h"

namespace engine::device {

// The system clipboard through SDL while a video subsystem is up (a window exists); a text
// kept in memory when headless, so copy and paste still work in tests and automation.
class Clipboard final : public EngineSystem {
public:
    explicit Clipboard(Engine& engine);

    void SetText(const std::string& text);
    std::string GetText() const;
    bool UsesSystemClipboard() const;

private:
    std::string _text;
};

}  // namespace engine::device
