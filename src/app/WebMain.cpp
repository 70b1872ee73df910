// capy in the browser: the window game on the page's canvas, its profile in local storage.
#include <cstdio>
#include <memory>

#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/backend/web/WebPlatform.h"
#include "platform/Platform.h"

using namespace capy;

namespace {

// The phone's motor: a tap's light pulse and a run's end, a little longer.
class BrowserHaptics final : public Haptics {
protected:
    void PulseLight() override { backend::Vibrate(10); }
    void PulseMedium() override { backend::Vibrate(25); }
};

} // namespace

int main() {
    // The page outlives main: the browser keeps calling frames after it returns.
    static Engine engine;
    app::GameOptions options;
    options.storePath = "/home/web_user/capy/profile";
    // Before the game, which ties the pulses to the profile's vibrate switch.
    Platform::InstallHaptics(std::make_unique<BrowserHaptics>());
    app::InstallGame(engine, options);

    backend::WindowOptions window;
    const backend::BackendStatus ran =
        backend::RunBrowserLoop(engine, window, [] { app::OpenFirstScene(engine, "Loading"); });
    if (!ran) {
        std::fprintf(stderr, "capy: %s\n", ran.error.c_str());
        return 1;
    }
    return 0;
}
