/*
 * Presents one finished wagering game as bindable values and carries out its rematch button.
 * SetData unboxes the game, and SetGame works out the tier key, both players and both scores,
 * which the getters read on demand. The win streak arrives later through a callback, and a routine
 * keeps the elapsed text current. OnRematch has the manager refresh its games first, then either
 * downloads a challenge the opponent has already sent or asks the player to confirm a new one.
 * Callbacks hold an engine reference to the cell and test it before use.
 */
#include "competition/wagering/PvpWageringLobbyGameCellViewModel.h"

#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringDialogViewModel.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringAssetsManager.h"
#include "competition/wagering/WageringEvents.h"
#include "competition/wagering/WageringLobbyViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "core/text/StringExtensions.h"
#include "core/time/DateTimeExtensions.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"
#include "progress/stats/StatsExtensions.h"
#include "progress/stats/StatsManager.h"
#include "records/game/GameReplies.h"
#include "records/local/DataTransferObjectShims.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "social/SocialSupport.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameOutcome;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::GameGetResponse;

namespace {

// Looked up anew on every call and may be null, so callers test it. Callbacks that run later call
// this again instead of capturing the pointer.
PVPWageringManager* LobbyCellManager() { return FindService<PVPWageringManager>(); }
PvpWageringAssetsManager* LobbyCellAssets() { return FindService<PvpWageringAssetsManager>(); }

// Null when the user service is not registered or holds no user. The service is tested first
// because Instance() is used right after it.
RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> LobbyCellDevicePlayer() {
    if (!CommonServiceFactory::ServiceExists<Duvevoze::Client::Services::UserService>()) return nullptr;
    const auto& user = Duvevoze::Client::Services::UserService::Instance().User();
    return user ? ::DataTransferObjectShims::DeviceUserInfoToPlayerDto(user.get()) : nullptr;
}

}  // namespace

void PvpWageringLobbyGameCellViewModel::Describe(Engine::ClassBuilder<PvpWageringLobbyGameCellViewModel>& c) {
    using V = PvpWageringLobbyGameCellViewModel;
    // The names here are the strings that RaisePropertyChanged is given elsewhere in this class,
    // such as "ElapsedTime" and "HasWinStreak". Rename both sides together.
    c.Namespace("Zidavo.Client")
        .Property("PlayerName", &V::PlayerName)
        .Property("PlayerData", &V::PlayerData)
        .Property("OpponentData", &V::OpponentData)
        .Property("OpponentName", &V::OpponentName)
        .Property("PlayerScore", [](const V& vm) { return vm.PlayerScore(); })
        .Property("OpponentScore", [](const V& vm) { return vm.OpponentScore(); })
        .Property("PlayerWinner", &V::PlayerWinner)
        .Property("OpponentWinner", &V::OpponentWinner)
        .Property("TiedGame", &V::TiedGame)
        .Property("OutcomeImage", &V::OutcomeImage)
        .Property("LocalizedOutcome", &V::LocalizedOutcome)
        .Property("ResultColour", &V::ResultColour)
        .Property("HasWinStreak", &V::HasWinStreak)
        .Property("WinStreakImage", &V::WinStreakImage)
        .Property("LocalizedWinStreak", &V::LocalizedWinStreak)
        .Property("TierStroke", &V::TierStroke)
        .Property("TierBanner", &V::TierBanner)
        .Property("SubmitButtonBackground", &V::SubmitButtonBackground)
        .Property("ElapsedTime", [](const V& vm) { return vm.ElapsedTime(); })
        .Property("CanRematch", &V::CanRematch)
        .Property("RematchButtonText", &V::RematchButtonText)
        .Method("OnRematch", &V::OnRematch);
}

void PvpWageringLobbyGameCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // The streak is read again when completed games are updated, since a newly finished game can
    // change it. The subscription is kept in a member, and the handler does nothing once the cell
    // is gone.
    _onCompletedGames = DomainEvents::Subscribe<PvpWageringUpdateCompletedGamesEvent>(
        [self = Engine::Ref<PvpWageringLobbyGameCellViewModel>(this)](const auto&) {
            if (self) self->FetchWinStreak();
        });
}

void PvpWageringLobbyGameCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // Data of another type, or none, becomes a null game. SetGame accepts that, and the cell then
    // shows empty names and no result.
    SetGame(data.TryAs<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>>().value_or(nullptr));
}

// The order matters: the game is stored first because everything after reads it, the player is
// found before the score and the streak that need the user id, and the tier key is set before
// FetchWinStreak builds its key from it. Listeners are told last, when all fields belong to the
// new game.
void PvpWageringLobbyGameCellViewModel::SetGame(std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> game) {
    _gameInfo = std::move(game);
    _tierKey = _gameInfo && _gameInfo->PvPWageringTier ? _gameInfo->PvPWageringTier->TierKey.value_or("") : std::string();
    _playerData = LobbyCellDevicePlayer();
    if (_playerData) _playerScore = ScoreOf(_playerData->UserId, _playerScore);
    // A summary without both players has no opponent to show.
    _opponentData = _gameInfo && _gameInfo->Player1 && _gameInfo->Player2
                        ? ::DataTransferObjectShims::GameInfoOpponentToPlayerDto(_gameInfo.get())
                        : nullptr;
    // The id comes from the summary itself. With Player1 as user 7 on 210 points and Player2 as
    // user 9 on 180, a device user 7 and an OpponentUserId of 9 give "210" and "180".
    if (_gameInfo) _opponentScore = ScoreOf(_gameInfo->OpponentUserId, _opponentScore);
    FetchWinStreak();
    // The routine writes its text before its first wait, so restarting it shows the new game's age
    // at once instead of up to 30 seconds later.
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _elapsedRoutine, UpdateElapsedTime());
    RaiseAllPropertiesChanged();
}

// Matches by user id because the device player can be either Player1 or Player2. An id that fits
// neither returns the text passed in as current.
std::string PvpWageringLobbyGameCellViewModel::ScoreOf(int32_t userId, const std::string& current) const {
    if (!_gameInfo) return current;
    if (_gameInfo->Player1 && _gameInfo->Player1->UserId == userId) return std::to_string(_gameInfo->Player1->Score);
    if (_gameInfo->Player2 && _gameInfo->Player2->UserId == userId) return std::to_string(_gameInfo->Player2->Score);
    return current;
}

void PvpWageringLobbyGameCellViewModel::FetchWinStreak() {
    auto* stats = FindService<StatsManager>();
    // The tier key may be empty here, but without a player there is no id to ask for.
    if (!stats || !_playerData || !_gameInfo) return;
    // The stat is kept per tier: a tier key of "Gold" would give "PvPWageringWinStreak.Gold". The
    // key is copied into the callback, so a later change of _tierKey does not alter which stat
    // this reply is read for.
    const std::string key = StringExtensions::FillPlaces("{0}.{1}", {WinStreakStatId, _tierKey});
    stats->FetchStatsAndXp(_playerData->UserId, /*force=*/false,
                           [self = Engine::Ref<PvpWageringLobbyGameCellViewModel>(this), key](const StatsManager::StatsPtr& fetched) {
                               // A reply without stats leaves the last known streak in place.
                               if (!self || !fetched) return;
                               self->_winStreak = StatsResponseExtensions::GetInt(fetched.get(), key);
                               // Both properties derive from _winStreak, so both are raised. A
                               // streak of 3 makes HasWinStreak true, and 0 makes it false.
                               self->RaisePropertyChanged("HasWinStreak", self->HasWinStreak());
                               self->RaisePropertyChanged("LocalizedWinStreak", self->LocalizedWinStreak());
                           });
}

// Loops without an end of its own; its life is tied to the handle _elapsedRoutine, which SetGame
// passes when it starts it.
Engine::Routine PvpWageringLobbyGameCellViewModel::UpdateElapsedTime() {
    while (true) {
        // A game without an end date gives an empty text. The date is read on each pass, so the
        // text follows whatever game the cell holds.
        _elapsedTime = _gameInfo && _gameInfo->GameOverDate ? DateTimeExtensions::LocalizedTimeSince(*_gameInfo->GameOverDate) : std::string();
        RaisePropertyChanged("ElapsedTime", _elapsedTime);
        co_await Engine::WaitSeconds(ElapsedTimeUpdateInterval);
    }
}

// ---- what it shows ----

std::string PvpWageringLobbyGameCellViewModel::PlayerName() const {
    // Display names are the players' own text, so rich text marks in them are escaped before
    // display.
    return _playerData ? Social::EscapeRichText(_playerData->DisplayName.value_or("")) : std::string();
}

std::string PvpWageringLobbyGameCellViewModel::OpponentName() const {
    // Taken from the summary and not from _opponentData, so the name can still be shown when the
    // opponent record could not be built.
    return _gameInfo ? Social::EscapeRichText(_gameInfo->OpponentDisplayName.value_or("")) : std::string();
}

// True when the game was won and the winner's id is this player's. A tie, or a win with no winner
// id recorded, makes it false for both players, so the getters below need a fallback for
// "neither".
bool PvpWageringLobbyGameCellViewModel::IsWinner(const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player) const {
    return _gameInfo && player && _gameInfo->Status == GameStatus::Won && _gameInfo->WinningPlayerId &&
           *_gameInfo->WinningPlayerId == player->UserId;
}

bool PvpWageringLobbyGameCellViewModel::PlayerWinner() const { return IsWinner(_playerData); }
bool PvpWageringLobbyGameCellViewModel::OpponentWinner() const { return IsWinner(_opponentData); }
bool PvpWageringLobbyGameCellViewModel::TiedGame() const { return _gameInfo && _gameInfo->Outcome == GameOutcome::Tied; }

Engine::Value PvpWageringLobbyGameCellViewModel::OutcomeImage() const {
    const auto* assets = LobbyCellAssets();
    if (!assets || !_gameInfo) return {};
    // The tie is tested first because it has no winner; then the two winner tests decide. A game
    // in none of these states gets no picture.
    if (_gameInfo->Status == GameStatus::Tied) return assets->GameTiedImage();
    if (PlayerWinner()) return assets->GameWonImage();
    if (OpponentWinner()) return assets->GameLostImage();
    return {};
}

// Tests in the same order as OutcomeImage, so that the words and the picture agree. Change the two
// together.
std::string PvpWageringLobbyGameCellViewModel::LocalizedOutcome() const {
    if (!_gameInfo) return {};
    if (_gameInfo->Status == GameStatus::Tied) return Localized("PvpWageringGameTied", "");
    if (PlayerWinner()) return Localized("PvpWageringGameWon", "");
    if (OpponentWinner()) return Localized("PvpWageringGameLost", "");
    return {};
}

Engine::Color PvpWageringLobbyGameCellViewModel::ResultColour() const {
    // The tie colour is also the fallback: it is used whenever neither player is the winner,
    // including when no game is set.
    const char* key = PlayerWinner() ? WinColour : OpponentWinner() ? LostColour : TieColour;
    return PvpWageringAssetsManager::ThemeColor(key);
}

Engine::Value PvpWageringLobbyGameCellViewModel::WinStreakImage() const {
    const auto* assets = LobbyCellAssets();
    return assets ? assets->WinStreakImage() : Engine::Value();
}

std::string PvpWageringLobbyGameCellViewModel::LocalizedWinStreak() const {
    // The text is built for a streak of zero too; HasWinStreak is the separate test for whether
    // there is a streak to show.
    return StringExtensions::FillPlaces(Localized("PvpWageringWinStreak", ""), {std::to_string(_winStreak)});
}

Engine::Value PvpWageringLobbyGameCellViewModel::TierStroke() const {
    const auto* assets = LobbyCellAssets();
    // Without a tier key the assets are not asked and an empty value is returned. The banner and
    // the button background below follow the same rule.
    return assets && !_tierKey.empty() ? assets->GetStroke(_tierKey) : Engine::Value();
}
Engine::Value PvpWageringLobbyGameCellViewModel::TierBanner() const {
    const auto* assets = LobbyCellAssets();
    return assets && !_tierKey.empty() ? assets->GetTierDivider(_tierKey) : Engine::Value();
}
Engine::Value PvpWageringLobbyGameCellViewModel::SubmitButtonBackground() const {
    const auto* assets = LobbyCellAssets();
    return assets && !_tierKey.empty() ? assets->GetSubmitButtonBackground(_tierKey) : Engine::Value();
}

bool PvpWageringLobbyGameCellViewModel::CanRematch() const {
    const auto* manager = LobbyCellManager();
    // A missing manager counts as not suspended, so the button reads "Rematch"; OnRematch then
    // stops at its own manager check.
    return !manager || !manager->IsPlayerSuspended();
}

std::string PvpWageringLobbyGameCellViewModel::RematchButtonText() const {
    // Uses the same test as OnRematch, so the label matches what a press does.
    return CanRematch() ? Localized("Rematch", "") : Localized("PvpWageringContinue", "");
}

// ---- the rematch ----

void PvpWageringLobbyGameCellViewModel::ClearLobbyLoading() const {
    if (auto* lobby = WageringLobbyViewModel::Registered()) lobby->SetIsLoading(false);
}

// A suspended player is taken off this screen. For others the rematch runs in steps: refresh the
// games, look for the opponent's waiting challenge in this tier, then answer that challenge or
// confirm a new game.
void PvpWageringLobbyGameCellViewModel::OnRematch() {
    if (!CanRematch()) {
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
        return;
    }
    auto* manager = LobbyCellManager();
    // All of this is checked before the indicator goes on, so leaving here leaves nothing to
    // switch off.
    if (!manager || !_gameInfo || !_gameInfo->PvPWageringTier || !_opponentData) return;
    if (auto* lobby = WageringLobbyViewModel::Registered()) lobby->SetIsLoading(true);
    // The refresh comes before the lookup so that a challenge the opponent sent since the last
    // update is found.
    manager->UpdatePvpWageringGames([self = Engine::Ref<PvpWageringLobbyGameCellViewModel>(this)] {
        if (!self) return;
        // Time has passed since the press, so the manager and the game are tested again. From here
        // on, leaving early must also switch the indicator off.
        auto* held = LobbyCellManager();
        if (!held || !self->_gameInfo) return self->ClearLobbyLoading();
        // A copy of the shared pointer, which keeps the tier alive even if the cell is given
        // another game meanwhile.
        const auto tier = self->_gameInfo->PvPWageringTier;
        const auto waiting = held->PvpWageringRematchedGame(*self->_opponentData, *tier);
        if (waiting) {
            auto* games = FindGamesManager();
            if (!games) return self->ClearLobbyLoading();
            // The waiting game's own tier travels with the callback, so the answer dialog does not
            // depend on what the cell holds when the download ends.
            games->DownloadGame(waiting->GameId.value_or(""), [self, tier = waiting->PvPWageringTier](const auto& error, const auto& reply) {
                if (self) self->OnChallengeDownloaded(error, reply, tier);
            });
            return;
        }
        // Tier and opponent are set on the manager before the dialog is shown, so the selection is
        // in place by the time it opens.
        held->SetSelectedTier(tier);
        held->SelectOpponent(*self->_opponentData);
        PVPWageringDialogViewModel::Show(
            PVPWageringDialogViewModel::Mode::ConfirmRematch,
            [self] {
                if (self) self->OnRematchConfirmed();
            },
            [self] {
                if (self) self->OnRematchCancelled();
            });
    });
}

void PvpWageringLobbyGameCellViewModel::OnChallengeDownloaded(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                                               const std::shared_ptr<GameGetResponse>& reply,
                                                               std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto> tier) {
    // The answer dialog, or the alert: either way the lookup is over. [dc:wagering-lobby-rematch-loading-cleared]
    ClearLobbyLoading();
    // Three cases count as failure: an error, no reply, and a reply without a game. All show the
    // same alert; the last one is also logged when no error came with it.
    if (error || !reply || !reply->Game) {
        if (!error && reply)
            Competition::Log(Duvevoze::Common::LogLevel::Warn, "PvpWageringLobbyGameCellViewModel",
                             "Null received for GetGame even though there was no error reported");
        Competition::Alert(Localized("OpenGameErrorTitle", ""), Localized("OpenGameErrorMessage", ""));
        return;
    }
    // The opponent's waiting challenge is answered instead of sending a second one.
    if (auto* manager = LobbyCellManager()) manager->ShowAcceptOrDeclineChallengeDialog(std::make_shared<Game>(reply.get()), std::move(tier));
}

void PvpWageringLobbyGameCellViewModel::OnRematchConfirmed() {
    auto* manager = LobbyCellManager();
    // The manager's own indicator takes over while it creates the game; one
    // it refuses (too few bonus rolls, a request already out) leaves none on.
    // [dc:wagering-lobby-rematch-loading-cleared]
    ClearLobbyLoading();
    // The cell's data is tested again because the dialog may have been open for a while.
    if (manager && _gameInfo && _opponentData) manager->Rematch(*_opponentData, _gameInfo->PvPWageringTier);
}

void PvpWageringLobbyGameCellViewModel::OnRematchCancelled() { ClearLobbyLoading(); }

void RegisterPvpWageringLobbyGameCellTypes() {
    Engine::TypeRegistry::Instance().Register<PvpWageringLobbyGameCellViewModel>("Competition");
}

}  // namespace Zidavo::Client
