/*
 * Carries a finished game through the overlay: it stores the game and its players, builds the
 * reward cards, claims the reward and starts a rematch. HandleGameOver has to come first, because
 * the claim, the local test and the rematch read the game and players it stores. Card building
 * also waits on a reward factory that arrives some time after the first frame. A PvP rematch runs
 * as a chain of callbacks, from the create request through the download to the board, and a
 * failure on the way ends in an alert. These callbacks hold a reference they test before use,
 * since the component may be gone when a reply comes.
 */
#include "gameplay/endofgame/EndGameManager.h"

#include "core/config/FeatureGate.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "core/text/StringExtensions.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "records/game/EndGameRewards.h"
#include "records/game/GameReplies.h"
#include "services/serialization/Errors.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::FeatureGate;
using Duvevoze::Common::CommonServiceFactory;
using Source = RewardCardData::RewardSource;

void EndGameManager::Describe(Engine::ClassBuilder<EndGameManager>& c)
{
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>("EndOfGameOverlay");
}

void RegisterEndOfGameTypes()
{
    Engine::TypeRegistry::Instance().Register<EndGameManager>(Bootstrap::SingletonLibrary);
}

void EndGameManager::OnCreated()
{
    PropertyNotifyingComponent::OnCreated();
    // An instance that is still registered is removed first, so the newest one takes the service
    // slot. The identity test in OnTeardown is the other half of this: an older instance torn down
    // later must not unregister its successor.
    if (CommonServiceFactory::ServiceExists<EndGameManager>()) CommonServiceFactory::Unregister<EndGameManager>();
    CommonServiceFactory::Register<EndGameManager>(*this);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
}

void EndGameManager::OnFirstFrame()
{
    PropertyNotifyingComponent::OnFirstFrame();
    // The factory may not exist yet, so it is picked up whenever it registers. Until then both
    // reward handlers leave the card list empty. The pointer is borrowed, not owned.
    Duvevoze::Common::ServiceUtility::WaitForService<EndOfGameRewardFactory>(
        [self = Engine::Ref<EndGameManager>(this)](EndOfGameRewardFactory& factory) {
            if (self) self->_rewardFactory = &factory;
        });
    // This assigns the whole map, so a switch made by command before the first frame is lost. PvP
    // starts on; a type not listed counts as off.
    NewEogoFeatureActivation = {{GameType::PvP, true}};
}

void EndGameManager::OnTeardown()
{
    // The command handlers capture this without a guard, so they must be gone from the registry
    // before the component is.
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    if (FindService<EndGameManager>() == this) CommonServiceFactory::Unregister<EndGameManager>();
    PropertyNotifyingComponent::OnTeardown();
}

IEndOfGameRewardInbox* EndGameManager::Inbox() const { return FindService<IEndOfGameRewardInbox>(); }

bool EndGameManager::IsLocalGame() const
{
    // With no finished game, or no second seat, the game counts as not local.
    return FinishedGame && FinishedGame->Player2 && FinishedGame->Player2->UserId == -1;
}

bool EndGameManager::IsGameUnclaimed() const
{
    auto* inbox = Inbox();
    if (!FinishedGame || !inbox) return true;
    // A game without an id is asked for under the empty string instead of being treated as
    // unclaimed.
    return inbox->IsUnclaimedGame(FinishedGame->GameId.value_or(""));
}

bool EndGameManager::IsPresentingUnclaimedReward() const
{
    return _claimedByPresentation || IsGameUnclaimed();
}

bool EndGameManager::IsNewEogoActive(GameType gameType) const
{
    // Uses find and not the index operator, which would insert an entry and change what the next
    // ToggleNewEogo does for that type.
    auto it = NewEogoFeatureActivation.find(gameType);
    return it != NewEogoFeatureActivation.end() && it->second;
}

void EndGameManager::HandleGameOver(Ptr<GameDto> game)
{
    // The argument is empty after the move, so the two player lookups below read the member. The
    // claim flag belongs to the previous game and is cleared here, which is why ApplyRewards must
    // run after this method: in the other order its mark would be wiped.
    FinishedGame = std::move(game);
    _claimedByPresentation = false;
    DevicePlayer = Duvevoze::Zidavo::Common::GameExtensions::GetDevicePlayer(FinishedGame.get());
    OpponentPlayer = Duvevoze::Zidavo::Common::GameExtensions::GetOpponentPlayer(FinishedGame.get());
}

// Rebuilds the cards from nothing on each call, so an early return leaves no card of an earlier
// game behind. The claimed test asks the inbox directly and not the presentation flag, so in
// multi-card display this has to run before ApplyRewards, whose claim drops the game's mapping.
void EndGameManager::HandlePvpRewards(const Duvevoze::Zidavo::Common::EndGameRewardsDto* rewardDto)
{
    _summaryCardData.reset();
    _rewardCardsData.clear();
    // In multi-card display a game whose reward has been claimed shows no cards.
    if (!IsGameUnclaimed() && IsMultiCardDisplay) return;
    if (!rewardDto || !_rewardFactory) return;
    auto card = [&](Source source) { return _rewardFactory->CreateRewardCardData(source, rewardDto, nullptr); };
    // The push order is the presentation order. With all five kinds of reward present and both
    // features on, single-card display yields one card, the PvP earnings; multi-card display
    // yields four in the list and the summary card in its own field.
    if (rewardDto->PvPRewards) _rewardCardsData.push_back(card(Source::PvpEarnings));
    if (!IsMultiCardDisplay) return;
    if (FeatureGate::IsOn("Rivalries") && rewardDto->RivalryRewards) _rewardCardsData.push_back(card(Source::Rivalries));
    if (FeatureGate::IsOn("Maze") && rewardDto->MazeCurrencyRewards) _rewardCardsData.push_back(card(Source::MazeCurrency));
    if (rewardDto->GiftingGameRewards) _rewardCardsData.push_back(card(Source::GiftingGame));
    if (rewardDto->Summary) _summaryCardData = card(Source::Summary);
}

void EndGameManager::HandleDmsRewards(const Duvevoze::Zidavo::Common::TowerInfoModel* towerModel)
{
    _summaryCardData.reset();
    _rewardCardsData.clear();
    // Unlike the PvP path this looks at neither the claimed state nor the multi-card switch: a
    // tower model gives exactly one card.
    if (!towerModel || !_rewardFactory) return;
    _rewardCardsData.push_back(_rewardFactory->CreateRewardCardData(Source::DmsEarnings, nullptr, towerModel));
}

void EndGameManager::ApplyRewards()
{
    if (auto* scratchers = FindService<IScratchersRefresh>()) scratchers->UpdateScratchers();
    // Only a game with a non-empty id can be claimed; otherwise the flag keeps the false that
    // HandleGameOver gave it.
    if (auto* inbox = Inbox(); inbox && FinishedGame && FinishedGame->GameId && !FinishedGame->GameId->empty()) {
        // The claim drops the game's mapping as soon as it is sent, well
        // before the score tally ends; the presentation still shows this
        // reward arriving. [dc:eog-presents-own-claim]
        _claimedByPresentation = inbox->IsUnclaimedGame(*FinishedGame->GameId);
        inbox->ClaimRewardsForGameId(*FinishedGame->GameId);
    }
    // Runs whether or not there was a reward to claim, so the games list is refreshed after each
    // finished game.
    if (auto* games = FindGamesManager()) games->RefreshGames();
}

void EndGameManager::LocalRematch()
{
    auto* board = FindService<PVPGameBoardViewModel>();
    if (!board) return;
    // A new pass-and-play game between the same two seats.
    std::string first = "Player 1", second = "Player 2";
    // Each seat falls back on its own: if only the second player has a display name, the first is
    // still called Player 1.
    if (FinishedGame && FinishedGame->Player1 && FinishedGame->Player1->DisplayName)
        first = *FinishedGame->Player1->DisplayName;
    if (FinishedGame && FinishedGame->Player2 && FinishedGame->Player2->DisplayName)
        second = *FinishedGame->Player2->DisplayName;
    auto record = PrepareLocalGame(first, second);
    // The game-over mark is cleared before the board receives the new game, in the same order as
    // HandleDownloadGame uses for the legacy board.
    board->SetHasRaisedGameOver(false);
    board->PrepareLocalGame(std::make_shared<Game>(record.get(), nullptr, nullptr));
}

void EndGameManager::PvpRematch()
{
    // One request at a time: further taps are ignored until HandleCreatePvpGame clears the flag.
    // That is the only place that clears it, so the missing-factory branch below must still call
    // reply, with null, or no rematch could be requested again.
    if (_isRequestingRematch) return;
    _isRequestingRematch = true;
    auto reply = [self = Engine::Ref<EndGameManager>(this)](IDiceNetworkRequestFactory::GameReply response) {
        if (self) self->HandleCreatePvpGame(response);
    };
    int32_t opponentId = OpponentPlayer ? OpponentPlayer->UserId : 0;
    // The busy indicator covers building the request, not its travel.
    IndeterminateOperationPopup busy(false);
    busy.AddReservation();
    auto* factory = FindService<IDiceNetworkRequestFactory>();
    busy.ReleaseReservation();
    // The reply is moved only in the branch that hands it to the factory, so it is still whole
    // when the other branch calls it.
    if (factory)
        factory->CreatePvpBuddyGame(opponentId, Duvevoze::Common::StartContext::PostGameRematch, false, std::move(reply));
    else
        reply(nullptr);
}

void EndGameManager::HandleCreatePvpGame(const IDiceNetworkRequestFactory::GameReply& response)
{
    // Cleared before the response is examined, so success and failure both unlock the rematch. The
    // flag covers the creation only, not the download that follows.
    _isRequestingRematch = false;
    if (response && !response->Error && response->Data && response->Data->Game) {
        auto* games = FindGamesManager();
        // A created game without a games manager to fetch it falls through to the general alert
        // below.
        if (games) {
            games->DownloadGame(response->Data->Game->GameId.value_or(""),
                                [self = Engine::Ref<EndGameManager>(this)](IGamesManager::ErrorPtr error,
                                                                          IGamesManager::GameResponsePtr game) {
                                    if (self) self->HandleDownloadGame(error, game);
                                });
            // From here HandleDownloadGame reports any failure, so leaving now keeps the creation
            // alert from being shown as well.
            return;
        }
    }
    AlertEvent alert;
    const auto blocked = Duvevoze::Common::Errors::Games::UserHasBlockedYou();
    // The known error may itself be null, so it is tested before its code is read. Only this code
    // selects the blocked text; a null response or any other error gets the general one.
    if (response && response->Error && blocked && response->Error->ErrorCode == blocked->ErrorCode) {
        alert.Title = GetLocalizedString(
            "CannotPlayBlockedTitle", "Blocked Request",
            "Shown when a game has failed to be created after the user tries to play against a user who has blocked him.");
        alert.Message = StringExtensions::LeanFormat(
            GetLocalizedString("CannotPlayBlockedMessage", "~ has blocked game requests from you.",
                               "Shown when a game has failed to be created after the user tries to start a game with a "
                               "user who has blocked him."),
            OpponentPlayer ? OpponentPlayer->DisplayName.value_or("") : std::string());
    } else {
        constexpr std::string_view note = "Shown when a game has failed to be created when requesting a random game";
        alert.Title = GetLocalizedString("GameNotFoundErrorTitle", "Game Not Found", note);
        alert.Message = GetLocalizedString("GameNotFoundErrorMessage",
                                           "We could not find a game at this time. Please try again in a moment.", note);
    }
    DomainEvents::Raise(alert);
}

void EndGameManager::HandleDownloadGame(const IGamesManager::ErrorPtr& error,
                                        const IGamesManager::GameResponsePtr& response)
{
    // An error, an empty response and a response without a game are treated alike: one alert and
    // no change to the board.
    if (error || !response || !response->Game) {
        AlertEvent alert;
        alert.Title = GetLocalizedString("OpenGameErrorTitle", "", "");
        alert.Message = GetLocalizedString("OpenGameErrorMessage", "", "");
        DomainEvents::Raise(alert);
        return;
    }
    auto* games = FindGamesManager();
    // The legacy board is used when the games manager asks for it, and also when there is no games
    // manager at all.
    if (games && !games->UsesLegacyGameboard()) {
        games->TryToOpenGame(response);
        return;
    }
    if (auto* board = FindService<PVPGameBoardViewModel>()) {
        board->SetHasRaisedGameOver(false);
        board->SetGame(std::make_shared<Game>(response.get()));
    }
}

void EndGameManager::OpenScratchersOverlay() { StartRoutine(OpenScratchersAfterFeaturesHaveLoaded()); }

Engine::Routine EndGameManager::OpenScratchersAfterFeaturesHaveLoaded()
{
    // The card screen of the version in use: until the switch between the two
    // versions is evaluated the first one's screen could open by mistake.
    auto decided = Engine::WaitUntil([] {
        // A missing scratchers service counts as decided; otherwise the routine would wait for as
        // long as the service stayed away.
        const auto* scratchers = FindService<IScratchersRefresh>();
        return !scratchers || scratchers->IsVersionDecided();
    });
    // The routine may sleep over many frames here, so the service is looked up again afterwards
    // and no pointer is carried across the wait.
    co_await decided;
    // The scratchers feature opens its card screen; without it there is nothing to open.
    if (auto* scratchers = FindService<IScratchersRefresh>()) scratchers->PresentScratcher();
    else GameplayLog().Info("No scratcher screen to open.");
}

void EndGameManager::ToggleNewEogo(const std::string& gameTypeString)
{
    // Only a member's exact name (a number is not a game type's name).
    std::optional<GameType> type;
    // The comparison is exact and case-sensitive, so a name typed in another case finds no type
    // and is only logged.
    for (const auto& e : RecordModel::EnumTable<GameType>)
        if (e.Name == gameTypeString) type = e.Value;
    if (!type) {
        GameplayLog().Info("Game type {0} is not defined.", gameTypeString);
        return;
    }
    // The first toggle of a type that isn't in the map switches it on; a listed type is flipped.
    // PvP is listed as on from the first frame, so its first toggle turns it off and the second
    // turns it on again.
    auto [it, added] = NewEogoFeatureActivation.try_emplace(*type, true);
    if (!added) it->second = !it->second;
    GameplayLog().Info("New EOG for {0} set to: {1}", gameTypeString, std::string(it->second ? "True" : "False"));
}

void EndGameManager::ToggleMultiCardDisplay()
{
    // Cards already built stay as they are; the new setting counts from the next HandlePvpRewards.
    IsMultiCardDisplay = !IsMultiCardDisplay;
    GameplayLog().Info("Multi card display set to: {0}", std::string(IsMultiCardDisplay ? "True" : "False"));
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> EndGameManager::Commands()
{
    return {
        {"ToggleNewEogo", "Toggles new EOG for the given game type.",
         [this](Duvevoze::Common::CommandHandlerAttribute::Args a) { ToggleNewEogo(a.empty() ? std::string() : a[0]); }},
        {"ToggleMultiCardDisplay", "Toggles multi card display for the new EOG",
         [this](Duvevoze::Common::CommandHandlerAttribute::Args) { ToggleMultiCardDisplay(); }},
    };
}

}  // namespace Zidavo::Client
