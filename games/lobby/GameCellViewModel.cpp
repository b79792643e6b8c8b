// The game cell's common family: kinds, opponent, turn and game-over lines,
// timers, colours; SetData, the life cycle and raising in the fixed order.
#include "games/lobby/GameCellViewModel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "content/images/StaticImages.h"
#include "content/localization/LocalizationManager.h"
#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "core/text/StringExtensions.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/Reflection.h"
#include "core/startup/Bootstrap.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "games/GameInfoExtensions.h"
#include "games/events/GameEvents.h"
#include "games/lobby/GameCellTexts.h"
#include "games/players/PlayerDtoExtensions.h"
#include "games/store/GamesManager.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::GameStatus;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Zidavo::Common::GameInfoExtensions;
using Duvevoze::Zidavo::Common::PlayerInfoDto;
using Modules::Localization::LocalizationManager;

namespace {

// Null until the image service is registered; the getters that use it then answer with a null
// sprite or white.
const StaticImages* CellImages() { return FindCellService<StaticImages>(); }

// An absent text becomes a null value while an empty one stays a text, so a view can tell the two
// apart.
Engine::Value NullableText(const std::optional<std::string>& text) {
    return text ? Engine::Value(*text) : Engine::Value();
}

// The text up to its first space ("3d 04h 05m" -> "3d").
std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

}  // namespace

// ---- who and when ----

int32_t GameCellViewModel::Me() {
    // 0 stands for no known player: the service is missing or holds no user. GameOverSummary tests
    // for it before it compares player ids.
    if (!CommonServiceFactory::ServiceExists<UserService>()) return 0;
    const auto& user = UserService::Instance().User();
    return user ? static_cast<int32_t>(user->Id) : 0;
}

// The turn clock and the expiry checks below take the time from here, which keeps their answers in
// step, such as the "Expired" text and the end of the countdown flag.
DateTime GameCellViewModel::Now() { return ApproximateServerTime(); }

bool GameCellViewModel::IsLocal() const { return GameInfoExtensions::IsLocalGame(Info()); }

// ---- kinds ----

bool GameCellViewModel::IsGameOver() const { return Info() && Info()->IsGameOver(); }
// A finished game never counts as the player's turn, even when its summary still carries the flag.
bool GameCellViewModel::IsYourTurn() const { return Info() && !Info()->IsGameOver() && Info()->IsYourTurn; }
bool GameCellViewModel::IsRanked() const { return Info() && Info()->IsRanked; }
bool GameCellViewModel::IsTournament() const { return Info() && Info()->TournamentId.has_value(); }
bool GameCellViewModel::IsFastPlay() const { return Info() && Info()->SitAndGoTierId.has_value(); }
bool GameCellViewModel::IsTreeClimb() const { return Info() && Info()->IsTreeClimb(); }
bool GameCellViewModel::IsPVPWagering() const { return Info() && Info()->PvPWageringTier != nullptr; }

bool GameCellViewModel::IsGiftGame() const {
    // With the feature off a gift game is not reported as one, and IsPvP then treats it as an
    // ordinary game unless another mode claims it.
    return Duvevoze::Client::Services::FeatureGate::IsOn("RecurringChallenges") && Info() && Info()->IsGiftingGame();
}

bool GameCellViewModel::IsPvP() const {
    // PvP is what remains when no other mode applies. A cell without a summary therefore counts as
    // PvP, and a wagering game can too, since wagering is not among the exclusions. A new mode has
    // to be added here, or its cells will show as PvP as well.
    return !IsTournament() && !IsRanked() && !IsFastPlay() && !IsGiftGame() && !IsTreeClimb();
}

bool GameCellViewModel::HasOpponent() const {
    // A second player with id -1 counts as no opponent, except in a local game, where the second
    // player counts whatever the id is.
    return Info() && Info()->Player2 && (Info()->Player2->UserId != -1 || IsLocal());
}

// True while there is no summary; after that, local and ranked games hide the level.
bool GameCellViewModel::ShowLevel() const { return !Info() || (!IsLocal() && !Info()->IsRanked); }

CellSprite GameCellViewModel::LevelImage() const {
    const StaticImages* images = CellImages();
    return images ? images->LevelBadgeImageSprite(_opponentLevel) : CellSprite();
}

Engine::Color GameCellViewModel::BadgeTitleColor() const {
    const StaticImages* images = CellImages();
    return images ? images->GetBadgeTitleColorForLevel(_opponentLevel) : Engine::Color::White();
}

CellSprite GameCellViewModel::OpponentVanityFrame() const {
    // The default frame stands in until a load finishes, and also when the load came back with
    // none.
    if (!_opponentVanityFrame.IsNull()) return _opponentVanityFrame;
    const StaticImages* images = CellImages();
    return images ? images->DefaultVanityFrameSprite() : CellSprite();
}

bool GameCellViewModel::NewChatMessage() const { return Info() && Info()->UnreadMessageCount > 0; }

// ---- texts ----

std::string GameCellViewModel::OpponentName() const {
    if (!Info()) return {};
    // Tested before the opponent's name: as long as the climb's game is not finalized, the cell is
    // titled with the tree. If the tree climb service has not been found yet, the opponent's name
    // is used.
    if (IsTreeClimb() && _treeClimbManager && _treeClimbManager->IsUnfinalizedTreeClimbGame(*Info()))
        return TreeClimbName().value_or("");
    const std::string name = Info()->OpponentName.value_or("");
    // A wagering cell gets the bare name. Other games get the presence text in front of it and
    // pass through the searching-text swap.
    if (IsPVPWagering()) return name;
    return LocalizationManager::SwapSearchingText(GameInfoExtensions::GetOpponentPresenceString(*Info()) + name);
}

std::string GameCellViewModel::LastRollText() const {
    // Needs a summary with a LastRoll; LocalizedTurnString checks for both before it calls.
    const auto& roll = Info()->LastRoll;
    std::string text = CellTexts::Get("LastRollString", "{0} on {1}", std::nullopt);
    // Replaces the first place the marker stands, wherever the translation puts it, so a language
    // may name the category before the points. A translation that lacks a marker just loses that
    // value. With 25 points the default text becomes "25 on {1}", and the second call then puts in
    // the category's name.
    const auto fill = [&text](std::string_view marker, const std::string& value) {
        if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
    };
    fill("{0}", std::to_string(roll->Points));
    fill("{1}", RollCategoryLocalizedNames::GetLocalizedName(roll->Category));
    return text;
}

std::string GameCellViewModel::LocalizedTurnString() const {
    if (!Info()) return {};
    const GameInfoDto& game = *Info();
    // The tests run from least to most known. Without a last move the game is either still
    // searching or untouched, and nothing further down is looked at.
    if (!game.LastMove || game.LastMove->empty())
        return game.Status == GameStatus::Searching ? CellTexts::FindingOpponent() : CellTexts::NoTurns();
    // A local game's last move is shown as it is stored, so this has to come before the branches
    // that build the text from the roll.
    if (IsLocal()) return *game.LastMove;
    // With both a date and a roll the text is the roll followed by the time since; with a roll
    // alone it is just the roll. The full form must be tested first, or the shorter one would hide
    // it.
    if (game.LastMoveDate && game.LastRoll)
        return StringExtensions::LeanFormat(CellTexts::Template("GameLastMoveSummaryV2", "~, ~", "Detail text in game cells in the main menu"),
                                            LastRollText(), DateTimeExtensions::LocalizedTimeSince(*game.LastMoveDate));
    if (game.LastRoll) return LastRollText();
    // Reached when there is a last move but no roll to describe. A climb waiting for its result
    // says so here; other games fall through to the no-turns text.
    if (IsTreeClimb() && game.Status == GameStatus::Finalizing)
        return CellTexts::Get("TreeClimbConsequencePendingStatusDesc", "Waiting for your opponent's game result.",
                              "Detail text in game cells in the main menu");
    return CellTexts::NoTurns();
}

std::string GameCellViewModel::GameOverSummary() const {
    // Without a known player there is nobody to be "you", so the line stays empty instead of
    // calling every result the opponent's.
    if (!Info() || Me() == 0) return {};
    const GameInfoDto& game = *Info();
    const int32_t me = Me();
    switch (game.Status) {
    case GameStatus::Rejected:
        // The declining side is taken to be Player2: if that is the player, they declined,
        // otherwise they were declined.
        return game.Player2 && game.Player2->UserId == me ? CellTexts::Get("GameOverYouDeclined", "You declined", std::nullopt)
                                                          : CellTexts::Get("GameOverTheyDeclined", "You were declined", std::nullopt);
    case GameStatus::Won:
        // A win without a recorded winner reads as lost, since only a winner id equal to the
        // player's gives "You won!".
        return game.WinningPlayerId && *game.WinningPlayerId == me ? CellTexts::YouWon()
                                                                   : CellTexts::Get("GameOverTheyWon", "You lost!", std::nullopt);
    case GameStatus::Tied: return CellTexts::YouTied();
    case GameStatus::Resigned:
        // The resigning player's id decides: the player's own means they forfeited, while another
        // id, or none, reads as a win.
        return game.ResigningPlayerId && *game.ResigningPlayerId == me
                   ? CellTexts::Get("GameOverYouForfeited", "You forfeited", std::nullopt)
                   : CellTexts::YouWon();
    // A game that is still running has no summary line.
    default: return {};
    }
}

GameCellViewModel::Text GameCellViewModel::FinalScore() const {
    // Both players are needed, else there is no text at all. Player1's score comes first, so
    // scores of 210 and 185 give "210 to 185".
    if (!Info() || !Info()->Player1 || !Info()->Player2) return std::nullopt;
    return StringExtensions::LeanFormat(CellTexts::Template("FinalScore", "~ to ~", "Final score on a game cell"),
                                        Info()->Player1->Score, Info()->Player2->Score);
}

GameCellViewModel::Text GameCellViewModel::TurnsRemaining() const {
    // Counts down from 13 by the turns Player1 has taken: a TurnCount of 5 gives "8 Turns left to
    // play!".
    if (!Info() || !Info()->Player1) return std::nullopt;
    return StringExtensions::LeanFormat(
        CellTexts::Template("TurnsRemainingV2", "~ Turns left to play!", "Turns left on a game cell"),
        13 - Info()->Player1->TurnCount);
}

std::string GameCellViewModel::Score() const {
    int64_t score = 0;
    // The room id decides where the score comes from. In a fast-play room it is the standing's
    // score, and 0 while the service or the standing is absent; Player1's score is not used in its
    // place. Other games show Player1's score, or 0 without a Player1.
    if (Info() && Info()->SitAndGoRoomId) {
        if (_fastPlayManager)
            if (auto standing = _fastPlayManager->GetModelForRoomId(*Info()->SitAndGoRoomId)) score = standing->Score;
    } else if (Info() && Info()->Player1) {
        score = Info()->Player1->Score;
    }
    return StringExtensions::LeanFormat(CellTexts::Template("ScoreV2", "Score: ~", "Score on a game cell"), score);
}

bool GameCellViewModel::ShowNudge() const {
    // The cheap tests on the summary come first. The games manager is asked last, once the game is
    // known to be live, waiting on the other side, not nudged from this cell, and to have a last
    // move to measure from.
    if (!Info() || IsTournament() || IsFastPlay() || IsTreeClimb() || IsRanked()) return false;
    if (_hasNudged || IsGameOver() || IsYourTurn() || !Info()->LastMoveDate) return false;
    const GamesManager* games = FindCellService<GamesManager>();
    // No games manager means no nudge button.
    return games && games->HasNudgeTimeElapsed(*Info());
}

bool GameCellViewModel::ShowForfeitButton() const {
    // Needs a real opponent as HasOpponent defines it, so a game still searching with a second
    // player of id -1 offers no forfeit.
    return Info() && !Info()->IsRanked && HasOpponent() && !IsTournament() && !IsFastPlay() && !IsTreeClimb();
}

// ---- timers ----

GameCellViewModel::Text GameCellViewModel::TurnClock() const {
    if (!Info()) return std::nullopt;
    // Tested before the dates, so a game without an opponent says it is searching even when its
    // summary carries no turn limit.
    if (Info()->Status == GameStatus::Searching) return CellTexts::FindingOpponent();
    if (!Info()->TimeLimitLastTurnDate || !Info()->TurnTimeLimitMinutes) return std::nullopt;
    // The deadline is the start of the turn plus the limit. A turn begun at 10:00 with 90 minutes
    // ends at 11:30: at 11:10 the text tells of 20 minutes left, and at 11:30 exactly it already
    // says "Expired", because zero counts as over.
    const TimeSpan remaining = Info()->TimeLimitLastTurnDate->AddMinutes(*Info()->TurnTimeLimitMinutes) - Now();
    if (remaining.TotalSeconds() <= 0) return CellTexts::Get("RankedTimerExpired", "Expired", "Ranked turn clock ran out");
    return StringExtensions::LeanFormat(CellTexts::Template("RankedTimer", "Turn Clock: <b>~</b>", "Ranked turn clock"),
                                        TimeSpanExtensions::FriendlyText(remaining));
}

bool GameCellViewModel::IsRankedTimerCountdown() const {
    if (!Info() || !Info()->IsRanked || Info()->Status == GameStatus::Searching) return false;
    if (!Info()->TimeLimitLastTurnDate || !Info()->TurnTimeLimitMinutes) return false;
    // Uses the same sum as TurnClock but asks for more than zero, so for a ranked game this turns
    // false at the very moment the text turns to "Expired". Change the two together.
    return (Info()->TimeLimitLastTurnDate->AddMinutes(*Info()->TurnTimeLimitMinutes) - Now()).TotalSeconds() > 0;
}

GameCellViewModel::Text GameCellViewModel::TimeRemaining() const {
    if (!Info() || !Info()->Expiration) return std::nullopt;
    const TimeSpan remaining = *Info()->Expiration - Now();
    // Unlike the turn clock, exactly zero still counts as running here; "Ended" needs the
    // expiration to be past. It is tested before the tree climb branch, so an expired climb game
    // says "Ended" as well.
    if (remaining.TotalSeconds() < 0) return CellTexts::Ended();
    if (IsTreeClimb()) {
        // Without a current climb the text is empty rather than absent. Otherwise the time shown
        // is what the climb service reports, not the span worked out from this summary's
        // expiration.
        if (!_treeClimbManager || !_treeClimbManager->HasCurrentTreeClimb()) return std::string();
        return StringExtensions::LeanFormat(CellTexts::EndsIn(), _treeClimbManager->CurrentTreeClimbTimeLeft());
    }
    return StringExtensions::LeanFormat(CellTexts::EndsIn(), TimeSpanExtensions::FriendlyText(remaining));
}

GameCellViewModel::Text GameCellViewModel::LastTurnTime() const {
    if (!Info() || !Info()->LastMoveDate) return std::nullopt;
    TimeSpan span = *Info()->LastMoveDate - Now();
    // A past move gives a negative span, so it is turned round. A move dated slightly ahead of the
    // estimated time keeps its positive span, and the text never has to show a negative time.
    if (span.Ticks() < 0) span = Now() - *Info()->LastMoveDate;
    return StringExtensions::LeanFormat(CellTexts::Template("CellEndTimerV3", "~", "Time since the last move on a game cell"),
                                        FirstWord(TimeSpanExtensions::FriendlyText(span)));
}

std::string GameCellViewModel::PvpActionText() const {
    // Without an expiration the text is the action itself: "Play" on the player's turn, "View"
    // otherwise. With one, the same text carries the countdown or "Ended" and does not depend on
    // whose turn it is.
    if (!Info() || !Info()->Expiration)
        return IsGameOver() || !IsYourTurn() ? CellTexts::Get("View", std::nullopt, std::nullopt)
                                             : CellTexts::Get("Play", std::nullopt, std::nullopt);
    const TimeSpan remaining = *Info()->Expiration - Now();
    if (remaining.TotalSeconds() < 0) return CellTexts::Ended();
    return StringExtensions::LeanFormat(CellTexts::EndsIn(), TimeSpanExtensions::FriendlyText(remaining));
}

Engine::Color GameCellViewModel::BackdropColor() const {
    if (IsGameOver()) return {0, 1, 0, 1};
    if (IsYourTurn()) return {0, 0, 1, 1};
    // Also the colour of a cell that has no summary, since both tests above are false then.
    return {0, 0, 0, 1};
}

// ---- loading ----

void GameCellViewModel::SetIsLoading(bool value) {
    // Stored before the announcements, because the values sent out are read from the cell's state.
    // The IsWageringGameRequested value goes out ahead of the loading flag itself.
    _isLoading = value;
    RaisePropertyChanged("IsWageringGameRequested", Engine::Value(IsWageringGameRequested()));
    RaisePropertyChanged("IsLoading", Engine::Value(value));
}

// ---- the summary ----

void GameCellViewModel::SetData(const Engine::Value& data) {
    // The order below matters: the summary is stored first, then the opponent's picture, level and
    // frame are settled and the clock restarted, and all properties are raised last. Raised
    // earlier, the views would pair the new game with the former opponent's state.
    KivoGUI::ViewModel::SetData(data);
    // Data that is not a game summary is taken as none, and the views are then told the values of
    // an empty cell.
    _gameInfo = data.TryAs<Ptr<GameInfoDto>>().value_or(nullptr);
    if (!_gameInfo) return RaiseAllProperties();
    const GameInfoDto& game = *_gameInfo;
    // Filled with the first summary and kept for the cell's life. A null sprite also counts as
    // filled, so the dereference below has a value even without the image service.
    if (!defaultProfilePicture) {
        const StaticImages* images = CellImages();
        defaultProfilePicture = images ? images->GetDefaultProfilePicture(game.OpponentUserId) : CellSprite();
    }
    // The loaded id is set only when a picture arrives, so a refresh for the same opponent keeps
    // the picture on screen, while one that comes before the first arrival sets the default and
    // may ask again.
    if (_loadedOpponentPictureUserId != game.OpponentUserId) {
        _opponentPicture = *defaultProfilePicture;
        // A cell whose content is neither pooled nor culled shows it whenever
        // the cell shows: the picture is fetched now, as it is for a cell
        // coming into view. [dc:cell-picture-unculled]
        if (visiblePooledContentTemplate.empty() && !findCullAgainstMask && !cullAgainst) OnContentVisible();
    }
    // The opponent can sit in either seat, so the player is matched by user id. Level and frame
    // come from whichever record matches.
    if (game.Player1 && game.Player1->UserId == game.OpponentUserId) LoadOpponent(*game.Player1);
    else if (game.Player2 && game.Player2->UserId == game.OpponentUserId) LoadOpponent(*game.Player2);
    // Restarted with each dated summary, since its mode or status may have changed. Passing true
    // lets tournament games tick too.
    if (game.TimeLimitLastTurnDate || game.Expiration) RestartTurnClock(true);
    RaiseAllProperties();
}

void GameCellViewModel::LoadOpponent(const PlayerInfoDto& player) {
    _opponentLevel = player.Level;
    std::string key = VanityFrameCommodityKey(player.EquippedVanityItems);
    // A player without a frame gets a fixed key, so the test below can recognise a repeat for such
    // players as well.
    if (key.empty()) key = "VanityFrame.default";
    // One load per frame key: an equal key (loaded or on its way) loads nothing.
    if (key == _loadedOpponentVanityFrameCommodityKey || key == _askedVanityFrameKey) return;
    ICellVanityFrames* frames = FindCellService<ICellVanityFrames>();
    // Returns before the key is recorded, so the next summary tries again once the service is
    // there.
    if (!frames) return;
    // Recorded before the call: the handler compares against it, and a service that answers at
    // once would otherwise have its answer dropped as stale.
    _askedVanityFrameKey = key;
    frames->LoadVanityFrameSprite(player.EquippedVanityItems,
                                  [self = Engine::Ref<GameCellViewModel>(this), key](CellSprite sprite) {
                                      // The handler may run after the cell is gone, so it holds a
                                      // reference it can test instead of a bare pointer.
                                      if (!self || self->IsDestroyed()) return;
                                      // A later summary asked for another frame: this one is stale. [dc:cell-stale-pictures]
                                      if (self->_askedVanityFrameKey != key) return;
                                      self->_opponentVanityFrame = std::move(sprite);
                                      self->_loadedOpponentVanityFrameCommodityKey = key;
                                      self->RaiseProperty("OpponentVanityFrame");
                                  });
}

void GameCellViewModel::OnContentVisible() {
    // Tests the summary and the address that FetchOpponentPicture reads without testing again.
    // Without an address the cell keeps the picture it has.
    if (Info() && Info()->OpponentPictureUrlSmall && !Info()->OpponentPictureUrlSmall->empty()) FetchOpponentPicture();
}

void GameCellViewModel::FetchOpponentPicture() {
    // The default goes in before the early returns below, so an inactive cell or one without a
    // picture service shows that and not the former opponent.
    _opponentPicture = defaultProfilePicture.value_or(CellSprite());
    if (!GetGameObject().ActiveInHierarchy()) return;
    ICellTextures* textures = FindCellService<ICellTextures>();
    if (!textures) return;  // no picture service: the default stays
    const std::string url = *Info()->OpponentPictureUrlSmall;
    // The address is copied into the handler to recognise its own answer. If the cell has moved
    // from opponent A to B, A's late picture carries A's address, no longer matches the summary
    // and is ignored.
    textures->GetSprite(url, [self = Engine::Ref<GameCellViewModel>(this), url](CellSprite sprite) {
        if (!self || self->IsDestroyed() || !self->Info()) return;
        // A recycled cell shows another opponent now: the old picture is dropped. [dc:cell-stale-pictures]
        if (self->Info()->OpponentPictureUrlSmall != url) return;
        self->_opponentPicture = std::move(sprite);
        // Set together with the sprite, so SetData can tell that this opponent's picture is
        // already in place.
        self->_loadedOpponentPictureUserId = self->Info()->OpponentUserId;
        self->RaiseProperty("OpponentPicture");
    });
}

// ---- life cycle ----

void GameCellViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    SubscribeToServices();
    // The clock cannot start on an inactive cell, so a summary set meanwhile gets its ticking
    // here. Passing false limits this to ranked and wagering games that are not over.
    if (Info() && Info()->TimeLimitLastTurnDate) RestartTurnClock(false);
}

void GameCellViewModel::SubscribeToServices() {
    const auto self = Engine::Ref<GameCellViewModel>(this);
    // Runs on every activation. A service already found is skipped, so nothing is subscribed
    // twice, and one registered since the last activation is picked up now.
    if (!_rankedPlayManager)
        if ((_rankedPlayManager = FindCellService<ICellRankedPlay>()))
            _onRanked = _rankedPlayManager->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
                if (self && name == "SeasonsUpdated") self->RaiseAllProperties();
            });
    if (!_tournamentManager)
        if ((_tournamentManager = FindCellService<ICellTournaments>()))
            _onTournaments = _tournamentManager->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
                // The event says the tournaments changed, not which one, so a cell without a
                // tournament ignores it.
                if (!self || name != "Tournaments" || !self->Info() || !self->Info()->TournamentId) return;
                if (!self->_tournamentManager) return;
                // Asks for this cell's tournament first and raises when the answer comes, so the
                // views do not read its name too early. They are refreshed whether or not it was
                // found, and the cell is tested again because it may be gone by then.
                self->_tournamentManager->GetDto(*self->Info()->TournamentId, [self](bool) {
                    if (self && !self->IsDestroyed()) self->RaiseAllProperties();
                });
            });
    if (!_fastPlayManager)
        if ((_fastPlayManager = FindCellService<ICellFastPlay>()))
            _onFastPlay = _fastPlayManager->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
                if (self && (name == "FastPlayTiers" || name == "RecentEntries")) self->RaiseAllProperties();
            });
    // This service is waited for instead of looked up, and only with the feature on. The waiting
    // flag keeps a second activation from queueing another wait before the first has ended.
    if (!_treeClimbManager && !_waitingForTreeClimb && Duvevoze::Client::Services::FeatureGate::IsOn("TreeClimb")) {
        _waitingForTreeClimb = true;
        Duvevoze::Common::ServiceUtility::WaitForService<ICellTreeClimb>([self](ICellTreeClimb& treeClimb) {
            if (!self || self->IsDestroyed()) return;  // a cell gone subscribes nothing
            self->_waitingForTreeClimb = false;
            self->_treeClimbManager = &treeClimb;
            self->_onTreeClimb = treeClimb.Notifier().ListenOnPropertyChanged([self](const std::string& name) {
                if (!self) return;
                // A change of tree touches name, title and more, so everything is raised. The
                // frequent time-left update moves one text, so it raises just that.
                if (name == "CurrentTreeName") self->RaiseAllProperties();
                else if (name == "TreeClimbTimeLeftUpdate") self->RaiseProperty("TimeRemaining");
            });
        });
    }
    // Called outside the guards above, on every activation; its counterpart is the Stop in
    // OnTeardown.
    _wagering.Follow(*this, [self] {
        if (self) self->RaiseWageringFamily();
    });
}

void GameCellViewModel::OnFirstFrame() {
    KivoGUI::ViewModel::OnFirstFrame();
    const auto self = Engine::Ref<GameCellViewModel>(this);
    // Covers a summary object that is updated in place: the pointer stays the same, so SetData is
    // not called, yet the values behind it have changed.
    _entityChangeHandler = DomainEvents::Subscribe<DomainEntityReceivedEvent<GameInfoDto>>(
        [self](const DomainEntityReceivedEvent<GameInfoDto>& e) {
            // Identity, not equality: another object of the same game is the list's to hand over.
            if (self && self->_gameInfo && e.Entity == self->_gameInfo) self->RaiseAllProperties();
        });
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>(
        [self](const Duvevoze::Client::Services::VersionUpdatedEvent&) {
            if (self) self->RaiseProperty("OpponentName");
        });
}

void GameCellViewModel::OnTeardown() {
    // The subscriptions are let go before the service pointers are cleared, so no handler is left
    // to run against a cleared one. Getters called afterwards find null and take their fallbacks.
    _entityChangeHandler = {};
    _onTournaments = {};
    _onFastPlay = {};
    _onTreeClimb = {};
    _onRanked = {};
    _tournamentManager = nullptr;
    _fastPlayManager = nullptr;
    _treeClimbManager = nullptr;
    _rankedPlayManager = nullptr;
    _wagering.Stop();
    KivoGUI::ViewModel::OnTeardown();
}

// ---- the turn clock ----

void GameCellViewModel::RestartTurnClock(bool allowTournament) {
    // The running routine is stopped first, so a cell has at most one clock however often
    // summaries arrive. It is also stopped when the new game needs none.
    if (_updateTurnClockRoutine.IsRunning()) StopRoutine(_updateTurnClockRoutine);
    _updateTurnClockRoutine = {};
    if (!GetGameObject().ActiveInHierarchy() || !Info()) return;
    // A live ranked or wagering game ticks whichever way this was called. A finished one does not,
    // unless it is a tournament game and the caller allows those.
    const bool rankedOrWagering = (Info()->IsRanked || IsPVPWagering()) && !IsGameOver();
    if (rankedOrWagering || (allowTournament && IsTournament())) _updateTurnClockRoutine = StartRoutine(UpdateTurnClock());
}

Engine::Routine GameCellViewModel::UpdateTurnClock() {
    for (;;) {
        // Waits before it raises, so the first tick comes a second after the start; the values at
        // the start are those raised by SetData.
        co_await Engine::WaitSeconds(1.0);
        RaiseProperty("TurnClock");
        RaiseProperty("TimeRemaining");
        RaiseProperty("PVPWageringTimeRemaining");
        // A game that has ended has no turn left to count: the last values are
        // up. A tournament's game still counts down to its tournament's end. [dc:cell-clock-stops-when-over]
        if (IsGameOver() && !IsTournament()) co_return;
    }
}

// ---- raising ----

namespace {

// The announced properties, in the order of a raise-all; "*" stands for the wagering family.
constexpr std::array kRaiseAllOrder{
    "IsPVPWagering", "FastPlayImage", "FastPlayName", "GameOverSummary", "IsGameOver", "IsFastPlay", "IsTreeClimb",
    "TreeClimbImage", "TreeClimbName", "TreeClimbFinishedText", "IsLoading", "IsPvP", "IsRanked", "ShowLevel",
    "IsTournament", "IsTournamentOrFastPlayOrTreeClimb", "IsYourTurn", "IsGiftGame", "IsGiftGameNormalCell",
    "GameCellBackgroundImage", "IsRecipientGiftGameNotStarted", "LocalizedTurnString", "LevelImage", "Level",
    "BadgeTitleColor", "NewChatMessage", "OpponentName", "OpponentPicture", "OpponentVanityFrame", "Rank",
    "RankedPrizeText", "Score", "ShowNudge", "TierName", "TimeRemaining", "TournamentImage", "TournamentName",
    "TurnClock", "TurnsRemaining", "RankedPlayRankBadge", "FinalScore", "GiftingGameRecipientSubtitle",
    "ShowForfeitButton", "*", "PvpActionText", "BackdropColor", "ActionButtonAlpha", "*"};

// Kept as its own list because it is raised on its own when the wagering service changes, and also
// stands inside the full order wherever "*" appears.
constexpr std::array kWageringFamily{"PVPWageringTimeRemaining", "GameCellStroke", "WageringTierColor",
                                     "PVPWageringGameSummary", "WageringResults", "IsWageringGameRequested",
                                     "RequestedGame"};

// The raise-all order with the wagering family spelled out where "*" stands,
// and, for each place, whether it opens a wagering family or continues one.
enum class RaisePlace : std::uint8_t { Plain, WageringFirst, Wagering };
// Counted at compile time, so another "*" in the order sizes the plan without a number to keep by
// hand.
constexpr std::size_t kWageringMarks =
    static_cast<std::size_t>(std::count_if(kRaiseAllOrder.begin(), kRaiseAllOrder.end(), [](const char* n) { return n[0] == '*'; }));
// A mark gives up its own place to the whole family. With 48 entries, two of them marks, and a
// family of 7, that is 48 + 2 * 6 = 60 places.
constexpr std::size_t kRaiseAllCount = kRaiseAllOrder.size() + kWageringMarks * (kWageringFamily.size() - 1);
struct RaiseAllPlan {
    std::array<const char*, kRaiseAllCount> names{};
    std::array<RaisePlace, kRaiseAllCount> places{};
};
// Worked out by the compiler. A count that is too small for the names would write past the arrays
// and fail to compile instead of going wrong at run time.
constexpr RaiseAllPlan kRaiseAll = [] {
    RaiseAllPlan plan;
    std::size_t at = 0;
    for (const char* name : kRaiseAllOrder) {
        if (name[0] != '*') {
            plan.names[at++] = name;
            continue;
        }
        for (std::size_t i = 0; i < kWageringFamily.size(); ++i) {
            // Only the first of a family's places is marked to look at the game again; the others
            // reuse its answer. Names outside a family keep the default, Plain.
            plan.places[at] = i == 0 ? RaisePlace::WageringFirst : RaisePlace::Wagering;
            plan.names[at++] = kWageringFamily[i];
        }
    }
    return plan;
}();

// A class finds its properties by name through its list, one by one. The
// lists above are raised on every cell of a lobby at each refresh, so their
// properties are found once per class (a class's description lives as long
// as the process); null where a class lacks one.
template <std::size_t N>
const std::array<const Engine::PropertyInfo*, N>& PropertiesOf(const Engine::TypeInfo& type,
                                                               const std::array<const char*, N>& names) {
    // One cache exists per list length N, and within it entries are told apart by class alone. The
    // two lists used here have 60 and 7 names; another list of either length would be handed the
    // wrong properties, so the names would then have to join the key.
    static std::vector<std::pair<const Engine::TypeInfo*, std::array<const Engine::PropertyInfo*, N>>> found;
    for (const auto& [known, properties] : found)
        if (known == &type) return properties;
    std::array<const Engine::PropertyInfo*, N> properties{};
    // Keeps the places of the names, so index i means the same property in both arrays. A name the
    // class does not describe stays null and is announced with a null value.
    for (std::size_t i = 0; i < N; ++i) properties[i] = names[i][0] == '*' ? nullptr : type.FindProperty(names[i]);
    found.emplace_back(&type, properties);
    return found.back().second;
}

}  // namespace

void GameCellViewModel::RaiseProperty(std::string_view name) {
    // Looks the property up on the object's actual type, so a derived cell's own description is
    // the one used.
    RaiseProperty(name, GetType().FindProperty(name));
}

void GameCellViewModel::RaiseProperty(std::string_view name, const Engine::PropertyInfo* property) {
    // The value is read at the moment of raising, so the field behind it has to be set before the
    // call.
    RaisePropertyChanged(name, property ? property->Get(*this) : Engine::Value());
}

void GameCellViewModel::RaiseAllProperties() {
    static const KivoGUI::PropertyNameList names(kRaiseAll.names);
    const auto& properties = PropertiesOf(GetType(), kRaiseAll.names);
    // A wagering family is raised whole or not at all, as its first place finds the game.
    bool wagering = false;
    // The callback gives the value for a place, or nothing to skip it. It carries the wagering
    // answer from one place to the next, so it counts on the places being asked for in ascending
    // order.
    RaisePropertiesChanged(names, [&](std::size_t i) -> std::optional<Engine::Value> {
        if (kRaiseAll.places[i] == RaisePlace::WageringFirst) wagering = IsPVPWagering();
        if (kRaiseAll.places[i] != RaisePlace::Plain && !wagering) return std::nullopt;
        return properties[i] ? properties[i]->Get(*this) : Engine::Value();
    });
}

void GameCellViewModel::RaiseWageringFamily() {
    // Other games show no wagering parts, so a change in the wagering service costs their cells
    // nothing more than this test.
    if (!IsPVPWagering()) return;
    const auto& properties = PropertiesOf(GetType(), kWageringFamily);
    for (std::size_t i = 0; i < kWageringFamily.size(); ++i) RaiseProperty(kWageringFamily[i], properties[i]);
}

std::string GameCellViewModel::SeenGiftingGamesDataPath() {
    return (std::filesystem::path(Duvevoze::Client::Services::IOUtility::PersistentDataPath()) / "SeenGiftingGames-v1.dat")
        .string();
}

// ---- what the views bind ----

void GameCellViewModel::Describe(Engine::ClassBuilder<GameCellViewModel>& c) {
    using C = GameCellViewModel;
    // Wraps a getter of an optional text so that an absent one reaches the views as null. Getters
    // that always return a value are bound directly.
    const auto text = [](Text (C::*getter)() const) {
        return [getter](C& self) { return NullableText((self.*getter)()); };
    };
    // These strings are what the templates, the raise lists and the command parts look up.
    // Renaming one here without the others still compiles, but the lookup by name then finds
    // nothing.
    c.Property("IsLoading", &C::IsLoading, &C::SetIsLoading)
        .Property("IsGameOver", &C::IsGameOver)
        .Property("IsYourTurn", &C::IsYourTurn)
        .Property("IsPvP", &C::IsPvP)
        .Property("IsRanked", &C::IsRanked)
        .Property("IsDms", &C::IsDms)
        .Property("HasOpponent", &C::HasOpponent)
        .Property("ShowLevel", &C::ShowLevel)
        .Property("Level", &C::Level)
        .Property("LevelImage", &C::LevelImage)
        .Property("BadgeTitleColor", &C::BadgeTitleColor)
        .Property("OpponentName", &C::OpponentName)
        .Property("OpponentPicture", &C::OpponentPicture)
        .Property("OpponentVanityFrame", &C::OpponentVanityFrame)
        .Property("NewChatMessage", &C::NewChatMessage)
        .Property("LocalizedTurnString", &C::LocalizedTurnString)
        .Property("GameOverSummary", &C::GameOverSummary)
        .Property("FinalScore", text(&C::FinalScore))
        .Property("TurnsRemaining", text(&C::TurnsRemaining))
        .Property("Score", &C::Score)
        .Property("ShowNudge", &C::ShowNudge)
        .Property("ShowForfeitButton", &C::ShowForfeitButton)
        .Property("TurnClock", text(&C::TurnClock))
        .Property("TimeRemaining", text(&C::TimeRemaining))
        .Property("LastTurnTime", text(&C::LastTurnTime))
        .Property("ShowTimer", &C::ShowTimer)
        .Property("IsRankedTimerCountdown", &C::IsRankedTimerCountdown)
        .Property("PvpActionText", &C::PvpActionText)
        .Property("BackdropColor", &C::BackdropColor)
        .Property("ActionButtonAlpha", &C::ActionButtonAlpha)
        // wagering
        .Property("IsPVPWagering", &C::IsPVPWagering)
        .Property("GameCellBackgroundImage", &C::GameCellBackgroundImage)
        .Property("GameCellStroke", &C::GameCellStroke)
        .Property("WageringTierColor", &C::WageringTierColor)
        .Property("PVPWageringGameSummary", &C::PVPWageringGameSummary)
        .Property("WageringResults", &C::WageringResults)
        .Property("IsWageringGameRequested", &C::IsWageringGameRequested)
        .Property("RequestedGame", &C::RequestedGame)
        .Property("PVPWageringTimeRemaining", &C::PVPWageringTimeRemaining)
        // event modes and gifts
        .Property("IsTournament", &C::IsTournament)
        .Property("IsFastPlay", &C::IsFastPlay)
        .Property("IsTreeClimb", &C::IsTreeClimb)
        .Property("IsTournamentOrFastPlayOrTreeClimb", &C::IsTournamentOrFastPlayOrTreeClimb)
        .Property("TournamentImage", &C::TournamentImage)
        .Property("TournamentName", &C::TournamentName)
        .Property("TierName", &C::TierName)
        .Property("FastPlayName", &C::FastPlayName)
        .Property("FastPlayImage", &C::FastPlayImage)
        .Property("Rank", text(&C::Rank))
        .Property("RankedPrizeText", text(&C::RankedPrizeText))
        .Property("RankedPlayRankBadge", &C::RankedPlayRankBadge)
        .Property("TreeClimbImage", &C::TreeClimbImage)
        .Property("TreeClimbName", text(&C::TreeClimbName))
        .Property("TreeClimbFinishedText", &C::TreeClimbFinishedText)
        .Property("IsGiftGame", &C::IsGiftGame)
        .Property("IsRecipientGiftGameNotStarted", &C::IsRecipientGiftGameNotStarted)
        .Property("IsGiftGameNormalCell", &C::IsGiftGameNormalCell)
        .Property("GiftingGameRecipientSubtitle", &C::GiftingGameRecipientSubtitle)
        .Property("GiftingGameRewardImage", &C::GiftingGameRewardImage)
        // commands
        .Method("OpenGame", &C::OpenGame)
        .Method("Rematch", &C::Rematch)
        .Method("NudgeUser", &C::NudgeUser)
        .Method("HideGame", &C::HideGame)
        .Method("Forfeit", &C::Forfeit);
}

}  // namespace Zidavo::Client
