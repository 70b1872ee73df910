/*
 * Draws a frame's command list through SDL, back to front. Render folds full-screen dims into a
 * shade per command, digests the result and returns early when nothing changed; otherwise
 * KeepStill may draw the front part of the list into a texture, and DrawRange draws the rest over
 * it. A command either joins a pending batch of triangles that share one atlas page or goes
 * straight to SDL, and a direct draw has to Flush first or the painting order breaks. Positions
 * arrive with y pointing up and are flipped against the viewport height. Tint reads shade_, which
 * has to be set before any colour is made.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <system_error>
#include <thread>

#include "engine/DrawFingerprint.h"
#include "engine/SpriteCatalog.h"
#include "engine/SpriteGeometry.h"
#include "engine/backend/sdl/SdlSvg.h"

namespace capy::backend {

namespace {
// Floor for ScaleBucket, whose logarithm has no finite value at a scale of zero. 1/64 lands in
// bucket -24, the lowest there is.
constexpr float MIN_SCALE = 1.0f / 64;
// Counts the calling thread too: Prefetch starts at most three helpers.
constexpr std::size_t RASTER_THREADS = 4;
// Two triangles that share the diagonal from corner 0 to corner 2, for corners listed around the
// quad.
const std::vector<int> QUAD_INDICES = {0, 1, 2, 0, 2, 3};
// A nine-slice grid's triangles but the middle's.
const std::vector<int> RIM_INDICES = {0,  1, 5,  0,  5, 4,  1,  2, 6,  1,  6,  5,  2,  3,  7,  2,
                                      7,  6, 4,  5,  9, 4,  9,  8, 6,  7,  11, 6,  11, 10, 8,  9,
                                      13, 8, 13, 12, 9, 10, 14, 9, 14, 13, 10, 11, 15, 10, 15, 14};

// Whether a quad's sides along its picture's rows (`ex`) and columns (`ey`) stand upright and
// unmirrored on the screen.
bool StandsUpright(Vec2 ex, Vec2 ey) {
    return std::fabs(ex.y) <= 1e-3f && std::fabs(ey.x) <= 1e-3f && ex.x > 0 && ey.y > 0;
}

// Looks at three outer corners alone, vertices 0, 3 and 12 of a 4x4 grid, and takes the inner ones
// to lie in line with them. The size test comes first because it keeps those indices within the
// vertices.
bool UprightGrid(const SpriteMesh& m) {
    const int n = m.side;
    if (n < 2 || static_cast<int>(m.vertices.size()) != n * n) return false;
    return StandsUpright(m.vertices[n - 1].position - m.vertices[0].position,
                         m.vertices[n * (n - 1)].position - m.vertices[0].position);
}

// The grid cell from corner `lo` to corner `hi` in top-left pixels of a frame `h` high, on whole
// pixels so that neighbouring slices meet without seams.
SDL_FRect PixelCell(const DrawVertex& lo, const DrawVertex& hi, float h) {
    // Edges are rounded, not sizes: cells from 0 to 10.4 and from 10.4 to 20.8 become 10 and 11
    // pixels wide and share the edge at 10.
    const float x0 = std::round(lo.position.x), x1 = std::round(hi.position.x);
    const float top = std::round(h - hi.position.y), bottom = std::round(h - lo.position.y);
    return {x0, top, x1 - x0, bottom - top};
}

// Clamped before the conversion, as a colour above 1 would not fit the byte. 0.5 gives 127.5 and
// rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Raster scales come in quarter octaves so a sprite that grows or shrinks (a popup scaling up)
// makes a handful of textures, each at least as sharp as needed.
int ScaleBucket(float scale) { return static_cast<int>(std::ceil(std::log2(std::max(scale, MIN_SCALE)) * 4 - 1e-3f)); }
// The inverse of ScaleBucket, at or just above the scale that went in: 1.5 falls in bucket 3,
// which stands for about 1.68. The small tolerance there keeps a scale of 1 with a little rounding
// error in bucket 0 instead of 1.
float BucketScale(int bucket) { return std::exp2(static_cast<float>(bucket) / 4); }

// Cache keys of a sprite's pictures: at a raster scale, and at an exact size.
std::string BucketKey(const std::string& path, int bucket) { return path + '@' + std::to_string(bucket); }
// The '=' where BucketKey has '@' and FindVisiblePart has '#' keeps the three sorts of picture
// apart in the one cache.
std::string ExactKey(const std::string& path, int width, int height) {
    return path + '=' + std::to_string(width) + 'x' + std::to_string(height);
}

// Each cell of a sprite grid as four triangles around its centre. SDL's software renderer
// turns triangle pairs that form an upright rectangle into a plain copy and gets the picture's
// orientation wrong when the rectangle holds a sprite turned by a quarter; a centre vertex
// keeps it on the triangle path.
SpriteMesh SplitCells(const SpriteMesh& m) {
    const int n = m.side;
    // The old vertices keep their places, so the grid's own indices stay valid and the centres are
    // simply appended.
    SpriteMesh out = m;
    out.indices.clear();
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            // Corners of one cell: a and b along the row, d above a in the next row, e opposite a.
            const int a = j * n + i, b = a + 1, d = a + n, e = d + 1;
            const DrawVertex& va = m.vertices[a];
            const DrawVertex& ve = m.vertices[e];
            const DrawVertex& vb = m.vertices[b];
            const DrawVertex& vd = m.vertices[d];
            const Vec2 p = (va.position + vb.position + vd.position + ve.position) / 4;
            // A cell without width or height, such as a border of zero, would give triangles with
            // no area.
            if ((vb.position - va.position).Length() < 1e-4f || (vd.position - va.position).Length() < 1e-4f) continue;
            const int c = static_cast<int>(out.vertices.size());
            // The centre takes its colour from corner a, which is right as long as a cell has one
            // colour throughout.
            out.vertices.push_back({p, (va.uv + ve.uv) / 2, va.color});
            out.indices.insert(out.indices.end(), {a, b, c, b, e, c, e, d, c, d, a, c});
        }
    return out;
}
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontRasteriser& fonts, bool present, bool batch)
    : renderer_(renderer), present_(present), batch_(batch), cache_(renderer, batch), fonts_(fonts) {
    // Blending is the resting state of the draw mode. Triangles without a texture use it, so each
    // fill that turns it off has to turn it on again.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, it is treated as hardware and cells are not split for
    // the atlas path.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SetViewport({0, 0, w, h}, w, h);
}

// The textures belong to renderer_, so this object must go while that renderer still exists;
// SdlPlatform resets it before the window.
SdlRenderer::~SdlRenderer() { ClearCaches(); }

void SdlRenderer::ClearCaches() {
    // With the shown digest void, the next Render draws even if the frame is the same as before.
    hasShown_ = false;
    if (still_) SDL_DestroyTexture(still_);
    still_ = nullptr;
    stillPlan_.Forget();
    cache_.Clear();
    // The pending batch may name an atlas page that went with the cache, so it is dropped and not
    // flushed.
    batchTexture_ = nullptr;
    batchVertices_.clear();
    batchIndices_.clear();
}

// Nothing is sent to SDL here. Render applies the viewport, and since all six numbers are part of
// its digest, a change leads to a redraw.
void SdlRenderer::SetViewport(SDL_Rect viewport, int outputWidth, int outputHeight) {
    viewport_ = viewport;
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
}

void SdlRenderer::Render(const DrawList& frame, Color clearColor) {
    const bool drawable = viewport_.w > 0 && viewport_.h > 0;
    SDL_Color bg{0, 0, 0, 255};
    if (drawable) {
        // Has to come before Tint and Fingerprint, which both read the shades it works out. The
        // background gets its own, fold_.clear, through shade_.
        fold_.Compute(frame, static_cast<float>(viewport_.w), static_cast<float>(viewport_.h));
        shade_ = fold_.clear;
        bg = Tint(clearColor);
        frameKey_ = Fingerprint(frame, bg);
    } else {
        // An empty viewport has no prints, and fold_ still holds an earlier frame's shades, so
        // everything that reads them stays behind `drawable`. The sizes mixed in below still tell
        // such frames apart.
        prints_.clear();
    }
    // The whole frame: every command, the clear colour and where the frame lies in the output.
    std::uint64_t whole = frameKey_ ^ 0x9E3779B97F4A7C15ull;
    // Each step builds on the one before, so order counts: the same two commands swapped give a
    // different digest.
    const auto mix = [&whole](std::uint64_t v) { whole = (whole ^ v) * 0x100000001B3ull + (whole >> 29); };
    for (std::uint64_t p : prints_) mix(p);
    for (int v : {viewport_.x, viewport_.y, viewport_.w, viewport_.h, outputWidth_, outputHeight_})
        mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    mix(prints_.size());
    // Returning here leaves out the present as well, so the window keeps its last picture. The
    // frame number, the cache and the still layer's plan do not advance either.
    if (skipUnchanged_ && present_ && hasShown_ && whole == shown_) {
        ++skipped_;
        return;
    }
    shown_ = whole;
    hasShown_ = true;
    ++drawn_;

    ++frame_;
    cache_.BeginFrame(frame_, static_cast<std::int64_t>(viewport_.w) * viewport_.h);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The clip was just set past ApplyClip, whose memory of the current clip no longer holds.
    clipKnown_ = false;
    // True when the frame leaves part of the output uncovered, for example a frame 1080 wide at x
    // = 60 in an output 1200 wide. The clear below blackens all of the output, so the background
    // must then be filled inside the viewport only.
    const bool bars = viewport_.x > 0 || viewport_.y > 0 || viewport_.w < outputWidth_ || viewport_.h < outputHeight_;
    if (bars || !drawable) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (drawable) {
        // Runs before the window's viewport is set because it may switch the render target. The
        // result is how many commands the still layer already holds, and drawing resumes at that
        // index.
        const std::size_t kept = KeepStill(frame, bg);
        SDL_RenderSetViewport(renderer_, &viewport_);
        if (kept > 0) {
            const SDL_Rect all{0, 0, viewport_.w, viewport_.h};
            // The layer contains the background and is opaque, so no clear or fill is needed under
            // it. The rectangle starts at 0, 0 because SDL counts from the viewport's corner.
            SDL_RenderCopy(renderer_, still_, nullptr, &all);
        } else if (bars) {
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            const SDL_Rect all{0, 0, viewport_.w, viewport_.h};
            SDL_RenderFillRect(renderer_, &all);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else {
            // Clearing the whole target is far cheaper than filling it on a GPU.
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            SDL_RenderClear(renderer_);
        }
        Prefetch(frame, kept, frame.commands().size());
        DrawRange(frame, kept, frame.commands().size());
        cache_.DropHeld();
        // SDL re-normalises a finger to the viewport set when the touch arrives, between
        // frames; with none left set it stays 0..1 of the window, which the letterbox maps.
        SDL_RenderSetViewport(renderer_, nullptr);
    }
    if (present_) SDL_RenderPresent(renderer_);
}

// Serves both the still layer and the window, so it assumes nothing about the clip left by the
// target before.
void SdlRenderer::DrawRange(const DrawList& frame, std::size_t from, std::size_t to) {
    const auto& commands = frame.commands();
    clipKnown_ = false;
    for (std::size_t i = from; i < to; ++i) {
        // Vertices already in the batch were tinted when they were added, so a new shade does not
        // touch them.
        const DrawCommand& c = commands[i];
        // Folded dims draw nothing, and nothing shows under an opaque one.
        shade_ = fold_.shade[i];
        if (shade_ <= 0) continue;
        SetClip(c.clip);
        switch (c.kind) {
        case DrawCommand::Kind::Sprite: DrawSprite(c); break;
        case DrawCommand::Kind::Mesh: DrawMesh(c); break;
        case DrawCommand::Kind::Text: DrawText(c); break;
        }
    }
    // The batch must be empty before the caller changes target or presents, or its triangles would
    // land in the wrong picture. Dropping the clip afterwards keeps it from cutting what follows.
    Flush();
    ApplyClip(nullptr);
}

// Fills prints_ with one digest per command and returns a separate one for the frame. The shade is
// part of each print, so a dim that fades over unmoved sprites still changes them.
std::uint64_t SdlRenderer::Fingerprint(const DrawList& frame, SDL_Color clear) {
    const auto& commands = frame.commands();
    prints_.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) prints_[i] = DrawFingerprint(commands[i], fold_.shade[i]);
    DrawCommand frameKey; // the frame's size and clear colour, in the same digest
    // A resize or a new background changes the key, which tells the still layer that its picture
    // is out of date even when the commands are the same.
    frameKey.corners[1] = {static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)};
    frameKey.color = {static_cast<float>(clear.r), static_cast<float>(clear.g), static_cast<float>(clear.b), 1};
    return DrawFingerprint(frameKey);
}

// Returns how many commands from the start of the list are in still_; 0 means the caller draws the
// whole list itself.
std::size_t SdlRenderer::KeepStill(const DrawList& frame, SDL_Color clear) {
    if (noTargets_) return 0;
    const StillLayer::Plan plan = stillPlan_.Next(prints_, frameKey_);
    if (plan.count == 0) cache_.ReleaseKept();
    // A layer that is still right is reused here without touching the render target.
    if (plan.count == 0 || !plan.redraw) return plan.count;

    if (still_ && (stillWidth_ != viewport_.w || stillHeight_ != viewport_.h)) {
        SDL_DestroyTexture(still_);
        still_ = nullptr;
    }
    if (!still_) {
        // As large as the viewport, so the same coordinates, and the same flip by viewport_.h,
        // hold in the texture and in the window.
        still_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, viewport_.w, viewport_.h);
        stillWidth_ = viewport_.w;
        stillHeight_ = viewport_.h;
        if (still_) {
            // Copied over the whole frame at its own size: opaque, unfiltered.
            SDL_SetTextureBlendMode(still_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(still_, SDL_ScaleModeNearest);
        }
    }
    if (!still_ || SDL_SetRenderTarget(renderer_, still_) != 0) {
        // Without render targets every frame is drawn whole.
        noTargets_ = true;
        // The plan counted on a layer that could not be made. With noTargets_ set, later calls
        // return at the top without trying again.
        stillPlan_.Forget();
        return 0;
    }
    // The background goes into the layer, which is what lets Render copy it over whatever the
    // window held.
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    // The pictures it is drawn from stay while it stands: its next redraw (a tap, a drag)
    // would otherwise rasterise the backdrop again.
    cache_.BeginKeeping();
    Prefetch(frame, 0, plan.count);
    DrawRange(frame, 0, plan.count);
    cache_.EndKeeping();
    SDL_SetRenderTarget(renderer_, nullptr);
    // The remembered clip was the texture's; the window has its own.
    clipKnown_ = false;
    return plan.count;
}

// A clip without area means no clipping at all, not that everything is hidden.
void SdlRenderer::SetClip(const Rect& clip) {
    if (clip.width <= 0 || clip.height <= 0) {
        ApplyClip(nullptr);
        return;
    }
    // Rounded outwards so a partly covered pixel stays in. In a frame 100 high, a clip from y =
    // 10.5 with height 20 gives top 69 and bottom 90.
    const int x0 = static_cast<int>(std::floor(clip.x)), x1 = static_cast<int>(std::ceil(clip.x + clip.width));
    const int top = static_cast<int>(std::floor(viewport_.h - (clip.y + clip.height)));
    const int bottom = static_cast<int>(std::ceil(viewport_.h - clip.y));
    const SDL_Rect r{x0, top, std::max(1, x1 - x0), std::max(1, bottom - top)};
    ApplyClip(&r);
}

void SdlRenderer::ApplyClip(const SDL_Rect* r) {
    if (clipKnown_ && clipped_ == (r != nullptr) && (!r || SDL_RectEquals(r, &clip_))) return;
    // Pending triangles were meant for the old clip and must be drawn under it. Returning above
    // for an equal clip lets a batch run on across commands.
    Flush();
    clipKnown_ = true;
    clipped_ = r != nullptr;
    if (r) clip_ = *r;
    SDL_RenderSetClipRect(renderer_, r);
}

// Adds a mesh to the pending triangles. A null `t` means plain colour; any other must lie in the
// atlas, which callers check through slot.page. False means no page could be had and nothing was
// added; an empty mesh counts as done.
bool SdlRenderer::Batch(const CachedTexture* t, const std::vector<DrawVertex>& vertices,
                        const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return true;
    // Plain colour samples a white spot that is on the page already in use, so a coloured quad
    // between two sprites does not end their batch.
    SDL_Texture* page = t ? t->texture : batchTexture_;
    if (!page) page = cache_.atlas().Texture(cache_.atlas().AnyPage());
    if (!page) return false;
    if (page != batchTexture_) {
        // One draw call takes one texture. Flush also resets batchTexture_, so the new page is
        // stored after it.
        Flush();
        batchTexture_ = page;
    }
    const float h = static_cast<float>(viewport_.h);
    const float pageW = static_cast<float>(TextureAtlas::PAGE_WIDTH),
                pageH = static_cast<float>(TextureAtlas::PAGE_HEIGHT);
    const SDL_FPoint white = TextureAtlas::WhiteUv();
    // The mesh's indices count from its own first vertex: with 4 vertices pending, its index 2
    // becomes 6.
    const int base = static_cast<int>(batchVertices_.size());
    for (const DrawVertex& v : vertices) {
        SDL_FPoint uv = white;
        if (t) {
            // From the picture's coordinates to the page's: in an area at x = 100 and 50 wide, u =
            // 0.5 lies at pixel 125. Clamping keeps the coordinates out of the neighbouring
            // pictures, and v is flipped because picture rows run downwards.
            const SDL_Rect& a = t->slot.area;
            uv = {(static_cast<float>(a.x) + std::clamp(v.uv.x, 0.0f, 1.0f) * static_cast<float>(a.w)) / pageW,
                  (static_cast<float>(a.y) + (1 - std::clamp(v.uv.y, 0.0f, 1.0f)) * static_cast<float>(a.h)) / pageH};
        }
        batchVertices_.push_back({{v.position.x, h - v.position.y}, Tint(v.color), uv});
    }
    for (int i : indices) batchIndices_.push_back(base + i);
    return true;
}

// Draws with the target, viewport and clip set at this moment, so it has to be called before any
// of them changes.
void SdlRenderer::Flush() {
    if (!batchIndices_.empty())
        SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

void SdlRenderer::Submit(SDL_Texture* texture, const std::vector<DrawVertex>& vertices,
                         const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    // Falls through to a direct draw when the atlas has no page to offer.
    if (batch_ && !texture && Batch(nullptr, vertices, indices)) return;
    Flush();
    scratch_.resize(vertices.size());
    const float h = static_cast<float>(viewport_.h);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& v = vertices[i];
        scratch_[i] = {{v.position.x, h - v.position.y}, Tint(v.color), {v.uv.x, 1 - v.uv.y}};
    }
    // Set anew on each draw, since UseBlend may have left blending off on this same texture.
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Draws an upright grid as plain rectangles, or returns false with nothing drawn so that the
// caller can use triangles. A null `t` fills with colour.
bool SdlRenderer::CopyGrid(CachedTexture* t, const SpriteMesh& m, bool flatCentre) {
    const int n = m.side;
    if (!UprightGrid(m)) return false;
    Flush();
    // The first vertex's colour stands for the whole mesh.
    const SDL_Color k = Tint(m.vertices[0].color);
    if (t) {
        SDL_SetTextureColorMod(t->texture, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(t->texture, k.a);
        UseBlend(*t, k.a);
    } else {
        SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
        // Opaque fills need no blending, which the software renderer does pixel by pixel.
        SDL_SetRenderDrawBlendMode(renderer_, k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    const float h = static_cast<float>(viewport_.h);
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const DrawVertex& lo = m.vertices[j * n + i];
            const DrawVertex& hi = m.vertices[(j + 1) * n + i + 1];
            const SDL_FRect dst = PixelCell(lo, hi, h);
            // A thin slice can round away to nothing.
            if (dst.w <= 0 || dst.h <= 0) continue;
            if (!t) {
                SDL_RenderFillRectF(renderer_, &dst);
                continue;
            }
            // Cell 1, 1 of a nine-slice's 4x4 grid is its middle. FillFlat writes opaque colour,
            // so any transparency in the tint rules it out.
            if (flatCentre && n == 4 && i == 1 && j == 1 && k.a == 255) {
                FillFlat(*t, dst, k);
                continue;
            }
            // The cell's part of the picture in whole pixels: on a texture 64 wide, u from 0.25 to
            // 0.75 gives 16 to 48. Rows count from the top, so the upper corner's v gives the
            // first row.
            const int u0 = static_cast<int>(std::lround(lo.uv.x * t->width)),
                      u1 = static_cast<int>(std::lround(hi.uv.x * t->width));
            const int v0 = static_cast<int>(std::lround((1 - hi.uv.y) * t->height));
            const int v1 = static_cast<int>(std::lround((1 - lo.uv.y) * t->height));
            if (u1 <= u0 || v1 <= v0) continue;
            const SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
            // A picture copied at its own size needs no filtering, which costs a GPU (and a
            // software GL driver far more) for nothing.
            UseFilter(*t, src.w == static_cast<int>(dst.w) && src.h == static_cast<int>(dst.h));
            SDL_RenderCopyF(renderer_, t->texture, &src, &dst);
        }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

// Overwrites `dst` with the picture's one colour times the tint. Callers flush first, as this
// draws at once.
void SdlRenderer::FillFlat(const CachedTexture& t, const SDL_FRect& dst, SDL_Color tint) {
    // Multiplies bytes as fractions of 255, rounded: 255 with 200 stays 200, and 128 with 128
    // gives 64.
    const auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
    SDL_SetRenderDrawColor(renderer_, times(t.flatColour.r, tint.r), times(t.flatColour.g, tint.g),
                           times(t.flatColour.b, tint.b), 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::CachedTexture* SdlRenderer::SpriteTexture(const std::string& path, float scale) {
    const SpriteInfo& info = SpriteCatalog::Get(path);
    if (!info.found) return nullptr;
    const int bucket = ScaleBucket(scale);
    // The lambda refers to this call's locals, so it can only be used while Get is running.
    // Callers must be ready for a null texture.
    return cache_.Get(
        TextureCache::Kind::Sprite, BucketKey(path, bucket),
        [&] { return SdlSvg::Rasterise(path, info.size, BucketScale(bucket)); }, true,
        info.border.IsZero() ? nullptr : &info);
}

SdlRenderer::CachedTexture* SdlRenderer::ExactSpriteTexture(const std::string& path, int width, int height) {
    const SpriteInfo& info = SpriteCatalog::Get(path);
    if (!info.found) return nullptr;
    return cache_.Get(TextureCache::Kind::Sprite, ExactKey(path, width, height),
                      [&] { return SdlSvg::Rasterise(path, info.size, width, height); });
}

void SdlRenderer::UseBlend(const CachedTexture& t, Uint8 alpha) {
    // Blending can be left out only when both the picture and the tint are opaque.
    SDL_SetTextureBlendMode(t.texture, t.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlRenderer::UseFilter(CachedTexture& t, bool oneToOne) {
    const SDL_ScaleMode mode = oneToOne ? SDL_ScaleModeNearest : t.scaled;
    // t.current mirrors the mode SDL holds for the texture and saves a call per copy; setting the
    // mode elsewhere would make it wrong.
    if (mode == t.current) return;
    t.current = mode;
    SDL_SetTextureScaleMode(t.texture, mode);
}

// The shade darkens the colour and leaves alpha alone: at 0.5, an opaque (1, 0.5, 0) becomes 128,
// 64, 0 with alpha 255.
SDL_Color SdlRenderer::Tint(Color c) const { return ToSdl({c.r * shade_, c.g * shade_, c.b * shade_, c.a}); }

// Finds the part that shows of a picture much larger than the frame, so that only that part is
// rasterised. No value means the sprite must be drawn another way; an empty window means that it
// lies wholly outside.
std::optional<SdlRenderer::VisiblePart> SdlRenderer::FindVisiblePart(const DrawCommand& c) const {
    if (!SdlSvg::RasterisesParts() || !c.border.IsZero() || !(c.uv == Rect{0, 0, 1, 1})) return std::nullopt;
    const Vec2 ex = c.corners[1] - c.corners[0], ey = c.corners[3] - c.corners[0];
    if (!StandsUpright(ex, ey)) return std::nullopt;
    const double frameArea = static_cast<double>(viewport_.w) * viewport_.h;
    // For a frame of 1080x1920, a quad of 1300x2000 passes and one of 1200x2000 does not.
    if (static_cast<double>(ex.x) * ey.y < 1.25 * frameArea) return std::nullopt;
    // The quad in top-left pixels, whole pixels so the part lines up with the full picture.
    VisiblePart v;
    v.fullW = static_cast<int>(std::lround(ex.x));
    v.fullH = static_cast<int>(std::lround(ey.y));
    const int left = static_cast<int>(std::lround(c.corners[0].x));
    const int top = static_cast<int>(std::lround(viewport_.h - c.corners[3].y));
    v.x0 = std::max(left, 0);
    v.y0 = std::max(top, 0);
    const int x1 = std::min(left + v.fullW, viewport_.w), y1 = std::min(top + v.fullH, viewport_.h);
    if (x1 <= v.x0 || y1 <= v.y0) return v; // nothing of it shows: an empty window
    // Counted from the picture's own corner. A picture 1300 wide at left = -100 in a frame 1080
    // wide shows from its column 100, 1080 columns across.
    v.window = {v.x0 - left, v.y0 - top, x1 - v.x0, y1 - v.y0};
    v.key = c.sprite + '#' + std::to_string(v.fullW) + 'x' + std::to_string(v.fullH) + '+' +
            std::to_string(v.window.x) + ',' + std::to_string(v.window.y) + ',' + std::to_string(v.window.w) + 'x' +
            std::to_string(v.window.h);
    return v;
}

std::optional<SdlRenderer::Upright> SdlRenderer::FindUpright(const DrawCommand& c) const {
    // A size of its own is worth a picture only when it lasts: while settle is not 1 the size
    // changes from frame to frame, and each one would be rasterised. Such sprites use the scale
    // buckets, as do those over 4096 pixels a side.
    if (batch_ || c.settle != 1 || !(c.border.IsZero() || c.borderScale <= 0) || !(c.uv == Rect{0, 0, 1, 1}))
        return std::nullopt;
    const Vec2 ex = c.corners[1] - c.corners[0], ey = c.corners[3] - c.corners[0];
    const int w = static_cast<int>(std::lround(ex.x)), h = static_cast<int>(std::lround(ey.y));
    if (!StandsUpright(ex, ey) || w <= 0 || h <= 0 || w > 4096 || h > 4096) return std::nullopt;
    return Upright{w, h};
}

// Rasterises the pictures that DrawRange is about to need for the same commands. The choice
// between visible part, exact size and scale bucket must match DrawSprite's, or the drawing would
// look under another key and make the picture again.
void SdlRenderer::Prefetch(const DrawList& frame, std::size_t from, std::size_t to) {
    struct Job {
        std::string key;
        std::function<SDL_Surface*()> rasterise;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Job> jobs;
    const auto want = [&](std::string key, std::function<SDL_Surface*()> rasterise) {
        // The same sprite often stands in a frame many times; one job per key is enough.
        if (cache_.Has(key)) return;
        for (const Job& j : jobs)
            if (j.key == key) return;
        jobs.push_back({std::move(key), std::move(rasterise), nullptr});
    };
    const auto& commands = frame.commands();
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& c = commands[i];
        // Leaves out what drawing would skip anyway, so no picture is made for nothing.
        if (c.kind != DrawCommand::Kind::Sprite || c.sprite.empty() || c.color.a <= 0 || fold_.shade[i] <= 0) continue;
        const SpriteInfo& info = SpriteCatalog::Get(c.sprite);
        if (!info.found) continue;
        const std::string& path = c.sprite;
        const Vec2 size = info.size;
        if (auto v = FindVisiblePart(c)) {
            // The rasterising lambdas hold copies because they may run on other threads, after
            // this loop's variables are gone.
            if (v->window.w > 0)
                want(v->key,
                     [path, size, v = *v] { return SdlSvg::RasteriseWindow(path, size, v.fullW, v.fullH, v.window); });
        } else if (auto u = FindUpright(c)) {
            want(ExactKey(path, u->width, u->height),
                 [path, size, u = *u] { return SdlSvg::Rasterise(path, size, u.width, u.height); });
        } else {
            const int bucket = ScaleBucket(SpriteGeometry::DrawScale(c, size) * c.settle);
            want(BucketKey(path, bucket),
                 [path, size, bucket] { return SdlSvg::Rasterise(path, size, BucketScale(bucket)); });
        }
    }
    // One new picture is drawn where it is needed; several (a scene's first frame, a popup
    // opening) are rasterised side by side.
    if (jobs.size() < 2) return;
#ifdef __EMSCRIPTEN__
    return; // the page has no threads: each picture is loaded where it is drawn
#endif
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each index is handed out once, so a job's surface is written by one thread and needs no
        // lock.
        for (std::size_t j = next++; j < jobs.size(); j = next++) jobs[j].surface = jobs[j].rasterise();
    };
    std::vector<std::thread> threads;
    // The calling thread works too: 2 jobs take one helper, 10 jobs take three.
    const std::size_t helpers = std::min<std::size_t>(RASTER_THREADS, jobs.size()) - 1;
    threads.reserve(helpers);
    for (std::size_t k = 0; k < helpers; ++k) {
        // A system that refuses another thread only makes the pictures come slower.
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            // The threads already running and this one share the counter, so the jobs left over
            // still get done.
            break;
        }
    }
    work();
    // The helpers use this function's locals, and the surfaces may be read only once the threads
    // have ended. The cache is touched by the calling thread alone.
    for (std::thread& t : threads) t.join();
    for (Job& j : jobs) cache_.Hold(std::move(j.key), j.surface);
}

// True means that the command is dealt with, also when nothing of it shows or its picture could
// not be made; DrawSprite then does not go on to rasterise the whole picture.
bool SdlRenderer::DrawVisiblePart(const DrawCommand& c, Vec2 spriteSize) {
    const std::optional<VisiblePart> v = FindVisiblePart(c);
    if (!v) return false;
    if (v->window.w <= 0) return true;
    const int fullW = v->fullW, fullH = v->fullH, x0 = v->x0, y0 = v->y0;
    const SDL_Rect window = v->window;
    CachedTexture* t = cache_.Get(TextureCache::Kind::Sprite, v->key,
                                  [&] { return SdlSvg::RasteriseWindow(c.sprite, spriteSize, fullW, fullH, window); });
    if (!t) return true;
    Flush();
    const SDL_Color k = Tint(c.color);
    SDL_SetTextureColorMod(t->texture, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(t->texture, k.a);
    UseBlend(*t, k.a);
    // The window was rasterised at the very size it is copied to.
    UseFilter(*t, true);
    const SDL_Rect dst{x0, y0, window.w, window.h};
    SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
    return true;
}

// Tries the cheapest fitting way first: the visible part of a huge picture, a picture at its exact
// size, the atlas batch, then a copy or triangles from a texture of its own.
void SdlRenderer::DrawSprite(const DrawCommand& c) {
    if (c.color.a <= 0) return;
    if (c.sprite.empty()) {
        const SpriteMesh m = SpriteGeometry::Quad(c);
        if (batch_ && Batch(nullptr, m.vertices, m.indices)) return;
        if (!CopyGrid(nullptr, m)) Submit(nullptr, m.vertices, m.indices);
        return;
    }
    const SpriteInfo& info = SpriteCatalog::Get(c.sprite);
    if (!info.found) return;
    if (DrawVisiblePart(c, info.size)) return;
    const SpriteMesh m = SpriteGeometry::Build(c, info.size);
    if (const std::optional<Upright> u = FindUpright(c)) {
        // FindUpright has already checked what CopyGrid would refuse, so its result is not needed.
        // Without a picture the sprite is left out.
        if (CachedTexture* t = ExactSpriteTexture(c.sprite, u->width, u->height)) CopyGrid(t, m);
        return;
    }
    // Multiplying by settle asks for the picture of the settled size, so a sprite that is growing
    // in keeps one texture.
    CachedTexture* t = SpriteTexture(c.sprite, SpriteGeometry::DrawScale(c, info.size) * c.settle);
    // A sliced sprite's middle of one opaque colour is filled without blending, the costliest
    // part of a large panel otherwise.
    const bool flatCentre =
        t && t->flat && m.side == 4 && c.uv == Rect{0, 0, 1, 1} && c.border == info.border && Tint(c.color).a == 255;
    if (t && t->slot.page >= 0) {
        if (flatCentre && UprightGrid(m)) {
            // In a 4x4 grid, vertices 5 and 10 are the lower and upper corners of the middle cell.
            const SDL_FRect middle = PixelCell(m.vertices[5], m.vertices[10], static_cast<float>(viewport_.h));
            if (middle.w > 0 && middle.h > 0) {
                // The fill goes to SDL at once, so earlier triangles must be out before it. The
                // rim is batched after it without the middle, and if the middle rounds to nothing
                // the whole mesh is drawn below.
                Flush();
                FillFlat(*t, middle, Tint(c.color));
                Batch(t, m.vertices, RIM_INDICES);
                return;
            }
        }
        if (software_) {
            const SpriteMesh split = SplitCells(m);
            Batch(t, split.vertices, split.indices);
        } else {
            Batch(t, m.vertices, m.indices);
        }
        return;
    }
    // Upright grids are copied cell by cell and turned whole pictures in one rotated copy. What
    // neither accepts, such as a turned nine-slice or a mirrored sprite, goes on as triangles.
    if (!t || CopyGrid(t, m, flatCentre) || CopyTurned(t, c)) return;
    const SpriteMesh split = SplitCells(m);
    Submit(t->texture, split.vertices, split.indices);
}

// Copies a rotated picture whole. False, with nothing drawn, for slices, crops, shears, mirrors
// and sides under a pixel, none of which it handles.
bool SdlRenderer::CopyTurned(CachedTexture* t, const DrawCommand& c) {
    if (batch_ || !(c.border.IsZero() || c.borderScale <= 0) || !(c.uv == Rect{0, 0, 1, 1})) return false;
    const float h = static_cast<float>(viewport_.h);
    // Corners in top-left pixels.
    const Vec2 p0{c.corners[0].x, h - c.corners[0].y}, p1{c.corners[1].x, h - c.corners[1].y},
        p3{c.corners[3].x, h - c.corners[3].y}, p2{c.corners[2].x, h - c.corners[2].y};
    // Corner 3 is the picture's top left, so p0 - p3 points down its columns. An upright picture
    // has ex = (w, 0) and ey = (0, h), which makes the cross product below positive.
    const Vec2 ex = p1 - p0, ey = p0 - p3; // along the picture's rows, and down its columns
    const float w = ex.Length(), hh = ey.Length();
    if (w < 1 || hh < 1) return false;
    if (std::fabs(ex.x * ey.x + ex.y * ey.y) > 1e-3f * w * hh) return false; // sheared
    if (ex.x * ey.y - ex.y * ey.x <= 0) return false;                        // mirrored
    const Vec2 centre = (p0 + p1 + p2 + p3) / 4;
    // With y pointing down a positive angle turns clockwise, which is how SDL counts too.
    const double angle = std::atan2(ex.y, ex.x) * 180.0 / std::numbers::pi;
    Flush();
    const SDL_Color k = Tint(c.color);
    SDL_SetTextureColorMod(t->texture, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(t->texture, k.a);
    SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
    // The rectangle before turning, around the quad's centre; SDL turns it about its middle when
    // no other point is given.
    const SDL_FRect dst{centre.x - w / 2, centre.y - hh / 2, w, hh};
    SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    return true;
}

void SdlRenderer::DrawMesh(const DrawCommand& c) {
    if (c.vertices.empty() || c.indices.empty()) return;
    for (int i : c.indices)
        if (i < 0 || i >= static_cast<int>(c.vertices.size())) return; // a broken mesh draws nothing
    if (c.sprite.empty()) {
        Submit(nullptr, c.vertices, c.indices);
        return;
    }
    const SpriteInfo& info = SpriteCatalog::Get(c.sprite);
    if (!info.found || info.size.x <= 0 || info.size.y <= 0) return;
    // Raster scale from the mesh's extent against the part of the sprite it shows.
    Vec2 lo = c.vertices[0].position, hi = lo, uvLo = c.vertices[0].uv, uvHi = uvLo;
    for (const DrawVertex& v : c.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        uvLo = {std::min(uvLo.x, v.uv.x), std::min(uvLo.y, v.uv.y)};
        uvHi = {std::max(uvHi.x, v.uv.x), std::max(uvHi.y, v.uv.y)};
    }
    // A mesh 200 pixels wide that shows half of a sprite 100 wide needs a scale of 200 / 50 = 4.
    // The floor avoids dividing by zero when all vertices share one u, and the larger axis wins so
    // that neither gets blurred.
    const float sx = (hi.x - lo.x) / std::max((uvHi.x - uvLo.x) * info.size.x, 1e-3f);
    const float sy = (hi.y - lo.y) / std::max((uvHi.y - uvLo.y) * info.size.y, 1e-3f);
    CachedTexture* t = SpriteTexture(c.sprite, std::max(sx, sy));
    if (t && t->slot.page >= 0) Batch(t, c.vertices, c.indices);
    else if (t) Submit(t->texture, c.vertices, c.indices);
}

// The text comes last, after the '|', so whatever it contains cannot be mistaken for the numbers:
// size 32, bold, outline 2 starts with "32b2|". Colour is left out because the picture is tinted
// when drawn.
SdlRenderer::CachedTexture* SdlRenderer::LineTexture(const std::string& text, int size, bool bold, int outline) {
    std::string key = std::to_string(size);
    key += bold ? 'b' : 'r';
    key += std::to_string(outline);
    key += '|';
    key += text;
    return cache_.Get(
        TextureCache::Kind::Line, std::move(key), [&] { return fonts_.RenderLine(text, size, bold, outline); }, true);
}

void SdlRenderer::DrawText(const DrawCommand& c) {
    if (c.text.empty() || c.color.a <= 0 || !fonts_.available()) return;
    // Growing in or shrinking out, the text is laid out and rasterised at its settled size and
    // drawn scaled down: one set of lines for the whole animation, in the settled layout.
    const float settle = c.settle > 1 ? c.settle : 1, shrink = 1 / settle;
    // With settle at 2, a box of 100x40 with font size 20 is laid out as 200x80 at size 40, and
    // everything is then drawn at half size. A settle below 1 counts as 1.
    DrawCommand local = c;
    local.box = {0, 0, c.box.width * settle, c.box.height * settle};
    local.fontSize = c.fontSize * settle;
    local.outlineWidth = c.outlineWidth * settle;
    const TextBlock block = TextLayout::Layout(local, fonts_.Metrics());
    const int outline = c.outlineColor.a > 0 ? static_cast<int>(std::lround(local.outlineWidth)) : 0;
    const float h = static_cast<float>(viewport_.h);
    // Takes left and top in pixels from the top left. The atlas path turns them back to y up
    // because Batch flips them again.
    const auto blit = [&](CachedTexture* t, float left, float top, Color tint) {
        const float w = static_cast<float>(t->width) * shrink, th = static_cast<float>(t->height) * shrink;
        if (t->slot.page >= 0) {
            // Corners from the bottom-left, as the batch takes them.
            const float x1 = left + w, bottom = h - (top + th);
            lineQuad_.assign({{{left, bottom}, {0, 0}, tint},
                              {{x1, bottom}, {1, 0}, tint},
                              {{x1, h - top}, {1, 1}, tint},
                              {{left, h - top}, {0, 1}, tint}});
            Batch(t, lineQuad_, QUAD_INDICES);
            return;
        }
        Flush();
        const SDL_Color k = Tint(tint);
        SDL_SetTextureColorMod(t->texture, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(t->texture, k.a);
        const SDL_FRect dst{left, top, w, th};
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
    };
    for (const TextBlock::Line& line : block.lines) {
        // Line positions belong to the enlarged layout, so they are shrunk before the box's real
        // corner is added.
        const float left = c.box.x + line.topLeft.x * shrink, top = h - (c.box.y + line.topLeft.y * shrink);
        // The outline goes down first so that the line's own letters cover its inner part.
        if (outline > 0)
            if (CachedTexture* t = LineTexture(line.text, block.fontSize, c.bold, outline)) {
                Color tint = c.outlineColor;
                // Text that fades out takes its outline along.
                tint.a *= c.color.a;
                // The outlined picture is drawn further out by the outline's width, so its letters
                // line up with the plain ones: 3 pixels at a shrink of 0.5 move it by 1.5.
                blit(t, left - static_cast<float>(outline) * shrink, top - static_cast<float>(outline) * shrink, tint);
            }
        if (CachedTexture* t = LineTexture(line.text, block.fontSize, c.bold, 0)) blit(t, left, top, c.color);
    }
}

} // namespace capy::backend
