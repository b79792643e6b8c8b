/*
 * Turns a finished game into the overlay's content and its start signal. A game-over event passes
 * through HandleGameOver, the inbox refresh and ContinueGameOver to OnRewardsUpdated, which shows
 * the overlay, has the manager build the cards, refreshes the bindings and then raises the event
 * that starts the pages. Players, scores, outcome and cards are read from the manager when asked
 * for, so the manager must have taken the game before the bindings read them. The view model
 * itself keeps the game type, the rivalry flag and its subscriptions, which exist from OnLoaded
 * on.
 */
#include "gameplay/endofgame/EndOfGameViewModel.h"

#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "core/text/StringExtensions.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/endofgame/EndGameControlsManager.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/StateMachine.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/IEndOfGameRivalries.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "records/game/EndGameRewards.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameOutcome;

void EndOfGameViewModel::Describe(Engine::ClassBuilder<EndOfGameViewModel>& c)
{
    using V = EndOfGameViewModel;
    // These strings are the names the bindings and the scene use. SetShowRivalryCard raises
    // changes under two of them, so a rename has to be made in both places. An entry with one
    // accessor can be read but not set from the scene.
    c.Property("GameType", &V::GetGameType, &V::SetGameType)
        .Property("RewardCardsData", &V::RewardCardsData)
        .Property("DevicePlayer", &V::DevicePlayer)
        .Property("StatsOpponentDto", &V::StatsOpponentDto)
        .Property("GameOutcomeText", &V::GameOutcomeText)
        .Property("PlayerWonGame", &V::PlayerWonGame)
        .Property("PlayerLostGame", &V::PlayerLostGame)
        .Property("RivalryTrack", &V::RivalryTrack)
        .Property("HasRivalry", &V::HasRivalry)
        .Property("ShowRivalryCard", &V::ShowRivalryCard, &V::SetShowRivalryCard)
        .Property("WinnerBadgePosition", &V::WinnerBadgePosition)
        .Property("IsLocalGame", &V::IsLocalGame)
        .Property("TotalPlayerScore", &V::TotalPlayerScore)
        .Property("TotalOpponentScore", &V::TotalOpponentScore)
        .Property("ShouldSkipEogo", &V::ShouldSkipEogo)
        .Property("ScoreStartingValue", &V::ScoreStartingValue)
        .Property("IsMultiCardDisplay", &V::IsMultiCardDisplay)
        .Method("OnLoaded", &V::OnLoaded)
        .Method("Rematch", &V::Rematch)
        .Method("TapToSkip", &V::TapToSkip);
}

// Returns null while no manager exists, so callers test the result. A manager found by lookup is
// not stored here, since the method is const.
EndGameManager* EndOfGameViewModel::Manager() const
{
    // The manager goes with the feature and comes back with it: a new one is found again.
    if (_endGameManager) return _endGameManager.Get();
    return FindService<EndGameManager>();
}

// Null stands both for no manager and for no finished game. The pointer is borrowed from the
// manager's FinishedGame, so use it at once and do not keep it.
const GameDto* EndOfGameViewModel::Finished() const
{
    const EndGameManager* manager = Manager();
    return manager ? manager->FinishedGame.get() : nullptr;
}

void EndOfGameViewModel::OnLoaded()
{
    // A second "OnLoaded" must not subscribe again, or one finished game would be handled twice.
    if (_registered) return;
    _registered = true;
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<EndOfGameViewModel>(this);
    // The first instance keeps the registration; a later one leaves it alone, which is why
    // OnTeardown compares before it unregisters.
    if (!CommonServiceFactory::ServiceExists<EndOfGameViewModel>()) CommonServiceFactory::Register<EndOfGameViewModel>(*this);

    // The callbacks test this reference before use because they may run after the overlay is gone.
    // The wait for the manager matters most here, as it is not among the subscriptions that
    // OnTeardown clears.
    const Engine::Ref<EndOfGameViewModel> self(this);
    Duvevoze::Common::ServiceUtility::WaitForService<EndGameManager>([self](EndGameManager& manager) {
        if (self) self->_endGameManager = Engine::Ref<EndGameManager>(&manager);
    });
    // The rivalries are asked through their port when they are read (HasRivalry):
    // the port answers once the rivalries manager exists.

    _handlers.push_back(DomainEvents::Subscribe<GameOverEvent>([self](const GameOverEvent& e) {
        if (self) self->HandleGameOver(e);
    }));
    // Back is a device-wide event, so it is ignored unless the overlay is showing.
    _handlers.push_back(DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self](const auto&) {
        if (self && self->IsActiveAndEnabled()) self->TransitionOut(false);
    }));
    _handlers.push_back(DomainEvents::Subscribe<ContinueEndOfGameEvent>([self](const auto&) {
        if (self) self->SetShowRivalryCard(true);
    }));
    _handlers.push_back(DomainEvents::Subscribe<CloseEndOfGameEvent>([self](const auto&) {
        if (self) self->TransitionOut(false);
    }));
    _handlers.push_back(DomainEvents::Subscribe<RematchEndOfGameEvent>([self](const auto&) {
        if (self) self->Rematch();
    }));
}

void EndOfGameViewModel::OnTeardown()
{
    // Dropped first, so that no event reaches the view model while the rest is taken down.
    _handlers.clear();
    if (FindService<EndOfGameViewModel>() == this) CommonServiceFactory::Unregister<EndOfGameViewModel>();
    ViewModel::OnTeardown();
}

void EndOfGameViewModel::OnActivated()
{
    ViewModel::OnActivated();
    // Each activation starts with the rivalry card hidden; the continue event reveals it again.
    SetShowRivalryCard(false);
}

void EndOfGameViewModel::HandleGameOver(const GameOverEvent& event)
{
    EndGameManager* manager = Manager();
    if (!manager) return;
    // The manager takes the game before anything else, because Finished and the getters built on
    // it read from there.
    manager->HandleGameOver(event.GameDto);
    // The rest follows the inbox refresh, whether or not it succeeded.
    auto* inbox = FindService<IEndOfGameRewardInbox>();
    // Without an inbox service the flow goes on at once, so the overlay does not depend on it.
    if (!inbox) {
        ContinueGameOver(event);
        return;
    }
    // The event is captured by value: the reference passed in may no longer be valid when the
    // refresh reports back.
    inbox->UpdateRewards([self = Engine::Ref<EndOfGameViewModel>(this), event]() {
        if (self) self->ContinueGameOver(event);
    });
}

void EndOfGameViewModel::ContinueGameOver(const GameOverEvent& event)
{
    // Looked up afresh, since the manager may have gone during the refresh; the game is then
    // dropped.
    EndGameManager* manager = Manager();
    if (!manager) return;
    // Stored before the checks below because ShouldSkipEogo and Rematch read it. It is updated
    // even when this type does not use the overlay.
    _gameType = event.Type;
    if (!manager->IsNewEogoActive(_gameType)) return;
    if (_gameType == GameType::DMS) OnRewardsUpdated(event.GameDto, nullptr, event.DmsGameData);
    else OnRewardsUpdated(event.GameDto, event.RewardsDto, nullptr);
    // Claimed after the cards were built from the unclaimed state, also for a
    // game another screen presents.
    if (EndGameManager* still = Manager()) still->ApplyRewards();
}

// The order matters: cards are built before the bindings are told to read them, and the start
// event comes last so the pages begin with this game's data. A skipped game returns before any
// card is built.
void EndOfGameViewModel::OnRewardsUpdated(const Ptr<GameDto>& gameDto,
                                          const Ptr<Duvevoze::Zidavo::Common::EndGameRewardsDto>& rewardDto,
                                          const std::shared_ptr<DmsGameData>& dmsGameData)
{
    (void)gameDto;
    EndGameManager* manager = Manager();
    if (!manager || ShouldSkipEogo()) return;
    // An overlay that is already showing stays as it is and just receives the new content.
    if (!IsActiveAndEnabled()) Transition(nullptr, false);
    // The tower's card is made from the tower the game was played in.
    if (_gameType == GameType::DMS) manager->HandleDmsRewards(dmsGameData ? dmsGameData->TowerModel.get() : nullptr);
    else manager->HandlePvpRewards(rewardDto.get());
    // The getters compute their values from the manager and announce no changes themselves, so one
    // call refreshes them together.
    RaiseAllPropertiesChanged();
    DomainEvents::Raise(StartStateMachineEvent{});
}

bool EndOfGameViewModel::ShouldSkipEogo() const
{
    // Types other than PvP are not skipped, whatever the game record says. For PvP the tutorial
    // decides first, even when there is no finished game.
    if (_gameType != GameType::PvP) return false;
    if (auto* tutorial = FindService<ITutorialState>(); tutorial && tutorial->IsTutorial()) return true;
    const GameDto* game = Finished();
    if (!game) return false;
    // An empty tournament id counts as no tournament, and a sit-and-go tier of -1 as no tier. A
    // tier of 0 therefore skips the overlay, while -1 or an unset tier does not.
    return game->IsRanked || game->IsTreeClimb() || (game->TournamentId && !game->TournamentId->empty()) ||
           game->PvPWageringTier || (game->SitAndGoTierId && *game->SitAndGoTierId != -1);
}

EndOfGameViewModel::CardList EndOfGameViewModel::RewardCardsData() const
{
    const EndGameManager* manager = Manager();
    // The summary card alone does not count as content: with no other cards the result is still
    // the single null entry.
    if (!manager || manager->RewardCardsData().empty()) return CardList{nullptr};
    // The summary is appended to a copy, so repeated reads do not lengthen the manager's list. Two
    // cards and a summary give three entries; the cards themselves are shared, not copied.
    CardList cards = manager->RewardCardsData();
    if (manager->SummaryCardData()) cards.push_back(manager->SummaryCardData());
    return cards;
}

Ptr<PlayerDto> EndOfGameViewModel::DevicePlayer() const
{
    const EndGameManager* manager = Manager();
    return manager ? manager->DevicePlayer : nullptr;
}

Ptr<PlayerDto> EndOfGameViewModel::StatsOpponentDto() const
{
    const EndGameManager* manager = Manager();
    return manager ? manager->OpponentPlayer : nullptr;
}

// An opponent's resignation counts as a win. Ties and rejected games are neither won nor lost, so
// a false result here does not mean a loss.
bool EndOfGameViewModel::PlayerWonGame() const
{
    const GameDto* game = Finished();
    return game && (game->Outcome == GameOutcome::Won || game->Outcome == GameOutcome::OpponentResigned);
}

bool EndOfGameViewModel::PlayerLostGame() const
{
    const GameDto* game = Finished();
    return game && (game->Outcome == GameOutcome::Lost || game->Outcome == GameOutcome::Resigned ||
                    game->Outcome == GameOutcome::Expired);
}

std::string EndOfGameViewModel::GameOutcomeText() const
{
    const GameDto* game = Finished();
    if (!game) return {};
    // A missing player or display name becomes an empty string, so the outcome line is still
    // produced.
    const auto name = [](const Ptr<PlayerDto>& player) { return player ? player->DisplayName.value_or("") : std::string(); };
    constexpr std::string_view note = "Displayed on the end of game overlay";
    if (PlayerWonGame())
        return FormatShownText(GetLocalizedString("EndOfGameOverlayYouWon", "YOU WON!", note), name(DevicePlayer()));
    if (PlayerLostGame())
        return FormatShownText(GetLocalizedString("EndOfGameOverlayNameWon", "{0} WON!", note), name(StatsOpponentDto()));
    if (game->Outcome == GameOutcome::Tied)
        return GetLocalizedString("EndOfGameOverlayTied", "YOU TIED",
                                  "Shown to the user then they the same points as their opponent in a finished game");
    if (game->Outcome == GameOutcome::Rejected) {
        const Ptr<PlayerDto> me = DevicePlayer();
        // The resigning player's id tells who declined. If it is unset, or the device player is
        // unknown, the line about the opponent declining is used.
        if (game->ResigningPlayerId && me && *game->ResigningPlayerId == me->UserId)
            return GetLocalizedString("EndOfGameOverlayDeclined2", "YOU DECLINED",
                                      "Shown to the user after they have rejected an invited game");
        return StringExtensions::LeanFormat(
            GetLocalizedString("EndOfGameOverlayWereDeclinedv3", "~ DECLINED",
                               "Shown to the user after they have been rejected from an invited game"),
            name(StatsOpponentDto()));
    }
    GameplayLog().Info("Unknown game outcome outcome = {0} WinningPlayerId = {1}", RecordModel::EnumToString(game->Outcome),
                       game->WinningPlayerId ? std::to_string(*game->WinningPlayerId) : std::string());
    return {};
}

// A missing port and a missing template both give an empty value.
Engine::Value EndOfGameViewModel::RivalryTrack() const
{
    const auto* rivalries = FindService<IEndOfGameRivalries>();
    const auto name = rivalries ? rivalries->RivalryTrackTemplate() : std::nullopt;
    return name ? Engine::Value(*name) : Engine::Value{};
}

bool EndOfGameViewModel::HasRivalry() const
{
    if (!Duvevoze::Client::Services::FeatureGate::IsOn("Rivalries")) return false;
    const auto* rivalries = FindService<IEndOfGameRivalries>();
    const Ptr<PlayerDto> opponent = StatsOpponentDto();
    return rivalries && opponent && rivalries->HasRivalry(std::to_string(opponent->UserId));
}

void EndOfGameViewModel::SetShowRivalryCard(bool show)
{
    _showRivalry = show;
    RaisePropertyChanged("ShowRivalryCard", show);
    // HasRivalry has no setter to announce it, and its answer can change as the rivalries become
    // available, so the bindings are told to read it again here.
    RaisePropertyChanged("HasRivalry", HasRivalry());
}

Engine::Vec2 EndOfGameViewModel::WinnerBadgePosition() const
{
    const auto& panel = PlayerWonGame() ? _playerRectTransform : _opponentRectTransform;
    // A panel not set in the scene gives the zero position.
    return panel ? panel->GetTransform().Position() : Engine::Vec2{};
}

bool EndOfGameViewModel::IsLocalGame() const
{
    const GameDto* game = Finished();
    // A second player with user id -1 marks a local game; a game without a second player is not
    // local.
    return game && game->Player2 && game->Player2->UserId == -1;
}

int32_t EndOfGameViewModel::TotalPlayerScore() const
{
    const Ptr<PlayerDto> player = DevicePlayer();
    return player ? player->Score : 0;
}

int32_t EndOfGameViewModel::TotalOpponentScore() const
{
    const Ptr<PlayerDto> player = StatsOpponentDto();
    return player ? player->Score : 0;
}

bool EndOfGameViewModel::IsMultiCardDisplay() const
{
    const EndGameManager* manager = Manager();
    return manager && manager->IsMultiCardDisplay;
}

void EndOfGameViewModel::Rematch()
{
    if (EndGameManager* manager = Manager()) {
        // The local check comes first because it rests on the finished game, not on the type.
        // Other non-PvP types start no rematch, and the overlay leaves in every case, even without
        // a manager.
        if (IsLocalGame()) manager->LocalRematch();
        else if (_gameType == GameType::PvP) manager->PvpRematch();
    }
    TransitionOut(false);
}

void EndOfGameViewModel::TapToSkip() { DomainEvents::Raise(TapToSkipEvent{}); }

}  // namespace Zidavo::Client
