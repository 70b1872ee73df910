#pragma once
#include <functional>

#include "engine/Tween.h"

namespace capy {

class Image;
class Transform;

/// How the popups open and close: a black backdrop fades in over the board while the panel
/// grows with a small overshoot; closing is the reverse, quicker.
namespace PopupMotion {

inline constexpr float BACKDROP_ALPHA = 0.85f;
/// The booster and hard-level notices darken the board a little more.
inline constexpr float NOTICE_BACKDROP_ALPHA = 0.9f;
inline constexpr float BACKDROP_IN_TIME = 0.25f;
inline constexpr float POPUP_IN_TIME = 0.5f;
inline constexpr float BACKDROP_OUT_TIME = 0.1f;
inline constexpr float POPUP_OUT_TIME = 0.25f;

/// The backdrop alone from clear black to `alpha` (Linear), after stopping what it was doing;
/// for screens whose panel enters in a way of its own. The fade, to chain on.
Tween FadeInBackdrop(Image& bg, float alpha = BACKDROP_ALPHA);
/// Backdrop from clear black to `backdropAlpha` (Linear), panel from nothing to full size
/// (OutBack). Either may be missing. What they were doing is stopped first, so a close still
/// shrinking cannot switch the screen off under a new show.
void Open(Image* bg, Transform* popup, float backdropAlpha = BACKDROP_ALPHA);
/// Backdrop to clear (Linear) and panel to nothing (InBack); `closed` runs once the panel is
/// gone, at once when there is no panel.
void Close(Image* bg, Transform* popup, std::function<void()> closed);

} // namespace PopupMotion

} // namespace capy
