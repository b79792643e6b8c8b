/*
 * Turns service calls into native bridge calls that name a class and a method by the strings in
 * the header; just the notification and the user id carry arguments. The bridge is fetched from
 * the current world at each call, so a world must exist by then. NativeServices is the
 * process-wide entry and forwards to whichever implementation it holds.
 */
#include "platform/talvion/NativeServices.h"

#include "engine/World.h"

namespace Talvion {

namespace {
Engine::NativeBridge& ServicesBridge() { return Engine::World::Current()->GetNativeBridge(); }
}  // namespace

void NativeServicesAndroid::ScheduleLocalPushNotification(const std::string& msg, int secondsUntilShown) {
    ServicesBridge().Call(SupportClass, "scheduleLocalPushNotification", false, {msg, secondsUntilShown});
}
void NativeServicesAndroid::ClearLocalPushNotifications() { ServicesBridge().Call(SupportClass, "clearLocalPushNotifications"); }
// A method the class does not have: the bridge raises its error to the caller.
void NativeServicesAndroid::Crash() { ServicesBridge().Call(SupportClass, "DoesntExist"); }
void NativeServicesAndroid::SetHockeyAppUserId(const std::string& userId) {
    ServicesBridge().Call(ApplicationClass, "setHockeyAppUserId", false, {userId});
}
void NativeServicesAndroid::NotifyTalvionPlatformReady() { ServicesBridge().Call(SupportClass, "setTalvionPlatformReady"); }
void NativeServicesAndroid::GetStashedHockeyAppCrashes() { ServicesBridge().Call(ApplicationClass, "getStashedHockeyAppCrashes"); }

NativeServices& NativeServices::Instance() {
    static NativeServices instance;
    return instance;
}

// Created on demand, which also covers SetImpl(nullptr): the next call finds the pointer empty and
// builds an Android implementation.
INativeServices& NativeServices::Impl() {
    if (!_impl) _impl = std::make_shared<NativeServicesAndroid>();
    return *_impl;
}

}  // namespace Talvion
