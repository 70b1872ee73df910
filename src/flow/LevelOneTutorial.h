#pragma once
#include "engine/Math.h"

namespace capy {

class Capybara;
class TutorialOverlay;

/// The first level's tutorial, every step of it: the tap hand over the capybara that escapes
/// with one tap when an attempt starts, the touch blocker while the first capybara is held, the
/// drag hand after the first escape and its end after the second. On any other level an attempt
/// starts with the overlay hidden and the other steps do nothing. Each step is told where to show
/// (the HUD itself, or the HUD reached through the screens) and how many capybaras have escaped.
class LevelOneTutorial {
public:
    static constexpr int LEVEL = 1;
    /// The tap hand's world point and hole; the drag hand's hole, hand and hole centre.
    static constexpr Vec2 TAP_POINT{1.6f, -0.45f};
    /// The first capybara lies up its column: the hole is its size and a little more.
    static constexpr Vec2 TAP_HOLE{320, 580};
    static constexpr Vec2 DRAG_POINT{-0.8f, -0.92f};
    /// On the head of the capybara to turn (its end cell); the hand's clip follows the turn.
    static constexpr Vec2 DRAG_HAND{-0.797f, 0};
    static constexpr Vec2 DRAG_HOLE{600, 600};
    /// Where both instructions stand on the canvas.
    static constexpr Vec2 CONTENT_POS{0, 635};

    /// An attempt starts (the HUD is shown): the tap hand on the first level, else no overlay.
    static void OnAttemptStart(TutorialOverlay& overlay);
    /// A capybara was picked up: with none escaped yet the blocker goes up; with at most one
    /// escaped the hand goes away.
    static void OnPickUp(TutorialOverlay& overlay, int escaped);
    /// The held capybara was let go. One that is not running leaves the new player nothing to
    /// wait for, so the blocker goes, and with none escaped the tap hand comes back.
    static void OnRelease(TutorialOverlay& overlay, const Capybara& released, int escaped);
    /// A capybara escaped: after the first the drag hand (and the blocker goes), after the
    /// second no overlay.
    static void OnEscape(TutorialOverlay& overlay, int escaped);
    /// The level being played is the first one.
    static bool Active();

private:
    static void ShowTap(TutorialOverlay& overlay);
};

} // namespace capy
