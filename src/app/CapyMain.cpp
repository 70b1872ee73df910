// capy: the game in a window (see the README).
#include <cstdio>
#include <string>

#include "app/GameSetup.h"
#include "app/SimScript.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "platform/Platform.h"

using namespace capy;

namespace {

struct CapyOptions {
    app::GameOptions game;
    int width = 540, height = 960;
    bool editor = false;
};

int Usage(const std::string& why) {
    std::fprintf(stderr, "capy: %s\nusage: capy [--store FILE] [--window WxH] [--resources DIR] [--editor]\n",
                 why.c_str());
    return 2;
}

bool ParseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto a = sim::ParseInt(s.substr(0, x)), b = sim::ParseInt(s.substr(x + 1));
    if (!a || !b || *a < 64 || *b < 64 || *a > 16384 || *b > 16384) return false;
    w = static_cast<int>(*a);
    h = static_cast<int>(*b);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CapyOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--store") {
            if (!value(o.game.storePath)) return Usage("--store needs a file");
        } else if (arg == "--window") {
            if (!value(v) || !ParseSize(v, o.width, o.height)) return Usage("--window needs WxH");
        } else if (arg == "--resources") {
            if (!value(o.game.resourcesDir)) return Usage("--resources needs a folder");
        } else if (arg == "--editor") {
            o.editor = true;
        } else {
            return Usage("unknown argument " + arg);
        }
    }
    o.game.firstScene = o.editor ? "Editor" : "Loading";

    Engine engine;
    app::InstallGame(engine, o.game);
    if (engine.scenes().BuildIndexOf(o.game.firstScene) < 0) {
        std::fprintf(stderr, "capy: this build has no %s scene\n", o.game.firstScene.c_str());
        app::ShutdownGame();
        return 1;
    }

    backend::WindowOptions window;
    window.width = o.width;
    window.height = o.height;
    // Going to the background is the last moment the player may still be watching: make what
    // was written part of the store file.
    window.onFocusChanged = [](bool focused) {
        if (!focused) Platform::Store().Checkpoint();
    };
    backend::BackendStatus ran =
        backend::RunWindowLoop(engine, window, [&] { app::OpenFirstScene(engine, o.game.firstScene); });
    app::ShutdownGame();
    if (!ran) {
        std::fprintf(stderr, "capy: %s\n", ran.error.c_str());
        return 1;
    }
    return 0;
}
