/*
 * Steps the first level's tutorial through tap, hold and drag, choosing each step from the current
 * level and the number of escapes passed in. It keeps no state of its own, so callers must pass an
 * up-to-date count and make the calls in the order of play: attempt start, pick-up, release,
 * escape.
 */
#include "flow/LevelOneTutorial.h"

#include "board/Capybara.h"
#include "flow/TutorialOverlay.h"
#include "profile/UserConfig.h"
#include "util/ScreenMeasure.h"

namespace capy {

bool LevelOneTutorial::Active() { return UserConfig::Instance().CurLevel() == LEVEL; }

void LevelOneTutorial::ShowTap(TutorialOverlay& overlay) {
    HandTutorialRequest request;
    request.animName = "TutorialTap";
    request.content = "TAP to move capybaras";
    request.sizeUnmask = TAP_HOLE;
    request.pointUnmask = ScreenMeasure::CanvasPoint(TAP_POINT);
    request.contentPos = CONTENT_POS;
    request.handAnchorPos = request.pointUnmask;
    overlay.ShowHandTutorial(request);
}

void LevelOneTutorial::OnAttemptStart(TutorialOverlay& overlay) {
    // Hiding on other levels clears a hand that the first level may have left up.
    if (Active()) ShowTap(overlay);
    else overlay.HideTutorial();
}

void LevelOneTutorial::OnPickUp(TutorialOverlay& overlay, int escaped) {
    if (!Active() || escaped > 1) return;
    // At one escape only the drag hand is hidden and nothing is blocked; from two on, the guard
    // above returns.
    if (escaped == 0) overlay.SetBlockUI(true);
    overlay.HideTutorial();
}

void LevelOneTutorial::OnRelease(TutorialOverlay& overlay, const Capybara& released, int escaped) {
    // The blocker shown at the first pick-up waits for the first escape to take it away; a
    // hold that sent nobody running would leave the new player locked out until time runs out.
    if (!Active() || released.IsRunning() || released.HasEscape()) return;
    overlay.SetBlockUI(false);
    // After one escape the blocker still goes, but the drag hand is not shown again.
    if (escaped == 0) ShowTap(overlay);
}

void LevelOneTutorial::OnEscape(TutorialOverlay& overlay, int escaped) {
    if (!Active()) return;
    // The count includes the escape being reported, so 1 means the first has just happened; higher
    // counts than 2 change nothing.
    if (escaped == 2) {
        overlay.HideTutorial();
    } else if (escaped == 1) {
        HandTutorialRequest request;
        request.animName = "TutorialDrag";
        request.content = "DRAG to rotate capybaras";
        request.sizeUnmask = DRAG_HOLE;
        request.pointUnmask = ScreenMeasure::CanvasPoint(DRAG_POINT);
        request.contentPos = CONTENT_POS;
        request.handAnchorPos = ScreenMeasure::CanvasPoint(DRAG_HAND);
        overlay.ShowHandTutorial(request);
        overlay.SetBlockUI(false);
    }
}

} // namespace capy
