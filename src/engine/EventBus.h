#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Object.h"

namespace capy {

/// Payload of a named event: none, an integer or a boolean.
using EventPayload = std::variant<std::monostate, int, bool>;

/// Named events with an optional payload. Listeners tied to an owner are skipped and dropped
/// once the owner is destroyed; removing a listener while an event is being emitted is safe.
class EventBus {
public:
    using Callback = std::function<void()>;
    using ListenerId = std::uint64_t;

    /// Registers `callback` for `name`; with an owner it lives no longer than the owner.
    ListenerId Listen(const std::string& name, Callback callback, const Object* owner = nullptr);
    void StopListening(ListenerId id);
    /// Removes every listener of `name` owned by `owner`.
    void StopListening(const std::string& name, const Object* owner);

    /// Calls the listeners of `name` now, in registration order.
    void Emit(const std::string& name, EventPayload payload = {});
    /// Emits `name` after `seconds` of game time.
    void EmitDelayed(const std::string& name, EventPayload payload, float seconds);

    /// The payload of the event being handled (monostate outside a callback).
    const EventPayload& CurrentPayload() const { return current_; }
    /// The integer payload of the event being handled, or `fallback`.
    int CurrentInt(int fallback = 0) const;
    bool CurrentBool(bool fallback = false) const;

    /// Events emitted since the last call, for the headless driver's log.
    struct Record {
        std::string name;
        EventPayload payload;
    };
    std::vector<Record> DrainLog();
    /// Keeps a log of emitted events for DrainLog (off by default, so a long game keeps nothing).
    void SetRecording(bool on) { recording_ = on; }

    /// Fires due delayed emits; the engine calls it once a frame.
    void Step(double now);

private:
    struct Listener {
        ListenerId id;
        std::string name;
        Callback callback;
        bool owned;
        std::weak_ptr<LifeToken> owner;
        const Object* ownerPtr;
    };
    struct Delayed {
        std::string name;
        EventPayload payload;
        double due;
    };
    std::vector<Listener> listeners_;
    std::vector<Delayed> delayed_;
    std::vector<Record> log_;
    EventPayload current_;
    ListenerId nextId_ = 1;
    double now_ = 0;
    bool recording_ = false;
};

} // namespace capy
