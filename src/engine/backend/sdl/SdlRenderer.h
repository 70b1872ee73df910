#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DimFold.h"
#include "engine/Renderer.h"
#include "engine/SpriteCatalog.h"
#include "engine/SpriteGeometry.h"
#include "engine/StillLayer.h"
#include "engine/backend/sdl/FontRasteriser.h"
#include "engine/backend/sdl/TextureCache.h"

namespace capy::backend {

/// Draws frames through an SDL_Renderer: the window's, or a software renderer over a surface.
/// Sprites are rasterised at the scale they are drawn (in quarter-octave steps) and cached as
/// textures; text lines are cached by content. Unused textures are dropped after a while.
/// Without `present` (drawing into memory) upright sprites are rasterised at exactly their
/// drawn size: the software renderer copies unscaled pictures several times faster.
/// A frame's leading commands that two frames drew alike come from a kept picture, and a
/// full-frame black backdrop darkens what it covers instead of being filled (DimFold), in the
/// window and in memory alike, so both draw the same picture.
/// Batched, small pictures share the pages of a TextureAtlas and a run of sprites and fills
/// from one page goes out as one draw: a GPU pays for each draw far more than for its pixels.
/// Without batching (the software renderer, which copies rectangles faster than it draws
/// triangles) each sprite is its own copy.
class SdlRenderer : public Renderer {
public:
    /// Draws with `renderer` and `fonts` (neither owned; both outlive this); `present` shows
    /// each frame (the window); `batch` draws through the atlas.
    SdlRenderer(SDL_Renderer* renderer, FontRasteriser& fonts, bool present, bool batch);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Where the game's frame goes in the renderer's output (pixels, top-left origin); the rest
    /// of the output is cleared black. The frame's size is the viewport's.
    void SetViewport(SDL_Rect viewport, int outputWidth, int outputHeight);
    void Render(const DrawList& frame, Color clearColor) override;
    /// Drops every cached texture (after a device reset).
    void ClearCaches();
    /// With `skip` (the window's default), a frame whose commands, clear colour and placement
    /// match the last presented one is neither drawn nor presented: what shows is already
    /// right. Off, every frame is drawn (benchmarks measure a frame that changes).
    void SkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
    /// Draws and presents the next frame even if unchanged (the window was uncovered).
    void RedrawNext() { hasShown_ = false; }
    /// Frames drawn so far (presented, with `present`), and frames left out as unchanged.
    std::int64_t framesDrawn() const { return drawn_; }
    std::int64_t framesSkipped() const { return skipped_; }
    /// Pixels of the cached sprite and text textures (atlas pictures counted by their own size).
    std::int64_t CachedPixels() const { return cache_.Pixels(); }

private:
    using CachedTexture = TextureCache::Texture;
    /// Draws commands `from` to `to` (not included) of `frame`.
    void DrawRange(const DrawList& frame, std::size_t from, std::size_t to);
    /// How many leading commands of `frame` the kept still picture stands for, drawing it
    /// anew when the plan says so; 0 to draw the whole frame.
    std::size_t KeepStill(const DrawList& frame, SDL_Color clear);
    /// Fills prints_ with the commands' fingerprints and returns the frame's own (its size and
    /// `clear`), for KeepStill.
    std::uint64_t Fingerprint(const DrawList& frame, SDL_Color clear);
    void DrawSprite(const DrawCommand& c);
    void DrawMesh(const DrawCommand& c);
    void DrawText(const DrawCommand& c);
    void Submit(SDL_Texture* texture, const std::vector<DrawVertex>& vertices, const std::vector<int>& indices);
    /// Adds triangles to the open batch, flushing it first when it draws from another page:
    /// from `t`'s picture in the atlas, or plain (white) with `t` null. False when there is no
    /// page to draw from.
    bool Batch(const CachedTexture* t, const std::vector<DrawVertex>& vertices, const std::vector<int>& indices);
    /// Draws the open batch.
    void Flush();
    /// Draws an upright, unflipped sprite grid as rectangle copies (far quicker than
    /// triangles in the software renderer), filling a nine-slice's middle with `texture`'s flat
    /// colour when `flatCentre`; false when the grid is turned or mirrored.
    bool CopyGrid(CachedTexture* texture, const SpriteMesh& mesh, bool flatCentre = false);
    /// Fills `dst` (top-left pixels) with `t`'s flat colour times `tint`, without blending.
    void FillFlat(const CachedTexture& t, const SDL_FRect& dst, SDL_Color tint);
    /// Without batches, draws a turned, unmirrored and unsliced sprite as one rotated copy:
    /// the software renderer turns a picture several times faster than it fills triangles.
    /// False when the command is not such a sprite.
    bool CopyTurned(CachedTexture* texture, const DrawCommand& c);
    CachedTexture* SpriteTexture(const std::string& path, float scale);
    /// The sprite rasterised at exactly `width` × `height` pixels, for unscaled copies.
    CachedTexture* ExactSpriteTexture(const std::string& path, int width, int height);
    /// Where an upright sprite much larger than the frame shows (the part drawn by
    /// DrawVisiblePart); an empty window when none of it does.
    struct VisiblePart {
        std::string key;
        int fullW = 0, fullH = 0, x0 = 0, y0 = 0;
        SDL_Rect window{0, 0, 0, 0};
    };
    std::optional<VisiblePart> FindVisiblePart(const DrawCommand& c) const;
    /// Drawing into memory, an upright unsliced sprite is rasterised at its drawn size.
    struct Upright {
        int width = 0, height = 0;
    };
    std::optional<Upright> FindUpright(const DrawCommand& c) const;
    /// Rasterises the pictures that commands `from` to `to` of `frame` need and the caches
    /// lack, side by side when there are several; the cache holds them for the draws.
    void Prefetch(const DrawList& frame, std::size_t from, std::size_t to);
    /// Draws an upright sprite much larger than the frame (a backdrop on a zoomed-in board) from
    /// a picture of only its visible part at the frame's pixels; false when it does not apply.
    bool DrawVisiblePart(const DrawCommand& c, Vec2 spriteSize);
    /// Blending for drawing `t` with `alpha`: none for an opaque picture drawn opaque.
    static void UseBlend(const CachedTexture& t, Uint8 alpha);
    /// Filtering for drawing `t`: none when it is copied at its own size.
    static void UseFilter(CachedTexture& t, bool oneToOne);
    /// `c` as SDL draws it, darkened by the dims above the current command.
    SDL_Color Tint(Color c) const;
    CachedTexture* LineTexture(const std::string& text, int size, bool bold, int outline);
    void SetClip(const Rect& clip);
    /// Clips to `r` (none when null), flushing the batch when that changes the clip.
    void ApplyClip(const SDL_Rect* r);

    SDL_Renderer* renderer_;
    bool present_, batch_;
    bool software_ = false; // SDL's software renderer, which needs SplitCells for turned sprites
    TextureCache cache_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<DrawVertex> lineQuad_;
    // The clip the renderer has now; unknown after a change of target.
    bool clipKnown_ = false, clipped_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
    SDL_Rect viewport_{0, 0, 0, 0};
    int outputWidth_ = 0, outputHeight_ = 0;
    FontRasteriser& fonts_;
    std::vector<SDL_Vertex> scratch_;
    std::int64_t frame_ = 0;
    DimFold fold_;
    // The still picture: the frame's unchanging first commands, drawn once into a target.
    StillLayer stillPlan_;
    std::vector<std::uint64_t> prints_;
    SDL_Texture* still_ = nullptr;
    int stillWidth_ = 0, stillHeight_ = 0;
    bool noTargets_ = false;
    float shade_ = 1;
    std::uint64_t frameKey_ = 0;
    // The whole of the last frame shown, to leave out an unchanged one.
    bool skipUnchanged_ = false, hasShown_ = false;
    std::uint64_t shown_ = 0;
    std::int64_t drawn_ = 0, skipped_ = 0;
};

} // namespace capy::backend
