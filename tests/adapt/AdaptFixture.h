/*
 * Gives each test a fresh engine on a headless 1080 by 1920 platform, with resources, store and
 * profile set up in the constructor and undone in the destructor. Tests step time frame by frame
 * and read back what was played. Sound files a test needs are written into a scratch folder that
 * is one of the resource roots and is deleted at the end.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardComponents.h"
#include "engine/Engine.h"
#include "engine/ResourcePaths.h"
#include "engine/Resources.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/headless/PlayedSounds.h"
#include "flow/GameManager.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "util/UtilComponents.h"

namespace capy::adapttest {

/// A headless engine with the game's and this folder's resources, a fresh profile with every
/// switch on and the board's and util's components registered.
class AdaptTest : public ::testing::Test {
protected:
    AdaptTest() {
        namespace fs = std::filesystem;
        scratch = fs::temp_directory_path() /
                  ("capy_adapt_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(scratch / "Musics");
        ResourcePaths::SetRoots({CAPY_TEST_DATA_DIR, scratch, CAPY_RESOURCES_DIR, CAPY_GENERATED_DIR});
        // The memory store goes in before the profile is reset and initialised, so a test does not
        // start from an earlier one's settings.
        Platform::InstallStore(std::make_unique<MemoryKeyValueStore>());
        UserConfig::ResetForTests();
        UserConfig::Instance().Init();
        platform = backend::CreateHeadlessPlatform(engine, 1080, 1920);
        ComponentRegistry& registry = engine.Service<Resources>().registry();
        RegisterBoardComponents(registry);
        RegisterUtilComponents(registry);
    }
    ~AdaptTest() override {
        // The platform was created on `engine`, so it goes first, while the engine member is still
        // alive.
        platform.reset();
        UserConfig::ResetForTests();
        Platform::ResetToLocal();
        ResourcePaths::SetRoots({CAPY_RESOURCES_DIR, CAPY_GENERATED_DIR});
        std::filesystem::remove_all(scratch);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    /// Runs frames until the game time reaches `seconds`.
    void RunUntil(double seconds) {
        while (engine.time().time() < seconds - 1e-9) engine.Frame();
    }
    // Reading empties the record, so a bare call discards what set-up played. Music appears here
    // without its "Musics/" folder, unlike in PlayLog.
    std::vector<std::string> Played() { return DrainPlayedSounds(engine); }
    /// Every play since the last drain with its details.
    std::vector<backend::PlayedSound> PlayLog() { return platform->audio().DrainLog(); }

    /// A silent 8 kHz mono WAV of `seconds` under the scratch root, e.g. "Musics/A".
    void WriteWav(const std::string& clip, double seconds) {
        // Whole samples of two bytes each: 0.5 s gives 4000 samples and 8000 bytes.
        const std::uint32_t rate = 8000, bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
        std::string w;
        const auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        const auto u16 = [&](std::uint16_t v) {
            w += static_cast<char>(v & 0xFF);
            w += static_cast<char>(v >> 8);
        };
        w += "RIFF";
        // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and
        // 8 for the data header, then the samples.
        u32(36 + bytes);
        w += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        w += "data";
        u32(bytes);
        w += std::string(bytes, '\0');
        std::ofstream(scratch / (clip + ".wav"), std::ios::binary) << w;
    }

    std::filesystem::path scratch;
    Engine engine;
    std::unique_ptr<backend::HeadlessPlatform> platform;
};

} // namespace capy::adapttest
