#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/render/Font.h"
#include "engine/render/FontMaterial.h"

namespace engine {
class Engine;
}

namespace engine::render {

// The fonts of one engine. The default family is DejaVu Sans (regular and bold) found among the
// system fonts (package fonts-dejavu-core); when it is missing an error says so once and text
// measures with stand-in metrics and draws nothing, so the game still runs.
class FontLibrary final : public EngineSystem {
public:
    explicit FontLibrary(Engine& engine);
    ~FontLibrary() override;

    static FontLibrary& Current();

    static constexpr const char* DefaultFamily = "DejaVuSans";

    // A face of a family; unknown families fall back to the default one.
    Font& Get(const std::string& family, bool bold);
    Font& Default(bool bold = false) { return Get(DefaultFamily, bold); }
    // Adds or replaces a family from font files.
    void RegisterFamily(const std::string& family, const std::string& regularPath,
                        const std::string& boldPath);
    bool HasFamily(const std::string& family) const { return _families.count(family) > 0; }

    // Named material presets that texts copy; "Default" (no looks) is always there.
    void RegisterMaterial(FontMaterial material);
    // Null when there is no material of that name.
    const FontMaterial* FindMaterial(std::string_view name) const;

    // Where the default font files are looked for, in order (QUADRELLE_FONT_DIR first when set).
    static std::vector<std::string> SearchFolders();
    // The full path of a system font file, or empty.
    static std::string FindFontFile(const std::string& fileName);

private:
    struct Family {
        std::unique_ptr<Font> regular;
        std::unique_ptr<Font> bold;
    };
    Family& DefaultFamilyFaces();

    std::map<std::string, Family> _families;
    std::map<std::string, FontMaterial, std::less<>> _materials;
    bool _ttfReady = false;
};

}  // namespace engine::render
