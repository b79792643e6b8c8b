#include "games/lobby/HeaderViewModel.h"

#include "accounts/GoogleSignIn.h"
#include "content/localization/LocalizationManager.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/World.h"
#include "games/lobby/HeaderPorts.h"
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

template <class T>
T* Port() {
    return CommonServiceFactory::ServiceExists<T>() ? &CommonServiceFactory::GetService<T>() : nullptr;
}

std::string Text(const char* key, const char* english) {
    const std::string* text = LocalizationManager::GetString(key, english, std::nullopt);
    return text ? *text : english;
}

}  // namespace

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
        .Property("BonusRolls", &HeaderViewModel::BonusRolls)
        .Property("Diamonds", &HeaderViewModel::Diamonds)
        .Property("PlayerName", &HeaderViewModel::PlayerName)
        .Property("ShowOverflowMenuButton", &HeaderViewModel::ShowOverflowMenuButton)
        .Property("IsOverflowMenuVisible", &HeaderViewModel::IsOverflowMenuVisible,
                  &HeaderViewModel::SetIsOverflowMenuVisible)
        .Method("NavigateBack", &HeaderViewModel::NavigateBack)
        .Method("ShowOverflowMenu", &HeaderViewModel::ShowOverflowMenu)
        .Method("ShowStore", &HeaderViewModel::ShowStore)
        .Method("ShowSettings", &HeaderViewModel::ShowSettings)
        .Method("OpenScratchers", &HeaderViewModel::OpenScratchers)
        .Method("ShowHelp", &HeaderViewModel::ShowHelp)
        .Method("RefreshHeaderInventory", &HeaderViewModel::RefreshHeaderInventory);
}

void HeaderViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<HeaderViewModel>(*this);
}

void HeaderViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    Engine::Ref<HeaderViewModel> self(this);
    _onRootViewChanged = DomainEvents::Subscribe<KivoGUI::RootViewChangedEvent>([self](const KivoGUI::RootViewChangedEvent& e) {
        if (!self) return;
        self->_canNavigateBack = e.NewDepth > 1;
        self->RaisePropertyChanged("CanNavigateBack", self->_canNavigateBack);
    });
    _onInventoryItem = DomainEvents::Subscribe<Duvevoze::Client::Services::InventoryItemUpdatedEvent>([self](const auto&) {
        if (self) self->OnInventoryItemUpdated();
    });
    StartRoutine(AnnounceWhenInventoryLoads());
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (!self) return;
        self->RaisePropertyChanged("OfferGooglePlayLogin", self->OfferGooglePlayLogin());
        self->RaisePropertyChanged("OfferGooglePlayLeaderboard", self->OfferGooglePlayLeaderboard());
        self->RaisePropertyChanged("PlayerName", self->PlayerName());
    });
    for (const char* name : {"OfferGooglePlayLogin", "OfferGooglePlayLeaderboard", "ShowAwardsButton", "ShowStatsButton",
                             "AwardsCount", "HasAwards"})
        RaisePropertyChanged(name);
}

void HeaderViewModel::OnTeardown() {
    // The handlers go with the header, not with the process.
    _onRootViewChanged = {};
    _onInventoryItem = {};
    _onLoggedIn = {};
    CommonServiceFactory::Unregister<HeaderViewModel>(*this);
    ViewModel::OnTeardown();
}

// ---- counts ----

int HeaderViewModel::Count(const char* commodityKey, const char* cachedKey) const {
    if (!_hasReceivedInventoryUpdate) return const_cast<HeaderViewModel*>(this)->GetWorld().GetPrefs().GetInt(cachedKey, 0);
    if (!CommonServiceFactory::ServiceExists<InventoryService>()) return 0;
    const auto inventory = InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(commodityKey) : 0;
}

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
    _hasReceivedInventoryUpdate = true;
    RefreshHeaderInventory();
    auto& prefs = GetWorld().GetPrefs();
    prefs.SetInt(CachedBonusRollsKey, BonusRolls());
    prefs.SetInt(CachedDiamondsKey, Diamonds());
}

void HeaderViewModel::RefreshHeaderInventory() {
    RaisePropertyChanged("BonusRolls", BonusRolls());
    RaisePropertyChanged("Diamonds", Diamonds());
}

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

bool HeaderViewModel::OfferGooglePlayLogin() const { return _isOnMainMenu && !GoogleAuthManager::IsLoggedIn(); }
bool HeaderViewModel::OfferGooglePlayLeaderboard() const { return _isOnMainMenu && GoogleAuthManager::IsLoggedIn(); }

// ---- commands ----

bool HeaderViewModel::CurrentViewTransitioning() const {
    const auto* stack = Port<KivoGUI::RootViewStack>();
    const KivoGUI::ViewModel* top = stack ? stack->Current() : nullptr;
    return top && top->IsTransitioning();
}

bool HeaderViewModel::Guarded() {
    if (CurrentViewTransitioning()) return false;
    RaiseTrigger("HeaderButton");
    return true;
}

void HeaderViewModel::NavigateBack() {
    if (!Guarded()) return;
    if (auto* stack = Port<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void HeaderViewModel::ShowOverflowMenu() {
    if (Guarded()) SetIsOverflowMenuVisible(!_isOverflowMenuVisible);
}

void HeaderViewModel::SetIsOverflowMenuVisible(bool visible) {
    _isOverflowMenuVisible = visible;
    RaisePropertyChanged("IsOverflowMenuVisible", visible);
}

void HeaderViewModel::ShowStore() {
    if (!Guarded()) return;
    if (auto* store = Port<IHeaderStore>()) store->ShowMainStorefront("BonusRollStore");
}

void HeaderViewModel::ShowSettings() {
    SetIsOverflowMenuVisible(false);
    if (!UserService::Instance().IsLoggedIn()) return;
    auto* loader = Port<SceneLoader>();
    if (!loader) return;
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
    if (auto* scratchers = Port<IHeaderScratchers>()) scratchers->PresentScratcherOrStore();
}

void HeaderViewModel::ShowHelp() {
    SetIsOverflowMenuVisible(false);
    if (IsTransitioning()) return;
    if (auto* help = Port<IHeaderHelpDesk>()) help->ShowHelp();
}

void RegisterHeaderTypes() { Engine::TypeRegistry::Instance().Register<HeaderViewModel>("Games"); }

}  // namespace Zidavo::Client
