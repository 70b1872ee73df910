#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace capy {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position; // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

/// Primary pointer and first touch, fed by the backend as raw events and applied one press or
/// release a frame, so a press and its release are always seen on different frames.
class Input {
public:
    /// Backend side: queue raw pointer events in screen pixels (origin bottom-left).
    void QueuePointerDown(Vec2 position);
    void QueuePointerMove(Vec2 position);
    void QueuePointerUp(Vec2 position);
    /// Typed text and key presses for focused text inputs.
    void QueueText(const std::string& utf8);
    void QueueKey(int key);

    /// Engine side: applies queued events for the new frame.
    void BeginFrame();

    bool GetMouseButtonDown(int button) const { return button == 0 && down_; }
    bool GetMouseButton(int button) const { return button == 0 && held_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && up_; }
    Vec2 mousePosition() const { return position_; }
    int touchCount() const { return (held_ || up_) ? 1 : 0; }
    /// The first touch; valid when touchCount() > 0.
    Touch GetTouch(int index) const;
    const std::string& textThisFrame() const { return text_; }
    const std::vector<int>& keysThisFrame() const { return keys_; }

    enum Key { KEY_BACKSPACE = 8, KEY_RETURN = 13, KEY_ESCAPE = 27, KEY_LEFT = 1001, KEY_RIGHT = 1002 };

private:
    struct Event {
        enum class Kind { Down, Move, Up } kind;
        Vec2 position;
    };
    std::deque<Event> events_;
    std::string pendingText_, text_;
    std::vector<int> pendingKeys_, keys_;
    Vec2 position_, previous_;
    bool down_ = false, held_ = false, up_ = false;
};

} // namespace capy
