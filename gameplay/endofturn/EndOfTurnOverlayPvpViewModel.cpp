/*
 * Decides when the end-of-turn overlay appears and goes away, and publishes what it shows as
 * bindable properties. OnLoaded registers the view model and subscribes to game updates, root view
 * changes and background clicks. Game updates pass through HandleGameUpdate, which stores the
 * player, outcome and game id that other methods read, then calls Show or CloseEOTO where the turn
 * asks for it. Show makes the overlay visible and leaves its transition to a delayed routine that
 * checks the situation again. Promotion flags are read from a service on demand, and its notices
 * refresh single properties while the overlay is active.
 */
#include "gameplay/endofturn/EndOfTurnOverlayPvpViewModel.h"

#include <algorithm>

#include "core/events/DomainEntityEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/BoxedLists.h"
#include "engine/Routine.h"
#include "engine/GameObject.h"
#include "gameplay/board/AvatarData.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/endofturn/EndOfTurnPromotions.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/GameplayLog.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/NavigationEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameOutcome;

constexpr float ShowDelaySeconds = 0.35f;

KivoGUI::RootViewStack* RootViews() { return FindService<KivoGUI::RootViewStack>(); }

bool IsLive(const KivoGUI::ViewModel* view) { return view && view->IsActiveAndEnabled(); }

}  // namespace

void EndOfTurnDarkOverlayViewModel::Describe(Engine::ClassBuilder<EndOfTurnDarkOverlayViewModel>& c)
{
    c.Method("OnClick", &EndOfTurnDarkOverlayViewModel::OnClick);
}

void EndOfTurnDarkOverlayViewModel::OnClick() { DomainEvents::Raise(EndOfTurnOverlayBackgroundClickedEvent()); }

void EndOfTurnOverlayPvpViewModel::Describe(Engine::ClassBuilder<EndOfTurnOverlayPvpViewModel>& c)
{
    using V = EndOfTurnOverlayPvpViewModel;
    c.Property("IsGameOver", &V::IsGameOver)
        // A collection of the summaries, as the lobby's lists publish theirs.
        .Property("YourTurnGames",
                  [](const V& v) {
                      return Engine::BoxEach(v.YourTurnGames());
                  })
        .Property("DevicePlayerName", [](const V& v) { return v.DevicePlayerName().value_or(""); })
        .Property("HasOtherGames", &V::HasOtherGames)
        .Property("ShowNextGames", &V::ShowNextGames)
        .Property("ShowNextGameV2", &V::ShowNextGameV2)
        .Property("ShowPromos", &V::ShowPromos)
        .Property("ShowDMSPromo", &V::ShowDMSPromo)
        .Property("ShowVizaDidavPromo", &V::ShowVizaDidavPromo)
        .Property("ShowTournamentPromo", &V::ShowTournamentPromo)
        .Property("ShowMatchOfTheDayPromo", &V::ShowMatchOfTheDayPromo)
        .Property("ShowRematchPromo", &V::ShowRematchPromo)
        .Method("OnLoaded", [](V& v) { v.OnLoaded(); })
        .Method("CloseEOTO", [](V& v) { v.CloseEOTO(); })
        .Method("SetEndOfTurnVersion", &V::SetEndOfTurnVersion);
}

std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>> EndOfTurnOverlayPvpViewModel::YourTurnGames() const
{
    const IGamesManager* games = FindGamesManager();
    return games ? games->YourTurnPVPGames() : std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>>{};
}

std::optional<std::string> EndOfTurnOverlayPvpViewModel::DevicePlayerName() const
{
    // Empty both when there is no device player and when the player has no name; the bound
    // property turns either into an empty string.
    return _devicePlayer ? _devicePlayer->Name : std::nullopt;
}

bool EndOfTurnOverlayPvpViewModel::HasOtherGames() const
{
    if (!FindGamesManager()) return false;
    const auto games = YourTurnGames();
    if (games.empty()) return false;
    if (games.size() >= 2) return true;
    // A single game counts only if it is not the one last updated here: with _gameId "42", a lone
    // "42" gives false and a lone "43" gives true. A null entry counts as another game.
    return !games.front() || games.front()->GameId.value_or("") != _gameId;
}

// This and the four promo getters below ask the service afresh on each call and give false while
// none is registered, so the promo is hidden rather than failing.
bool EndOfTurnOverlayPvpViewModel::ShowDMSPromo() const
{
    const auto* promotions = FindService<IEndOfTurnPromotions>();
    return promotions && promotions->AnyTowerCanPlay();
}

bool EndOfTurnOverlayPvpViewModel::ShowVizaDidavPromo() const
{
    const auto* promotions = FindService<IEndOfTurnPromotions>();
    return promotions && promotions->RankedHasFreeAnte();
}

bool EndOfTurnOverlayPvpViewModel::ShowTournamentPromo() const
{
    const auto* promotions = FindService<IEndOfTurnPromotions>();
    return promotions && promotions->HasFreeDailyTournament();
}

bool EndOfTurnOverlayPvpViewModel::ShowMatchOfTheDayPromo() const
{
    const auto* promotions = FindService<IEndOfTurnPromotions>();
    return promotions && promotions->HasMatchOfTheDayUser();
}

bool EndOfTurnOverlayPvpViewModel::ShowRematchPromo() const
{
    const auto* promotions = FindService<IEndOfTurnPromotions>();
    return promotions && promotions->HasNonPromotedUsers();
}

bool EndOfTurnOverlayPvpViewModel::ShouldNotDisplayEOTO() const
{
    // Landscape never suppresses the overlay. Otherwise it is suppressed only while the main menu
    // is the current root view; if the menu or the stack cannot be found, it may show.
    if (BoardScreenPorts().Screen.IsLandscape()) return false;
    const auto* views = FindService<KivoGUI::Views>();
    const auto* stack = RootViews();
    const KivoGUI::ViewModel* mainMenu = views ? views->MainMenu() : nullptr;
    return mainMenu && stack && stack->Current() == mainMenu;
}

void EndOfTurnOverlayPvpViewModel::SetEndOfTurnVersion(int version)
{
    // Checked before the cast, so no value outside the two versions is stored; a bad number leaves
    // the earlier choice in place.
    if (version != static_cast<int>(EndOfTurnOverlayVersion::legacy) &&
        version != static_cast<int>(EndOfTurnOverlayVersion::yux)) {
        GameplayLog().Warn(std::to_string(version) + " is not a valid EndOfTurnOverlayVersion");
        return;
    }
    GameplayLog().Info("{0} selected", version == 0 ? "legacy" : "yux");
    _version = static_cast<EndOfTurnOverlayVersion>(version);
}

void EndOfTurnOverlayPvpViewModel::OnLoaded()
{
    // A repeated call would register the service again and double the subscriptions, so one game
    // update would be handled twice.
    if (_registered) return;
    _registered = true;
    CommonServiceFactory::Register<EndOfTurnOverlayPvpViewModel>(*this);
    const Engine::Ref<EndOfTurnOverlayPvpViewModel> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<GameDataUpdateEvent>([self](const GameDataUpdateEvent& evt) {
        if (!self || !evt.GameData) return;
        const GameData& data = *evt.GameData;
        self->HandleGameUpdate(data.DevicePlayer, data.GameOutcome, data.GameId, data.CurrentPlayerId);
    }));
    _subscriptions.push_back(
        DomainEvents::Subscribe<DomainEntityReceivedEvent<Game>>([self](const DomainEntityReceivedEvent<Game>& evt) {
            if (!self || !evt.Entity) return;
            const Game& game = *evt.Entity;
            self->HandleGameUpdate(Duvevoze::Zidavo::Common::GameExtensions::GetDevicePlayer(&game), game.Outcome, game.GameId.value_or(""),
                                   game.CurrentPlayerId);
        }));
    _subscriptions.push_back(DomainEvents::Subscribe<KivoGUI::RootViewChangedEvent>(
        [self](const KivoGUI::RootViewChangedEvent& evt) {
            if (self) self->HandleRootViewChanged(evt.NewView);
        }));
    _subscriptions.push_back(DomainEvents::Subscribe<EndOfTurnOverlayBackgroundClickedEvent>([self](const auto&) {
        if (self) self->CloseEOTO();
    }));
}

void EndOfTurnOverlayPvpViewModel::OnTeardown()
{
    _subscriptions.clear();
    _onPromotions = {};
    // Unregisters only if the registered instance is this one; another overlay that has taken the
    // place stays registered. The existence check comes first so that GetService is asked only for
    // a present service.
    if (_registered && CommonServiceFactory::ServiceExists<EndOfTurnOverlayPvpViewModel>() &&
        &CommonServiceFactory::GetService<EndOfTurnOverlayPvpViewModel>() == this)
        CommonServiceFactory::Unregister<EndOfTurnOverlayPvpViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void EndOfTurnOverlayPvpViewModel::HandleGameUpdate(Ptr<PlayerDto> devicePlayer, GameOutcome outcome,
                                                    std::string gameId, int currentPlayerId)
{
    _devicePlayer = std::move(devicePlayer);
    _gameOutcome = outcome;
    _gameId = std::move(gameId);
    // In a local game the next seat plays on this device: the turn never leaves it. [dc:eoto-local-game]
    const bool localGame = !_gameId.empty() && _gameId.front() == '-';
    // The id "-7" is local, so this is true whatever currentPlayerId says. For the id "7" it needs
    // a device player whose UserId equals currentPlayerId; without a player it is false.
    const bool devicePlayersTurn = localGame || (_devicePlayer && currentPlayerId == _devicePlayer->UserId);
    if (outcome == GameOutcome::Unknown && !devicePlayersTurn) {
        Show();
        return;
    }
    // A game with a decided outcome also gets here; if it is not the device player's turn then,
    // the overlay is left as it is.
    if (devicePlayersTurn) CloseEOTO();
}

void EndOfTurnOverlayPvpViewModel::Show()
{
    // While the overlay is active or in transition, further updates start no second routine and
    // raise no second event.
    if (_gameOutcome != GameOutcome::Unknown || IsActiveAndEnabled() || IsTransitioning() || ShouldNotDisplayEOTO())
        return;
    _isDismissed = false;
    SetIsVisible(true);
    if (_darkOverlayViewModel) _darkOverlayViewModel->SetIsVisible(true);
    KivoGUI::KivoApplication::StartApplicationRoutine(TransitionDeferred(Engine::Ref<EndOfTurnOverlayPvpViewModel>(this)));
    // Raised right away, without waiting for the delayed transition. The count is 0 when no games
    // manager is found.
    EndOfTurnoverlayShownEvent shown;
    shown.Action = EndOfTurnAction::PlayPvpTurn;
    shown.NumTurnsWaitingOnMe = static_cast<int>(YourTurnGames().size());
    DomainEvents::Raise(shown);
}

Engine::Routine EndOfTurnOverlayPvpViewModel::TransitionDeferred(Engine::Ref<EndOfTurnOverlayPvpViewModel> self)
{
    if (!self) co_return;
    // Copied before the wait, because HandleGameUpdate can replace _gameId meanwhile.
    const std::string gameId = self->_gameId;
    KivoGUI::RootViewStack* stack = RootViews();
    const Engine::Ref<KivoGUI::ViewModel> current(stack ? stack->Current() : nullptr);
    const bool hadCurrent = static_cast<bool>(current);
    co_await Engine::WaitSeconds(ShowDelaySeconds);
    // What held before the wait is checked again: the overlay may be gone, another game may have
    // updated it, or the main menu may have come up. A change of _gameId from "12" to "15" ends
    // the routine here.
    if (!self || self->_gameId != gameId || self->ShouldNotDisplayEOTO()) co_return;
    KivoGUI::RootViewStack* stackNow = RootViews();
    const KivoGUI::ViewModel* currentNow = stackNow ? stackNow->Current() : nullptr;
    // The same stack must still have the same view on top; navigation elsewhere during the wait
    // cancels the transition.
    if (stackNow != stack || currentNow != (hadCurrent ? current.Get() : nullptr)) co_return;
    self->Transition(nullptr, false);
    if (self->_darkOverlayViewModel) self->_darkOverlayViewModel->Transition(nullptr, false);
}

void EndOfTurnOverlayPvpViewModel::CloseEOTO()
{
    // The flag stops a second close while the overlay is still active on its way out, such as a
    // background click followed by a game update. Show clears it.
    if (!IsActiveAndEnabled() || _isDismissed) return;
    _isDismissed = true;
    RaiseAllPropertiesChanged();
    TransitionOut(true);
    if (IsLive(_darkOverlayViewModel.Get())) _darkOverlayViewModel->TransitionOut(false);
}

void EndOfTurnOverlayPvpViewModel::OnActivated()
{
    ViewModel::OnActivated();
    RaiseAllPropertiesChanged();
    // The first avatar view on the overlay or below it shows the device player.
    if (!_devicePlayer) return;
    for (auto* view : GetGameObject().GetComponentsInChildren<KivoGUI::ViewModel>(true))
        if (auto* avatar = dynamic_cast<IAvatarView*>(view)) {
            avatar->ShowPlayer(_devicePlayer);
            return;
        }
}

void EndOfTurnOverlayPvpViewModel::OnFirstFrame()
{
    ViewModel::OnFirstFrame();
    auto* promotions = FindService<IEndOfTurnPromotions>();
    if (!promotions) return;
    _onPromotions = promotions->ListenOnPropertyChanged(
        [self = Engine::Ref<EndOfTurnOverlayPvpViewModel>(this)](const std::string& notice) {
            // Notices that come while the overlay is inactive can be dropped, because OnActivated
            // raises all properties.
            if (!self || !self->IsActiveAndEnabled()) return;
            // A notice refreshes just the flag tied to it: "Towers" reads ShowDMSPromo again and
            // leaves the other promos alone. A notice not listed here changes nothing.
            if (notice == "Towers") self->RaisePropertyChanged("ShowDMSPromo", self->ShowDMSPromo());
            else if (notice == "MatchOfTheDayUser")
                self->RaisePropertyChanged("ShowMatchOfTheDayPromo", self->ShowMatchOfTheDayPromo());
            else if (notice == "SuggestedUsers") self->RaisePropertyChanged("ShowRematchPromo", self->ShowRematchPromo());
            else if (notice == "Tournaments")
                self->RaisePropertyChanged("ShowTournamentPromo", self->ShowTournamentPromo());
            else if (notice == "SeasonsUpdated")
                self->RaisePropertyChanged("ShowVizaDidavPromo", self->ShowVizaDidavPromo());
        });
}

void EndOfTurnOverlayPvpViewModel::HandleRootViewChanged(const KivoGUI::ViewModel* newView)
{
    if (BoardScreenPorts().Screen.IsLandscape()) return;
    // The overlay's own arrival as root view must not hide it.
    if (newView == this || !IsActiveAndEnabled()) return;
    RaiseAllPropertiesChanged();
    // Switched off directly, with no TransitionOut as in CloseEOTO. The dark layer goes with it,
    // so that it does not stay over the new view.
    GetGameObject().SetActive(false);
    if (_darkOverlayViewModel) _darkOverlayViewModel->GetGameObject().SetActive(false);
}

}  // namespace Zidavo::Client
