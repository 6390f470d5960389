#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine::render {

// CPU-side pixels (RGBA, 32 bits) that any backend can upload. Backends cache their own copy by
// Id() and re-upload when Version() moves, so a texture can be drawn by several renderers.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Takes ownership of the surface and converts it to RGBA32 when needed.
    explicit Texture(SDL_Surface* surface, std::string name = {});
    // A blank transparent texture.
    Texture(int width, int height, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const;
    int Height() const;
    SDL_Surface* Surface() const { return _surface; }
    const std::string& Name() const { return _name; }
    std::uint64_t Id() const { return _id; }
    unsigned Version() const { return _version; }
    // Call after writing into Surface().
    void MarkChanged() {
        ++_version;
        _solid.clear();
    }
    // Every pixel of the region (texture pixels, top-left origin) is opaque white, so a tinted
    // draw of it can be a plain fill (much cheaper in software). Cached per region.
    bool IsSolidWhite(const Rect& region) const;

private:
    SDL_Surface* _surface = nullptr;
    std::string _name;
    std::uint64_t _id;
    unsigned _version = 0;
    mutable std::map<std::tuple<int, int, int, int>, bool> _solid;
};

}  // namespace engine::render
