// capy in the browser: the window game on the page's canvas, its profile in local storage.
#include <cstdio>

#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/backend/web/WebPlatform.h"

using namespace capy;

int main() {
    // The page outlives main: the browser keeps calling frames after it returns.
    static Engine engine;
    app::GameOptions options;
    options.storePath = "/home/web_user/capy/profile";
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
