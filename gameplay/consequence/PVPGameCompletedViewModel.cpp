/*
 * Presents the result of a one-to-one game and runs the rematch from it. Names, scores, rewards
 * and the champion streak are derived on demand from three shared records: the game, its reward
 * context and the head-to-head statistics, any of which may be missing, in which case the getters
 * fall back to zero, false or no text. Pictures and statistics arrive through callbacks that check
 * the screen still exists and then raise the affected properties. An online rematch passes through
 * Rematch, HandleCreatedGame and HandleDownloadedGame in that order, and the screen leaves once
 * the new game has been handed to a board.
 */
#include "gameplay/consequence/PVPGameCompletedViewModel.h"

#include <cstdlib>

#include "core/config/FeatureGate.h"
#include "core/text/StringExtensions.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofturn/EndOfTurnOverlayPvpViewModel.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "services/serialization/Errors.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::StartContext;
using Duvevoze::Zidavo::Common::GameExtensions;

SpritePtr Static(const std::string& name) { return BoardScreenPorts().Content.StaticSprite(name); }

}  // namespace

PVPGameCompletedViewModel::PVPGameCompletedViewModel() = default;
// Defaulted here and not in the header because _busy is a unique_ptr to a class the header only
// forward-declares; destroying it needs the complete type, which this file includes.
PVPGameCompletedViewModel::~PVPGameCompletedViewModel() = default;

void PVPGameCompletedViewModel::Describe(Engine::ClassBuilder<PVPGameCompletedViewModel>& c)
{
    using V = PVPGameCompletedViewModel;
    // The names are optional strings, so they are bound through lambdas that turn a missing one
    // into an empty string. A property name here must match the one passed to
    // RaisePropertyChanged, or the announcement reaches no binding.
    c.Property("PlayerProfilePicture", &V::PlayerProfilePicture, &V::SetPlayerProfilePicture)
        .Property("PlayerVanityFrame", &V::PlayerVanityFrame, &V::SetPlayerVanityFrame)
        .Property("OpponentProfilePicture", &V::OpponentProfilePicture, &V::SetOpponentProfilePicture)
        .Property("OpponentVanityFrame", &V::OpponentVanityFrame, &V::SetOpponentVanityFrame)
        .Property("PlayerName", [](const V& v) { return v.PlayerName().value_or(""); })
        .Property("OpponentName", [](const V& v) { return v.OpponentName().value_or(""); })
        .Property("OpponentNameWithPresence", [](const V& v) { return v.OpponentNameWithPresence().value_or(""); })
        .Property("OpponentLevelInt", &V::OpponentLevelInt)
        .Property("OpponentLevel", &V::OpponentLevel)
        .Property("OpponentPlayerBadge", &V::OpponentPlayerBadge)
        .Property("OpponentBadgeColor",
                  [](const V& v) { return BoardScreenPorts().Content.BadgeTitleColor(v.OpponentLevelInt()); })
        .Property("TotalPlayerScore", &V::TotalPlayerScore)
        .Property("TotalOpponentScore", &V::TotalOpponentScore)
        .Property("ScratchersRewardAmount", &V::ScratchersRewardAmount)
        .Property("OpponentRewardAmount", &V::OpponentRewardAmount)
        .Property("OpponentWonDiamonds", &V::OpponentWonDiamonds)
        .Property("OpponentWonScratchers", &V::OpponentWonScratchers)
        .Property("OpponentWonRewards", &V::OpponentWonRewards)
        .Property("PlayerDefendingChamp", &V::PlayerDefendingChamp)
        .Property("OpponentDefendingChamp", &V::OpponentDefendingChamp)
        .Property("PlayerDefendingChampStreak", &V::PlayerDefendingChampStreak)
        .Property("DefendingChampTexture", &V::DefendingChampTexture)
        .Property("IsRequestingRematch", &V::IsRequestingRematch)
        .Method("Rematch", [](V& v) { v.Rematch(); });
}

void PVPGameCompletedViewModel::SetPlayerProfilePicture(SpritePtr sprite)
{
    _playerProfilePicture = std::move(sprite);
    RaisePropertyChanged("PlayerProfilePicture");
}

void PVPGameCompletedViewModel::SetPlayerVanityFrame(SpritePtr sprite)
{
    _playerVanityFrame = std::move(sprite);
    RaisePropertyChanged("PlayerVanityFrame");
}

void PVPGameCompletedViewModel::SetOpponentProfilePicture(SpritePtr sprite)
{
    _opponentProfilePicture = std::move(sprite);
    RaisePropertyChanged("OpponentProfilePicture");
}

void PVPGameCompletedViewModel::SetOpponentVanityFrame(SpritePtr sprite)
{
    _opponentVanityFrame = std::move(sprite);
    RaisePropertyChanged("OpponentVanityFrame");
}

std::optional<std::string> PVPGameCompletedViewModel::PlayerName() const
{
    // The signed-in account's name takes precedence over the one stored in the game record. The
    // record's DisplayName is the fallback when nobody is signed in or the account has no name.
    if (const auto* user = FindService<ISignedInUser>(); user && user->SignedInUserId())
        if (auto name = user->SignedInUserName()) return name;
    const auto me = DevicePlayer();
    return me ? me->DisplayName : std::nullopt;
}

std::optional<std::string> PVPGameCompletedViewModel::OpponentName() const
{
    const auto opponent = OpponentPlayer();
    if (!opponent) return std::nullopt;
    return SwapSearchingText(opponent->Name.value_or(""));
}

std::optional<std::string> PVPGameCompletedViewModel::OpponentNameWithPresence() const
{
    const auto opponent = OpponentPlayer();
    if (!opponent) return std::nullopt;
    // The presence text is put directly in front of the name, with no separator added here.
    // Without a presence service the result is the same as OpponentName.
    const auto* presence = FindService<IPlayerPresenceText>();
    return SwapSearchingText((presence ? presence->PresenceString(*opponent) : std::string()) + opponent->Name.value_or(""));
}

int PVPGameCompletedViewModel::OpponentLevelInt() const
{
    const auto opponent = OpponentPlayer();
    return opponent ? opponent->Level : 0;
}

std::string PVPGameCompletedViewModel::OpponentLevel() const { return IntExtensions::GroupedString(OpponentLevelInt()); }

SpritePtr PVPGameCompletedViewModel::OpponentPlayerBadge() const
{
    // The sprite name is built from the plain number, not from the grouped text of OpponentLevel:
    // level 1200 asks for "LevelBadge1200". With no opponent the level is 0 and the name is
    // "LevelBadge0".
    return Static("LevelBadge" + std::to_string(OpponentLevelInt()));
}

int PVPGameCompletedViewModel::TotalPlayerScore() const
{
    const auto me = DevicePlayer();
    return me ? me->Score : 0;
}

int PVPGameCompletedViewModel::TotalOpponentScore() const
{
    const auto opponent = OpponentPlayer();
    return opponent ? opponent->Score : 0;
}

int PVPGameCompletedViewModel::ScratchersRewardAmount() const
{
    return GameExtensions::ComputeScratchersRewardAmount(_endGameReward.get());
}

int PVPGameCompletedViewModel::OpponentRewardAmount() const
{
    const auto opponent = OpponentPlayer();
    return opponent ? ComputeRewardAmount(opponent->UserId) : 0;
}

bool PVPGameCompletedViewModel::OpponentWonDiamonds() const
{
    // The commodity test comes on top of the amount, because ComputeRewardAmount gives a bare
    // number that does not say which commodity it counts.
    return _endGameReward && _endGameReward->CommodityKey == "ZizizevEdud" && OpponentRewardAmount() > 0;
}

bool PVPGameCompletedViewModel::OpponentWonScratchers() const
{
    return DevicePlayerWonGame() && ScratchersRewardAmount() > 0;
}

// The sign of WinLossStreak tells who holds the streak: positive for the device player, negative
// for the opponent, and zero or missing statistics for neither. FetchStatistics asks with the
// device player's id first, which fixes that point of view.
bool PVPGameCompletedViewModel::PlayerDefendingChamp() const { return _pvpStatsData && _pvpStatsData->WinLossStreak > 0; }

bool PVPGameCompletedViewModel::OpponentDefendingChamp() const
{
    return _pvpStatsData && _pvpStatsData->WinLossStreak < 0;
}

int PVPGameCompletedViewModel::PlayerDefendingChampStreak() const
{
    // The sign is dropped, so this is the length of the streak whoever holds it: -3 gives 3, with
    // OpponentDefendingChamp true.
    return _pvpStatsData ? std::abs(_pvpStatsData->WinLossStreak) : 0;
}

SpritePtr PVPGameCompletedViewModel::DefendingChampTexture() const
{
    // Works on the length alone, so the trophy is the same for either champion: 3 or more is gold,
    // 2 silver, and 1 bronze. Zero also yields bronze, so a view has to consult the two champion
    // flags to know whether there is a champion at all.
    const int streak = PlayerDefendingChampStreak();
    if (streak > 2) return Static("PVPGoldTrophy");
    if (streak == 2) return Static("PVPSilverTrophy");
    return Static("PVPBronzeTrophy");
}

int PVPGameCompletedViewModel::ComputeRewardAmount(int playerId) const
{
    if (!_endGameReward || !_game) return 0;
    const bool isWinner = _game->WinningPlayerId && *_game->WinningPlayerId == playerId;
    // An id that is not Player1's is taken to be Player2's without a check. With players 7 and 9,
    // id 7 reads the first score and id 9 the second, so callers should pass an id from this game.
    const auto& player = _game->Player1 && _game->Player1->UserId == playerId ? _game->Player1 : _game->Player2;
    // Without a player record there is no score to reward, but a recorded winner still gets the
    // bonus: with a WinningBonus of 5 the winner's id gives 5 and any other id 0.
    if (!player) return isWinner ? _endGameReward->WinningBonus : 0;
    // The reward's own rule: no score steps without a positive threshold
    // [dc:reward-amount-no-threshold], and the server's figures saturate
    // rather than overflow.
    return _endGameReward->ComputeReward(player->Score, isWinner);
}

void PVPGameCompletedViewModel::ApplyRewards()
{
    // Rewards belong to an account, so nothing is claimed without a signed-in user, nor before a
    // game has been set.
    if (!_game || !SignedInUserId()) return;
    if (auto* inbox = FindService<IEndOfGameRewardInbox>()) inbox->ClaimRewardsForGameId(_game->GameId.value_or(""));
}

void PVPGameCompletedViewModel::FetchStatistics(bool keepEarlier)
{
    auto* stats = FindService<IPvpStatistics>();
    const auto me = DevicePlayer();
    const auto opponent = OpponentPlayer();
    // Both ids are needed for a head-to-head query; if one is missing the earlier statistics stay
    // as they are and nothing is announced.
    if (!stats || !me || !opponent) return;
    stats->FetchPvPStats(me->UserId, opponent->UserId, true,
                         [self = Engine::Ref<PVPGameCompletedViewModel>(this), keepEarlier](auto document) {
                             // An empty result with keepEarlier returns before the assignment, so
                             // neither the data nor the bindings change. Without keepEarlier the
                             // null is stored and the raises below make the champion display fall
                             // back to none.
                             if (!self || (!document && keepEarlier)) return;
                             self->_pvpStatsData = std::move(document);
                             // All four properties are derived from the one WinLossStreak, so they
                             // have to be announced together or the view would mix old and new
                             // figures.
                             self->RaisePropertyChanged("PlayerDefendingChamp", self->PlayerDefendingChamp());
                             self->RaisePropertyChanged("OpponentDefendingChamp", self->OpponentDefendingChamp());
                             self->RaisePropertyChanged("DefendingChampTexture");
                             self->RaisePropertyChanged("PlayerDefendingChampStreak",
                                                        self->PlayerDefendingChampStreak());
                         });
}

void PVPGameCompletedViewModel::LoadImages()
{
    const auto me = DevicePlayer();
    // The default picture and frame are set first and synchronously, so the slots are filled while
    // the real ones load, and remain if those never arrive. The callbacks below overwrite them.
    SetPlayerProfilePicture(me ? Static(DefaultProfilePictureName(me->UserId)) : Static("DefaultProfilePicture"));
    SetPlayerVanityFrame(Static("DefaultVanityFrame"));
    // A hidden screen stops at the defaults and requests nothing, so LoadImages has to be called
    // again once the screen is active to get the real pictures.
    if (!IsActiveAndEnabled() || !me) return;
    LoadPlayerProfilePicture(*me, [self = Engine::Ref<PVPGameCompletedViewModel>(this)](SpritePtr picture) {
        if (self) self->SetPlayerProfilePicture(std::move(picture));
    });
    BoardScreenPorts().Vanity.LoadEquippedFrameSprite([self = Engine::Ref<PVPGameCompletedViewModel>(this)](SpritePtr frame) {
        // A null frame is ignored here so that it cannot wipe the default. The picture handler
        // above needs no such test, as LoadPlayerProfilePicture does not call it with a null
        // sprite.
        if (self && frame) self->SetPlayerVanityFrame(std::move(frame));
    });
}

void PVPGameCompletedViewModel::LoadPlayerProfilePicture(const PlayerDto& player, std::function<void(SpritePtr)> handler)
{
    auto* pictures = FindService<IBoardPictures>();
    const std::string url = player.PictureUrlMedium.value_or("");
    // The handler is never called in this case, nor when the port delivers nothing, so a caller
    // must have put its placeholder in place beforehand.
    if (!pictures || url.empty()) return;
    pictures->GetPicture(url, [self = Engine::Ref<PVPGameCompletedViewModel>(this), handler = std::move(handler)](SpritePtr picture) {
        if (!picture) return;
        // The port is looked up again at delivery, since the pointer found at request time may no
        // longer be valid when the picture comes.
        auto* port = FindService<IBoardPictures>();
        // A screen gone meanwhile gives the picture back; a shown one gives back the one before.
        if (!self) {
            if (port) port->ReleasePicture(std::move(picture));
            return;
        }
        // Just one delivered picture is held at a time, so a second load returns the first. The
        // handler follows at once and replaces the sprite that was bound.
        if (self->_deliveredPicture && port) port->ReleasePicture(std::move(self->_deliveredPicture));
        self->_deliveredPicture = picture;
        handler(std::move(picture));
    });
}

void PVPGameCompletedViewModel::OnTeardown()
{
    if (auto* port = FindService<IBoardPictures>(); port && _deliveredPicture) port->ReleasePicture(std::move(_deliveredPicture));
    // Clears the reference also when no pictures port is registered any more and the release above
    // was skipped.
    _deliveredPicture.reset();
    GameConsequenceViewModel::OnTeardown();
}

void PVPGameCompletedViewModel::OnGameChanged()
{
    // A hidden screen has nothing to leave, and Dismiss would start a transition and announce
    // CanDismiss for nothing.
    if (IsActiveAndEnabled()) Dismiss();
}

void PVPGameCompletedViewModel::OnFirstFrame()
{
    GameConsequenceViewModel::OnFirstFrame();
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>(
        [self = Engine::Ref<PVPGameCompletedViewModel>(this)](const auto&) {
            // The presence text comes from a service and not from a field of this class, so no
            // setter announces a change to it; the event is the cue to read it again.
            if (self) self->RaisePropertyChanged("OpponentNameWithPresence", self->OpponentNameWithPresence().value_or(""));
        });
}

void PVPGameCompletedViewModel::SetIsRequestingRematch(bool value)
{
    _isRequestingRematch = value;
    RaisePropertyChanged("IsRequestingRematch", value);
}

void PVPGameCompletedViewModel::Rematch()
{
    if (!_game) return;
    // A second player with id -1 marks a game played on this device, which needs no request. This
    // is tested before the busy flag, so a local rematch neither shows the popup nor sets the
    // flag.
    if (_game->Player2 && _game->Player2->UserId == -1) return LocalRematch();
    // One request at a time: a second tap while one runs does nothing. [dc:rematch-one-request]
    if (_isRequestingRematch) return;
    SetIsRequestingRematch(true);
    _busy = std::make_unique<IndeterminateOperationPopup>();
    const auto opponent = OpponentPlayer();
    auto reply = [self = Engine::Ref<PVPGameCompletedViewModel>(this)](IDiceNetworkRequestFactory::GameReply r) {
        if (self) self->HandleCreatedGame(r);
    };
    // Without a request factory the reply is run at once with null, so the same path as a failed
    // request clears the popup and the flag and shows the alert. The two branches exclude each
    // other, so the moved callback is not used again.
    if (auto* requests = FindService<IDiceNetworkRequestFactory>())
        requests->CreatePvpBuddyGame(opponent ? opponent->UserId : 0, StartContext::PostGameRematch, false,
                                     std::move(reply));
    else
        reply(nullptr);
}

void PVPGameCompletedViewModel::LocalRematch()
{
    IGamesManager* games = FindGamesManager();
    if (games && !games->UsesLegacyGameboard()) {
        // A new local game on the new board.
        games->TryToOpenLocalGame("");
    } else {
        // Taken when there is no games manager or it uses the legacy board. If that board is not
        // registered either, the method returns before the transition and the screen stays up.
        auto* board = FindService<PVPGameBoardViewModel>();
        if (!board) return;
        const auto name = [](const Ptr<PlayerDto>& p, const char* fallback) {
            return p && p->DisplayName ? *p->DisplayName : std::string(fallback);
        };
        // The names of the finished game carry over to the new one; a player without a display
        // name becomes "Player 1" or "Player 2".
        auto record = PrepareLocalGame(name(_game->Player1, "Player 1"), name(_game->Player2, "Player 2"));
        board->SetHasRaisedGameOver(false);
        board->PrepareLocalGame(std::make_shared<Game>(record.get(), nullptr, nullptr));
    }
    TransitionOut(false);
}

void PVPGameCompletedViewModel::HandleCreatedGame(const IDiceNetworkRequestFactory::GameReply& reply)
{
    // Done before any of the exits below, so that every outcome removes the popup and lets the
    // player ask for a rematch again.
    _busy.reset();
    SetIsRequestingRematch(false);
    if (reply && reply->Error) {
        const auto blocked = Duvevoze::Common::Errors::Games::UserHasBlockedYou();
        // Being blocked has its own message and must be tested before the general failure below,
        // which would otherwise catch it too. An error with another code falls through to that
        // general alert.
        if (blocked && reply->Error->ErrorCode == blocked->ErrorCode) {
            const auto opponent = OpponentPlayer();
            RaiseAlert(GetLocalizedString("CannotPlayBlockedTitle", "Blocked Request",
                                          "Shown when a game has failed to be created after the user tries to play "
                                          "against a user who has blocked him."),
                       StringExtensions::LeanFormat(
                           GetLocalizedString("CannotPlayBlockedMessage", "~ has blocked game requests from you.",
                                              "Shown when a game has failed to be created after the user tries to "
                                              "start a game with a user who has blocked him."),
                           opponent ? opponent->DisplayName.value_or("") : std::string()));
            return;
        }
    }
    if (!reply || reply->Error) {
        constexpr std::string_view note = "Shown when a game has failed to be created when requesting a random game";
        RaiseAlert(GetLocalizedString("GameNotFoundErrorTitle", "Game Not Found", note),
                   GetLocalizedString("GameNotFoundErrorMessage",
                                      "We could not find a game at this time. Please try again in a moment.", note));
        return;
    }
    // A reply that reports success but carries no game is logged and shows no alert; the screen
    // stays, ready for another try.
    if (!reply->Data || !reply->Data->Game) {
        GameplayLog().Error("Got response with null data");
        return;
    }
    // The reply is used just for the new game's id. The full game is downloaded before anything is
    // opened, and the screen stays visible until then.
    if (auto* games = FindGamesManager())
        games->DownloadGame(reply->Data->Game->GameId.value_or(""),
                            [self = Engine::Ref<PVPGameCompletedViewModel>(this)](IGamesManager::ErrorPtr error,
                                                                                 IGamesManager::GameResponsePtr game) {
                                if (self) self->HandleDownloadedGame(error, game);
                            });
}

void PVPGameCompletedViewModel::HandleDownloadedGame(const IGamesManager::ErrorPtr& error,
                                                     const IGamesManager::GameResponsePtr& response)
{
    if (error || !response || !response->Game) {
        RaiseAlert(GetLocalizedString("OpenGameErrorTitle", "", ""), GetLocalizedString("OpenGameErrorMessage", "", ""));
        return;
    }
    IGamesManager* games = FindGamesManager();
    // Without a games manager the legacy board is used, the same choice as in LocalRematch. On
    // this path the game-over mark is cleared before the new game is set.
    if (!games || games->UsesLegacyGameboard()) {
        auto* board = FindService<PVPGameBoardViewModel>();
        if (!board) return;
        board->SetHasRaisedGameOver(false);
        board->SetGame(std::make_shared<Game>(response.get()));
    } else if (!games->TryToOpenGame(response)) {
        return;
    }
    if (auto* overlay = FindService<EndOfTurnOverlayPvpViewModel>()) overlay->CloseEOTO();
    TransitionOut(false);
}

}  // namespace Zidavo::Client
