/*
 * Supplies the state and commands behind the lobby header's bound view: counts, player badge, sale
 * banner, Google buttons and menu. On the first frame it subscribes to events and starts routines
 * that wait for services to load; each of them updates member state and then raises the changed
 * property names, so the view follows without polling. Commands run the other way, from a tap to
 * the view stack, a port or an alert. Handlers hold a Ref to the header and test it before use,
 * and teardown drops the subscriptions. Sale state comes from two storefront mappings, which a
 * single looping routine turns into the banner's alternating text.
 */
#include "games/lobby/HeaderViewModel.h"

#include "accounts/AuthenticationManager.h"
#include "accounts/GoogleSignIn.h"
#include "accounts/screens/GoogleAccountLink.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/logging/LogManager.h"
#include "gameplay/ports/ServerClock.h"
#include "platform/leaderboard/GoogleLeaderboardService.h"
#include "records/economy/StoreRecords.h"
#include "records/game/PlayerDto.h"
#include "records/local/DataTransferObjectShims.h"
#include "records/user/UserRecords.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "content/localization/LocalizationManager.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/World.h"
#include "games/lobby/HeaderPorts.h"
#include "games/lobby/OverflowMenuViewModel.h"
#include "games/lobby/SubMenuHeaderViewModel.h"
#include "records/economy/InventoryHoldings.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "services/economy/InventoryService.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/NavigationEvents.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Modules::Localization::LocalizationManager;

// The lookup is repeated at each use instead of keeping the pointer, because services may come and
// go across a wait. Callers treat null as "not there" and fall back to an empty value, zero or
// doing nothing.
template <class T>
T* Port() {
    return CommonServiceFactory::FindService<T>();
}

// The English text doubles as the fallback: it goes to the lookup and is also returned when the
// lookup gives null, so a missing translation still shows words.
std::string Text(const char* key, const char* english) {
    const std::string* text = LocalizationManager::GetString(key, english, std::nullopt);
    return text ? *text : english;
}

void Alert(const std::string& title, const std::string& message) {
    KivoGUI::AlertEvent alert;
    alert.Title = title;
    alert.Message = message;
    DomainEvents::Raise(alert);
}

void Log(Duvevoze::Common::LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("HeaderViewModel")->Log(level, line);
}

// A sale runs while its mapping's end lies ahead (its start is not looked at).
bool SaleRuns(const std::shared_ptr<const Duvevoze::Common::StoreFrontMappingDto>& mapping) {
    // A missing mapping or a missing end date counts as no sale. The comparison is strict, so a
    // sale whose end equals the current server time has already stopped.
    return mapping && mapping->EndDate && *mapping->EndDate > ApproximateServerTime();
}

// Native leaderboards and the Google sign-in need a device's native side. A
// desktop run counts as the editor unless a native side answers Google's
// `method` there (a host standing in for Google).
bool InEditor(Engine::World& world, const char* method) {
    return !world.GetApplication().IsMobilePlatform() &&
           !world.GetNativeBridge().Answers(IGoogleSignIn::ActivityClass, method);
}

const char* DefaultFrameKey = "VanityFrame.default";

// The key of the frame the player has equipped. Each level may be absent (no equipped set, no item
// map, no entry for the frames domain, or an entry without a value), and each of these falls
// through to the default key.
std::string FrameKeyOf(const Duvevoze::Zidavo::Common::PlayerDto& player) {
    const auto& equipped = player.EquippedVanityItems;
    if (equipped && equipped->Items) {
        const auto it = equipped->Items->find(Duvevoze::Common::EquippedVanityItems::FramesDomain);
        if (it != equipped->Items->end() && it->second) return *it->second;
    }
    return DefaultFrameKey;
}

}  // namespace

// These strings are the contract with the view: AddHeaderView binds parts and taps by the same
// names, and the RaisePropertyChanged calls below use them too. A name changed in one place only
// leaves its part unbound or never refreshed.
void HeaderViewModel::Describe(Engine::ClassBuilder<HeaderViewModel>& c) {
    c.Field("_isOnMainMenu", &HeaderViewModel::_isOnMainMenu)
        .Property("CanNavigateBack", &HeaderViewModel::CanNavigateBack)
        .Property("CurrentViewTransitioning", &HeaderViewModel::CurrentViewTransitioning)
        .Property("ShowAwardsButton", &HeaderViewModel::ShowAwardsButton)
        .Property("ShowStatsButton", &HeaderViewModel::ShowStatsButton)
        .Property("AwardsCount", &HeaderViewModel::AwardsCount)
        .Property("HasAwards", &HeaderViewModel::HasAwards)
        .Property("OfferGooglePlayLogin", &HeaderViewModel::OfferGooglePlayLogin)
        .Property("OfferGooglePlayLeaderboard", &HeaderViewModel::OfferGooglePlayLeaderboard)
        .Property("ShowLevel", [](HeaderViewModel&) { return true; })
        .Property("Level", &HeaderViewModel::Level)
        .Property("PlayerAvatar", &HeaderViewModel::PlayerAvatar)
        .Property("PlayerVanityFrame", &HeaderViewModel::PlayerVanityFrame)
        .Property("BadgeTitleColor", &HeaderViewModel::BadgeTitleColor)
        .Property("LevelImage", &HeaderViewModel::LevelImage)
        .Property("BonusRollsMainHeaderLabel", &HeaderViewModel::BonusRollsMainHeaderLabel)
        .Property("BonusRollsImage", [](HeaderViewModel&) {
            // The sprites come from a service that may not be registered yet; an empty value then
            // stands for "no picture".
            const auto* images = Port<StaticImages>();
            return images ? images->BonusRollsImageSprite() : Engine::Value();
        })
        .Property("DiamondsImage", [](HeaderViewModel&) {
            const auto* images = Port<StaticImages>();
            return images ? images->DiamondsImageSprite() : Engine::Value();
        })
        .Property("ShowSaleBanner", &HeaderViewModel::ShowSaleBanner)
        .Property("SaleBannerText", &HeaderViewModel::SaleBannerText)
        .Property("SaleTimeRemaining", &HeaderViewModel::SaleTimeRemaining)
        .Property("IsBonusRollSaleRunning", &HeaderViewModel::IsBonusRollSaleRunning)
        .Property("IsMazeStoreSaleRunning", &HeaderViewModel::IsMazeStoreSaleRunning)
        .Property("IsSaleRunning", &HeaderViewModel::IsSaleRunning)
        .Property("BonusRolls", &HeaderViewModel::BonusRolls)
        .Property("Diamonds", &HeaderViewModel::Diamonds)
        .Property("PlayerName", &HeaderViewModel::PlayerName)
        .Property("ShowOverflowMenuButton", &HeaderViewModel::ShowOverflowMenuButton)
        .Property("IsOverflowMenuVisible", &HeaderViewModel::IsOverflowMenuVisible,
                  &HeaderViewModel::SetIsOverflowMenuVisible)
        .Method("NavigateBack", &HeaderViewModel::NavigateBack)
        .Method("ShowOverflowMenu", &HeaderViewModel::ShowOverflowMenu)
        .Method("ShowStats", &HeaderViewModel::ShowStats)
        .Method("ShowAwards", &HeaderViewModel::ShowAwards)
        .Method("ShowAwardsDice", &HeaderViewModel::ShowAwardsDice)
        .Method("ShowLeaderboard", &HeaderViewModel::ShowLeaderboard)
        .Method("LoginGooglePlay", &HeaderViewModel::LoginGooglePlay)
        .Method("ShowStore", &HeaderViewModel::ShowStore)
        .Method("ShowSettings", &HeaderViewModel::ShowSettings)
        .Method("OpenScratchers", &HeaderViewModel::OpenScratchers)
        .Method("ShowHelp", &HeaderViewModel::ShowHelp)
        .Method("RefreshHeaderInventory", &HeaderViewModel::RefreshHeaderInventory);
}

// `_isOnMainMenu` has to be set before this runs, since the choice of which header to register is
// made here once. That is why AddHeaderView sets it inside its build scope.
void HeaderViewModel::OnCreated() {
    ViewModel::OnCreated();
    // Every lobby screen's scene is built at start-up, each with its own
    // header: the registry keeps the main menu's, whichever scene comes after
    // it, so what reaches "the header" through it never lands on a hidden
    // screen's. [dc:lobby-header-registry]
    if (_isOnMainMenu || !CommonServiceFactory::ServiceExists<HeaderViewModel>())
        CommonServiceFactory::Register<HeaderViewModel>(*this);
}

void HeaderViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // A lobby screen's header starts when its screen first shows, after the
    // push that brought it: the depth is read once, not only on the next change.
    // [dc:header-back-at-start]
    if (const auto* stack = Port<KivoGUI::RootViewStack>()) _canNavigateBack = stack->Count() > 1;
    // Shared by the handlers below. They can be called after the header is gone, so each tests the
    // Ref before touching the object.
    Engine::Ref<HeaderViewModel> self(this);
    // A depth of 1 is the root screen alone, with nothing to go back to; a push to depth 2 turns
    // the back button on, and a pop to 1 turns it off again.
    _onRootViewChanged = DomainEvents::Subscribe<KivoGUI::RootViewChangedEvent>([self](const KivoGUI::RootViewChangedEvent& e) {
        if (!self) return;
        self->_canNavigateBack = e.NewDepth > 1;
        self->RaisePropertyChanged("CanNavigateBack", self->_canNavigateBack);
    });
    // The event's own content is not used: any item change makes the header read both counts
    // again.
    _onInventoryItem = DomainEvents::Subscribe<Duvevoze::Client::Services::InventoryItemUpdatedEvent>([self](const auto&) {
        if (self) self->OnInventoryItemUpdated();
    });
    StartRoutine(AnnounceWhenInventoryLoads());
    // Signing in can change the name, and the Google buttons are announced again along with it.
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (!self) return;
        self->AnnounceGoogle();
        self->RaisePropertyChanged("PlayerName", self->PlayerName());
    });
    // One "Awards" change stands for two bound properties, the number and whether there is any, so
    // both are raised together. Listening starts only if the port is registered by now.
    if (auto* awards = Port<IHeaderAwards>())
        _onAwards = awards->ListenOnPropertyChanged([self](const std::string& name) {
            if (!self || name != "Awards") return;
            self->RaisePropertyChanged("AwardsCount", self->AwardsCount());
            self->RaisePropertyChanged("HasAwards", self->HasAwards());
        });
    // The listener reports later changes only. Storefronts that had loaded before this point are
    // picked up by the routine started just below.
    if (auto* sales = Port<IHeaderSales>())
        _onStorefronts = sales->ListenOnPropertyChanged([self](const std::string& name) {
            if (self && name == "Storefronts") self->UpdateSaleProperties();
        });
    StartRoutine(UpdateSalesWhenStorefrontsLoad());
    StartRoutine(AnnounceGoogleWhenNotReady());
    // Announced once at the start, so that the view does not hang on a later event: awards or
    // storefronts that arrived before the subscriptions above were made raise nothing here.
    for (const char* name : {"OfferGooglePlayLogin", "OfferGooglePlayLeaderboard", "ShowAwardsButton", "ShowStatsButton",
                             "AwardsCount", "HasAwards", "ShowSaleBanner", "SaleBannerText"})
        RaisePropertyChanged(name);
    StartRoutine(PopulateAvatar());
    _onSocialAuth = DomainEvents::Subscribe<SocialAuthChangedEvent>([self](const auto&) {
        if (self) self->AnnounceGoogle();
    });
}

// Raised as a pair because one sign-in state drives both: when one button goes, the other takes
// its place.
void HeaderViewModel::AnnounceGoogle() {
    RaisePropertyChanged("OfferGooglePlayLogin", OfferGooglePlayLogin());
    RaisePropertyChanged("OfferGooglePlayLeaderboard", OfferGooglePlayLeaderboard());
}

// The wait covers both a sales port that is not registered yet and one that has no storefronts so
// far. If they are already there, the first update simply follows.
Engine::Routine HeaderViewModel::UpdateSalesWhenStorefrontsLoad() {
    auto loaded = Engine::WaitUntil([] {
        const auto* sales = Port<IHeaderSales>();
        return sales && sales->HasStorefronts();
    });
    co_await loaded;
    UpdateSaleProperties();
}

// As the system has it: announced once the player is found not ready to
// play (at once at a cold start), so the Google buttons read the state early.
Engine::Routine HeaderViewModel::AnnounceGoogleWhenNotReady() {
    // A missing authentication manager counts as not ready too, so the wait also ends when there
    // is none.
    auto notReady = Engine::WaitUntil([] {
        const auto* auth = Port<AuthenticationManager>();
        return !auth || !auth->IsReadyToPlay();
    });
    co_await notReady;
    AnnounceGoogle();
}

// Handlers are dropped and the registry entry removed before the base class tears down, so no
// event reaches a header that is already half gone.
void HeaderViewModel::OnTeardown() {
    // The handlers go with the header, not with the process. [dc:header-handlers-removed]
    _onRootViewChanged = {};
    _onInventoryItem = {};
    _onLoggedIn = {};
    _onAwards = {};
    _onStorefronts = {};
    _onSocialAuth = {};
    CommonServiceFactory::Unregister<HeaderViewModel>(*this);
    ViewModel::OnTeardown();
}

// ---- counts ----

int HeaderViewModel::Count(const char* commodityKey, const char* cachedKey) const {
    // Until the first inventory event the count is the one saved by an earlier session, or 0 if
    // none was saved. With 120 saved the header shows 120 at once; after an event with 95 in the
    // inventory it shows 95. From then on a missing service or inventory gives 0, not the saved
    // number.
    if (!_hasReceivedInventoryUpdate) return const_cast<HeaderViewModel*>(this)->GetWorld().GetPrefs().GetInt(cachedKey, 0);
    if (!CommonServiceFactory::ServiceExists<InventoryService>()) return 0;
    const auto inventory = InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(commodityKey) : 0;
}

// Raises the counts twice: at once, so the bar is not blank while loading, and again when the
// inventory exists. The raise alone does not switch Count to live numbers; only an inventory event
// does.
Engine::Routine HeaderViewModel::AnnounceWhenInventoryLoads() {
    RefreshHeaderInventory();
    co_await Engine::WaitFrame();
    auto loaded = Engine::WaitUntil([] {
        return CommonServiceFactory::ServiceExists<InventoryService>() && InventoryService::Instance().Inventory() != nullptr;
    });
    co_await loaded;
    RefreshHeaderInventory();
}

void HeaderViewModel::OnInventoryItemUpdated() {
    // Has to come first. Count reads the saved numbers until this is true, so refreshing or saving
    // earlier would announce the old counts and write them back over themselves.
    _hasReceivedInventoryUpdate = true;
    RefreshHeaderInventory();
    auto& prefs = GetWorld().GetPrefs();
    // Saved on every update, so the next start has recent numbers to show before its inventory
    // arrives.
    prefs.SetInt(CachedBonusRollsKey, BonusRolls());
    prefs.SetInt(CachedDiamondsKey, Diamonds());
}

void HeaderViewModel::RefreshHeaderInventory() {
    RaisePropertyChanged("BonusRolls", BonusRolls());
    RaisePropertyChanged("Diamonds", Diamonds());
}

// A display name that is present wins, then the account's plain name. No service, no user or no
// name at all gives an empty string.
std::string HeaderViewModel::PlayerName() const {
    if (!CommonServiceFactory::ServiceExists<UserService>()) return {};
    const auto& user = UserService::Instance().User();
    if (!user) return {};
    if (const auto& name = user->GetDisplayName()) return *name;
    return user->Name.value_or("");
}

int HeaderViewModel::AwardsReady() const {
    const auto* awards = Port<IHeaderAwards>();
    return awards ? awards->CountReadyForCompletion() : 0;
}

// Both flags need the main menu, and they split on the sign-in state. Signed out there, only the
// login is offered; signed in, only the leaderboard; on any other screen's header, neither.
bool HeaderViewModel::OfferGooglePlayLogin() const { return _isOnMainMenu && !GoogleAuthManager::IsLoggedIn(); }
bool HeaderViewModel::OfferGooglePlayLeaderboard() const { return _isOnMainMenu && GoogleAuthManager::IsLoggedIn(); }

// ---- commands ----

bool HeaderViewModel::CurrentViewTransitioning() const {
    const auto* stack = Port<KivoGUI::RootViewStack>();
    const KivoGUI::ViewModel* top = stack ? stack->Current() : nullptr;
    return top && top->IsTransitioning();
}

// The gate for header commands: while the current view is still moving a tap is dropped, so a
// quick second tap cannot pop or push on top of an unfinished change. The trigger is raised only
// for taps that pass, so call this once per command and only when the command is about to run.
bool HeaderViewModel::Guarded() {
    if (CurrentViewTransitioning()) return false;
    RaiseTrigger("HeaderButton");
    return true;
}

void HeaderViewModel::NavigateBack() {
    if (!Guarded()) return;
    if (auto* stack = Port<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

// The button toggles: a tap while the menu is open closes it.
void HeaderViewModel::ShowOverflowMenu() {
    if (Guarded()) SetIsOverflowMenuVisible(!_isOverflowMenuVisible);
}

// Also the setter behind the bound property, so a binding can close the menu by writing false. The
// field is set before the raise, so a listener that reads the getter sees the new state.
void HeaderViewModel::SetIsOverflowMenuVisible(bool visible) {
    _isOverflowMenuVisible = visible;
    RaisePropertyChanged("IsOverflowMenuVisible", visible);
}

void HeaderViewModel::ShowStore() {
    if (!Guarded()) return;
    if (auto* store = Port<IHeaderStore>()) store->ShowMainStorefront("BonusRollStore");
}

// The menu closes first, before any check, so it does not stay open when the command then stops
// early. The other menu commands follow the same order.
void HeaderViewModel::ShowSettings() {
    SetIsOverflowMenuVisible(false);
    if (!UserService::Instance().IsLoggedIn()) return;
    auto* loader = Port<SceneLoader>();
    if (!loader) return;
    // Runs when the scene has loaded, perhaps much later. It captures nothing of the header and
    // looks the stack up again at that moment; a component that is not a view model is not pushed.
    loader->LoadSceneForViewModel(SettingsViewModelName, [](Engine::Component& settings) {
        auto* view = dynamic_cast<KivoGUI::ViewModel*>(&settings);
        if (auto* stack = Port<KivoGUI::RootViewStack>(); stack && view) stack->Push(view, false, true);
    });
}

void HeaderViewModel::OpenScratchers() {
    SetIsOverflowMenuVisible(false);
    if (!AppConfig::AreScratchersEnabled()) {
        KivoGUI::AlertEvent alert;
        alert.Title = Text("ScratchersDisabledTitle", "Scratchers Disabled");
        alert.Message = Text("ScratchersDisabledBody", "Scratchers are disabled, they can be reenabled from the settings menu.");
        DomainEvents::Raise(alert);
        return;
    }
    // A routine, because which scratcher flow applies may not be known yet at the time of the tap.
    StartRoutine(PresentScratchers());
}

Engine::Routine HeaderViewModel::PresentScratchers() {
    // The setting is optional: no value means it is not known yet, which differs from false. The
    // wait ends only with the port there and a value present, and the lines after it rely on both.
    auto known = Engine::WaitUntil([] {
        const auto* scratchers = Port<IHeaderScratchers>();
        return scratchers && scratchers->IsV2Enabled().has_value();
    });
    co_await known;
    auto& scratchers = CommonServiceFactory::GetService<IHeaderScratchers>();
    if (*scratchers.IsV2Enabled()) scratchers.PresentScratcherOrStore();
    else scratchers.PresentScratcher();
}

void HeaderViewModel::ShowHelp() {
    SetIsOverflowMenuVisible(false);
    // This asks whether the header itself is moving, unlike Guarded, which asks the view on top of
    // the stack. The menu has closed by then either way.
    if (IsTransitioning()) return;
    if (auto* help = Port<IHeaderHelpDesk>()) help->ShowHelp();
}

// ---- picture, frame and level ----

Engine::Value HeaderViewModel::BadgeTitleColor() const {
    // Computed from `_playerLevel` on each read, so whoever changes the level must raise this
    // property and the level picture as well.
    const auto* images = Port<StaticImages>();
    return images ? Engine::Value::Box(images->GetBadgeTitleColorForLevel(_playerLevel)) : Engine::Value();
}

Engine::Value HeaderViewModel::LevelImage() const {
    const auto* images = Port<StaticImages>();
    return images ? images->LevelBadgeImageSprite(_playerLevel) : Engine::Value();
}

// Called more than once per load: first with the default picture, then with the downloaded one.
// The sprite is kept so that a binding reading later gets the latest.
void HeaderViewModel::SetPlayerAvatar(Engine::Value sprite) {
    _playerAvatar = std::move(sprite);
    RaisePropertyChanged("PlayerAvatar", _playerAvatar);
}

void HeaderViewModel::SetPlayerVanityFrame(Engine::Value sprite) {
    _playerVanityFrame = std::move(sprite);
    RaisePropertyChanged("PlayerVanityFrame", _playerVanityFrame);
}

// Fills the badge in two independent strands once the player is ready to play: pictures in their
// own routine, and the level here after the awards have loaded.
Engine::Routine HeaderViewModel::PopulateAvatar() {
    auto ready = Engine::WaitUntil([] {
        const auto* auth = Port<AuthenticationManager>();
        return auth && auth->IsReadyToPlay();
    });
    co_await ready;
    // Started rather than awaited, so slow awards do not hold back the picture and frame.
    StartRoutine(LoadAvatarImages());
    auto* awards = Port<IHeaderAwards>();
    if (!awards) co_return;
    awards->UpdateAwards(true);
    // Ends on a missing port as well; otherwise the routine would wait forever once the awards
    // service had gone.
    auto populated = Engine::WaitUntil([] {
        const auto* current = Port<IHeaderAwards>();
        return !current || current->AwardsPopulated();
    });
    co_await populated;
    // Looked up again, because the pointer from before the wait may no longer be valid.
    if (!(awards = Port<IHeaderAwards>())) co_return;
    // Set before the three raises, since the title colour and level picture are worked out from
    // it.
    _playerLevel = awards->Level();
    RaisePropertyChanged("Level", _playerLevel);
    RaisePropertyChanged("BadgeTitleColor", BadgeTitleColor());
    RaisePropertyChanged("LevelImage", LevelImage());
}

// Shows something at once and improves it later: default picture and frame first, then the
// player's own as each arrives. A step that fails leaves the default in place.
Engine::Routine HeaderViewModel::LoadAvatarImages() {
    auto signedIn = Engine::WaitUntil([] {
        return CommonServiceFactory::ServiceExists<UserService>() && UserService::Instance().IsLoggedIn();
    });
    co_await signedIn;
    const auto user = UserService::Instance().User();
    if (auto* images = Port<StaticImages>()) SetPlayerAvatar(images->GetDefaultProfilePicture(user->Id));
    auto player = ::DataTransferObjectShims::DeviceUserInfoToPlayerDto(user.get());
    Engine::Ref<HeaderViewModel> self(this);
    // Runs on its own, so the frame below does not wait for the picture to download.
    StartRoutine(LoadPlayerProfilePicture(player, [self](Engine::Value sprite) {
        if (self) self->SetPlayerAvatar(std::move(sprite));
    }));
    if (auto* images = Port<StaticImages>()) SetPlayerVanityFrame(images->DefaultVanityFrameSprite());
    // The device user carries no equipped items: the first run always asks
    // the vanity manager for the equipped frame.
    const std::string frameKey = player ? FrameKeyOf(*player) : DefaultFrameKey;
    auto* vanity = Port<IHeaderVanity>();
    // Stops when the wanted frame is the one already loaded, which keeps a repeated run from
    // fetching it again and keeps the default sprite set above.
    if (!vanity || frameKey == _loadedPlayerVanityFrameCommodityKey) co_return;
    // Two callbacks in a row: the first gives the equipped key, the second the sprite for it. The
    // header may go away between them, so each tests the Ref, and the vanity port is looked up
    // anew.
    vanity->GetEquippedCommodityKeyFromDomain(Duvevoze::Common::EquippedVanityItems::FramesDomain, [self](std::string key) {
        if (!self) return;
        // Remembered before the sprite arrives; it is the value the check above compares against
        // on a later run.
        self->_loadedPlayerVanityFrameCommodityKey = key;
        if (auto* frames = Port<IHeaderVanity>())
            frames->LoadVanityFrameSpriteFromCommodityKey(key, [self](Engine::Value sprite) {
                if (self) self->SetPlayerVanityFrame(std::move(sprite));
            });
    });
}

// Both parameters are taken by value, because the routine can outlive the one that started it;
// references would point at locals that are gone.
Engine::Routine HeaderViewModel::LoadPlayerProfilePicture(std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto> player,
                                                          SpriteHandler handler) {
    auto* textures = Port<TextureManager>();
    // Without a player, a picture address or the texture service the handler is never called, and
    // the default picture stays. A download that yields no sprite ends the same way.
    if (!player || !player->PictureUrlMedium || player->PictureUrlMedium->empty() || !textures) co_return;
    auto load = textures->GetSprite(*player->PictureUrlMedium, [handler](std::shared_ptr<Engine::UI::Sprite> sprite) {
        if (sprite && handler) handler(Engine::Value::BoxShared(sprite));
    });
    co_await load;
}

// ---- the sale banner ----

std::string HeaderViewModel::BonusRollsMainHeaderLabel() const {
    // The label gives way to the banner, so it has to be read again whenever the banner's
    // visibility changes.
    return ShowSaleBanner() ? std::string() : Text("BonusRollsMainHeaderLabel", "Get More");
}

bool HeaderViewModel::IsBonusRollSaleRunning() const { return SaleRuns(_mainBonusRollStorefront); }
bool HeaderViewModel::IsMazeStoreSaleRunning() const { return SaleRuns(_mazeStorefront); }

// Looks only in the main bonus-roll storefront, and one listing with a fallback is enough. A
// missing mapping, storefront or list, or a null entry, counts as having none.
bool HeaderViewModel::HasFallbackListing() const {
    if (!_mainBonusRollStorefront || !_mainBonusRollStorefront->StoreFront) return false;
    const auto& listings = _mainBonusRollStorefront->StoreFront->Listings;
    if (!listings) return false;
    for (const auto& entry : *listings)
        if (entry && entry->StoreListing && entry->StoreListing->FallbackListing) return true;
    return false;
}

// With both sales running the earlier end counts: bonus rolls ending in 3 hours and the maze store
// in 2 give the text for 2 hours. With only one running its own end is used. The time left is
// worked out on every call, which is what makes the countdown move.
std::string HeaderViewModel::SaleTimeRemaining() const {
    const auto& bonus = _mainBonusRollStorefront;
    const auto& maze = _mazeStorefront;
    const bool bonusRuns = IsBonusRollSaleRunning();
    const bool mazeRuns = IsMazeStoreSaleRunning();
    std::optional<Duvevoze::Common::DateTime> end;
    if (bonusRuns && mazeRuns && bonus->EndDate && maze->EndDate)
        end = *maze->EndDate < *bonus->EndDate ? maze->EndDate : bonus->EndDate;
    else if (mazeRuns && !bonusRuns) end = maze->EndDate;
    else if (bonus) end = bonus->EndDate;
    if (!end) return {};
    return TimeSpanExtensions::FriendlyText(*end - ApproximateServerTime());
}

void HeaderViewModel::UpdateSaleProperties() {
    const auto* sales = Port<IHeaderSales>();
    // Both mappings are replaced before anything else, since the sale checks below read them. A
    // missing port clears them, which ends the sale for the header.
    _mainBonusRollStorefront = sales ? sales->GetStorefrontMapping(BonusRollStorefront) : nullptr;
    _mazeStorefront = sales ? sales->GetStorefrontMapping(MazeStorefront) : nullptr;
    // The flag keeps a single timing loop alive. Storefront changes during a sale start no second
    // one; the running loop reads the members and picks up the new mappings by itself.
    if (!_isUpdateSaleTimingRunning && IsSaleRunning()) {
        _isUpdateSaleTimingRunning = true;
        StartRoutine(UpdateSaleTiming());
    }
    _saleBannerText = Engine::Value(Text("SpecialOffer", "SPECIAL OFFER"));
    RaisePropertyChanged("SaleBannerText", _saleBannerText);
    RaisePropertyChanged("ShowSaleBanner", ShowSaleBanner());
}

// Alternates the title and a countdown for as long as a sale runs. With a rotation of 5 seconds,
// the title stands for 5, then five one-second ticks show the time left, and a new round starts
// after 10.
Engine::Routine HeaderViewModel::UpdateSaleTiming() {
    using FadeText = KivoGUI::StyledTextFadeBinding::FadeTextOptional;
    for (;;) {
        // Checked once per round, not per tick, so a sale that ends during the countdown is
        // noticed when that round is over.
        if (!IsSaleRunning()) {
            // The banner keeps its last text; it hides unless a fallback listing shows it.
            RaisePropertyChanged("SaleBannerText", _saleBannerText);
            RaisePropertyChanged("ShowSaleBanner", ShowSaleBanner());
            // Cleared on the way out, so the next sale can start the loop again; left set, the
            // banner would never count down a second time.
            _isUpdateSaleTimingRunning = false;
            co_return;
        }
        _saleBannerText = Engine::Value(Text("SpecialOffer", "SPECIAL OFFER"));
        RaisePropertyChanged("SaleBannerText", SaleBannerText());
        co_await Engine::WaitSeconds(_saleBannerRotationSeconds);
        // The cast drops fractions: a rotation of 4.5 keeps the title for 4.5 seconds but gives
        // four ticks.
        const int ticks = static_cast<int>(_saleBannerRotationSeconds);
        for (int tick = 0; tick < ticks; ++tick) {
            // The flag is true on the first tick only, for the change from title to countdown.
            // Later ticks swap the number without it, so the text does not fade every second.
            _saleBannerText = Engine::Value::Box(FadeText(SaleTimeRemaining(), tick == 0));
            RaisePropertyChanged("SaleBannerText", SaleBannerText());
            co_await Engine::WaitSeconds(1);
        }
    }
}

// ---- screens, Google ----

void HeaderViewModel::ShowScreen(bool guarded, bool (IHeaderScreens::*loaded)() const, std::function<KivoGUI::ViewModel*()> open) {
    // Opens the screen at once when it is loaded, otherwise hands `open` to a routine that waits.
    // `loaded` is a pointer to the port's check, so one path serves different screens.
    if (guarded && CurrentViewTransitioning()) return;
    if (const auto* screens = Port<IHeaderScreens>(); screens && (screens->*loaded)()) return OpenScreen(open);
    StartRoutine(OpenScreenWhenLoaded(loaded, std::move(open)));
}

void HeaderViewModel::OpenScreen(const std::function<KivoGUI::ViewModel*()>& open) {
    // Raised on opening, not on the tap, so a tap that had to wait for its scene raises it when
    // the screen actually appears.
    RaiseTrigger("HeaderButton");
    KivoGUI::ViewModel* screen = open();
    if (auto* stack = Port<KivoGUI::RootViewStack>(); stack && screen) stack->Push(screen, false, true);
}

// The screen itself is waited for, not only its layer's port: a tap before
// its scene has loaded opens it once it is there.
Engine::Routine HeaderViewModel::OpenScreenWhenLoaded(bool (IHeaderScreens::*loaded)() const,
                                                      std::function<KivoGUI::ViewModel*()> open) {
    // `loaded` is captured by value and the port looked up on every check, so the port may be
    // registered after the tap.
    auto there = Engine::WaitUntil([loaded] {
        const auto* screens = Port<IHeaderScreens>();
        return screens && (screens->*loaded)();
    });
    co_await there;
    OpenScreen(open);
}

void HeaderViewModel::ShowStats() {
    // The port is fetched inside the lambda, which runs only after the loaded check has succeeded
    // on it, so it need not exist at the time of the tap.
    ShowScreen(true, &IHeaderScreens::HasStatsScreen, [] { return CommonServiceFactory::GetService<IHeaderScreens>().OwnStats(); });
}
void HeaderViewModel::ShowAwards() {
    ShowScreen(true, &IHeaderScreens::HasAwardsScreen,
               [] { return CommonServiceFactory::GetService<IHeaderScreens>().OpenAwardsMenu(); });
}
void HeaderViewModel::ShowAwardsDice() {
    // The dice menu waits on the same check as the awards menu and differs only in what it opens.
    ShowScreen(true, &IHeaderScreens::HasAwardsScreen,
               [] { return CommonServiceFactory::GetService<IHeaderScreens>().OpenDiceMenu(); });
}

void HeaderViewModel::ShowLeaderboard() {
    if (CurrentViewTransitioning()) return;
    // The editor case comes before the sign-in check, so a desktop run gets a visible alert, while
    // a signed-out player on a device leaves only a log line.
    if (InEditor(GetWorld(), GoogleLeaderboardService::ShowLeaderboardMethod))
        return Alert("Sorry!", "Can't show native leaderboards from the editor");
    if (!GoogleAuthManager::IsLoggedIn()) return Log(Duvevoze::Common::LogLevel::Warn, "Attempt to show leaderboard but not logged in");
    // A button's press has no caller that could handle a native failure.
    GoogleLeaderboardService::ShowFromHeader(GetWorld());
}

void HeaderViewModel::LoginGooglePlay() {
    // Asks about the sign-in method, not the leaderboard one: a desktop host answering only one of
    // them enables only that command.
    if (InEditor(GetWorld(), GoogleAuthManager::SignInMethod)) return Alert("Sorry!", "Can't connect to Google Play from the editor");
    auto* google = Port<GoogleAuthManager>();
    if (!google) return Log(Duvevoze::Common::LogLevel::Info, "Got no token or email from Google");
    // Holds nothing of the header: it still works after the header is gone.
    google->Connect([](std::optional<std::string> email, std::optional<std::string> token) {
        // Linking needs both values; a missing or empty one, as after a sign-in that gave no
        // result, ends here with a log line and no alert.
        if (!email || !token || email->empty() || token->empty())
            return Log(Duvevoze::Common::LogLevel::Info, "Got no token or email from Google");
        if (!UserService::Instance().IsLoggedIn()) return;  // signed out meanwhile [dc:header-google-needs-user]
        GoogleAccountLink::Attach(*email, *token, [](const GoogleAccountLink::ErrorPtr& error) {
            if (error) return GoogleAccountLink::ShowConnectError();
            // Cleared only after the link has succeeded; on an error the guest state stays as it
            // was.
            AuthenticationManager::SetGuestLogin(false);
            // The current world is asked for now, because the header that started this and its
            // world may be gone by the time the link completes.
            if (Engine::World* world = Engine::World::Current()) {
                try {
                    GoogleLeaderboardService::ShowLeaderboard(*world);
                } catch (const std::exception& e) {
                    // The account is linked by then, so a leaderboard that fails to open is only
                    // logged and does not undo or report the link as failed.
                    Log(Duvevoze::Common::LogLevel::Warn, std::string("No leaderboard: ") + e.what());
                }
            }
        });
    });
}

void RegisterHeaderTypes() {
    Engine::TypeRegistry::Instance().Register<HeaderViewModel>("Games");
    Engine::TypeRegistry::Instance().Register<SubMenuHeaderViewModel>("Games");
    Engine::TypeRegistry::Instance().Register<OverflowMenuViewModel>("Games");
}

}  // namespace Zidavo::Client
