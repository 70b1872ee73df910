#include "engine/backend/sdl/TextureCache.h"

#include <algorithm>
#include <optional>

#include "engine/backend/sdl/FlatCentre.h"

namespace capy::backend {

namespace {
constexpr std::int64_t SWEEP_EVERY = 30;  // frames between sweeps
constexpr std::int64_t SPRITE_KEEP = 600; // frames a sprite texture may stay unused
constexpr std::int64_t LINE_KEEP = 180;   // frames a text line may stay unused
// A picture of a quarter screen or more (a backdrop, a screen's panel) costs megabytes to keep
// and is seldom wanted back soon: it goes after a second unused.
constexpr std::int64_t LARGE_KEEP = 60;
// Pixels of sprite and text textures kept, in quarters of a screen: past that, what the last two
// frames have not drawn goes, oldest first. A frame draws about a screen of sprites (the
// backdrop's visible part is one) and a fraction of one in text; more only piles up what a
// finished scene or a popup's growing sizes left behind.
constexpr std::int64_t QUARTER_SCREENS_OF_SPRITES = 6;
constexpr std::int64_t QUARTER_SCREENS_OF_LINES = 1;
constexpr std::int64_t MIN_CACHE_PIXELS = 1ll << 20;

// Whether every pixel of a 32-bit surface with alpha is opaque (then it draws without blending),
// whichever byte order the pictures came in (rasterised here or stored for the web).
bool Opaque(const SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4 || s->format->Amask == 0) return false;
    const std::uint32_t mask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}
} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, bool atlas)
    : renderer_(renderer), useAtlas_(atlas), atlas_(renderer) {}

TextureCache::~TextureCache() {
    Clear();
    DropHeld();
}

void TextureCache::BeginFrame(std::int64_t frame, std::int64_t screenPixels) {
    frame_ = frame;
    screenPixels_ = std::max<std::int64_t>(screenPixels, 1);
    if (frame_ % SWEEP_EVERY == 0) Sweep();
}

TextureCache::Texture* TextureCache::Get(Kind kind, std::string key, const std::function<SDL_Surface*()>& make,
                                         bool mayAtlas, const SpriteInfo* sliced) {
    Map& cache = kind == Kind::Sprite ? sprites_ : lines_;
    std::int64_t& pixels = kind == Kind::Sprite ? spritePixels_ : linePixels_;
    auto it = cache.find(key);
    if (it == cache.end()) {
        Trim(cache, pixels, kind == Kind::Sprite ? QUARTER_SCREENS_OF_SPRITES : QUARTER_SCREENS_OF_LINES);
        Texture t;
        SDL_Surface* s = nullptr;
        if (auto ready = held_.find(key); kind == Kind::Sprite && ready != held_.end()) {
            s = ready->second;
            held_.erase(ready);
        } else {
            s = make();
        }
        if (s) {
            t.width = s->w;
            t.height = s->h;
            if (sliced)
                if (std::optional<SDL_Color> flat = FlatCentre(*s, sliced->size, sliced->border)) {
                    t.flat = true;
                    t.flatColour = *flat;
                }
            if (mayAtlas && useAtlas_)
                if (std::optional<TextureAtlas::Slot> slot = atlas_.Add(*s)) {
                    t.slot = *slot;
                    t.texture = atlas_.Texture(slot->page);
                }
            if (!t.texture) {
                t.texture = SDL_CreateTextureFromSurface(renderer_, s);
                t.opaque = Opaque(s);
            }
            SDL_FreeSurface(s);
            if (t.texture && t.slot.page < 0) {
                SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
                SDL_GetTextureScaleMode(t.texture, &t.scaled);
                t.current = t.scaled;
            }
            pixels += static_cast<std::int64_t>(t.width) * t.height;
        }
        it = cache.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = frame_;
    if (keeping_ && !it->second.kept) {
        it->second.kept = true;
        keptKeys_.emplace_back(kind, it->first);
    }
    return it->second.texture ? &it->second : nullptr;
}

bool TextureCache::Has(const std::string& key) const { return sprites_.count(key) || held_.count(key); }

void TextureCache::Hold(std::string key, SDL_Surface* picture) {
    if (!picture) return;
    auto [it, added] = held_.emplace(std::move(key), picture);
    if (!added) SDL_FreeSurface(picture);
}

void TextureCache::DropHeld() {
    for (auto& [key, surface] : held_) SDL_FreeSurface(surface);
    held_.clear();
}

void TextureCache::BeginKeeping() {
    ReleaseKept();
    keeping_ = true;
}

void TextureCache::ReleaseKept() {
    for (const auto& [kind, key] : keptKeys_) {
        Map& cache = kind == Kind::Sprite ? sprites_ : lines_;
        if (auto it = cache.find(key); it != cache.end()) {
            it->second.kept = false;
            it->second.lastUsed = frame_; // its time unused starts now
        }
    }
    keptKeys_.clear();
}

void TextureCache::Clear() {
    keptKeys_.clear();
    keeping_ = false;
    for (Map* cache : {&sprites_, &lines_}) {
        for (auto& [key, t] : *cache) Drop(t);
        cache->clear();
    }
    atlas_.Clear();
    spritePixels_ = linePixels_ = 0;
}

void TextureCache::Drop(Texture& t) {
    if (t.slot.page >= 0) atlas_.Release(t.slot);
    else if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
}

void TextureCache::Sweep() {
    const std::int64_t large = screenPixels_ / 4;
    const auto sweep = [&](Map& cache, std::int64_t keep) {
        for (auto it = cache.begin(); it != cache.end();) {
            const bool big = static_cast<std::int64_t>(it->second.width) * it->second.height >= large;
            if (!it->second.kept && frame_ - it->second.lastUsed > (big ? std::min(keep, LARGE_KEEP) : keep)) {
                Drop(it->second);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(sprites_, SPRITE_KEEP);
    sweep(lines_, LINE_KEEP);
    spritePixels_ = linePixels_ = 0;
    for (const auto& [key, t] : sprites_) spritePixels_ += static_cast<std::int64_t>(t.width) * t.height;
    for (const auto& [key, t] : lines_) linePixels_ += static_cast<std::int64_t>(t.width) * t.height;
}

void TextureCache::Trim(Map& cache, std::int64_t& pixels, std::int64_t quarterScreens) {
    const std::int64_t budget = std::max(MIN_CACHE_PIXELS, quarterScreens * screenPixels_ / 4);
    if (pixels <= budget) return;
    // Whatever the last two frames drew stays, so a frame needing more than the budget does not
    // drop, and draw again, its own textures.
    trim_.clear();
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->second.lastUsed < frame_ - 1 && !it->second.kept) trim_.push_back(it);
    std::sort(trim_.begin(), trim_.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : trim_) {
        if (pixels <= budget) break;
        pixels -= static_cast<std::int64_t>(it->second.width) * it->second.height;
        Drop(it->second);
        cache.erase(it);
    }
}

} // namespace capy::backend
