#pragma once
// Android's dangerous permissions, checked and requested through the native
// class PermissionManager. The callbacks of a pending request are kept by
// permission, so two requests pending at once each get their own answer; an
// answer for a permission with nothing pending does nothing. A component on
// the platform object (its answer handlers are reached through the
// platform's native entry points); the rest is static. Main thread only.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Talvion {

#define TALVION_DANGEROUS_PERMISSIONS(X)                                                                        \
    X(ACCESS_COARSE_LOCATION) X(ACCESS_FINE_LOCATION) X(ADD_VOICEMAIL) X(BODY_SENSORS) X(CALL_PHONE) X(CAMERA) \
    X(GET_ACCOUNTS) X(PROCESS_OUTGOING_CALLS) X(READ_CALENDAR) X(READ_CALL_LOG) X(READ_CONTACTS)                \
    X(READ_EXTERNAL_STORAGE) X(READ_PHONE_STATE) X(READ_SMS) X(RECEIVE_MMS) X(RECEIVE_SMS) X(RECEIVE_WAP_PUSH)  \
    X(RECORD_AUDIO) X(SEND_SMS) X(USE_SIP) X(WRITE_CALENDAR) X(WRITE_CALL_LOG) X(WRITE_CONTACTS)                 \
    X(WRITE_EXTERNAL_STORAGE)

enum class DangerousAndroidPermission {
#define TALVION_PERMISSION_VALUE(name) name,
    TALVION_DANGEROUS_PERMISSIONS(TALVION_PERMISSION_VALUE)
#undef TALVION_PERMISSION_VALUE
};

// The value's name ("WRITE_EXTERNAL_STORAGE").
std::string_view PermissionName(DangerousAndroidPermission permission);

using PermissionCallback = std::function<void(const std::string& permission)>;

class AndroidManifestPermission : public Engine::Component {
    ENGINE_CLASS(AndroidManifestPermission, Engine::Component)
public:
    static constexpr const char* PermissionManagerClass = "com.talvion.platform.PermissionManager";
    static constexpr const char* PermissionPrefix = "android.permission.";

    static bool IsPermitted(DangerousAndroidPermission permission);
    // Asks natively, then keeps the three callbacks for this permission
    // (replacing what an unanswered request for the same permission left).
    static void RequestPermission(DangerousAndroidPermission permission, PermissionCallback onPermitted,
                                  PermissionCallback notPermittedShowRationale, PermissionCallback notPermitted);
    static void ShowAppInfo();
    static std::string GetPermissionsString(DangerousAndroidPermission permission);
    static const char* PermissionManagerJavaClass() { return PermissionManagerClass; }
    static bool HasPending(DangerousAndroidPermission permission);
    static void ResetForTests();

    // The native answers; the permission as its name or its Android text.
    void OnPermissionGranted(const std::string& permission);
    void OnPermissionDenied(const std::string& permission);
    void OnPermissionDeniedShowRationale(const std::string& permission);
};

}  // namespace Talvion
