/*
 * Asks the native permission manager about Android permissions and routes its later answers to the
 * callbacks of the request they belong to. A request that reaches native code leaves its three
 * callbacks in a map shared by the whole process; an answer takes the entry out and runs one of
 * them. Failures of the native bridge are logged and treated as a refusal.
 */
#include "platform/talvion/AndroidManifestPermission.h"

#include <map>

#include "engine/NativeBridge.h"
#include "engine/World.h"

namespace Talvion {

namespace {

// Built from the same macro list as the enum, so a value's number is its index here. The size is
// written out: a longer list does not compile, while a shorter one would leave empty names at the
// end.
constexpr std::array<std::string_view, 24> Names = {
#define TALVION_PERMISSION_NAME(name) #name,
    TALVION_DANGEROUS_PERMISSIONS(TALVION_PERMISSION_NAME)
#undef TALVION_PERMISSION_NAME
};

// One set of callbacks per permission pending, not one for the process: an
// answer reaches the request it answers. [dc:permission-callbacks]
struct Slots {
    PermissionCallback permitted, rationale, denied;
};

// The transparent comparator lets a string_view be looked up without building a string first.
std::map<std::string, Slots, std::less<>>& Pending() {
    static std::map<std::string, Slots, std::less<>> pending;
    return pending;
}

// Makes both spellings of an answer meet the key a request was stored under:
// "android.permission.CAMERA" and "CAMERA" both give "CAMERA".
std::string_view KeyOf(std::string_view permission) {
    if (permission.starts_with(AndroidManifestPermission::PermissionPrefix))
        permission.remove_prefix(std::string_view(AndroidManifestPermission::PermissionPrefix).size());
    return permission;
}

// Needs a current world, since the pointer is used unchecked.
Engine::NativeBridge& Bridge() { return Engine::World::Current()->GetNativeBridge(); }

// A host without the native permission manager can grant nothing: its calls
// fail, and the failure is logged rather than thrown at the screen that asked.
// [dc:permission-bridge-missing-refuses]
void LogBridgeFailure(std::string_view method, const std::exception& failure) {
    Engine::World::Current()->GetConsole().LogError(std::string(AndroidManifestPermission::PermissionManagerClass) + "." +
                                                    std::string(method) + ": " + failure.what());
}

// The slots of the answered permission, emptied before its callback runs.
void Answer(const std::string& permission, PermissionCallback Slots::*which) {
    auto found = Pending().find(KeyOf(permission));
    if (found == Pending().end()) return;
    // Moved out and erased first, so a callback may request the same permission again without its
    // new entry being lost. The two callbacks not chosen are dropped with the slots. The callback
    // gets the permission text as the answer spelled it.
    Slots slots = std::move(found->second);
    Pending().erase(found);
    if (auto& callback = slots.*which) callback(permission);
}

}  // namespace

std::string_view PermissionName(DangerousAndroidPermission permission) {
    return Names[static_cast<std::size_t>(permission)];
}

std::string AndroidManifestPermission::GetPermissionsString(DangerousAndroidPermission permission) {
    return std::string(PermissionPrefix) + std::string(PermissionName(permission));
}

// A bridge failure reads as not permitted, so false does not prove that the user refused.
bool AndroidManifestPermission::IsPermitted(DangerousAndroidPermission permission) {
    try {
        return Bridge().CallBool(PermissionManagerClass, "hasPermission", false, {GetPermissionsString(permission)});
    } catch (const Engine::NativeBridgeError& failure) {
        LogBridgeFailure("hasPermission", failure);
        return false;
    }
}

void AndroidManifestPermission::RequestPermission(DangerousAndroidPermission permission, PermissionCallback onPermitted,
                                                  PermissionCallback notPermittedShowRationale,
                                                  PermissionCallback notPermitted) {
    try {
        // If this throws, the map has not been touched, and an earlier pending request for the
        // same permission keeps its callbacks.
        Bridge().Call(PermissionManagerClass, "requestPermission", false, {GetPermissionsString(permission)});
    } catch (const Engine::NativeBridgeError& failure) {
        // Nothing will ever answer the request: it is refused now, once.
        LogBridgeFailure("requestPermission", failure);
        // Runs before RequestPermission returns, and passes the bare name without the Android
        // prefix.
        if (notPermitted) notPermitted(std::string(PermissionName(permission)));
        return;
    }
    // The key must be the bare name, because that is what KeyOf reduces an answer to.
    Pending()[std::string(PermissionName(permission))] = {std::move(onPermitted), std::move(notPermittedShowRationale),
                                                          std::move(notPermitted)};
}

void AndroidManifestPermission::ShowAppInfo() {
    try {
        Bridge().Call(PermissionManagerClass, "showAppInfo");
    } catch (const Engine::NativeBridgeError& failure) {
        LogBridgeFailure("showAppInfo", failure);
    }
}

bool AndroidManifestPermission::HasPending(DangerousAndroidPermission permission) {
    return Pending().contains(PermissionName(permission));
}

void AndroidManifestPermission::ResetForTests() { Pending().clear(); }

// The three handlers differ just in the slot they pick; each one uses up the whole request.
void AndroidManifestPermission::OnPermissionGranted(const std::string& p) { Answer(p, &Slots::permitted); }
void AndroidManifestPermission::OnPermissionDenied(const std::string& p) { Answer(p, &Slots::denied); }
void AndroidManifestPermission::OnPermissionDeniedShowRationale(const std::string& p) { Answer(p, &Slots::rationale); }

}  // namespace Talvion
