/*
 * Builds and runs the lobby's turns and promotions panels, the banner pages, the buddy invitation
 * and the edit-mode drag. The view models look their services up through FindCellService and
 * tolerate a missing one by showing empty or default values. Data moves by property name: a
 * service announces a change, the module raises its own property, and the bindings set up in
 * AddLobbyModules read it again. Subscriptions and coroutines start in the lifecycle hooks, so a
 * panel follows later changes only once its first frame or activation has come. Everything takes
 * place on scene objects whose names the cell lookups near the end rely on.
 */
#include "games/lobby/LobbyPanels.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "engine/BoxedLists.h"
#include "engine/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "gameplay/ports/ServerClock.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/lobby/GameCellViewModel.h"
#include "games/lobby/GameCellTexts.h"
#include "games/lobby/MainMenuViewModel.h"
#include "games/store/GamesManager.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::MarqueeModel;

// ---- turns module ----

void TurnsModuleViewModel::Describe(Engine::ClassBuilder<TurnsModuleViewModel>& c) {
    // These strings are the contract with the scene: bindings find a property by the name given
    // here, and RaisePropertyChanged and AddLobbyModules use the same spelling. Renaming one means
    // changing it in all three places.
    c.Namespace("Zidavo.Client")
        .Property("GamesList", &TurnsModuleViewModel::GamesList)
        .Property("TurnInfo", &TurnsModuleViewModel::TurnInfo)
        .Property("TurnsModuleTitle", &TurnsModuleViewModel::TurnsModuleTitle)
        .Method("OnLoaded", &TurnsModuleViewModel::OnLoaded);
}

// Not const, because reading the list also announces the count. With one pending, two your-turn
// and three their-turn games it returns six rows in that order, while TurnInfo counts two. Without
// a manager the list is empty.
std::vector<Engine::Value> TurnsModuleViewModel::GamesList() {
    SummaryList games;
    if (const GamesManager* manager = FindCellService<GamesManager>())
        for (const SummaryList& part : {manager->PendingCompletedGames(), manager->YourTurnGames(), manager->TheirTurnGames()})
            games.insert(games.end(), part.begin(), part.end());
    // Keeps the count in step with the list: the change listener raises only "GamesList", and the
    // refreshed "TurnInfo" comes from this line.
    RaisePropertyChanged("TurnInfo", TurnInfo());
    return BoxSummaries(games);
}

std::string TurnsModuleViewModel::TurnInfo() const {
    const GamesManager* manager = FindCellService<GamesManager>();
    // Counts your-turn games only, so the number can be smaller than the rows listed. With no
    // manager it is 0 and the text is still produced.
    const int count = manager ? static_cast<int>(manager->YourTurnGames().size()) : 0;
    return StringExtensions::LeanFormat(CellTexts::Template("TurnsCount", "Turns: ~", std::nullopt), count);
}

std::string TurnsModuleViewModel::TurnsModuleTitle() const { return CellTexts::Get("Turns", "turns", std::nullopt); }

void TurnsModuleViewModel::OnLoaded() {
    // The load message may arrive more than once; the flag lets only the first register the
    // module, and OnTeardown reads it to know whether there is anything to undo.
    if (_registered) return;
    _registered = true;
    CommonServiceFactory::Register<TurnsModuleViewModel>(*this);
}

void TurnsModuleViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // The manager is looked up once, here. If it isn't registered by the first frame, no
    // subscription is made and the list changes only when a binding reads it again.
    if (auto* games = FindCellService<GamesManager>())
        _onGames = games->ListenOnPropertyChanged([self = Engine::Ref<TurnsModuleViewModel>(this)](const std::string&) {
            if (!self || !self->IsVisible()) return;  // hidden: the bindings read again when shown
            self->RaisePropertyChanged("GamesList", Engine::Value::Box(self->GamesList()));
        });
}

void TurnsModuleViewModel::OnTeardown() {
    // Ends the subscription first, so no change notice reaches the module while it leaves the
    // registry and the base class tears down.
    _onGames = {};
    if (_registered) CommonServiceFactory::Unregister<TurnsModuleViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// ---- promotions module ----

namespace {

std::vector<Engine::Value> BoxMarquees(const std::vector<MarqueePtr>& marquees) {
    return Engine::BoxEach(marquees);
}

}  // namespace

void PromotionsModuleViewModel::Describe(Engine::ClassBuilder<PromotionsModuleViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("HasMarquees", &PromotionsModuleViewModel::HasMarquees)
        .Property("Marquees", &PromotionsModuleViewModel::Marquees);
}

bool PromotionsModuleViewModel::HasMarquees() const {
    const auto* events = FindCellService<IMenuEvents>();
    return events && events->HasMarquees();
}

// No event service gives an empty list, matching HasMarquees, which is false in that case.
std::vector<Engine::Value> PromotionsModuleViewModel::Marquees() const {
    const auto* events = FindCellService<IMenuEvents>();
    return events ? BoxMarquees(events->Marquees()) : std::vector<Engine::Value>{};
}

void PromotionsModuleViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    if (auto* events = FindCellService<IMenuEvents>())
        _onEvents = events->Notifier().ListenOnPropertyChanged(
            [self = Engine::Ref<PromotionsModuleViewModel>(this)](const std::string& name) {
                // The service announces only "Marquees" for both values, so the flag is raised
                // here as well; the carousel's ActiveBinding listens for "HasMarquees" and would
                // otherwise keep its old state.
                if (!self || name != "Marquees") return;
                self->RaisePropertyChanged("HasMarquees", self->HasMarquees());
                self->RaisePropertyChanged("Marquees", Engine::Value::Box(self->Marquees()));
            });
}

void PromotionsModuleViewModel::OnTeardown() {
    _onEvents = {};
    ViewModel::OnTeardown();
}

// ---- marquee ----

void MarqueeViewModel::Describe(Engine::ClassBuilder<MarqueeViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("BackgroundImage", &MarqueeViewModel::BackgroundImage)
        .Property("Title", &MarqueeViewModel::Title)
        .Property("SubTitle", &MarqueeViewModel::SubTitle)
        .Property("ButtonText", &MarqueeViewModel::ButtonText)
        .Property("TimeRemaining", &MarqueeViewModel::TimeRemaining)
        .Property("ShowTimeRemaining", &MarqueeViewModel::ShowTimeRemaining)
        .Property("DurationSeconds", &MarqueeViewModel::DurationSeconds)
        .Method("OnClickMarquee", &MarqueeViewModel::OnClickMarquee);
}

void MarqueeViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // Data that isn't a marquee pointer leaves _marquee null. Every getter and the tap check for
    // that and fall back to an empty or default value.
    _marquee = data.TryAs<MarqueePtr>().value_or(nullptr);
    if (!_marquee || !_marquee->BannerBackground || _marquee->BannerBackground->empty()) return;
    if (auto* textures = FindCellService<ICellTextures>()) {
        // Copied because the callback may run after this call has returned and the page has moved
        // on to other data; the copy is what the late check compares with.
        const std::string url = *_marquee->BannerBackground;
        textures->GetSprite(url, [self = Engine::Ref<MarqueeViewModel>(this), url](CellSprite sprite) {
            // A page given another banner meanwhile keeps that banner's
            // background. [dc:marquee-late-background]
            if (!self || !self->_marquee || self->_marquee->BannerBackground != url) return;
            self->_backgroundImage = std::move(sprite);
            self->RaisePropertyChanged("BackgroundImage", self->_backgroundImage);
        });
    }
}

Engine::Value MarqueeViewModel::Title() const {
    // A missing title gives an empty Value, not an empty string, so a binding can tell "no title"
    // from a blank one.
    return _marquee && _marquee->Title ? Engine::Value(*_marquee->Title) : Engine::Value();
}

Engine::Value MarqueeViewModel::SubTitle() const {
    return _marquee && _marquee->Subtitle ? Engine::Value(*_marquee->Subtitle) : Engine::Value();
}

std::string MarqueeViewModel::ButtonText() const {
    // Only an absent text falls back to the localized "Enter"; a text that is present but empty is
    // used as it is.
    if (_marquee && _marquee->ButtonText) return *_marquee->ButtonText;
    return CellTexts::Get("EnterButton", "Enter", "Shown on buttons that say Enter");
}

Engine::Value MarqueeViewModel::TimeRemaining() const {
    if (!_marquee) return {};
    const auto now = ApproximateServerTime();
    // Clamped at zero: a banner that ended five minutes ago reads as no time left, not as minus
    // five minutes.
    const auto left = _marquee->EndTime < now ? Duvevoze::Common::TimeSpan(0) : _marquee->EndTime - now;
    return Engine::Value(TimeSpanExtensions::FriendlyText(left));
}

bool MarqueeViewModel::ShowTimeRemaining() const {
    return _marquee && _marquee->ShowsTimeLeft(ApproximateServerTime());
}

int MarqueeViewModel::DurationSeconds() const { return _marquee ? _marquee->DurationSeconds : 0; }

void MarqueeViewModel::OnClickMarquee() {
    if (!_marquee) return;
    // A link takes precedence over the event. Once a non-empty link is present the tap ends here,
    // even if no link service is found, and the event details aren't tried.
    if (_marquee->DeepLinkUrl && !_marquee->DeepLinkUrl->empty()) {
        if (auto* links = FindCellService<IMenuDeepLinks>()) links->RaiseDeepLink(*_marquee->DeepLinkUrl);
        return;
    }
    auto* events = FindCellService<IMenuEvents>();
    if (!events) return;
    // The marquee's id doubles as an event id. It is opened only if the event service currently
    // holds that id; otherwise the tap does nothing.
    for (int32_t id : events->EventIds())
        if (id == _marquee->Id) return events->OpenEventDetails(id);
}

void MarqueeViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Stopping the earlier routine first keeps a single countdown per banner; activating twice
    // would otherwise leave two loops raising the same property.
    StopRoutine(_updateTimerRoutine);
    _updateTimerRoutine = StartRoutine(UpdateTimer());
}

Engine::Routine MarqueeViewModel::UpdateTimer() {
    // Has no exit of its own and runs until the routine is stopped. The first refresh comes after
    // one second.
    for (;;) {
        co_await Engine::WaitSeconds(1.0);
        RaisePropertyChanged("TimeRemaining", TimeRemaining());
    }
}

// ---- play-your-buddy ticker ----

void PlayYourBuddyMainMenuCellViewModel::Describe(Engine::ClassBuilder<PlayYourBuddyMainMenuCellViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("SubtitleText", &PlayYourBuddyMainMenuCellViewModel::SubtitleText)
        .Method("PlayBuddySignUp", &PlayYourBuddyMainMenuCellViewModel::PlayBuddySignUp);
}

void PlayYourBuddyMainMenuCellViewModel::PlayBuddySignUp() {
    auto* social = FindCellService<IMenuSocialNetwork>();
    if (!social) return;
    // Captures nothing from the cell, so the answer may arrive after the cell is gone. A failed
    // connection, a missing service or a null rematch view ends it without opening a screen.
    social->ConnectCurrentAccount([] {
        // Asked again: the connection may have failed, or the world gone, by now.
        const auto* network = FindCellService<IMenuSocialNetwork>();
        auto* screens = FindCellService<IMenuScreens>();
        auto* stack = FindCellService<KivoGUI::RootViewStack>();
        if (!network || !network->IsConnected() || !screens || !stack) return;
        if (KivoGUI::ViewModel* rematch = screens->SocialFriendsRematchView()) stack->Push(rematch, false, true);
    });
}

void PlayYourBuddyMainMenuCellViewModel::LocalizeLines() {
    // Runs once, from whichever comes first of the first frame and the activation. Lines added to
    // tickerSubtitles after that are not picked up.
    if (_localized) return;
    _localized = true;
    for (const auto& entry : tickerSubtitles)
        _subtitleCache.push_back(CellTexts::Get(entry.key, entry.defaultEnglish, entry.context));
}

std::string PlayYourBuddyMainMenuCellViewModel::SubtitleText() const {
    // Also guards the modulo below, which would divide by zero on an empty cache.
    if (_subtitleCache.empty()) return {};
    return _subtitleCache[static_cast<std::size_t>(_tickerIndex) % _subtitleCache.size()];
}

void PlayYourBuddyMainMenuCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    LocalizeLines();
}

void PlayYourBuddyMainMenuCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Has to come before the routine starts: TickerRoutine ends at once on an empty cache and
    // would not start again until the next activation.
    LocalizeLines();
    StopRoutine(_tickerRoutine);
    _tickerRoutine = StartRoutine(TickerRoutine());
}

void PlayYourBuddyMainMenuCellViewModel::OnDeactivated() {
    StopRoutine(_tickerRoutine);
    _tickerRoutine = {};
    ViewModel::OnDeactivated();
}

Engine::Routine PlayYourBuddyMainMenuCellViewModel::TickerRoutine() {
    // Each activation begins again at the first line, wherever the ticker stopped before.
    _tickerIndex = 0;
    if (_subtitleCache.empty()) co_return;  // no lines: nothing to cycle
    for (;;) {
        // The index moves on after the wait, so SubtitleText read meanwhile is
        // the line shown. [dc:ticker-index-after-wait]
        RaisePropertyChanged("SubtitleText", SubtitleText());
        const int shown = _tickerIndex;
        co_await Engine::WaitSeconds(tickerRefreshSpeedSeconds);
        // Wraps round at the end: three lines show as 0, 1, 2, 0.
        _tickerIndex = (shown + 1) % static_cast<int>(_subtitleCache.size());
    }
}

// ---- edit drag ----

void GameEditDrag::ReceiveValue(const Engine::Value& value) {
    // Only a boolean true is a true flag.
    const bool on = value.AsBoolExact().value_or(false);
    // A value that isn't a boolean counts as false, so it closes a normal cell but opens one with
    // `inverse` set.
    const bool open = inverse ? !on : on;
    SetDragged(!open);
    _lockScroll = open;
}

// ---- the promotions carousel ----

namespace {

// The carousel's page, and how long a banner without a display time of its own stays up.
constexpr float PromotionPageWidth = 1000.0f;
constexpr float PromotionPageHeight = 375.0f;
constexpr float PromotionSecondsPerPage = 8.0f;

// The banners turn by themselves, each page up for its banner's own time;
// the carousel shows while the module has banners (the holder keeps the
// flag's binding listening while it is off).
void AddPromotionsCarousel(Engine::World& world, Engine::GameObject& promotions) {
    // The names "HasMarquees", "Shown", "Carousel" and "Content" form the path PromotionCells
    // searches; renaming or re-nesting an object here makes that lookup return nothing.
    auto& holder = world.CreateObject("HasMarquees", &promotions);
    holder.AddComponent<Engine::UI::RectTransform>();
    auto& shown = world.CreateObject("Shown", &holder);
    shown.AddComponent<Engine::UI::RectTransform>();
    shown.AddComponent<KivoGUI::ActiveBinding>().propertyName = "HasMarquees";
    auto& view = world.CreateObject("Carousel", &shown);
    view.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({PromotionPageWidth, PromotionPageHeight});
    auto& carousel = view.AddComponent<HorizontalPageSnapScrollRect>();
    auto& content = world.CreateObject("Content", &view);
    // Hung from its left edge, the row covers the view on every page, so
    // the scroll view's bounds leave a banner where the carousel put it.
    carousel.content = &content.AddComponent<Engine::UI::RectTransform>();
    carousel.content->SetPivot({0.0f, 0.5f});
    // Shown from its first banner: the row starts with that page on the view.
    carousel._hardSetContentPositionOnEnable = true;
    carousel.pageWidth = PromotionPageWidth;
    carousel.snapTransitionDuration = 0.25f;
    carousel._enableMarqueeAutoScroll = true;
    carousel._marqueeAllowChildControl = true;
    carousel._marqueeAutoScrollInterval = PromotionSecondsPerPage;
    carousel._marqueeAutoScrollStartPage = -1;
    content.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    content.AddComponent<HorizontalLayoutResizeForChildren>()._percentageWidthOfParent = 1.0f;
    auto& banners = content.AddComponent<KivoGUI::CollectionBinding>();
    banners.propertyName = "Marquees";
    banners.itemTemplate = MarqueeCellTemplate;
}

}  // namespace

void AddLobbyModules(Engine::World& world, Engine::GameObject& parent) {
    auto& turns = world.CreateObject("TurnsModule", &parent);
    turns.AddComponent<Engine::UI::RectTransform>();
    turns.AddComponent<TurnsModuleViewModel>();
    auto& title = world.CreateObject("TurnsModuleTitle", &turns);
    title.AddComponent<Engine::UI::RectTransform>();
    title.AddComponent<Engine::UI::Text>();
    title.AddComponent<KivoGUI::TextBinding>().propertyName = "TurnsModuleTitle";
    KivoGUI::AddBoundText(world, turns, "TurnInfo");
    // The games it lists, a game cell each.
    auto& games = KivoGUI::AddPart(world, turns, "GamesList").AddComponent<KivoGUI::CollectionBinding>();
    // "GamesList" is both the property bound here and the name of the child object, which
    // TurnsModuleCells looks up.
    games.propertyName = "GamesList";
    games.itemTemplate = GameCellTemplateName;
    auto& promotions = world.CreateObject("PromotionsModule", &parent);
    promotions.AddComponent<Engine::UI::RectTransform>();
    promotions.AddComponent<PromotionsModuleViewModel>();
    AddPromotionsCarousel(world, promotions);
    // Sent last, once the module's parts exist. It reaches TurnsModuleViewModel::OnLoaded by name,
    // which registers the module.
    turns.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

std::vector<GameCellViewModel*> TurnsModuleCells(const TurnsModuleViewModel& module) {
    std::vector<GameCellViewModel*> cells;
    // The pointers returned belong to the scene and hold only as long as their rows do, so use
    // them at once. Destroyed cells still among the children are skipped; inactive ones are
    // included.
    if (const Engine::GameObject* list = module.GetGameObject().Find("GamesList"))
        for (Engine::GameObject* row : list->Children())
            if (auto* cell = row->GetComponent<GameCellViewModel>(); cell && !cell->IsDestroyed()) cells.push_back(cell);
    return cells;
}

std::vector<MarqueeViewModel*> PromotionCells(const PromotionsModuleViewModel& module) {
    std::vector<MarqueeViewModel*> cells;
    const Engine::GameObject* content = module.GetGameObject().Find("HasMarquees/Shown/Carousel/Content");
    // While the flag has the carousel switched off the result is empty, even if pages remain
    // beneath it. Inactive pages are left out too.
    if (!content || !content->ActiveInHierarchy()) return cells;
    for (Engine::GameObject* page : content->Children())
        if (auto* cell = page->GetComponent<MarqueeViewModel>(); cell && page->ActiveInHierarchy()) cells.push_back(cell);
    return cells;
}

// Each component class of these panels is entered in the type registry here; a new one needs its
// own line.
void RegisterLobbyPanelTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<TurnsModuleViewModel>("Games");
    types.Register<PromotionsModuleViewModel>("Games");
    types.Register<MarqueeViewModel>("Games");
    types.Register<PlayYourBuddyMainMenuCellViewModel>("Games");
    types.Register<GameEditDrag>("Games");
}

}  // namespace Zidavo::Client
