/*
 * Rearranges the editor whenever the screen size or the rectangle around the board's cells
 * changes. Update measures both, remembers them, then runs ArrangeBlocks before FitCamera, because
 * the camera fit divides by the board area that the blocks leave free. Blocks are measured in
 * canvas units, the board area in pixels and the cells in world units; the canvas scale factor and
 * a units-per-pixel ratio convert between them.
 */
#include "editor/EditorLayout.h"

#include <algorithm>

#include "editor/LevelDesign.h"
#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/Transform.h"

namespace capy {

namespace {

constexpr float CELL_HALF = 0.5f;
constexpr float PADDING = 0.3f;
// The view of an empty board: about a 5 x 5 board, so a small board is not blown up.
constexpr Rect EMPTY_BOUNDS{-2.2f, -2.8f, 4.4f, 5.6f};

// The world rectangle covered by the cells, or the empty view without any.
Rect BoardBounds(const LevelDesign* design) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (design)
        for (const LevelGD::ColCell& column : design->colCells)
            for (const LevelGD::Cell* cell : column.cells) {
                const Vec3 p = cell->transform().position();
                // The first cell sets all four edges; starting from zero would pull the origin
                // into the bounds of a board lying away from it.
                if (!any) {
                    x0 = x1 = p.x;
                    y0 = y1 = p.y;
                    any = true;
                }
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
    if (!any) return EMPTY_BOUNDS;
    // Positions are cell centres, so half a cell is added on each side: centres from -1 to 1 give
    // a width of 3.
    Rect bounds{x0 - CELL_HALF, y0 - CELL_HALF, x1 - x0 + 2 * CELL_HALF, y1 - y0 + 2 * CELL_HALF};
    const Rect least = EMPTY_BOUNDS;
    // Grows evenly about the centre: a width of 1 gains 1.7 on each side to reach 4.4.
    if (bounds.width < least.width) {
        bounds.x -= (least.width - bounds.width) / 2;
        bounds.width = least.width;
    }
    if (bounds.height < least.height) {
        bounds.y -= (least.height - bounds.height) / 2;
        bounds.height = least.height;
    }
    return bounds;
}

void Place(RectTransform* block, Vec2 anchor, Vec2 position, float scale) {
    if (!block) return;
    // With anchor and pivot on the same corner, the position is the offset between the two corners
    // and scaling does not shift it.
    block->anchorMin = block->anchorMax = anchor;
    block->pivot = anchor;
    block->anchoredPosition = position;
    block->transform().SetLocalScale({scale, scale, 1});
}

Vec2 SizeOf(const RectTransform* block) { return block ? block->sizeDelta : Vec2{}; }

} // namespace

void EditorLayout::Reflect(Reflector& r) {
    r.Field("boardCamera", boardCamera);
    r.Field("canvasScaler", canvasScaler);
    r.Field("fileBlock", fileBlock);
    r.Field("elementBlock", elementBlock);
    r.Field("levelDesign", levelDesign);
    r.Field("tempTF", tempTF);
}

void EditorLayout::Update() {
    const Screen& s = Engine::Current().screen();
    const Vec2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
    if (screen.x <= 0 || screen.y <= 0) return;
    const Rect bounds = BoardBounds(levelDesign);
    if (screen == lastScreen_ && bounds == lastBounds_) return;
    lastScreen_ = screen;
    lastBounds_ = bounds;
    ArrangeBlocks(screen);
    FitCamera(screen);
}

void EditorLayout::ArrangeBlocks(Vec2 screen) {
    const bool wide = screen.x > screen.y;
    // Follow the height on a wide screen, the width on a tall one, as the game's canvas does.
    if (canvasScaler) canvasScaler->matchWidthOrHeight = wide ? 1.0f : 0.0f;
    const float factor = canvasScaler ? canvasScaler->ComputeScaleFactor(screen) : 1.0f;
    const Vec2 canvas = screen / factor;
    const Vec2 a = SizeOf(fileBlock), b = SizeOf(elementBlock);
    if (wide) {
        // The three margins lie above, between and below the blocks. On a canvas 660 high, blocks
        // 900 high together shrink to 600 / 900, about 0.67; blocks that fit keep scale 1.
        const float scale = std::min(1.0f, (canvas.y - 3 * MARGIN) / std::max(1.0f, a.y + b.y));
        Place(fileBlock, {0, 1}, {MARGIN, -MARGIN}, scale);
        Place(elementBlock, {0, 1}, {MARGIN, -2 * MARGIN - a.y * scale}, scale);
        // Converted to pixels, as the board area is. The area keeps at least one pixel of width,
        // since FitCamera divides by it.
        const float left = (2 * MARGIN + std::max(a.x, b.x) * scale) * factor;
        boardArea_ = {left, 0, std::max(1.0f, screen.x - left), screen.y};
    } else {
        const float scale = std::min(1.0f, (canvas.x - 3 * MARGIN) / std::max(1.0f, a.x + b.x));
        Place(fileBlock, {0, 0}, {MARGIN, MARGIN}, scale);
        Place(elementBlock, {0, 0}, {2 * MARGIN + a.x * scale, MARGIN}, scale);
        const float bottom = (2 * MARGIN + std::max(a.y, b.y) * scale) * factor;
        boardArea_ = {0, bottom, screen.x, std::max(1.0f, screen.y - bottom)};
    }
}

void EditorLayout::FitCamera(Vec2 screen) {
    Rect view = lastBounds_;
    // The spawn anchor waits in a strip under the board, at its left, so a new capybara (which
    // lies towards +x) stays in sight.
    view.y -= ANCHOR_STRIP;
    view.height += ANCHOR_STRIP;
    const Rect padded{view.x - PADDING, view.y - PADDING, view.width + 2 * PADDING, view.height + 2 * PADDING};
    if (tempTF) tempTF->SetPosition({view.x + CELL_HALF, view.y + ANCHOR_STRIP / 2, 0});
    if (!boardCamera) return;
    // The larger ratio lets both directions fit: 6 units over 600 pixels and 8 over 400 give 0.02
    // units per pixel.
    const float unitsPerPixel = std::max(padded.width / boardArea_.width, padded.height / boardArea_.height);
    // The orthographic size is half the view's height, and the camera draws the whole screen, not
    // just the board area.
    boardCamera->orthographicSize = unitsPerPixel * screen.y / 2;
    const Vec2 centre = padded.Center();
    const Vec2 areaCentre = boardArea_.Center();
    const Vec3 at = boardCamera->transform().position();
    // The camera moves against the area's offset: an area centred 100 pixels right of the screen's
    // middle, at 0.02 units per pixel, puts the camera 2 units left of the board's centre.
    boardCamera->transform().SetPosition({centre.x - (areaCentre.x - screen.x / 2) * unitsPerPixel,
                                          centre.y - (areaCentre.y - screen.y / 2) * unitsPerPixel, at.z});
}

} // namespace capy
