#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ShelfPacker.h"

namespace capy::backend {

/// Small pictures gathered into a few large textures, so that a run of sprites from one page
/// is one draw instead of one each. Every picture keeps a one-pixel rim of its own edge pixels
/// around it, so filtering at its edges samples what a texture of its own would. Each page
/// also holds a white patch for plain fills, which then join the same draws.
class TextureAtlas {
public:
    /// A page's size in pixels, and the largest picture a page takes. Short pages are freed
    /// sooner: a page goes when its last picture does.
    static constexpr int PAGE_WIDTH = 1024, PAGE_HEIGHT = 256;
    static constexpr int MAX_WIDTH = 512, MAX_HEIGHT = 256 - 2;
    /// Pages kept at most; past that, pictures get textures of their own.
    static constexpr int MAX_PAGES = 16;

    struct Slot {
        int page = -1;
        SDL_Rect area{0, 0, 0, 0}; // the picture in its page, rim excluded
    };

    explicit TextureAtlas(SDL_Renderer* renderer);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Copies `picture` into a page; nothing when it is too large, no page has room and no new
    /// one may be made, or the renderer refuses.
    std::optional<Slot> Add(const SDL_Surface& picture);
    /// The slot's picture is no longer drawn; a page left empty is freed.
    void Release(const Slot& slot);
    SDL_Texture* Texture(int page) const;
    /// Where in any page (0..1) a plain fill samples white.
    static SDL_FPoint WhiteUv();
    /// A page in use, or −1 when there is none.
    int AnyPage() const;
    /// Pixels of the pages in use.
    std::int64_t Pixels() const;
    /// Frees every page (their slots become invalid).
    void Clear();

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        ShelfPacker packer{PAGE_WIDTH, PAGE_HEIGHT};
        int live = 0;
    };
    int OpenPage();
    void FreePage(int page);

    SDL_Renderer* renderer_;
    std::vector<Page> pages_;
};

} // namespace capy::backend
