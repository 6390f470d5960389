// Draws every icon and month picture of the assets folder into one PNG to look at: each icon at
// 96 and 48 pixels, each picture with its piece grid, title and month. Rasterised by the engine's
// sprites (SDL2_image); exits 1 naming any file that does not load or draws nothing.
//
//   art_sheet <assets folder> <output.png>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Sprite.h"

namespace fs = std::filesystem;

namespace {

// These divide evenly: 2000 / 200 gives 10 icons a row and 2000 / 250 gives 8 pictures. A 230
// pixel picture drawn 10 pixels into its 250 pixel cell leaves 10 free on each side.
constexpr int SheetWidth = 2000;
constexpr int IconCell = 200;
constexpr int PictureCell = 250;
constexpr int PictureSize = 230;

struct Picture {
    // key is the month's name in both the puzzle table and the atlas; file is relative to the
    // assets folder and stays empty when the lookup failed.
    std::string key, title, file;
    // Zero means the table gave no size, and then no grid lines are drawn in that direction.
    int columns = 0, rows = 0;
};

// The drawing of a sprite at a pixel size, or null when it is missing or fully transparent.
SDL_Surface* Rasterise(const std::string& path, int width, int height, std::vector<std::string>& failures) {
    auto sprite = engine::render::Sprite::LoadFile(path);
    if (!sprite) {
        failures.push_back(path + ": does not load");
        return nullptr;
    }
    auto [texture, rect] = sprite->Resolve({static_cast<float>(width), static_cast<float>(height)});
    SDL_Surface* source = texture ? texture->Surface() : nullptr;
    if (!source) {
        failures.push_back(path + ": does not rasterise");
        return nullptr;
    }
    // The caller owns this copy and hands it to Blit, which frees it. RGBA32 fixes the byte order
    // as R, G, B, A on any machine, which the alpha test below relies on.
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect from{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                  static_cast<int>(rect.height)};
    SDL_Rect to{0, 0, width, height};
    // Without blending, the scaled copy takes colour and alpha as they are. Blending onto the
    // empty copy would multiply colour by alpha here and again on the sheet, darkening soft edges.
    // The surface belongs to the texture, so blending is switched back on afterwards.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(source, &from, copy, &to);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    bool drawn = false;
    SDL_LockSurface(copy);
    const auto* pixels = static_cast<const Uint8*>(copy->pixels);
    for (int y = 0; y < height && !drawn; ++y) {
        for (int x = 0; x < width; ++x) {
            // pitch is the row length in bytes and may exceed width * 4. With a pitch of 384,
            // pixel (2, 1) has its alpha at 384 + 8 + 3 = 395. The break leaves only this row;
            // drawn ends the outer loop.
            if (pixels[y * copy->pitch + x * 4 + 3] != 0) {
                drawn = true;
                break;
            }
        }
    }
    SDL_UnlockSurface(copy);
    if (!drawn) {
        failures.push_back(path + ": draws nothing");
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

// rgb is 0xRRGGBB and is painted opaque: 0x4f7fd9 splits into 79, 127 and 217.
void Fill(SDL_Surface* sheet, int x, int y, int w, int h, Uint32 rgb) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255));
}

// Takes ownership of image and frees it, so it must not be used after the call. Null is accepted,
// which lets the result of Rasterise be passed straight in.
void Blit(SDL_Surface* image, SDL_Surface* sheet, int x, int y) {
    if (!image) return;
    SDL_Rect to{x, y, image->w, image->h};
    SDL_BlitSurface(image, nullptr, sheet, &to);
    SDL_FreeSurface(image);
}

// Text wraps at width pixels. Without a font the sheet is still drawn, only unlabelled, and this
// is not counted as a failure.
void Label(TTF_Font* font, SDL_Surface* sheet, const std::string& text, int x, int y, int width) {
    if (!font || text.empty()) return;
    SDL_Surface* words = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{40, 44, 52, 255},
                                                        static_cast<Uint32>(width));
    if (!words) return;
    Blit(words, sheet, x, y);
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    // With exceptions turned off, a missing or malformed file yields a discarded value, so callers
    // must test the result before indexing it.
    return nlohmann::json::parse(in, nullptr, false);
}

// The month pictures in the order of the puzzle table; each reference is an atlas of the bundle
// catalogue whose sprite named by the month is the picture.
std::vector<Picture> ReadPictures(const fs::path& assets, std::vector<std::string>& failures) {
    std::vector<Picture> pictures;
    const fs::path bundles = assets / "bundles";
    const auto table = ReadJson(bundles / "data" / "PuzzleAssetReferences.json");
    const auto catalog = ReadJson(bundles / "catalog.json");
    // The order matters: each contains test guards the const operator[] after it, which must not
    // be given an absent key. On failure the list comes back empty and the icons are still drawn.
    if (table.is_discarded() || !table.contains("references") || !table["references"].is_object() ||
        catalog.is_discarded() || !catalog.contains("assets") || !catalog["assets"].is_object()) {
        failures.push_back("bundles/data/PuzzleAssetReferences.json or bundles/catalog.json: cannot be read");
        return pictures;
    }
    // nlohmann::json keeps object keys sorted as text, so a key "10" comes before "2".
    for (const auto& [key, item] : table["references"].items()) {
        const std::string reference = item.value("reference", "");
        const auto asset = catalog["assets"].find(reference);
        std::string file;
        if (asset != catalog["assets"].end() && asset->is_object()) {
            // Sprite paths are relative to their atlas: an atlas "a/b.json" listing "c.svg" gives
            // "bundles/a/c.svg".
            const fs::path atlas = fs::path("bundles") / asset->value("file", "");
            const auto sprites = ReadJson(assets / atlas);
            if (sprites.is_object() && sprites.contains("sprites") && sprites["sprites"].contains(key))
                file = (atlas.parent_path() / sprites["sprites"][key].get<std::string>()).string();
        }
        if (file.empty()) failures.push_back("month " + key + ": its picture " + reference + " is not catalogued");
        // A month without a file is added all the same, so its cell still shows the grid and
        // title.
        pictures.push_back({key, item.value("title", ""), file, item.value("columns", 0), item.value("rows", 0)});
    }
    return pictures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: art_sheet <assets folder> <output.png>\n");
        return 2;
    }
    const fs::path assets = argv[1];
    // SDL_Init(0) starts no subsystem: all drawing is on surfaces in memory, so no window or
    // display is needed.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "art_sheet: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }
    const std::string fontFile = engine::render::FontLibrary::FindFontFile("DejaVuSans.ttf");
    TTF_Font* font = fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), 14);

    std::vector<std::string> failures;
    std::vector<fs::path> icons;
    // The chest pictures live in their atlas's bundle.
    for (const fs::path& folder : {assets / "icons", assets / "bundles" / "chests"}) {
        // Looks at the folder's direct entries only, and throws if the folder does not exist.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".svg") icons.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting by stem makes the sheet repeatable and mixes both
    // folders into one sequence.
    std::sort(icons.begin(), icons.end(), [](const fs::path& a, const fs::path& b) { return a.stem() < b.stem(); });
    const auto pictures = ReadPictures(assets, failures);

    const int iconsPerRow = SheetWidth / IconCell;
    const int picturesPerRow = SheetWidth / PictureCell;
    // Rounds up to whole rows: 23 icons give (23 + 9) / 10 = 3, and none give 0. With 3 rows the
    // pictures start at 3 * 200 + 20 = 620.
    const int iconRows = (static_cast<int>(icons.size()) + iconsPerRow - 1) / iconsPerRow;
    const int pictureRows = (static_cast<int>(pictures.size()) + picturesPerRow - 1) / picturesPerRow;
    const int pictureTop = iconRows * IconCell + 20;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, SheetWidth, pictureTop + pictureRows * (PictureCell + 40), 32, SDL_PIXELFORMAT_RGBA32);
    Fill(sheet, 0, 0, sheet->w, sheet->h, 0xf4f6fa);

    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Icon 13 lands in column 3 of row 1, at x = 600, y = 200.
        const int x = static_cast<int>(i % iconsPerRow) * IconCell;
        const int y = static_cast<int>(i / iconsPerRow) * IconCell;
        const std::string stem = icons[i].stem().string();
        // White drawings sit on a coloured tile so they can be seen.
        const bool white = stem.find("_alternative") != std::string::npos || stem == "shine";
        // The tile ends at y + 166, leaving the strip below it for the name at y + 168.
        Fill(sheet, x + 6, y + 6, IconCell - 12, IconCell - 40, white ? 0x4f7fd9 : 0xffffff);
        // rfind from position 0 can match only at the start, so this is a prefix test. Buttons are
        // drawn at 5:2, the large one above the small one.
        const bool wide = stem.rfind("button_", 0) == 0;
        if (wide) {
            Blit(Rasterise(icons[i].string(), 160, 64, failures), sheet, x + 20, y + 20);
            Blit(Rasterise(icons[i].string(), 80, 32, failures), sheet, x + 20, y + 100);
        } else {
            // Both sizes are centred on the same height: 30 + 48 and 54 + 24 are both 78.
            Blit(Rasterise(icons[i].string(), 96, 96, failures), sheet, x + 14, y + 30);
            Blit(Rasterise(icons[i].string(), 48, 48, failures), sheet, x + 126, y + 54);
        }
        Label(font, sheet, stem, x + 8, y + IconCell - 32, IconCell - 12);
    }

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const int x = static_cast<int>(i % picturesPerRow) * PictureCell + 10;
        const int y = pictureTop + static_cast<int>(i / picturesPerRow) * (PictureCell + 40);
        if (!p.file.empty())
            Blit(Rasterise((assets / p.file).string(), PictureSize, PictureSize, failures), sheet, x, y);
        // The piece grid: piece p is the (p - 1)-th cell, row by row.
        for (int c = 0; c <= p.columns && p.columns > 0; ++c) {
            // There is one line more than there are columns, and the last moves back a pixel to
            // stay inside the picture. Four columns give 0, 57, 115, 172 and 229. The loop
            // condition keeps a zero count from reaching the division.
            Fill(sheet, x + c * PictureSize / p.columns - (c == p.columns), y, 1, PictureSize, 0x202020);
        }
        for (int r = 0; r <= p.rows && p.rows > 0; ++r) {
            Fill(sheet, x, y + r * PictureSize / p.rows - (r == p.rows), PictureSize, 1, 0x202020);
        }
        Label(font, sheet, p.key + "  " + p.title, x, y + PictureSize + 4, PictureSize);
    }

    const bool saved = IMG_SavePNG(sheet, argv[2]) == 0;
    SDL_FreeSurface(sheet);
    // The font has to be closed before TTF_Quit shuts the library down.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    // Failures do not stop the drawing: the sheet is written first, then each one is listed and
    // the exit status becomes 1.
    for (const auto& failure : failures) std::fprintf(stderr, "%s\n", failure.c_str());
    if (!saved) std::fprintf(stderr, "art_sheet: cannot write %s\n", argv[2]);
    // The counts are of entries found, including those listed as failures.
    std::printf("%zu icons, %zu pictures drawn into %s\n", icons.size(), pictures.size(), argv[2]);
    return failures.empty() && saved ? 0 : 1;
}
