/*
 * Owns the font families and text materials of one engine and keeps SDL_ttf running for them. Get
 * serves a registered family or falls back to the default one, which is located on disk and
 * registered the first time it is needed. When fonts cannot be loaded, families still exist with
 * faces that measure but do not draw, so callers of Get receive a usable reference either way.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"

namespace engine::render {

FontLibrary::FontLibrary(Engine&) {
    _materials.emplace("Default", FontMaterial{});
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) Log::Error(std::string("SDL2_ttf failed to start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The fonts must close their handles while SDL_ttf is still running, so the families go before
    // TTF_Quit.
    _families.clear();
    if (_ttfReady) TTF_Quit();
}

FontLibrary& FontLibrary::Current() {
    return Engine::Current().GetSystem<FontLibrary>();
}

// Order is priority: FindFontFile takes the first match, so the folder from the environment wins
// over the system ones.
std::vector<std::string> FontLibrary::SearchFolders() {
    std::vector<std::string> folders;
    if (const char* custom = std::getenv("QUADRELLE_FONT_DIR"); custom && *custom)
        folders.emplace_back(custom);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/local/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/TTF");
    folders.emplace_back("/usr/share/fonts/dejavu");
    return folders;
}

std::string FontLibrary::FindFontFile(const std::string& fileName) {
    std::error_code error;
    for (const auto& folder : SearchFolders()) {
        const auto path = std::filesystem::path(folder) / fileName;
        // The error_code overload does not throw, so a missing or unreadable folder just moves the
        // search on.
        if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
    return {};
}

// Registering a name again destroys its earlier faces, so references from Get and glyph pointers
// taken from them must not be kept across this call.
void FontLibrary::RegisterFamily(const std::string& family, const std::string& regularPath,
                                 const std::string& boldPath) {
    Family faces;
    // Without SDL_ttf the path is passed as empty, which keeps Font from trying to open it.
    faces.regular = std::make_unique<Font>(family, _ttfReady ? regularPath : std::string());
    faces.bold = std::make_unique<Font>(family + "-Bold", _ttfReady ? boldPath : std::string());
    if (!faces.regular->IsLoaded() && !regularPath.empty()) Log::Error("cannot open font " + regularPath);
    _families[family] = std::move(faces);
}

FontLibrary::Family& FontLibrary::DefaultFamilyFaces() {
    auto found = _families.find(DefaultFamily);
    if (found != _families.end()) return found->second;
    const std::string regular = FindFontFile("DejaVuSans.ttf");
    std::string bold = FindFontFile("DejaVuSans-Bold.ttf");
    if (regular.empty()) {
        std::string where;
        for (const auto& folder : SearchFolders()) where += (where.empty() ? "" : ", ") + folder;
        Log::Error("font DejaVuSans.ttf not found (looked in " + where +
                   "); install the Debian package fonts-dejavu-core. Text will not be drawn.");
    }
    // With no bold file, bold text uses the regular face. If neither was found, both paths are
    // empty and the family is registered anyway, so the search and its error are not repeated on
    // each Get.
    if (bold.empty()) bold = regular;
    RegisterFamily(DefaultFamily, regular, bold);
    return _families[DefaultFamily];
}

void FontLibrary::RegisterMaterial(FontMaterial material) {
    // The key needs its own copy of the name, because the material is moved into the map along
    // with its name.
    std::string name = material.name;
    _materials[std::move(name)] = std::move(material);
}

const FontMaterial* FontLibrary::FindMaterial(std::string_view name) const {
    const auto found = _materials.find(name);
    return found == _materials.end() ? nullptr : &found->second;
}

Font& FontLibrary::Get(const std::string& family, bool bold) {
    auto found = _families.find(family);
    Family& faces = found != _families.end() ? found->second : DefaultFamilyFaces();
    return bold ? *faces.bold : *faces.regular;
}

}  // namespace engine::render
