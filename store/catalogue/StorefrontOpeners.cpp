// The store's openers, the maze-coin store and the "store" deep links.
#include <string_view>
#include <vector>

#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/World.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/LocalizedText.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/economy/PurchaseEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/features/FeatureService.h"
#include "services/net/NetworkService.h"
#include "services/net/UriEscaping.h"
#include "store/catalogue/StoreListing.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "ui/widgets/animation/WaitWhileWithTimeout.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;

void OpenersLog(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("StorefrontsManager")->Log(level, line);
}

IStoreMazeManager* MazeManager() {
    return CommonServiceFactory::FindService<IStoreMazeManager>();
}

// The non-empty pieces of text between separators, as a link's parameters are read.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // An empty piece is passed over: for "a&&b" the ends fall at 1, 2 and 4, and the middle one
    // equals its start, so only "a" and "b" are kept. The pieces are views into the text, so the
    // text must outlive them.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The value of the link's first "storelistingname" parameter, its name in any
// case. The parsed parameters are sorted by name, so the link's own order is
// read from its query: "?storelistingname=A&StoreListingName=B" names A.
const std::string* FirstListingName(const DeepLinkRequestedEvent& link) {
    const auto& parameters = link.QueryParameters();
    std::string_view query = link.Query;
    if (query.starts_with('?')) query.remove_prefix(1);
    for (std::string_view piece : Pieces(query, '&')) {
        const auto parts = Pieces(piece, '=');
        // A parameter counts only with exactly one name and one value. "storelistingname=" gives
        // one piece and "storelistingname=A=B" gives three, so both are passed over and the search
        // goes on.
        if (parts.size() != 2 || !DeepLinkRequestedEvent::EqualsIgnoringCase(parts[0], "storelistingname")) continue;
        // The value comes from the parsed parameters, looked up by the name as the link spells it.
        // The pointer leads into the link, so it is good only while the link lives.
        if (auto found = parameters.find(std::string(parts[0])); found != parameters.end()) return &found->second;
    }
    return nullptr;
}

}  // namespace

void StorefrontsManager::SetStorefrontLookups() {
    // The key is the answer of IsLegacy. The openers index these tables directly, so they must be
    // filled before a screen is opened; OnCreated does so before it subscribes to deep links.
    _storefrontMainViewsLookup = {{true, StorefrontScreenClasses::MainLegacy}, {false, StorefrontScreenClasses::Main}};
    _storefrontPopupViewsLookup = {{true, StorefrontScreenClasses::PopupLegacy}, {false, StorefrontScreenClasses::Popup}};
    _storefrontEmbeddedViewsLookup = {{true, StorefrontScreenClasses::EmbeddedLegacy},
                                      {false, StorefrontScreenClasses::Embedded}};
}

// Each storefront opener goes through here. Without a scene loader nothing opens and a warning is
// logged, but the caller isn't told and still records its context.
void StorefrontsManager::OpenScreen(const std::string& screenClass, std::function<void(Engine::Component&)> show) {
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) {
        OpenersLog(LogLevel::Warn, "No scene loader to open " + screenClass);
        return;
    }
    CommonServiceFactory::GetService<SceneLoader>().LoadSceneForViewModel(screenClass, std::move(show));
}

void StorefrontsManager::ShowMainStorefront(const std::string& context) {
    // Asks for a fresh coin balance before the screen is opened. The reply comes through the
    // network queue, so the screen doesn't wait for it.
    GetMazeConfig();
    // The callback holds its own copy of the context, so it doesn't depend on the caller's string.
    // A screen that isn't a storefront is left as it is.
    OpenScreen(_storefrontMainViewsLookup[IsLegacy()], [context](Engine::Component& screen) {
        if (auto* storefront = dynamic_cast<IStorefrontViewModel*>(&screen)) storefront->Show(context);
    });
    _context = context;
}

void StorefrontsManager::ShowStorefrontPopup(const std::string& context) {
    OpenScreen(_storefrontPopupViewsLookup[IsLegacy()], [context](Engine::Component& screen) {
        if (auto* storefront = dynamic_cast<IStorefrontViewModel*>(&screen)) storefront->Show(context);
    });
    _context = context;
}

void StorefrontsManager::ShowStorefrontWithMessage(int quantityLacking, const std::string& commodityKeyLacking,
                                                   const std::string& actionText, const std::string& context) {
    const bool legacy = IsLegacy();
    // The embedded screen serves this one commodity on any display, and every commodity on a
    // legacy display. Other shortages on the current display get the popup with the storefront
    // below the message.
    if (commodityKeyLacking == StorefrontConstants::PricePoint::ZizizevEdudKey || legacy) {
        OpenScreen(_storefrontEmbeddedViewsLookup[legacy],
                   [legacy, quantityLacking, commodityKeyLacking, actionText, context](Engine::Component& screen) {
                       auto* embedded = dynamic_cast<IInsufficientInventoryViewModel*>(&screen);
                       if (!embedded) return;
                       // The two screens take different forms: the legacy one needs the commodity,
                       // action and context, the current one only the missing quantity.
                       if (legacy) embedded->Show(quantityLacking, commodityKeyLacking, actionText, context);
                       else embedded->Show(quantityLacking);
                   });
    } else {
        InsufficientInventoryMessage message{quantityLacking, actionText, commodityKeyLacking};
        // The legacy flag is known to be false in this branch, so the current popup is looked up
        // directly.
        OpenScreen(_storefrontPopupViewsLookup[false], [context, message](Engine::Component& screen) {
            if (auto* storefront = dynamic_cast<IStorefrontViewModel*>(&screen)) storefront->Show(context, message);
        });
    }
    _context = context;
}

// Does nothing without a maze that has an id, or without the factory that builds the request.
void StorefrontsManager::GetMazeConfig() {
    auto* maze = MazeManager();
    if (!maze || maze->MazeId().empty()) return;
    if (!CommonServiceFactory::ServiceExists<Modules::Networking::DiceNetworkRequestFactory>()) return;
    auto request = CommonServiceFactory::GetService<Modules::Networking::DiceNetworkRequestFactory>().GetMaze(
        maze->MazeId(), [](const auto& error, const auto& reply) {
            // A failed or incomplete reply raises no event, so a missing balance isn't announced
            // as zero coins.
            if (error || !reply || reply->Error || !reply->Data || !reply->Data->MazeEvent) return;
            CurrencyBalanceChangedEvent balance;
            balance.CoinsBalance = reply->Data->MazeEvent->Currency;
            DomainEvents::Raise(balance);
        });
    Duvevoze::Client::Services::NetworkService::QueueNetworkRequest(std::move(request));
}

// Waits in two stages, first for the features and the maze manager, then for the maze currency.
// Each stage has its own limit of MazeWaitSeconds, so the whole wait can last about twice that
// long.
Engine::Routine StorefrontsManager::ShowMazeStore() {
    double waited = 0;
    while (!(Duvevoze::Client::Services::FeatureService::Instance().HasRefreshed() && MazeManager()) &&
           waited < MazeWaitSeconds) {
        co_await Engine::WaitFrame();
        waited += GetWorld().GetTime().DeltaTime();
    }
    // The first wait may also end by running out of time. With a maze manager present the routine
    // goes on even if the features haven't refreshed.
    if (!MazeManager()) co_return;
    // The manager is looked up anew on each check. If it goes away the condition turns false and
    // the wait ends early instead of reaching through a null pointer.
    auto loaded = WaitWhileWithTimeout([] { return MazeManager() && !MazeManager()->IsMazeCurrencyLoaded(); },
                                       static_cast<float>(MazeWaitSeconds));
    co_await loaded;
    // The wait ends the same way on success and on timeout, so the state is tested again; the
    // store opens only once the currency is loaded.
    if (MazeManager() && MazeManager()->IsMazeCurrencyLoaded()) ShowMainStorefront("MazeCurrencyStore");
}

void StorefrontsManager::RegisterDeepLinkEvent() {
    const Engine::Ref<StorefrontsManager> self(this);
    _onDeepLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& link) {
        if (self) self->HandleDeepLink(link);
    });
}

// Only the host "store" is handled, and that comparison minds case while the paths don't. An
// unknown path, a missing name or an unknown listing ends without a message.
void StorefrontsManager::HandleDeepLink(const DeepLinkRequestedEvent& link) {
    if (link.Host != "store") return;
    const auto& path = link.AbsolutePath;
    if (DeepLinkRequestedEvent::EqualsIgnoringCase(path, "/open")) {
        ShowMainStorefront("BonusRollStore");
    } else if (DeepLinkRequestedEvent::EqualsIgnoringCase(path, "/maze/open")) {
        // The maze store may have to wait over several frames, so it runs as a routine and the
        // link handler returns at once.
        StartRoutine(ShowMazeStore());
    } else if (DeepLinkRequestedEvent::EqualsIgnoringCase(path, "/purchase")) {
        const std::string* name = FirstListingName(link);
        if (!name) return;
        // The name is unescaped before the search, so "Dice%20Pack" looks for "Dice Pack". The
        // search covers only the direct sale storefront, so a link can't name a listing held
        // elsewhere.
        auto listing = SaleStoreListingByName(Duvevoze::Client::Services::UnescapeDataString(*name));
        if (!listing) return;
        if (link.RequiresConfirmation()) return ConfirmPurchase(listing);
        if (CommonServiceFactory::ServiceExists<InAppPurchaseManager>())
            CommonServiceFactory::GetService<InAppPurchaseManager>().Purchase(listing, "link");
    }
}

// Any app or web page can send a link: the player agrees to the listing and
// its price in the game before anything is bought. [dc:store-link-purchase-confirm]
void StorefrontsManager::ConfirmPurchase(const std::shared_ptr<Duvevoze::Common::StoreListingSkuDto>& listing) {
    if (!CommonServiceFactory::ServiceExists<InAppPurchaseManager>()) return;
    auto& purchases = CommonServiceFactory::GetService<InAppPurchaseManager>();
    const std::string name = listing->Name.value_or("");
    const std::string price = purchases.GetLocalizedPrice(listing).value_or("");
    AlertEvent alert;
    alert.Title = GetLocalizedString("PurchaseLinkConfirmTitle", "Buy {0}?", "The title of the alert that confirms a purchase a link asked for; {0} is the offer");
    // The placeholder is three characters long: "Buy {0}?" with the name "Dice Pack" becomes "Buy
    // Dice Pack?". A translation without the placeholder is shown as it stands.
    if (auto at = alert.Title.find("{0}"); at != std::string::npos) alert.Title.replace(at, 3, name);
    alert.Message = GetLocalizedString("PurchaseLinkConfirmMessage", "{0} for {1}.", "The body of the alert that confirms a purchase a link asked for; {0} is the offer, {1} its price");
    if (auto at = alert.Message.find("{0}"); at != std::string::npos) alert.Message.replace(at, 3, name);
    if (auto at = alert.Message.find("{1}"); at != std::string::npos) alert.Message.replace(at, 3, price);
    alert.ActionLabel = GetLocalizedString("PurchaseLinkConfirmAccept", "Buy", "The accept button of the alert that confirms a purchase a link asked for");
    alert.DeclineLabel = GetLocalizedString("PurchaseLinkConfirmDecline", "Not now", "The decline button of the alert that confirms a purchase a link asked for");
    alert.IsConfirm = true;
    const Engine::Ref<StorefrontsManager> self(this);
    // The player may answer much later, so the manager and the purchase service are checked again
    // at that time. The captured pointer keeps the listing alive even if the catalogue is replaced
    // meanwhile.
    alert.OnAccept = [self, listing] {
        if (self && CommonServiceFactory::ServiceExists<InAppPurchaseManager>())
            CommonServiceFactory::GetService<InAppPurchaseManager>().Purchase(listing, "link");
    };
    DomainEvents::Raise(alert);
}

}  // namespace Zidavo::Client
