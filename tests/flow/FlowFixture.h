#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "util/SoundHook.h"

namespace capy {

// A fresh engine, a memory store, a fresh profile and a recorder of the sounds asked for.
class FlowFixture {
protected:
    FlowFixture() {
        Platform::InstallStore(std::make_unique<MemoryKeyValueStore>());
        UserConfig::ResetForTests();
        SoundHook::Install([this](const std::string& name) { sounds.push_back(name); });
        engine.events().SetRecording(true);
    }
    ~FlowFixture() {
        SoundHook::Install({});
        UserConfig::ResetForTests();
        Platform::ResetToLocal();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Names of the events emitted since the last call.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (auto& e : engine.events().DrainLog()) names.push_back(e.name);
        return names;
    }

    Engine engine;
    std::vector<std::string> sounds;
};

} // namespace capy
