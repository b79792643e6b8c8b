#pragma once
// The storefront as the pty tests open it: once the purchase manager is up,
// the developer's display switch to the current storefront ("list_v2"), then
// "store". What the storefront lists is the caller's to wait for.
#include <filesystem>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace Dice::Testing {

inline bool OpenTheCurrentStorefront(PtyProcess& client, const std::filesystem::path& data) {
    if (!WaitForClientLog(data, "InAppPurchaseManager Initialized")) return false;
    client.Write(":StorefrontsDisplay\n");
    if (!client.WaitFor("Storefront Diplay = list_v2")) return false;
    client.Write("store\n");
    return true;
}

}  // namespace Dice::Testing
