/*
 * Hooks the platform's own services into the start-up by registering one action per step; nothing
 * is created at registration, the actions run when the platform object reaches their step. The
 * creation steps hand managers to the platform object or add components to its game object, and
 * the later steps fetch them from there again, skipping the work when they are absent. Crash-log
 * uploads take another path: the reporter's Post hook starts a routine on the platform object that
 * sends the request.
 */
#include "platform/talvion/PlatformServiceSteps.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/NativeBridge.h"
#include "engine/World.h"
#include "platform/talvion/AndroidManifestPermission.h"
#include "platform/talvion/AppRatingMessage.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/HelpManager.h"
#include "platform/talvion/NativeServices.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/PlayerInfoManager.h"
#include "platform/talvion/TPLogger.h"
#include "platform/talvion/TalvionPlatform.h"
#include "services/net/RequestRoutine.h"
#include "services/net/WebRequest.h"

namespace Talvion {

namespace {

// Takes every chunk and drops it, so the request has a sink without the answer being stored.
class IgnoredAnswer final : public Duvevoze::Client::Services::IDownloadSink {
public:
    void ReceiveContentLength(std::uint64_t) override {}
    bool ReceiveData(const std::uint8_t*, std::size_t) override { return true; }
};

// The crash-log upload through the services transport, a routine on the
// platform object that waits for the request to finish; the answer is not read.
Engine::Routine PostCrashLog(CrashLogUpload upload) {
    using namespace Duvevoze::Client::Services;
    // Declared before the request, which holds a pointer to it: locals go in reverse order, so the
    // sink outlives the request. The upload is a by-value parameter and so lives in the coroutine
    // across the waits.
    IgnoredAnswer sink;
    WebRequest web(upload.Url, "Post", HeaderList(upload.Headers.begin(), upload.Headers.end()), std::move(upload.Body),
                   &sink);
    web.Send();
    Engine::World& world = *Engine::World::Current();
    TimeOutWait wait(web, world.GetTime().UnscaledTime(), 60.0f);
    for (;;) {
        WebRequest::PumpAll();
        if (web.IsDone() || !wait.KeepWaiting(world.GetTime().UnscaledTime())) break;
        co_await Engine::WaitFrame();
    }
}

// The native services' calls of the start-up fail on a host without the
// native classes; the start-up goes on.
void Guarded(const char* what, void (NativeServices::*call)()) {
    // The call goes through the facade, so an implementation set with SetImpl is reached too.
    // Exceptions not derived from std::exception still escape.
    try {
        (NativeServices::Instance().*call)();
    } catch (const std::exception& e) {
        TPLogger::LogWarning(std::string("TalvionPlatform: native call ") + what + " failed: " + e.what());
    }
}

}  // namespace

void RegisterPlatformServiceSteps() {
    // A sender that is already set stays. Without a platform object there is nothing to run the
    // routine on, and the upload is dropped.
    if (!HockeyAppReporter::Post)
        HockeyAppReporter::Post = [](CrashLogUpload upload) {
            if (TalvionPlatform* platform = TalvionPlatform::Existing()) platform->StartRoutine(PostCrashLog(std::move(upload)));
        };
    using P = PlatformStepProviders;
    // The help manager keeps references to the platform and its configuration, so both must
    // outlive it, and the configuration must be there when this step runs.
    P::Provide(PlatformStep::HelpManager, [](TalvionPlatform& p) {
        p.SetHelpManager(std::make_unique<HelpManager>(p, *p.SDKConfig()));
    });
    P::Provide(PlatformStep::ErrorReporters, [](TalvionPlatform& p) {
        p.SetErrorReporters(std::make_unique<ErrorReporterManager>(*p.SDKConfig()));
    });
    P::Provide(PlatformStep::PlayerInfo,
               [](TalvionPlatform& p) { p.SetPlayerInfoManager(std::make_unique<PlayerInfoManager>(p.GetWorld())); });
    // Looked up first, so running the step again on the same object adds no second component.
    P::Provide(PlatformStep::RegisterMessageTemplate, [](TalvionPlatform& p) {
        if (!p.GetComponent<TPRegisterMessageTemplate>()) p.GetGameObject().AddComponent<TPRegisterMessageTemplate>();
    });
    P::Provide(PlatformStep::ManifestPermissions, [](TalvionPlatform& p) {
        if (!p.GetComponent<AndroidManifestPermission>()) p.GetGameObject().AddComponent<AndroidManifestPermission>();
    });
    P::Provide(PlatformStep::HelpDesk, [](TalvionPlatform& p) {
        if (HelpManager* help = p.GetHelpManager()) help->Initialize();
    });
    // Each call has its own guard: when the ready signal fails, the stashed crashes are still
    // asked for.
    P::Provide(PlatformStep::NativeServices, [](TalvionPlatform&) {
        Guarded("setTalvionPlatformReady", &NativeServices::NotifyTalvionPlatformReady);
        Guarded("getStashedHockeyAppCrashes", &NativeServices::GetStashedHockeyAppCrashes);
    });
    P::Provide(PlatformStep::MessageTemplate, [](TalvionPlatform& p) {
        try {
            if (auto* registration = p.GetComponent<TPRegisterMessageTemplate>()) registration->RegisterTemplate();
        } catch (const std::invalid_argument&) {
            // registered once per process: a later initialisation keeps the first
        }
    });
    P::Provide(PlatformStep::HelpFromNotification, [](TalvionPlatform& p) {
        if (HelpManager* help = p.GetHelpManager()) help->InvokeHelpFromNotification();
    });
    // Both services parse the same answer independently.
    P::Provide(PlatformStep::SegmentsUpdated, [](TalvionPlatform& p) {
        if (PlayerInfoManager* info = p.GetPlayerInfoManager()) info->ParseUserSegmentJson(p.SegmentJson());
        if (HelpManager* help = p.GetHelpManager()) help->UpdateHelpshiftSegment(p.SegmentJson());
    });
}

// The registered step providers stay. PlatformStepProviders::ClearForTests drops those;
// registering again without it would run each action twice per step.
void ResetPlatformServicesForTests() {
    AndroidManifestPermission::ResetForTests();
    TPAppRatingMessageTemplate::ResetForTests();
    NativeServices::Instance().SetImpl(nullptr);
    HockeyAppReporter::Post = nullptr;
    HockeyAppReporter::Host.clear();
}

}  // namespace Talvion
