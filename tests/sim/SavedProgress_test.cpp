// The whole game on a store it can read but not write: the player's progress stays in view and
// the player is told on screen that it cannot be saved.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "SimRun.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

using nlohmann::json;

TEST(SavedProgress, AStoreThatCannotBeWrittenKeepsTheProgressInViewAndSaysSoOnScreen) {
    TempStore store;
    {
        capy::SqliteOpenResult seeded = capy::SqliteKeyValueStore::Open(store.path());
        seeded.store->SetInt("IsFirstPlay", 1);
        seeded.store->SetInt("bestLevel", 7);
        seeded.store->SetInt("coin", 321);
    }
    chmod(store.path().c_str(), 0444);
    chmod(store.dir.c_str(), 0555);
    // Without root's power to write anything, so the permissions hold.
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        SimRun r = SimRun::Run("start\nadvance 9\nstate\n", store.args());
        const json& state = r.lines.empty() ? json() : r.lines.back();
        int bad = r.status != 0;
        bad += state["profile"].value("bestLevel", 0) != 7;
        bad += state["profile"].value("coin", 0) != 321;
        bad += state["profile"].value("isNewUser", true);
        const json& notice = state["screens"]["NoticePanel"];
        bad += notice.value("active", false) != true;
        bad += notice["texts"].value("contentTxt", "") != "Progress can't be saved on this device right now";
        if (bad) fprintf(stderr, "%s\n", r.raw.c_str());
        _exit(bad);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(store.dir.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
