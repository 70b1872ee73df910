// The desktop programs keep the profile in an SQLite file.
#include "app/GameSetup.h"
#include "platform/SqliteKeyValueStore.h"

namespace capy::app {

OpenedStore OpenProfileStore(const std::string& path) {
    SqliteOpenResult opened = SqliteKeyValueStore::Open(path);
    return {std::move(opened.store), std::move(opened.message)};
}

} // namespace capy::app
