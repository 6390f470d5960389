#pragma once

#include <memory>
#include <vector>

#include "framework/text/TextMeshProFontData.h"

namespace framework {

// The font table that every TextMeshProInitializer loads (resource "TextMeshProInitializerData"),
// indexed by the initialiser's font index.
struct TextMeshProInitializerData {
    static constexpr const char* ResourcePath = "TextMeshProInitializerData";

    std::vector<TextMeshProFontData> datas;

    // The game's table: 0 DejaVu Sans ("Default", "Outline", "Shadow"), 1 DejaVu Serif ("Default").
    static std::shared_ptr<TextMeshProInitializerData> Authored();
    // Registers Authored() under ResourcePath, and the serif family with the FontLibrary when its
    // files are installed (else that entry draws in the default family).
    static void Register();
};

}  // namespace framework
