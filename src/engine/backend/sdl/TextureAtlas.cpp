/*
 * Packs small pictures into shared page textures and counts how many live on each page. Add looks
 * for room in the open pages, has OpenPage make another when none has it, and uploads the picture
 * with its rim. The Slot it returns names the page by its index in pages_, so a freed page stays
 * there as an entry without a texture for OpenPage to fill again. Release counts the page down and
 * frees its texture at zero.
 */
#include "engine/backend/sdl/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace capy::backend {

namespace {
// The rim is stored on both sides, so a picture takes 2 pixels more each way: the tallest allowed,
// 254, fills the page height of 256.
constexpr int RIM = 1;
constexpr int WHITE_SIDE = 4;
} // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureAtlas::~TextureAtlas() { Clear(); }

// Unlike FreePage this empties the vector, so indices start again from 0 and slots handed out
// before must not be released afterwards.
void TextureAtlas::Clear() {
    for (Page& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages_.clear();
}

int TextureAtlas::OpenPage() {
    int index = -1;
    // A freed entry is filled before the vector grows, so MAX_PAGES limits the textures and not
    // how often pages come and go.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (!pages_[i].texture) index = static_cast<int>(i);
    if (index < 0) {
        if (static_cast<int>(pages_.size()) >= MAX_PAGES) return -1;
        pages_.emplace_back();
        index = static_cast<int>(pages_.size()) - 1;
    }
    Page& p = pages_[index];
    p.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PAGE_WIDTH, PAGE_HEIGHT);
    if (!p.texture) return -1;
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    // A reused entry's packer still holds the places of its former pictures.
    p.packer.Reset();
    // The white patch is not counted, or a page could never fall back to zero and be freed.
    p.live = 0;
    const std::optional<ShelfPacker::Spot> spot = p.packer.Place(WHITE_SIDE, WHITE_SIDE);
    std::uint32_t white[WHITE_SIDE * WHITE_SIDE];
    for (std::uint32_t& px : white) px = 0xffffffffu;
    const SDL_Rect r{spot->x, spot->y, WHITE_SIDE, WHITE_SIDE};
    SDL_UpdateTexture(p.texture, &r, white, WHITE_SIDE * 4);
    return index;
}

std::optional<TextureAtlas::Slot> TextureAtlas::Add(const SDL_Surface& picture) {
    if (picture.w <= 0 || picture.h <= 0 || picture.w > MAX_WIDTH || picture.h > MAX_HEIGHT) return std::nullopt;
    const int w = picture.w + 2 * RIM, h = picture.h + 2 * RIM;
    int page = -1;
    std::optional<ShelfPacker::Spot> spot;
    for (std::size_t i = 0; i < pages_.size() && !spot; ++i)
        if (pages_[i].texture && (spot = pages_[i].packer.Place(w, h))) page = static_cast<int>(i);
    if (!spot) {
        // This may grow pages_ and move its elements, so a reference to a page is taken only after
        // it.
        page = OpenPage();
        if (page < 0) return std::nullopt;
        spot = pages_[page].packer.Place(w, h);
        if (!spot) return std::nullopt;
    }

    // Pictures come in the pages' layout already, but for those stored for the web.
    const bool same = picture.format->format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* converted =
        same ? nullptr : SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&picture), SDL_PIXELFORMAT_ARGB8888, 0);
    const SDL_Surface* argb = same ? &picture : converted;
    if (!argb) return std::nullopt;
    // The picture with each edge pixel repeated once outwards.
    std::vector<std::uint32_t> rimmed(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // For a picture 3 rows high, y runs 0 to 4 and reads rows 0, 0, 1, 2, 2. The first and
        // last pixel of each row are doubled the same way, which fills the corners too.
        const int sy = std::clamp(y - RIM, 0, picture.h - 1);
        // The pitch is in bytes and may exceed the width times 4, hence the step through a byte
        // pointer.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(sy) * argb->pitch);
        std::uint32_t* out = rimmed.data() + static_cast<std::size_t>(y) * w;
        out[0] = row[0];
        std::memcpy(out + RIM, row, static_cast<std::size_t>(picture.w) * 4);
        out[w - 1] = row[picture.w - 1];
    }
    if (converted) SDL_FreeSurface(converted);
    const SDL_Rect r{spot->x, spot->y, w, h};
    Page& p = pages_[page];
    if (SDL_UpdateTexture(p.texture, &r, rimmed.data(), w * 4) != 0) {
        if (p.live == 0) FreePage(page); // a page opened for nothing goes again
        return std::nullopt;
    }
    ++p.live;
    // The rim stays out of the slot: room at (10, 20) gives a picture at (11, 21).
    return Slot{page, {spot->x + RIM, spot->y + RIM, picture.w, picture.h}};
}

// Call it once for each slot Add returned. The packer is not told, so a picture's room comes back
// only when its whole page is freed.
void TextureAtlas::Release(const Slot& slot) {
    if (slot.page < 0 || slot.page >= static_cast<int>(pages_.size())) return;
    Page& p = pages_[slot.page];
    if (p.texture && --p.live <= 0) FreePage(slot.page);
}

void TextureAtlas::FreePage(int page) {
    Page& p = pages_[page];
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
    p.live = 0;
}

SDL_Texture* TextureAtlas::Texture(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[page].texture : nullptr;
}

SDL_FPoint TextureAtlas::WhiteUv() {
    // The white patch is the first thing placed on every page: at its top-left corner.
    return {WHITE_SIDE / 2.0f / PAGE_WIDTH, WHITE_SIDE / 2.0f / PAGE_HEIGHT};
}

int TextureAtlas::AnyPage() const {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].texture) return static_cast<int>(i);
    return -1;
}

std::int64_t TextureAtlas::Pixels() const {
    std::int64_t n = 0;
    for (const Page& p : pages_)
        if (p.texture) n += static_cast<std::int64_t>(PAGE_WIDTH) * PAGE_HEIGHT;
    return n;
}

} // namespace capy::backend
