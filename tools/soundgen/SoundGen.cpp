// capy-soundgen OUTDIR [--report]
// Synthesises every sound of the game into OUTDIR/Sounds and the background loop into
// OUTDIR/Musics. Nothing recorded goes in; the same build always writes the same files.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Analysis.h"
#include "Effects.h"
#include "Music.h"
#include "WavFile.h"

int main(int argc, char** argv) {
    using namespace capy::soundgen;
    if (argc < 2 || argc > 3 || (argc == 3 && std::string_view(argv[2]) != "--report")) {
        std::fprintf(stderr, "usage: capy-soundgen OUTDIR [--report]\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    const bool report = argc == 3;

    std::vector<Clip> clips = MakeEffects();
    clips.push_back({std::string("Musics/") + kMusicTrack + ".wav", MakeBackgroundLoop()});

    if (report)
        std::printf("%-22s %3s %8s %9s %9s %11s\n", "clip", "ch", "seconds", "peak dB", "rms dB", "centroid Hz");
    for (const Clip& clip : clips) {
        const std::string error = WriteWav(outDir / clip.path, clip.signal);
        if (!error.empty()) {
            std::fprintf(stderr, "capy-soundgen: %s\n", error.c_str());
            return 1;
        }
        if (report) {
            const Analysis a = Analyse(clip.signal);
            std::printf("%-22s %3zu %8.3f %9.2f %9.2f %11.0f\n", clip.path.c_str(), clip.signal.channels.size(),
                        a.seconds, a.peakDbfs, a.rmsDbfs, a.centroidHz);
        }
    }
    return 0;
}
