/*
 * Keeps the purchase record in one local file through LocalStorage, with Path as the one place
 * that names it for both Load and Save.
 */
#include "store/economy/PurchaseStateFile.h"

#include <filesystem>

#include "services/storage/LocalStorage.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;

std::string PurchaseStateFile::Path() {
    return (std::filesystem::path(IOUtility::PersistentDataPath()) / PurchaseState::FileName).string();
}

std::shared_ptr<PurchaseState> PurchaseStateFile::Load() {
    auto state = LocalStorage::GetObject<PurchaseState>(Path());
    // Callers get a record in either case and need no null test.
    return state ? state : std::make_shared<PurchaseState>();
}

void PurchaseStateFile::Save(const std::shared_ptr<PurchaseState>& state, std::function<void()> written) {
    if (state) LocalStorage::SaveObjectAsync(Path(), state, std::move(written));
    else if (written) written();
}

}  // namespace Zidavo::Client
