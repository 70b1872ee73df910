// The web build keeps the profile in the browser's local storage; the path only names the
// save folder of the editor's exports and the local analytics log, kept in memory there.
#include "app/GameSetup.h"
#include "engine/backend/web/BrowserTextStorage.h"
#include "platform/TextKeyValueStore.h"

namespace capy::app {

OpenedStore OpenProfileStore(const std::string&) {
    TextStoreOpenResult opened = TextKeyValueStore::Open(std::make_unique<backend::BrowserTextStorage>());
    return {std::move(opened.store), std::move(opened.message)};
}

} // namespace capy::app
