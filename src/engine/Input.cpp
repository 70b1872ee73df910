/*
 * Buffers raw input and releases it at frame boundaries. The Queue methods only append; BeginFrame
 * moves pending text and keys into the current frame and replays pointer events in order until a
 * press or release has been applied. Readers see the state that the last BeginFrame left.
 */
#include "engine/Input.h"

namespace capy {

void Input::QueuePointerDown(Vec2 p) { events_.push_back({Event::Kind::Down, p}); }
void Input::QueuePointerMove(Vec2 p) { events_.push_back({Event::Kind::Move, p}); }
void Input::QueuePointerUp(Vec2 p) { events_.push_back({Event::Kind::Up, p}); }
void Input::QueueText(const std::string& utf8) { pendingText_ += utf8; }
void Input::QueueKey(int key) { pendingKeys_.push_back(key); }

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    // Taken before any event is applied, so GetTouch can tell a moved pointer from a still one.
    previous_ = position_;
    // The swap hands over the pending text, and the clear then discards last frame's text that
    // came back in exchange.
    text_.swap(pendingText_);
    pendingText_.clear();
    keys_.swap(pendingKeys_);
    pendingKeys_.clear();
    // Moves are applied freely; at most one press or release a frame.
    while (!events_.empty()) {
        Event e = events_.front();
        if (e.kind == Event::Kind::Move) {
            position_ = e.position;
            events_.pop_front();
            continue;
        }
        if (e.kind == Event::Kind::Down) {
            if (held_) { // a second press without a release: treat as a move
                position_ = e.position;
                events_.pop_front();
                continue;
            }
            position_ = e.position;
            down_ = held_ = true;
        } else {
            // A release without a press is dropped, and its position is ignored too.
            if (!held_) {
                events_.pop_front();
                continue;
            }
            position_ = e.position;
            up_ = true;
            held_ = false;
        }
        events_.pop_front();
        // Later events stay queued: down, up, down takes three frames.
        break;
    }
}

// The index is ignored, as there is one pointer. A press or release outranks movement in the same
// frame.
Touch Input::GetTouch(int) const {
    Touch t;
    t.position = position_;
    if (down_) t.phase = TouchPhase::Began;
    else if (up_) t.phase = TouchPhase::Ended;
    else if (position_ == previous_) t.phase = TouchPhase::Stationary;
    else t.phase = TouchPhase::Moved;
    return t;
}

} // namespace capy
