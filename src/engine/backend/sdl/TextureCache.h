#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/SpriteCatalog.h"
#include "engine/backend/sdl/TextureAtlas.h"

namespace capy::backend {

/// The textures a renderer keeps from frame to frame: sprite pictures by key (a sprite at a
/// raster scale, at an exact size, or the visible part of a large one) and text lines by their
/// content, the small ones in a TextureAtlas when asked. Each remembers the last frame that
/// drew it; what frames stop drawing goes, and the cache stays within a few screens of pixels.
class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
        /// Every pixel opaque: drawn untinted it needs no blending.
        bool opaque = false;
        /// Sampling when scaled (the renderer's choice at creation), and the current one:
        /// nearest for copies at the picture's own size.
        SDL_ScaleMode scaled = SDL_ScaleModeLinear, current = SDL_ScaleModeLinear;
        /// Where the picture lies in the atlas (its page's texture is `texture`); page −1 for a
        /// texture of its own.
        TextureAtlas::Slot slot;
        /// A nine-slice picture whose middle is this one opaque colour (FlatCentre).
        bool flat = false;
        SDL_Color flatColour{0, 0, 0, 0};
        /// Drawn into the renderer's kept picture, which stands for it: not dropped as unused.
        bool kept = false;
    };
    enum class Kind { Sprite, Line };

    /// Textures for `renderer` (not owned); with `atlas`, small pictures share atlas pages.
    TextureCache(SDL_Renderer* renderer, bool atlas);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Starts frame number `frame` of a frame of `screenPixels` pixels, sweeping out now and
    /// then what has gone unused.
    void BeginFrame(std::int64_t frame, std::int64_t screenPixels);
    /// The texture under `key`, made when missing from a picture handed to Hold or else from
    /// `make()`; into the atlas when `mayAtlas` and it fits. A `sliced` sprite's picture is
    /// looked at for a flat middle. Null when there is no picture.
    Texture* Get(Kind kind, std::string key, const std::function<SDL_Surface*()>& make, bool mayAtlas = false,
                 const SpriteInfo* sliced = nullptr);
    /// Whether a sprite texture is kept, or its picture held, under `key`.
    bool Has(const std::string& key) const;
    /// Keeps `picture` (owned from now) for the Get of `key` later this frame.
    void Hold(std::string key, SDL_Surface* picture);
    /// Frees the held pictures no Get took.
    void DropHeld();
    /// Drops everything (after a device reset).
    void Clear();
    /// Marks every texture Got from now until EndKeeping as kept (see Texture::kept), and
    /// releases what was kept before: the kept picture is drawn anew.
    void BeginKeeping();
    void EndKeeping() { keeping_ = false; }
    /// No kept picture stands any longer: what it held may go as unused.
    void ReleaseKept();
    /// Pixels of the sprite and text textures (atlas pictures counted by their own size).
    std::int64_t Pixels() const { return spritePixels_ + linePixels_; }
    TextureAtlas& atlas() { return atlas_; }

private:
    using Map = std::unordered_map<std::string, Texture>;
    void Drop(Texture& t);
    void Sweep();
    /// Drops the textures of `cache` (holding `pixels`) that the last two frames have not drawn,
    /// oldest first, while it holds more than `quarterScreens` quarters of the frame in pixels.
    void Trim(Map& cache, std::int64_t& pixels, std::int64_t quarterScreens);

    SDL_Renderer* renderer_;
    bool useAtlas_;
    TextureAtlas atlas_;
    Map sprites_, lines_;
    std::unordered_map<std::string, SDL_Surface*> held_;
    std::vector<Map::iterator> trim_;
    std::vector<std::pair<Kind, std::string>> keptKeys_;
    bool keeping_ = false;
    std::int64_t spritePixels_ = 0, linePixels_ = 0;
    std::int64_t frame_ = 0, screenPixels_ = 1;
};

} // namespace capy::backend
