/*
 * Compares the text's size each frame with the last one it set, and rewrites it on a mismatch.
 */
#include "game/app/TextMeshProSyncFontSize.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8);
}

}  // namespace

void TextMeshProSyncFontSize::Awake() {
    _text = GetComponent<engine::ui::Text>();
}

void TextMeshProSyncFontSize::Update() {
    engine::ui::Text* text = _text.Get();
    if (!text || !target) return;
    if (Approximately(text->FontSize(), _currentSize)) return;
    // With a target size of 30 and a factor of 2 this stores 32, which later frames compare
    // against.
    _currentSize = target->FontSize() + factor;
    text->SetAutoSize(false);
    text->SetFontSize(_currentSize);
}

}  // namespace game
