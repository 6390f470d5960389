/*
 * Draws flat or textured rectangles and triangles through SDL, into a window or a memory surface.
 * Opening a window settles whether hardware or software draws, and DrawRect then works in
 * fractional or in rounded whole pixels. A frame runs from BeginFrame through clips and draws to
 * EndFrame, which presents a window and trims the texture cache. Coordinates arrive relative to
 * the viewport with y up; they are shifted into the output and flipped for SDL. Uploaded textures
 * are cached by texture id and tint, and must be destroyed before the renderer that made them.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::render {
namespace {

// Values outside 0..1 are clamped before scaling, so the cast cannot wrap; 0.5 gives 127.5, which
// rounds to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Colours as RGBA bytes in one word, red highest.
constexpr std::uint32_t Opaque = 0xFFFFFFFFu;
// Red 1, green 0.5, blue 0 and alpha 1 give 0xFF8000FF. The word serves both as a fill colour and
// as the tint in the texture cache key.
std::uint32_t Pack(Color c) {
    return (std::uint32_t{Byte(c.r)} << 24) | (std::uint32_t{Byte(c.g)} << 16) |
           (std::uint32_t{Byte(c.b)} << 8) | Byte(c.a);
}

// x / 255, rounded, for x up to 255 * 255 * 2.
constexpr std::uint32_t Div255(std::uint32_t x) {
    // Replaces the division with shifts: 255 * 128 = 32640 becomes 32768, plus 128 is 32896, and
    // the last shift gives 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Pixels a target may differ from its source's size by and still be drawn unscaled.
constexpr float SnapTolerance = 0.01f;

// The clip rectangle in whole pixels (top-left origin), growing to cover partial pixels.
SDL_Rect ClipPixels(const Rect& clip, int height) {
    // Floor on the near edges and ceil on the far ones. On a height of 100, a clip with y 10.5 and
    // height 20 runs from floor(69.5) = 69 to ceil(89.5) = 90, so 21 rows.
    const int x0 = static_cast<int>(std::floor(clip.x));
    const int x1 = static_cast<int>(std::ceil(clip.x + clip.width));
    const int top = static_cast<int>(std::floor(height - (clip.y + clip.height)));
    const int bottom = static_cast<int>(std::ceil(height - clip.y));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // Set before anything else can fail, so that on an early return the destructor gives back the
    // video subsystem started above.
    r->_videoStarted = true;
    if (!r->OpenWindow(title, width, height)) return nullptr;
    // A GL that rasterises on the processor draws this UI at about three times the cost of SDL's
    // own software drawing, and keeps its shader compiler in memory: such a window is drawn in
    // software, decided before any GL is loaded where the display tells.
    // A renderer named in SDL_RENDER_DRIVER is taken as asked.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool choose = !named || !*named;
    bool software = choose && GlDrawsOnTheProcessor(r->_window);
    if (!software) {
        r->_renderer = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_ACCELERATED);
        if (!r->_renderer) {
            Log::Warning(std::string("no hardware renderer (") + SDL_GetError() + "); drawing in software");
            software = true;
        } else if (choose && RendererDrawsOnTheProcessor(r->_renderer)) {
            // The renderer goes before its window. Both pointers are cleared so the destructor
            // does not destroy them again if the second OpenWindow fails.
            SDL_DestroyRenderer(r->_renderer);
            r->_renderer = nullptr;
            // The window was made for GL: a fresh one takes the software surface.
            SDL_DestroyWindow(r->_window);
            r->_window = nullptr;
            if (!r->OpenWindow(title, width, height)) return nullptr;
            software = true;
        }
    }
    if (software) {
        Log::Info("the window is drawn by SDL's software renderer");
        // Straight into the window's shared-memory image, not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r->_renderer = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->_renderer) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    // Asked of the renderer actually made, because a driver named through the hint may itself be
    // the software one. DrawRect picks its path by this flag.
    r->_software = SDL_GetRendererInfo(r->_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Blending is the resting state: code that switches it off for a fill must switch it back on.
    SDL_SetRenderDrawBlendMode(r->_renderer, SDL_BLENDMODE_BLEND);
    return r;
}

bool SdlRenderer::OpenWindow(const std::string& title, int width, int height) {
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return _window != nullptr;
}

bool SdlRenderer::GlDrawsOnTheProcessor(SDL_Window* window) {
    // The variable counts as set unless it is empty or exactly "0".
    if (const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::string_view(forced) != "0")
        return true;
    SDL_SysWMinfo wm;
    // SDL reads the version from the structure to know its layout, so it must be filled in before
    // the query.
    SDL_VERSION(&wm.version);
    // False means only that nothing was found out here; the hardware renderer is then tried and
    // RendererDrawsOnTheProcessor has the later say.
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    // An X server without direct rendering (DRI2 or DRI3), such as a virtual one, leaves a GL
    // nothing but the processor. X is reached through SDL's loader, as SDL itself reaches it.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    // Stays true when XQueryExtension cannot be found, which leaves the decision to the check made
    // after the renderer exists.
    bool direct = true;
    if (query) {
        int opcode = 0, event = 0, error = 0;
        direct = query(wm.info.x11.display, "DRI3", &opcode, &event, &error) ||
                 query(wm.info.x11.display, "DRI2", &opcode, &event, &error);
    }
    SDL_UnloadObject(x11);
    return !direct;
}

bool SdlRenderer::RendererDrawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // rfind from position 0 is a prefix test, so it takes in "opengles2" as well as "opengl".
    // Other drivers have no GL renderer name to read.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER) : nullptr;
    // Without a name there is no evidence of software drawing, so the renderer is kept.
    if (!name) return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (text.find(soft) != std::string_view::npos) return true;
    }
    return false;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->ResizeOffscreen(width, height);
    // Covers both failures in ResizeOffscreen, as each leaves _renderer null.
    if (!r->_renderer) return nullptr;
    return r;
}

void SdlRenderer::ResizeOffscreen(int width, int height) {
    // A renderer with a window takes its size from that window, so the call does nothing there.
    if (_window) return;
    // The order matters: the textures belong to the renderer, and the renderer draws into the
    // surface, so each is released before what it depends on.
    DropTextures();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    // Cleared at once because a failed surface below returns early, and the destructor would
    // otherwise destroy the old renderer again.
    _renderer = nullptr;
    // FillSurface writes 32-bit ARGB words straight into these pixels, so changing this format
    // means changing its packing too.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        Log::Error(std::string("cannot create an off-screen surface: ") + SDL_GetError());
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        Log::Error(std::string("cannot create the software renderer: ") + SDL_GetError());
        return;
    }
    _software = true;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // Same order as in ResizeOffscreen, then the window, and the video subsystem last. Each handle
    // may be null, as half-built objects end here as well.
    DropTextures();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderer::DropTextures() {
    for (auto& [key, cached] : _textures) SDL_DestroyTexture(cached.texture);
    _textures.clear();
}

int SdlRenderer::Width() const {
    if (_surface) return _surface->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    if (_surface) return _surface->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void SdlRenderer::BeginFrame(Color clear) {
    // Advances the frame number that Upload stamps on textures and EndFrame compares against, so
    // it must come before the frame's draws.
    CountFrame();
    _clip.reset();
    // The last frame's clip must be lifted first, or the bar and background fills below could be
    // cut by it.
    SDL_RenderSetClipRect(_renderer, nullptr);
    const SDL_Rect whole{0, 0, Width(), Height()};
    const SDL_Rect area = AreaPixels();
    // Comparing sizes is enough: the area is already cut to the output, so one of equal size also
    // has the same position.
    const bool bars = area.w != whole.w || area.h != whole.h;
    if (_surface) {
        if (bars) FillSurface(whole, Pack(BarColor()), whole, false);
        FillSurface(area, Pack(clear), whole, false);
    } else {
        // With bars, the whole output is cleared in the bar colour and the game area is then
        // painted over it; otherwise one clear does.
        const Color first = bars ? BarColor() : clear;
        SDL_SetRenderDrawColor(_renderer, Byte(first.r), Byte(first.g), Byte(first.b), Byte(first.a));
        SDL_RenderClear(_renderer);
        if (bars) {
            SDL_SetRenderDrawColor(_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
            // Without blending the clear colour replaces the bar colour even when its alpha is
            // below 1.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(_renderer, &area);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        }
    }
    // Nothing the game draws may reach the bars.
    if (bars) SDL_RenderSetClipRect(_renderer, &area);
}

Rect SdlRenderer::Place(const Rect& r) const {
    const auto& view = Viewport();
    if (!view) return r;
    // Both systems have y up, so a plain shift is enough; the flip to SDL's y down happens later,
    // in the callers.
    return {r.x + view->x, r.y + view->y, r.width, r.height};
}

SDL_Rect SdlRenderer::AreaPixels() const {
    const int w = Width(), h = Height();
    const auto& view = Viewport();
    if (!view) return {0, 0, w, h};
    SDL_Rect area = ClipPixels(*view, h);
    const SDL_Rect whole{0, 0, w, h};
    // A viewport reaching past the output is cut to it, which BeginFrame and FillSurface's callers
    // rely on for staying inside the pixels.
    SDL_IntersectRect(&area, &whole, &area);
    return area;
}

void SdlRenderer::EndFrame() {
    if (_window) SDL_RenderPresent(_renderer);
    // Textures whose pixels are gone are of no more use, nor tints this frame did not draw: a
    // frame draws all that shows. Kept for longer, the copies of a colour tween's every step
    // stayed resident for as long as the screen then stood still and drew no frame.
    const long frame = Stats().frames;
    for (auto it = _textures.begin(); it != _textures.end();) {
        // An untinted copy is kept through frames that do not draw it, until its source is gone;
        // the cache holds that source weakly and does not keep it alive.
        const bool stale = it->first.tint != Opaque && it->second.lastFrame != frame;
        if (it->second.source.expired() || stale) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::SetClip(const std::optional<Rect>& clip) {
    // Stored as given, relative to the viewport. ToPixels and FillSurface place it themselves, so
    // storing a placed rectangle would shift it twice.
    _clip = clip;
    const SDL_Rect area = AreaPixels();
    if (!clip) {
        // Lifting the game's clip must still keep draws off the bars, so SDL's clip is removed
        // altogether only when the area fills the output.
        const bool whole = area.w == Width() && area.h == Height();
        SDL_RenderSetClipRect(_renderer, whole ? nullptr : &area);
        return;
    }
    SDL_Rect rect = ClipPixels(Place(*clip), Height());
    SDL_IntersectRect(&rect, &area, &rect);
    // An empty SDL clip rectangle means "no clip": keep one pixel off screen instead.
    if (rect.w == 0 || rect.h == 0) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

bool SdlRenderer::ToPixels(const Rect& given, SDL_Rect& out) const {
    const Rect target = Place(given);
    const float height = static_cast<float>(Height());
    // The edges are rounded, not the size, so rectangles sharing an edge meet without a gap. With
    // x 10.4 and width 5.3 the edges fall on 10 and 16, and a neighbour starting at 15.7 also
    // begins at 16.
    const int x0 = static_cast<int>(std::lround(target.x));
    const int x1 = static_cast<int>(std::lround(target.x + target.width));
    const int y0 = static_cast<int>(std::lround(height - (target.y + target.height)));
    const int y1 = static_cast<int>(std::lround(height - target.y));
    out = {x0, y0, x1 - x0, y1 - y0};
    // False tells DrawRect to skip the draw: the target rounds to nothing here, or misses the
    // clipped area below. On success the rectangle is returned uncut, so a texture's scaling does
    // not change at the clip edge.
    if (out.w <= 0 || out.h <= 0) return false;
    SDL_Rect bounds = AreaPixels();
    if (_clip) {
        const SDL_Rect clip = ClipPixels(Place(*_clip), Height());
        SDL_IntersectRect(&bounds, &clip, &bounds);
    }
    return SDL_HasIntersection(&out, &bounds) == SDL_TRUE;
}

void SdlRenderer::FillSurface(const SDL_Rect& rect, std::uint32_t rgba, const SDL_Rect& bounds, bool clipped) {
    SDL_Rect area = bounds;
    if (clipped && _clip) {
        const SDL_Rect clip = ClipPixels(Place(*_clip), _surface->h);
        SDL_IntersectRect(&area, &clip, &area);
    }
    // The intersection with bounds is what keeps the raw writes below inside the surface; callers
    // must pass bounds that lie within it.
    if (!SDL_IntersectRect(&rect, &area, &area)) return;
    // Whatever SDL still holds must land first, or this would be drawn under it.
    SDL_RenderFlush(_renderer);
    const std::uint32_t r = rgba >> 24, g = (rgba >> 16) & 0xFF, b = (rgba >> 8) & 0xFF, a = rgba & 0xFF;
    if (a == 0) return;
    auto* pixels = static_cast<Uint8*>(_surface->pixels);
    if (a == 255) {
        // Reorders RGBA into the surface's ARGB: 0xFF8000FF becomes 0xFFFF8000.
        const Uint32 value = 0xFF000000u | (r << 16) | (g << 8) | b;
        for (int y = area.y; y < area.y + area.h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(pixels + y * _surface->pitch) + area.x;
            std::fill_n(row, area.w, value);
        }
        return;
    }
    // Source over, as SDL blends: colour and alpha both weighted by the source alpha.
    const std::uint32_t keep = 255 - a, pr = r * a, pg = g * a, pb = b * a;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(pixels + y * _surface->pitch) + area.x;
        for (int x = 0; x < area.w; ++x) {
            const Uint32 d = row[x];
            const std::uint32_t da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
            // Alpha 128 with red 255 over opaque black: red is Div255(32640) = 128, and alpha is
            // 128 + Div255(255 * 127) = 128 + 127 = 255, so an opaque surface stays opaque.
            row[x] = ((a + Div255(da * keep)) << 24) | (Div255(pr + dr * keep) << 16) |
                     (Div255(pg + dg * keep) << 8) | Div255(pb + db * keep);
        }
    }
}

SDL_Texture* SdlRenderer::Upload(const std::shared_ptr<Texture>& texture, std::uint32_t tint) {
    const Key key{texture->Id(), tint};
    auto found = _textures.find(key);
    // A matching version means the pixels are current. On a mismatch the entry is kept and its SDL
    // texture refilled below.
    if (found != _textures.end() && found->second.version == texture->Version()) {
        // Marks the copy as used, or EndFrame would drop a tinted one that this frame drew.
        found->second.lastFrame = Stats().frames;
        return found->second.texture;
    }
    SDL_Surface* source = texture->Surface();
    // The SDL texture is sized once, from the surface at first upload. Later versions are written
    // into the same one, which relies on the size staying the same.
    if (found == _textures.end()) {
        SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              source->w, source->h);
        if (!made) {
            Log::Error("cannot upload texture " + texture->Name() + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        // The zero version and frame are placeholders, both overwritten after the pixels are
        // uploaded.
        found = _textures.emplace(key, Cached{texture, made, 0, 0}).first;
    }
    // RGBA bytes in, ARGB words out (the surface's own order, which SDL blits fastest), tinted.
    const std::uint32_t tr = tint >> 24, tg = (tint >> 16) & 0xFF, tb = (tint >> 8) & 0xFF, ta = tint & 0xFF;
    std::vector<Uint32> pixels(static_cast<std::size_t>(source->w) * source->h);
    for (int y = 0; y < source->h; ++y) {
        // Source rows are stepped by pitch because they may be padded, while the output rows are
        // packed, hence the width * 4 given to SDL_UpdateTexture.
        const auto* in = static_cast<const Uint8*>(source->pixels) + y * source->pitch;
        Uint32* out = pixels.data() + static_cast<std::size_t>(y) * source->w;
        for (int x = 0; x < source->w; ++x, in += 4) {
            std::uint32_t r = in[0], g = in[1], b = in[2], a = in[3];
            if (tint != Opaque) {
                // A channel of 200 under a tint of 128 becomes Div255(25600) = 100.
                r = Div255(r * tr);
                g = Div255(g * tg);
                b = Div255(b * tb);
                a = Div255(a * ta);
            }
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UpdateTexture(found->second.texture, nullptr, pixels.data(), source->w * 4);
    found->second.version = texture->Version();
    found->second.lastFrame = Stats().frames;
    return found->second.texture;
}

void SdlRenderer::DrawRect(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& target,
                           Color color) {
    // Counted before any test, so the statistics include rectangles that turn out to be clipped
    // away or fail to upload.
    CountDraw(2);
    if (_software) {
        SDL_Rect dst;
        if (!ToPixels(target, dst)) return;
        // With a surface of its own the fill goes straight into the pixels; a software window has
        // none here and fills through SDL further down.
        if (!texture && _surface) {
            FillSurface(dst, Pack(color), AreaPixels(), true);
            return;
        }
        // Kept to at least one pixel each way, so that a thin slice of a texture does not round to
        // an empty source.
        const SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                           std::max(1, static_cast<int>(std::lround(source.width))),
                           std::max(1, static_cast<int>(std::lround(source.height)))};
        if (!texture) {
            // An opaque fill needs no blending: a plain fill is far cheaper in software.
            const bool opaque = Byte(color.a) == 255;
            SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
            if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(_renderer, &dst);
            if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        // A size off by rounding alone is copied pixel for pixel: resampling would blur it.
        if (std::fabs(target.width - src.w) < SnapTolerance) dst.w = src.w;
        // On a height of 100, a 32-pixel source drawn 32.008 high at y 10.495 has its edges
        // rounded to 57 and 90, which is 33 rows; this makes it 32 again.
        if (std::fabs(target.height - src.h) < SnapTolerance) dst.h = src.h;
        // Up to MaxTintedPixels the colour is baked into a cached copy and the modulation below
        // stays neutral. A larger texture keeps one untinted copy, tinted by SDL at each draw, so
        // it is not uploaded again for every colour.
        const bool tintable = texture->Width() * texture->Height() <= MaxTintedPixels;
        SDL_Texture* sdl = Upload(texture, tintable ? Pack(color) : Opaque);
        if (!sdl) return;
        SDL_SetTextureColorMod(sdl, tintable ? 255 : Byte(color.r), tintable ? 255 : Byte(color.g),
                               tintable ? 255 : Byte(color.b));
        SDL_SetTextureAlphaMod(sdl, tintable ? 255 : Byte(color.a));
        SDL_RenderCopy(_renderer, sdl, &src, &dst);
        return;
    }
    const float height = static_cast<float>(Height());
    const Rect placed = Place(target);
    // Unrounded, unlike the software path. SDL wants the top edge, so a target with y 10 and
    // height 20 on an output 100 high starts at 70.
    const SDL_FRect dst{placed.x, height - (placed.y + placed.height), placed.width, placed.height};
    if (!texture) {
        SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_RenderFillRectF(_renderer, &dst);
        return;
    }
    // One untinted copy serves all colours here, as the tint is applied through the modulation
    // below.
    SDL_Texture* sdl = Upload(texture, Opaque);
    if (!sdl) return;
    // Modulation stays on the cached texture after the draw, so each use has to set it again, even
    // for plain white.
    SDL_SetTextureColorMod(sdl, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(sdl, Byte(color.a));
    const SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                       std::max(1, static_cast<int>(std::lround(source.width))),
                       std::max(1, static_cast<int>(std::lround(source.height)))};
    SDL_RenderCopyF(_renderer, sdl, &src, &dst);
}

void SdlRenderer::DrawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices) {
    CountDraw(static_cast<long>(indices.size() / 3));
    SDL_Texture* sdl = texture ? Upload(texture, Opaque) : nullptr;
    // A texture that failed to upload draws nothing; going on with null would paint the triangles
    // in flat colour.
    if (texture && !sdl) return;
    if (sdl) {
        // Clears what an earlier DrawRect left on the same cached texture; the colour comes from
        // the vertices instead.
        SDL_SetTextureColorMod(sdl, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdl, 255);
    }
    const float height = static_cast<float>(Height());
    // Placing an empty rectangle yields just the viewport's offset, or zero without a viewport.
    const Rect origin = Place({});
    // The member vector is reused so that its capacity carries over between calls.
    _vertices.clear();
    for (const Vertex& v : vertices) {
        // Positions are flipped to y down, but uv is passed on as it is, having its origin at the
        // top left already.
        _vertices.push_back({{v.position.x + origin.x, height - (v.position.y + origin.y)},
                             {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                             {v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(_renderer, sdl, _vertices.data(), static_cast<int>(_vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

SDL_Surface* SdlRenderer::Capture() {
    const int w = Width(), h = Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return nullptr;
    // Pushes out draws SDL still has queued, so that the pixels read next include them.
    SDL_RenderFlush(_renderer);
    // The null rectangle reads the whole output, bars included; SDL converts the pixels to the
    // RGBA order of the surface.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
        Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

}  // namespace engine::render
