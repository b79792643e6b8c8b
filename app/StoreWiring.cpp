/*
 * Connects the store layer to the rest of the client through registered services and static hooks.
 * The wake-up steps register the inventory and picture ports, build the sprite atlas and call
 * InstallPurchasing, which brings in the loopback store, the developer commands and the hooks. The
 * hooks look up experiments, analytics or the catalogue when they are called, so those may appear
 * later than the hooks. Because hooks and services outlive one client, ResetStoreForTests clears
 * them between runs.
 */
#include "app/StoreWiring.h"

#include <memory>

#include "analytics/AnalyticsServiceAndroid.h"
#include "analytics/FeatureActivation.h"
#include "app/ContentCommodityPictures.h"
#include "core/commands/CommandRegistry.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/WakeUpSteps.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "store/economy/GameplayInventory.h"
#include "services/economy/CommodityStringHelper.h"
#include "store/economy/CommoditySpritesheetBuilder.h"
#include "store/economy/InventoryManager.h"
#include "engine/ui/controls/TextSpriteAsset.h"
#include "platform/store/LoopbackPlatformStore.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/devtools/StorefrontTestScene.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "engine/Application.h"
#include "engine/Console.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// Null both when no store is registered and when the registered one is of another type; the cast
// is made on a pointer, so a mismatch gives null instead of throwing.
LoopbackPlatformStore* StandIn() {
    if (!CommonServiceFactory::ServiceExists<IPlatformStore>()) return nullptr;
    return dynamic_cast<LoopbackPlatformStore*>(&CommonServiceFactory::GetService<IPlatformStore>());
}

// ":iap next success|cancelled|declined|pending|silent": the stand-in's
// answer to the next purchase (a developer command, so never in a release
// build's terminal).
class PlatformStoreCommands final : public Duvevoze::Common::ICommandHandler {
public:
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override {
        return {{"iap", "Script the platform store: next success|cancelled|declined|pending|silent; unavailable|available",
                 [](Duvevoze::Common::CommandHandlerAttribute::Args args) { Script(args); }}};
    }

private:
    static void Script(Duvevoze::Common::CommandHandlerAttribute::Args args) {
        using Answer = LoopbackPlatformStore::Answer;
        // Only the Failure answers carry a reason of their own; the others fill the second place
        // with Unknown because the pair is passed on whole.
        static const std::map<std::string, std::pair<Answer, PlatformPurchaseFailure>> answers{
            {"success", {Answer::Success, PlatformPurchaseFailure::Unknown}},
            {"cancelled", {Answer::Failure, PlatformPurchaseFailure::UserCancelled}},
            {"declined", {Answer::Failure, PlatformPurchaseFailure::PaymentDeclined}},
            {"pending", {Answer::Deferred, PlatformPurchaseFailure::Unknown}},
            {"silent", {Answer::Silent, PlatformPurchaseFailure::Unknown}},
        };
        auto* store = StandIn();
        // There may be no current world; then the command still takes effect and only its console
        // lines are left out.
        Engine::World* world = Engine::World::Current();
        // The device's store stops selling (or sells again) while the game runs.
        if (store && args.size() == 1 && (args[0] == "unavailable" || args[0] == "available")) {
            if (world) world->GetConsole().Log("The platform store reports it is " + args[0]);
            if (args[0] == "unavailable") store->ReportUnavailable();
            else store->ReportAvailable();
            return;
        }
        const auto found = args.size() == 2 && args[0] == "next" ? answers.find(args[1]) : answers.end();
        if (!store || found == answers.end()) {
            if (world) world->GetConsole().LogWarning("Usage: iap next success|cancelled|declined|pending|silent, or iap unavailable|available");
            return;
        }
        // For "next declined" this passes Failure with PaymentDeclined.
        store->ScriptNext(found->second.first, found->second.second);
        if (world) world->GetConsole().Log("The platform store answers the next purchase: " + args[1]);
    }
};

// Sets the static hooks of the catalogue and the purchase manager. They capture nothing and fetch
// their ports on each call, so a repeated install simply replaces them.
void InstallStorePorts() {
    // The experiments service's variables, when there is one that runs; a
    // build without one keeps every default.
    StorefrontsManager::SetVariableSource([](const std::string& name) -> std::optional<std::string> {
        auto& p = Talvion::ExperimentSwitchPorts::Current();
        // A missing loaded check counts as not loaded, so no value is read before the variables
        // are known to be in.
        if (!p.VariableValue || !p.AreVariablesLoaded || !p.AreVariablesLoaded()) return std::nullopt;
        const auto value = p.VariableValue(name);
        // Only text is accepted: a variable holding the string "5" is returned, one holding the
        // number 5 counts as having no value.
        return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
    });
    StorefrontsManager::SetVariableDefiner([](const std::string& name, const std::string& defaultValue) {
        auto& p = Talvion::ExperimentSwitchPorts::Current();
        // Without a definer in the ports the definition is dropped silently, and the catalogue
        // goes on with its own default.
        if (p.DefineVariable) p.DefineVariable(name, Talvion::AnyValue(defaultValue));
    });
    StorefrontsManager::SetVariablesLoadedHook([](std::function<void()> listener) {
        auto& p = Talvion::ExperimentSwitchPorts::Current();
        // Experiments count as running only if they report themselves active and can also take a
        // listener; otherwise waiting for them could leave the catalogue without its call.
        const bool running = p.ExperimentsActive && p.ExperimentsActive() && p.AddVariablesLoadedListener;
        if (!running) return listener();  // delivered once, with the defaults
        p.AddVariablesLoadedListener(listener);
        // Covers variables that were loaded before the listener was added. Adding first and
        // checking second leaves no gap in which the loading could go unnoticed.
        if (p.AreVariablesLoaded && p.AreVariablesLoaded()) listener();
    });
    // Flips the flag and returns its new state; false can therefore also mean that there is no
    // analytics service.
    StorefrontsManager::SetAnalyticsVerboseSwitch([] {
        auto* analytics = Talvion::AnalyticsServiceAndroid::Instance();
        if (!analytics) return false;
        auto& verbose = analytics->Service().IsVerbose;
        verbose = !verbose;
        return verbose.load();
    });
    InAppPurchaseManager::SetTracker([](const std::string& event, const std::map<std::string, std::string>& parameters) {
        auto* analytics = Talvion::AnalyticsServiceAndroid::Instance();
        if (!analytics) return;
        Talvion::TrackArgs args;
        // Flattens the map into alternating keys and values, in key order: {sku: a, price: 5}
        // becomes price, 5, sku, a. The receiver has to read them in pairs.
        for (const auto& [key, value] : parameters) {
            args.emplace_back(key);
            args.emplace_back(value);
        }
        analytics->Service().TrackEvent(Talvion::AnalyticsEventType::Custom, event, Talvion::AnalyticsEventPriority::Medium,
                                        args);
    });
}

// The texts' sprite atlas with a row of slots for the pictures of season and
// event currencies downloaded during a run, one per dynamic name the texts
// know ("DynamicCommodity_1" to "_10").
void AddCommoditySpritesheet(Engine::World& world) {
    constexpr float Slot = 64;
    auto& holder = world.CreateObject("CommoditySpritesheet");
    // Keeps the atlas across scene changes, as texts in later scenes still use its pictures.
    world.DontDestroyOnLoad(holder);
    auto& builder = holder.AddComponent<CommoditySpritesheetBuilder>();
    const int slots = Duvevoze::Client::Services::CommodityStringHelper::DynamicSlotCount;
    auto atlas = std::make_shared<Engine::UI::TextSpriteAsset>();
    // One row of square slots: ten slots make a sheet of 640 by 64.
    atlas->spriteSheet = Engine::UI::Texture2D::CreateWritable(static_cast<int>(Slot) * slots, static_cast<int>(Slot),
                                                               "CommoditySprites");
    for (int slot = 0; slot < slots; ++slot) {
        // Names count from 1 but positions from 0: the third slot has the suffix 3 and starts at x
        // = 128. Both lists grow together, so an index means the same slot in each.
        atlas->spriteInfoList.push_back(
            {Duvevoze::Client::Services::CommodityStringHelper::DynamicSpritePrefix + std::to_string(slot + 1)});
        builder._spriteCoordinates.push_back({Slot * static_cast<float>(slot), 0});
    }
    // The builder and the atlas share this one texture, so what is drawn into a slot is what the
    // texts show.
    builder._spritesheet = atlas->spriteSheet;
    builder._spriteAsset = atlas;
    builder._spriteSize = {Slot, Slot};
}

}  // namespace

// One scene for the whole run, as the command registry holds it by address.
StorefrontTestScene& StorefrontTest() {
    static StorefrontTestScene scene;
    return scene;
}

void RegisterStoreWakeUpSteps() {
    // Runs at once, while the three providers below wait for the singletons' step.
    RegisterStoreTypes();
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        Duvevoze::Common::CommonServiceFactory::Register<IGameplayInventory>(std::make_shared<GameplayInventory>());
        Duvevoze::Common::CommonServiceFactory::Register<ICommodityPictures>(std::make_shared<ContentCommodityPictures>());
    });
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap& b) { AddCommoditySpritesheet(b.GetWorld()); });
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap& b) { InstallPurchasing(b); });
}

// Asks about four of the hooks; the variables-loaded hook and the store layout are not part of the
// answer.
bool AreStorePortsInstalled() {
    return StorefrontsManager::HasVariableSource() && StorefrontsManager::HasVariableDefiner() &&
           StorefrontsManager::HasAnalyticsVerboseSwitch() &&
           InAppPurchaseManager::HasTracker();
}

// Can be run again for a new client in the same process: services and hooks are registered anew,
// and each command handler is taken out before it is added.
void InstallPurchasing(Bootstrap& b) {
    // This machine has no platform store: the loopback stand-in, its ledger
    // of unconfirmed purchases beside the client's other files.
    const auto folder = b.GetWorld().GetApplication().PersistentDataPath();
    Duvevoze::Common::CommonServiceFactory::Register<IPlatformStore>(std::make_shared<LoopbackPlatformStore>(
        folder / "LoopbackStoreLedger.json", std::map<std::string, int32_t>{{"dice.bonusrolls.50", 499},
                                                                             {"dice.bonusrolls.120", 999},
                                                                             {"dice.bonusrolls.500.noads", 2999},
                                                                             {"dice.bonusrolls.300.diamonds", 1999},
                                                                             {"dice.bonusrolls.150.sale", 749},
                                                                             {"dice.diamonds.10", 199}}));
    // Static because the registry keeps its address after this function has returned.
    static PlatformStoreCommands commands;
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(&commands);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(&commands);
    // The test scene clears counts and stops the catalogue: never in a player's build.
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(&StorefrontTest());
    // The removal above happens in every build and the adding only outside release, so a release
    // client started after a development one in the same process does not inherit the command.
    if (!b.Policy().ReleaseBuild) Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(&StorefrontTest());
    InstallStorePorts();
    // Asks for the catalogue at each call, and gives an empty string as long as none is
    // registered.
    InAppPurchaseManager::SetStoreLayout([] {
        return Duvevoze::Common::CommonServiceFactory::ServiceExists<StorefrontsManager>()
                   ? Duvevoze::Common::CommonServiceFactory::GetService<StorefrontsManager>().StorefrontDisplayVariableValue()
                   : std::string();
    });
}

// Undoes the services and hooks set above, which are static and would otherwise reach into the
// next test. The command handlers stay registered until the next InstallPurchasing replaces them.
void ResetStoreForTests() {
    Duvevoze::Common::CommonServiceFactory::Unregister<IGameplayInventory>();
    Duvevoze::Common::CommonServiceFactory::Unregister<ICommodityPictures>();
    Duvevoze::Common::CommonServiceFactory::Unregister<IPlatformStore>();
    InAppPurchaseManager::SetStoreLayout(nullptr);
    InAppPurchaseManager::SetTracker(nullptr);
    StorefrontsManager::SetVariableSource(nullptr);
    StorefrontsManager::SetVariableDefiner(nullptr);
    StorefrontsManager::SetVariablesLoadedHook(nullptr);
    StorefrontsManager::SetAnalyticsVerboseSwitch(nullptr);
    // The slots name pictures of the atlas that went with the last client.
    Duvevoze::Client::Services::CommodityStringHelper::ResetDynamicSlots();
}

}  // namespace Zidavo::Client
