/*
 * Carries out the developer command "storetest" against whatever catalogue and scene loader are
 * registered at that moment. Run picks the verb from the words typed, calls the matching public
 * method and turns its answer into a console line; the public methods print nothing themselves, so
 * other code can call them and go by their results. Show and Purge start work that may finish
 * after they return, while Override and Counts are done when they return.
 */
#include "store/devtools/StorefrontTestScene.h"

#include <memory>

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "records/economy/PurchaseState.h"
#include "store/catalogue/StorefrontScreens.h"
#include "store/catalogue/StorefrontsManager.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// Null while no catalogue is registered. It is looked up afresh on each call, so callers test the
// pointer before using it.
StorefrontsManager* Catalogue() { return CommonServiceFactory::FindService<StorefrontsManager>(); }

void Say(const std::string& line, bool warning = false) {
    Engine::LogToConsole(line, warning ? Engine::LogChannel::Warning : Engine::LogChannel::Plain);
}

constexpr const char* Usage = "Usage: storetest [show] [STOREFRONT] | override STOREFRONT FROM | purge | counts";

}  // namespace

std::vector<Duvevoze::Common::CommandHandlerAttribute> StorefrontTestScene::Commands() {
    return {{"storetest", "Storefront test scene: show [STOREFRONT] | override STOREFRONT FROM | purge | counts",
             [this](Duvevoze::Common::CommandHandlerAttribute::Args args) { Run(args); }}};
}

// True means that the scene load was asked for, not that the screen is already showing.
bool StorefrontTestScene::Show(const std::string& storefront) {
    if (!Catalogue() || !CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    CommonServiceFactory::GetService<SceneLoader>().LoadSceneForViewModel(
        StorefrontScreenClasses::MainLegacy, [storefront](Engine::Component& screen) {
            // The storefront name is captured by value because the callback may run after Show has
            // returned. A screen that is not an IStorefrontViewModel is left as it is.
            if (auto* shown = dynamic_cast<IStorefrontViewModel*>(&screen)) shown->Show(storefront);
        });
    return true;
}

std::optional<std::size_t> StorefrontTestScene::Override(const std::string& storefront, const std::string& from) {
    auto* catalogue = Catalogue();
    // A refresh under way would fill the catalogue again after the override.
    if (!catalogue || catalogue->IsUpdatingStoreListings()) return std::nullopt;
    // An unknown `from` gives an empty list: `storefront` is then left without listings and the
    // answer is 0, which differs from none.
    StoreListings listings = catalogue->GetSkusForStorefront(from);
    // Counted before the move below, after which the list's contents can no longer be relied on.
    const std::size_t count = listings.size();
    catalogue->OverrideListingsForStorefront(storefront, std::move(listings));
    return count;
}

std::optional<std::string> StorefrontTestScene::Counts() const {
    auto* catalogue = Catalogue();
    if (!catalogue) return std::nullopt;
    const PurchaseState& state = catalogue->Purchases();
    std::string line;
    // A missing counts map gives the same empty text as an empty one. If the map yields A with 2
    // and then B with 1, the line becomes "A 2, B 1".
    if (state.StoreListingsPurchasedCounts)
        for (const auto& [name, count] : *state.StoreListingsPurchasedCounts)
            line += (line.empty() ? "" : ", ") + name + " " + std::to_string(state.GetNumPurchased(name));
    return line;
}

bool StorefrontTestScene::Purge(std::function<void()> done) {
    auto* catalogue = Catalogue();
    if (!catalogue || _purging) return false;
    // Set before the routine starts, so that a second request is refused meanwhile. The routine's
    // lambda takes everything as parameters, which the coroutine keeps in its own frame; captures
    // would be destroyed with the temporary lambda while the coroutine still waits.
    _purging = true;
    // On the application's host: the write goes on whatever screen shows.
    KivoGUI::KivoApplication::StartApplicationRoutine(
        [](StorefrontTestScene* scene, Engine::Routine purge, std::function<void()> done) -> Engine::Routine {
            co_await purge;
            // Cleared before `done` runs, so the callback already sees IsPurging() false and may
            // start another purge.
            scene->_purging = false;
            ++scene->_purgesDone;
            if (done) done();
        }(this, catalogue->PurgePurchaseCounts(), std::move(done)));
    return true;
}

void StorefrontTestScene::Run(Duvevoze::Common::CommandHandlerAttribute::Args args) {
    const std::string verb = args.empty() ? "show" : args[0];
    if (verb == "purge" && args.size() == 1) {
        // Purge refuses for two reasons with the same false; the purging flag tells them apart for
        // the message.
        if (!Purge([] { Say("Purchase counts purged."); }))
            return Say(IsPurging() ? "A purge is still writing." : "The store is not open yet.", true);
        return Say("Purging the purchase counts...");
    }
    if (verb == "counts" && args.size() == 1) {
        const auto counts = Counts();
        if (!counts) return Say("The store is not open yet.", true);
        return Say(counts->empty() ? std::string("No purchases counted.") : "Purchases counted: " + *counts);
    }
    if (verb == "override" && args.size() == 3) {
        const auto count = Override(args[1], args[2]);
        if (!count)
            return Say(Catalogue() ? "The catalogue is refreshing; try again once it is done." : "The store is not open yet.",
                       true);
        return Say(args[1] + " now lists the " + std::to_string(*count) + " listings of " + args[2] +
                   "; the store no longer refreshes.");
    }
    const bool show = verb == "show" && args.size() <= 2;
    // A single word that is no verb is taken as a storefront name, so "storetest X" does the same
    // as "storetest show X". A verb with the wrong number of words, such as "purge now" or a lone
    // "override", fits neither form and gets the usage line.
    const bool named = verb != "show" && verb != "override" && verb != "purge" && verb != "counts" && args.size() == 1;
    if (!show && !named) return Say(Usage, true);
    const std::string storefront = named ? args[0] : args.size() == 2 ? args[1] : DefaultStorefront;
    if (!Show(storefront)) return Say("The store is not open yet.", true);
    Say("Opening the legacy storefront on " + storefront + "...");
}

}  // namespace Zidavo::Client
