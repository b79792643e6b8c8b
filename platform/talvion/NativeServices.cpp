#include "platform/talvion/NativeServices.h"

#include "engine/World.h"

namespace Talvion {

namespace {
Engine::NativeBridge& Bridge() { return Engine::World::Current()->GetNativeBridge(); }
}  // namespace

void NativeServicesAndroid::ScheduleLocalPushNotification(const std::string& msg, int secondsUntilShown) {
    Bridge().Call(SupportClass, "scheduleLocalPushNotification", false, {msg, secondsUntilShown});
}
void NativeServicesAndroid::ClearLocalPushNotifications() { Bridge().Call(SupportClass, "clearLocalPushNotifications"); }
// A method the class does not have: the bridge raises its error to the caller.
void NativeServicesAndroid::Crash() { Bridge().Call(SupportClass, "DoesntExist"); }
void NativeServicesAndroid::SetHockeyAppUserId(const std::string& userId) {
    Bridge().Call(ApplicationClass, "setHockeyAppUserId", false, {userId});
}
void NativeServicesAndroid::NotifyTalvionPlatformReady() { Bridge().Call(SupportClass, "setTalvionPlatformReady"); }
void NativeServicesAndroid::GetStashedHockeyAppCrashes() { Bridge().Call(ApplicationClass, "getStashedHockeyAppCrashes"); }

NativeServices& NativeServices::Instance() {
    static NativeServices instance;
    return instance;
}

INativeServices& NativeServices::Impl() {
    if (!_impl) _impl = std::make_shared<NativeServicesAndroid>();
    return *_impl;
}

}  // namespace Talvion
