#include "app/PlatformWiring.h"

#include <memory>
#include <optional>
#include <vector>

#include "analytics/AnalyticsServiceAndroid.h"
#include "analytics/AnalyticsWiring.h"
#include "analytics/AttributionWrapper.h"
#include "analytics/ExperimentService.h"
#include "analytics/FeatureActivation.h"
#include "analytics/PerformanceReporting.h"
#include "app/GameAnalyticsWiring.h"
#include "app/HostNativeSide.h"
#include "app/OutsideServicesWiring.h"
#include "content/localization/LocalizationManager.h"
#include "app/PlatformDeviceTokens.h"
#include "app/PlatformCommand.h"
#include "app/AnalyticsCommands.h"
#include "core/commands/CommandRegistry.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "dice/BuildSettings.h"
#include "engine/World.h"
#include "platform/ads/RewardedVideoStandIn.h"
#include "platform/push/PushChannelStandIn.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/PlatformServiceSteps.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/TPMessages.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "platform/talvion/UserSegmentManager.h"
#include "platform/talvion/TalvionPlatform.h"
#include "store/ports/StoreScreenPorts.h"
#include "ui/framework/app/Breadcrumbs.h"

namespace Zidavo::Client {

namespace {

// The player's steps go to the crash reporter's breadcrumbs once the platform
// object has made its reporters (the log keeps them until then).
void LeaveBreadcrumb(const std::string& text) {
    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    Talvion::ErrorReporterManager* reporters = platform ? platform->ErrorReporters() : nullptr;
    if (reporters) reporters->Log(text);
}

// The store's earning buttons over the ads layer's stand-in: its rewarded
// videos (for any context) and its offer wall.
class StoreVideos final : public IStoreAds {
public:
    explicit StoreVideos(std::shared_ptr<RewardedVideoStandIn> ads) : _ads(std::move(ads)) {}
    bool IsIncentivizedVideoAvailable(const std::string& context) const override {
        return _ads->IsIncentivizedVideoAvailable(context);
    }
    bool IsOfferwallAvailable() const override { return _ads->IsOfferwallAvailable(); }
    void ShowIncentivizedVideo(const std::string& context, std::function<void()> completed) override {
        _ads->ShowIncentivizedAd(context, [completed = std::move(completed)](bool) {
            if (completed) completed();
        });
    }
    void ShowOfferwall() override { _ads->ShowOfferwall(nullptr); }

private:
    std::shared_ptr<RewardedVideoStandIn> _ads;
};

// ":link URL" in a developer build's terminal: a deep link as another app
// opens one, through the platform object to the deep-link manager (whose log
// line, or the platform's refusal of text that is no link, is the answer).
class OutsideLinkCommand final : public Duvevoze::Common::ICommandHandler {
public:
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override {
        return {{"link", "Open the deep link url as another app would, through the platform object",
                 [](Duvevoze::Common::CommandHandlerAttribute::Args args) {
                     Engine::World* world = Engine::World::Current();
                     Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
                     if (!world || !platform) return;
                     if (args.size() != 1) {
                         world->GetConsole().LogWarning("Usage: link URL");
                         return;
                     }
                     const std::size_t held = platform->NumPendingDeepLinks();
                     platform->HandleNativeOpenUrl(args[0]);
                     if (platform->NumPendingDeepLinks() > held)
                         world->GetConsole().Log("The link waits until the game is ready for links");
                 }}};
    }
};

}  // namespace

void PackPlatformConfig(Engine::World& world) {
    using Talvion::TalvionPlatformConfig;
    if (world.GetResources().LoadText(TalvionPlatformConfig::ResourceName)) return;
    // Production mode follows the build: off in test and development builds.
    // This host is a build off the phone: its bundle id is the app's own.
    world.GetResources().SetText(
        TalvionPlatformConfig::ResourceName,
        TalvionPlatformConfig::PackedText(Dice::BuildSettings::TalvionPlatformConfig, Dice::BuildSettings::ReleaseBuild,
                                          world.GetApplication().Identifier()));
}

void RegisterPlatformWakeUpSteps() {
    Talvion::RegisterAnalyticsPlatformSteps();  // the platform's analytics step
    RegisterOutsideServices();
    RegisterGameAnalytics();
    WakeUpProviders::Provide(WakeUpStep::Localization, [](Bootstrap& b) {
        PackPlatformConfig(b.GetWorld());
        Talvion::TPRemoteConfig::URL_ROOT = Talvion::SdkConfigRootForThisRun();
        Talvion::UserSegmentManager::UrlRoot = Talvion::SegmentUrlRootForThisRun();
        // The end of the platform's start-up (and of each initialisation run again) is told to the log.
        static std::optional<std::size_t> started;
        auto& complete = Talvion::TalvionPlatform::OnTalvionSDKInitComplete();
        if (started) complete.Remove(*started);
        started = complete.Add([] {
            Engine::LogToConsole("Platform services started");
        });
        Talvion::TalvionPlatform::Instance();  // the platform object exists from this step on
        // The push layer's stand-in: pushes over the realtime connection, handed to the
        // platform object as native code would (the remote notification manager raises them).
        Duvevoze::Common::CommonServiceFactory::Register<Talvion::PushChannelStandIn>(
            std::make_shared<Talvion::PushChannelStandIn>());
        static OutsideLinkCommand linkCommand;
        Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(&linkCommand);
        Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(&linkCommand);
        RegisterPlatformCommand();
        RegisterAnalyticsCommands();
        Modules::Localization::LocalizationManager::ConnectRemoteOverrides();
        // The session open's tokens come from the platform object from now on
        // (the accounts wiring falls back to none only without it).
        Duvevoze::Common::CommonServiceFactory::Register<IDeviceTokens>(std::make_shared<PlatformDeviceTokens>());
        KivoGUI::Breadcrumbs::SetSink(LeaveBreadcrumb);
    });
    // The ads layer's stand-in: rewarded videos and the offer wall only when
    // the run turns them on (":rewardedvideo", ":offerwall" outside release
    // builds), a video watched at once.
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        using Duvevoze::Common::CommonServiceFactory;
        if (CommonServiceFactory::ServiceExists<IGameplayAds>()) return;
        auto ads = std::make_shared<RewardedVideoStandIn>(!Dice::BuildSettings::ReleaseBuild);
        CommonServiceFactory::Register<IGameplayAds>(ads);
        if (!CommonServiceFactory::ServiceExists<IStoreAds>())
            CommonServiceFactory::Register<IStoreAds>(std::make_shared<StoreVideos>(ads));
    });
}

void ResetPlatformForTests() {
    Talvion::TalvionPlatform::ResetForTests();
    HostNativeSide::ResetForTests();
    Talvion::TPMessages::Instance().ResetForTests();
    Talvion::PlatformStepProviders::ClearForTests();
    Talvion::AnalyticsServiceAndroid::ResetForTests();
    Talvion::ExperimentService::ResetForTests();
    Talvion::AttributionWrapper::ResetForTests();
    Talvion::ResetPlatformServicesForTests();
    Talvion::ExperimentSwitchPorts::Current() = {};
    Talvion::PerformancePorts::Current() = {};
    Talvion::ResetAnalyticsHostsForTests();
    KivoGUI::Breadcrumbs::SetSink(nullptr);
}

}  // namespace Zidavo::Client
