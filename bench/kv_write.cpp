// One durable write-through of the profile store: what every profile setter costs.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/SqliteKeyValueStore.h"

namespace {

// Owns a temporary directory for one benchmark. Declare it before the store: locals are destroyed
// in reverse order, so the opened store goes first and its folder is deleted afterwards.
class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "capy-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable buffer; on failure path
        // stays empty.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~StoreFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_SqliteSetInt(benchmark::State& state) {
    StoreFolder folder;
    capy::SqliteOpenResult opened = capy::SqliteKeyValueStore::Open(folder.path + "/profile.db");
    int value = 0;
    // The value changes on each pass, so no write repeats what is already stored.
    for (auto _ : state) opened.store->SetInt("coin", ++value);
    state.SetItemsProcessed(state.iterations());
}
// Wall time is used because waiting for the disk hardly shows up in CPU time.
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SqliteSetIntArray(benchmark::State& state) {
    StoreFolder folder;
    capy::SqliteOpenResult opened = capy::SqliteKeyValueStore::Open(folder.path + "/profile.db");
    const std::vector<int> recent = {12, 30, 18, 25, 40, 11, 33, 21, 19};
    for (auto _ : state) opened.store->SetIntArray("ListNextLevels", recent);
}
BENCHMARK(BM_SqliteSetIntArray)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SqliteGetInt(benchmark::State& state) {
    StoreFolder folder;
    capy::SqliteOpenResult opened = capy::SqliteKeyValueStore::Open(folder.path + "/profile.db");
    opened.store->SetInt("coin", 5);
    for (auto _ : state) benchmark::DoNotOptimize(opened.store->GetInt("coin"));
}
BENCHMARK(BM_SqliteGetInt)->Unit(benchmark::kMicrosecond);

} // namespace
