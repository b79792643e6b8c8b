#pragma once
// The store's purchase counts in "PStates-v1.dat" in the persistent data
// folder, read once at start-up and written whole after each credited
// purchase. A missing file, or one that cannot be read (logged once), gives
// an empty record.
#include <functional>
#include <memory>
#include <string>

#include "records/economy/PurchaseState.h"

namespace Zidavo::Client {

struct PurchaseStateFile {
    static std::string Path();
    static std::shared_ptr<PurchaseState> Load();
    // Written on the background worker; the record is encoded at the call.
    static void Save(const std::shared_ptr<PurchaseState>& state, std::function<void()> written = nullptr);
};

}  // namespace Zidavo::Client
