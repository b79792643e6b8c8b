/*
 * Backs two kinds of game-list cell, one for the next game to play and one for a finished game,
 * and registers the templates that build them and the promotions banner. SetData stores the shared
 * game summary, asks for pictures and frames, and raises property changes; the bound parts then
 * read the getters by name. Taps run OpenGame, which downloads the game or takes the local one and
 * shows it on whichever board is in use. Answers arrive later through callbacks, so these check
 * that the cell is still alive before touching it. The last functions read back what a built cell
 * displays.
 */
#include "games/lobby/GameListCells.h"

#include <utility>

#include "content/images/StaticImages.h"
#include "content/localization/LocalizationManager.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/text/StringExtensions.h"
#include "engine/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/ServerClock.h"
#include "games/GameInfoExtensions.h"
#include "games/events/GameEvents.h"
#include "games/lobby/GameCellOpening.h"
#include "games/lobby/GameCellTexts.h"
#include "games/lobby/LobbyPanels.h"
#include "games/lobby/MainMenuServices.h"
#include "gameplay/board/GameboardEvents.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/image/ImageBindings.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::GameStatus;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::GameInfoExtensions;
using ErrorPtr = GamesManager::ErrorPtr;

// Indexed by the move's CategoryOrdinal, so the order is part of the meaning: 0 is "ones", 8 is
// "full house", 12 is "chance". LastMoveShort checks the range 0 to 12 before indexing; a change
// in the number of entries must be matched there.
constexpr const char* kCategories[13] = {"ones",          "twos",           "threes",      "fours",
                                         "fives",         "sixes",          "3 of a kind", "4 of a kind",
                                         "full house",    "sm. straight",   "large straight", "5 of a kind",
                                         "chance"};

// Looked up afresh on each call and may be null, so the getters fall back to an empty sprite or a
// plain value while the image service is absent.
const StaticImages* ListImages() { return FindCellService<StaticImages>(); }
GamesManager* ListGames() { return FindCellService<GamesManager>(); }

// Empty when the user service is absent or nobody is signed in, which keeps "no user" distinct
// from any real id in the comparisons of GameOverSummary.
std::optional<int32_t> SignedInUserId() {
    using Duvevoze::Client::Services::UserService;
    auto* users = FindCellService<UserService>();
    if (!users || !users->User()) return std::nullopt;
    return users->User()->Id;
}

// A downloaded game on the board in use: the games manager's for the new
// board, the legacy board's view otherwise.
void OpenOnBoard(GamesManager& games, const Ptr<GameGetResponse>& reply) {
    // The new board reports whether it opened, and a refusal becomes the alert. The legacy path
    // below has no such result, and does nothing when its board service is absent.
    if (NewBoard(games)) return AlertUnlessOpened(games.TryToOpenGame(reply));
    if (auto* boards = FindCellService<ICellLegacyBoards>())
        boards->ShowGame(ICellLegacyBoards::Board::PvP, std::make_shared<Game>(reply.get()));
}

// Zero counts as expired: 0 or -5 seconds gives "Time's up.", while 1 second still goes to the
// friendly duration text.
std::string Countdown(TimeSpan remaining) {
    if (remaining.TotalSeconds() <= 0)
        return CellTexts::Get("TimesUp", "Time's up.", "in a game cell when the time limit is reached");
    return TimeSpanExtensions::FriendlyText(remaining);
}

// A cell's bound parts: texts, flags switching a "Shown" child, texts shown
// only while a flag holds ({flag, text}: the text inside that flag's part),
// pictures, tints (a picture coloured by the property), and buttons calling
// the cell's command of their name.
struct CellParts {
    // These are property and command names kept as bare pointers. The template holds on to them
    // for as long as it is registered, so pass string literals, spelled as in the cell's Describe.
    std::vector<const char*> texts;
    std::vector<const char*> flags;
    std::vector<const char*> images;
    std::vector<const char*> buttons;
    // The default here and on colours lets a template leave the member out of its designated
    // initializers, as the next-game cell does.
    std::vector<std::pair<const char*, const char*>> textsShownBy = {};
    std::vector<const char*> colours = {};
};

// TCell must be a component type that Describe has given the listed names, because the parts find
// their properties and commands by string.
template <class TCell>
void RegisterCellTemplate(Engine::World& world, const char* name, CellParts parts) {
    // The lists are moved into the builder, which only reads them, so one registration can build
    // many cells. The world is captured by reference and has to outlive the template.
    world.RegisterTemplate(name, [&world, texts = std::move(parts.texts), flags = std::move(parts.flags),
                                  images = std::move(parts.images), buttons = std::move(parts.buttons),
                                  textsShownBy = std::move(parts.textsShownBy),
                                  colours = std::move(parts.colours)](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.AddComponent<TCell>();
        for (const char* property : texts) KivoGUI::AddBoundText(world, root, property);
        for (const char* property : flags) {
            // The flag's name serves both as the part's name and as the property it follows;
            // CellFlagShown later finds the part by that same name.
            Engine::GameObject& shown = KivoGUI::AddFlagPart(world, root, property, property);
            // The pairs are matched while walking the flags, so a text whose flag is missing from
            // the flags list gets no part at all. With {"ShowLevel", "Level"}, the Level text is
            // created inside the ShowLevel part and disappears with it.
            for (const auto& [flag, text] : textsShownBy)
                if (std::string_view(flag) == property) KivoGUI::AddBoundText(world, shown, text);
        }
        for (const char* property : images) KivoGUI::AddBoundImage(world, root, property);
        for (const char* property : colours) {
            // The part gets a picture of its own, and the colour binding on the same object tints
            // it from the property.
            auto& tint = KivoGUI::AddPart(world, root, property);
            tint.AddComponent<Engine::UI::Image>();
            tint.AddComponent<KivoGUI::ColorBinding>().propertyName = property;
        }
        for (const char* command : buttons) KivoGUI::AddCommandPart(world, root, command);
    });
}

}  // namespace

// ---- next-game cell ----

void NextGameCellViewModel::Describe(Engine::ClassBuilder<NextGameCellViewModel>& c) {
    // These strings are the contract with the template's part names and with the names passed to
    // RaisePropertyChanged. Renaming one means changing it in all three places.
    c.Namespace("Zidavo.Client")
        .Property("IsPvpWagering", &NextGameCellViewModel::IsPvpWagering, &NextGameCellViewModel::SetIsPvpWagering)
        .Property("OpponentName", &NextGameCellViewModel::OpponentName)
        .Property("OpponentLevel", &NextGameCellViewModel::OpponentLevel)
        .Property("OpponentPicture", &NextGameCellViewModel::OpponentPicture)
        .Property("UserVanityFrame", &NextGameCellViewModel::UserVanityFrame)
        .Property("LevelImage", &NextGameCellViewModel::LevelImage)
        .Property("TierTitle", &NextGameCellViewModel::TierTitle)
        .Property("TierFrame", &NextGameCellViewModel::TierFrame)
        .Property("IsGameOver", &NextGameCellViewModel::IsGameOver)
        .Property("LastMoveShort", &NextGameCellViewModel::LastMoveShort)
        .Property("GameOverSummary", &NextGameCellViewModel::GameOverSummary)
        .Property("TimeRemaining", &NextGameCellViewModel::TimeRemaining, &NextGameCellViewModel::SetTimeRemaining)
        .Property("IsLoading", &NextGameCellViewModel::IsLoading, &NextGameCellViewModel::SetIsLoading)
        .Method("OpenGame", &NextGameCellViewModel::OpenGame)
        .Method("GoToNewGameScreen", &NextGameCellViewModel::GoToNewGameScreen)
        .Method("GoHome", &NextGameCellViewModel::GoHome);
}

// An equal value raises nothing, so handing the cell another game of the same kind does not make
// the bound flag update again here.
void NextGameCellViewModel::SetIsPvpWagering(bool value) {
    if (_isPvpWagering == value) return;
    _isPvpWagering = value;
    RaisePropertyChanged("IsPvpWagering", value);
}

// The countdown calls this about once a second; the comparison spares the bound text an update
// when the formatted duration has not changed.
void NextGameCellViewModel::SetTimeRemaining(const std::string& value) {
    if (_timeRemaining == value) return;
    _timeRemaining = value;
    RaisePropertyChanged("TimeRemaining", _timeRemaining);
}

// Raises on each call, even when the value stays the same. OpenGame sets it before a plain
// download and the answer clears it, and while it is set OpenGame ignores further taps.
void NextGameCellViewModel::SetIsLoading(bool value) {
    _isLoading = value;
    RaisePropertyChanged("IsLoading", value);
}

// A missing name is passed on as an empty string; without a game the result is empty and the
// localization step is skipped.
std::string NextGameCellViewModel::OpponentName() const {
    if (!_gameInfo) return {};
    return Modules::Localization::LocalizationManager::SwapSearchingText(_gameInfo->OpponentName.value_or(""));
}

// Without a game the text is empty, but a game whose opponent is not known yet reads "0", and
// LevelImage then asks for the level 0 badge to match.
std::string NextGameCellViewModel::OpponentLevel() const {
    if (!_gameInfo) return {};
    const auto opponent = GameInfoExtensions::GetOpponentPlayerInfo(*_gameInfo);
    return std::to_string(opponent ? opponent->Level : 0);
}

// The default frame stands in until LoadVanityFrame has delivered a sprite. The default is not
// stored, so it is looked up again on each read.
CellSprite NextGameCellViewModel::UserVanityFrame() const {
    if (!_userVanityFrame.IsNull()) return _userVanityFrame;
    const StaticImages* images = ListImages();
    return images ? images->DefaultVanityFrameSprite() : CellSprite();
}

CellSprite NextGameCellViewModel::LevelImage() const {
    const StaticImages* images = ListImages();
    if (!_gameInfo || !images) return {};
    const auto opponent = GameInfoExtensions::GetOpponentPlayerInfo(*_gameInfo);
    return images->LevelBadgeImageSprite(opponent ? opponent->Level : 0);
}

// Both pointers given to the tier helpers may be null: the art service may be absent, and a cell
// without data has no game.
CellSprite NextGameCellViewModel::TierTitle() const {
    return WageringTierBanner(FindCellService<ICellWageringAssets>(), _gameInfo.get());
}

CellSprite NextGameCellViewModel::TierFrame() const {
    return WageringTierStroke(FindCellService<ICellWageringAssets>(), _gameInfo.get());
}

bool NextGameCellViewModel::IsGameOver() const { return _gameInfo && _gameInfo->IsGameOver(); }

// The order of the tests decides the text. Having no move yet comes first, so a requested game
// without a last move shows the no-turns or finding-opponent text, and "Game Requested" needs both
// the status and a move.
std::string NextGameCellViewModel::LastMoveShort() const {
    if (!_gameInfo) return {};
    const GameInfoDto& game = *_gameInfo;
    if (!game.LastMove || game.LastMove->empty())
        return game.Status == GameStatus::Searching ? CellTexts::FindingOpponent() : CellTexts::NoTurns();
    if (game.Status == GameStatus::Requested)
        return CellTexts::Get("GameRequested", "Game Requested", "Text on next game cell when opponent requested game");
    // An ordinal outside the score card shows the move's own text. [dc:last-move-ordinal-outside]
    const int ordinal = game.LastRoll ? game.LastRoll->CategoryOrdinal() : -1;
    // Points of 0 still count as a score, for a category that was scratched; negative points or an
    // ordinal outside 0 to 12 fall through to the raw move text. With 25 points and ordinal 8 the
    // English template gives "25 points on", a line break, then "full house".
    if (game.LastRoll && game.LastRoll->Points >= 0 && ordinal >= 0 && ordinal < 13) {
        std::string text = CellTexts::Get("GameLastMoveSummaryShort", "{0} points on \n {1}",
                                          "Shown on game cells in the main menu where 0 is the player's last move "
                                          "opints and 1 is the category played");
        // Replaces the first occurrence only and leaves the text alone when a translation lacks
        // the marker. Working by marker rather than by position lets a translation put the
        // category before the points.
        const auto replace = [&text](const std::string& marker, const std::string& value) {
            if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
        };
        replace("{0}", std::to_string(game.LastRoll->Points));
        replace("{1}", kCategories[ordinal]);
        return text;
    }
    return *game.LastMove;
}

// The outcome is told from the signed-in player's side, so without a known user there is no text
// rather than a wrong one.
std::string NextGameCellViewModel::GameOverSummary() const {
    const auto me = SignedInUserId();
    if (!_gameInfo || !me) return {};
    const GameInfoDto& game = *_gameInfo;
    const auto text = [](const char* key, const char* english) {
        return CellTexts::Get(key, english, "Shown as the game over blurb in game cells on the main menu");
    };
    switch (game.Status) {
        // Player2 is treated as the one who can decline: if that is the signed-in user the text is
        // "You declined", and a missing Player2 counts as the other side declining.
        case GameStatus::Rejected:
            return game.Player2 && game.Player2->UserId == *me ? text("GameOverYouDeclined", "You declined")
                                                               : text("GameOverTheyDeclined", "You were declined");
        case GameStatus::Won:
            return game.WinningPlayerId == *me ? text("GameOverYouWon", "You won!") : text("GameOverTheyWon", "You lost!");
        case GameStatus::Tied: return text("GameOverTied", "You tied!");
        case GameStatus::Resigned:
            // Resigning is a loss for the one who resigned, so the winner texts are reused with
            // the test turned round. If user 7 resigned and user 7 is signed in, the cell says
            // "You lost!".
            return game.ResigningPlayerId == *me ? text("GameOverTheyWon", "You lost!") : text("GameOverYouWon", "You won!");
        // A game still running, or in any other status, has no summary.
        default: return {};
    }
}

// Anything but a shared game summary clears the cell's game. The fields are filled before the
// properties are raised, so bindings that read back at once see the new game; the vanity frame is
// asked for afterwards because its answer raises its own property.
void NextGameCellViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    _gameInfo = data.TryAs<Ptr<GameInfoDto>>().value_or(nullptr);
    SetIsPvpWagering(_gameInfo && _gameInfo->PvPWageringTier);
    if (_gameInfo) {
        // A null address and an empty one are treated alike: both get a default picture chosen by
        // the opponent's user id, with no download.
        if (!_gameInfo->OpponentPictureUrlSmall || _gameInfo->OpponentPictureUrlSmall->empty()) {
            const StaticImages* images = ListImages();
            _opponentPicture = images ? images->GetDefaultProfilePicture(_gameInfo->OpponentUserId) : CellSprite();
        } else {
            GetOpponentPicture();
        }
    }
    RaiseAllPropertiesChanged();
    LoadVanityFrame();
    // The flag keeps a second SetData from starting another countdown beside the running one,
    // which would have both writing TimeRemaining. It is set before the start because the routine
    // itself clears it, at once if there is no game.
    if (_isPvpWagering && !_hasStartedUpdateTimeRoutine) {
        _hasStartedUpdateTimeRoutine = true;
        _countdown = StartRoutine(UpdateRemainingTime());
    }
}

// On an inactive object the request is put off: the flag records it and OnActivated calls this
// again.
void NextGameCellViewModel::GetOpponentPicture() {
    if (!GetGameObject().ActiveInHierarchy()) {
        _isOpponentPictureStale = true;
        return;
    }
    auto* textures = FindCellService<ICellTextures>();
    if (!textures || !_gameInfo || !_gameInfo->OpponentPictureUrlSmall) return;
    // Copied so that the callback can compare it with the address of the game shown when the
    // sprite arrives, which may by then be another one.
    const std::string url = *_gameInfo->OpponentPictureUrlSmall;
    textures->GetSprite(url, [self = Engine::Ref<NextGameCellViewModel>(this), url](CellSprite sprite) {
        // A recycled cell keeps the picture of the game it now shows.
        if (!self || self->IsDestroyed() || !self->_gameInfo || self->_gameInfo->OpponentPictureUrlSmall != url) return;
        self->_opponentPicture = std::move(sprite);
        self->RaisePropertyChanged("OpponentPicture", self->_opponentPicture);
    });
}

// Both players must be present, since the opponent is taken to be Player1 if the ids match and
// Player2 otherwise. An opponent with no frame equipped causes no request.
void NextGameCellViewModel::LoadVanityFrame() {
    if (!_gameInfo || !_gameInfo->Player1 || !_gameInfo->Player2) return;
    const auto& opponent = _gameInfo->Player1->UserId == _gameInfo->OpponentUserId ? _gameInfo->Player1 : _gameInfo->Player2;
    auto* frames = FindCellService<ICellVanityFrames>();
    if (!frames || VanityFrameCommodityKey(opponent->EquippedVanityItems).empty()) return;
    frames->LoadVanityFrameSprite(opponent->EquippedVanityItems, [self = Engine::Ref<NextGameCellViewModel>(this)](CellSprite s) {
        // An empty sprite is ignored here, so a failed load does not replace the frame already
        // held.
        if (!self || self->IsDestroyed() || s.IsNull()) return;
        self->_userVanityFrame = std::move(s);
        self->RaisePropertyChanged("UserVanityFrame", self->_userVanityFrame);
    });
}

// The picture is fetched again only if a request was put off while the cell was inactive; the
// vanity frame is asked for on each activation.
void NextGameCellViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    if (_isOpponentPictureStale) {
        _isOpponentPictureStale = false;
        GetOpponentPicture();
    }
    LoadVanityFrame();
}

// The flag is cleared together with the routine, because a stopped routine never reaches its own
// last line. Left set, it would block later calls of SetData from starting a countdown.
void NextGameCellViewModel::OnDeactivated() {
    StopRoutine(_countdown);
    _hasStartedUpdateTimeRoutine = false;
    KivoGUI::ViewModel::OnDeactivated();
}

Engine::Routine NextGameCellViewModel::UpdateRemainingTime() {
    if (!_gameInfo) {
        _hasStartedUpdateTimeRoutine = false;
        co_return;
    }
    // The day runs from the last move, or from the game's creation when nobody has moved yet. With
    // a last move 20 hours ago, 4 hours remain.
    const auto start = _gameInfo->LastMoveDate.value_or(_gameInfo->CreatedDate);
    // Counted down locally from here on; the clock is read once.
    TimeSpan remaining = (start + OneDay()) - ApproximateServerTime();
    SetTimeRemaining(Countdown(remaining));
    // Each step takes a second off and shows it; the step after the last
    // second says the time is up.
    while (remaining.TotalSeconds() > 0) {
        // Taken off before showing, so with 2 seconds left the loop shows 1, waits, shows 0,
        // waits, and then ends; the line after it writes "Time's up." A game already past its day
        // skips the loop.
        remaining = remaining - OneSecond();
        SetTimeRemaining(TimeSpanExtensions::FriendlyText(remaining));
        co_await Engine::WaitSeconds(1.0);
    }
    SetTimeRemaining(Countdown(remaining));
    // Lets a later SetData start a new countdown once this one has run out.
    _hasStartedUpdateTimeRoutine = false;
}

// Three routes: a local game opens without a download, a wagering game that can be accepted
// fetches its data and shows the accept-or-decline dialog, and any other game is downloaded and
// opened. IsLoading is set only on the last. A tap while loading, or without a game, returns
// before the overlay is told to close.
void NextGameCellViewModel::OpenGame() {
    if (_isLoading || !_gameInfo) return;
    GamesManager* games = ListGames();
    const std::string gameId = _gameInfo->GameId.value_or("");
    if (games && GameInfoExtensions::IsLocalGame(_gameInfo.get())) {
        if (NewBoard(*games)) AlertUnlessOpened(games->TryToOpenGame(gameId));
        else
            games->GetLocalGame(gameId, [](std::shared_ptr<Game> game) {
                // The local game may come back null, so both it and the legacy board service are
                // checked before anything is shown.
                if (auto* boards = FindCellService<ICellLegacyBoards>(); boards && game) boards->ShowLocalGame(game);
            });
    } else if (games && GameInfoExtensions::CanShowAcceptPvpWageringGamePopUp(*_gameInfo)) {
        // Copied by value because the cell may be showing another game by the time the reply
        // arrives.
        const auto tier = _gameInfo->PvPWageringTier;  // the tier of the game asked for
        games->DownloadGame(gameId, [tier](ErrorPtr error, Ptr<GameGetResponse> reply) {
            if (FetchFailed(error, reply)) return RaiseOpenGameError();
            if (auto* wagering = FindCellService<ICellWagering>())
                wagering->ShowAcceptOrDeclineChallengeDialog(std::make_shared<Game>(reply.get()), tier);
        });
    } else if (games) {
        SetIsLoading(true);
        games->DownloadGame(gameId, [self = Engine::Ref<NextGameCellViewModel>(this)](ErrorPtr error, Ptr<GameGetResponse> reply) {
            // Cleared before the result is examined, so the cell accepts taps again after a
            // failure as well. The rest does not need the cell: the game opens even if the cell is
            // gone by then.
            if (self && !self->IsDestroyed()) self->SetIsLoading(false);
            // One check covers three failures, an error, no reply, and a reply without a game. The
            // branches below only choose the log line; the player sees the same alert for all of
            // them.
            if (FetchFailed(error, reply)) {
                auto log = Duvevoze::Common::LogManager::GetLogger("NextGameCellViewModel");
                using Duvevoze::Common::LoggerExtensions;
                if (error) LoggerExtensions::Error(*log, "Error from server for downloading game: " + error->ToString());
                else if (!reply) LoggerExtensions::Error(*log, "Null response received for GetGame even though there was no error reported");
                else LoggerExtensions::Error(*log, "Null Game received for GetGame even though there was no error reported");
                return RaiseOpenGameError();
            }
            // The manager is looked up again instead of being captured, as the answer may come
            // after the service has gone.
            if (GamesManager* current = ListGames()) OpenOnBoard(*current, reply);
        });
    }
    // The end-of-turn overlay that holds the cell closes.
    GetGameObject().SendMessageUpwards("CloseEOTO", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

void NextGameCellViewModel::RaiseOpenGameError() { AlertUnlessOpened(false); }

// The view and the stack are both checked before the stack is changed, so a missing one leaves the
// screens as they were.
void NextGameCellViewModel::GoToNewGameScreen() {
    auto* screens = FindCellService<IMenuScreens>();
    auto* stack = FindCellService<KivoGUI::RootViewStack>();
    KivoGUI::ViewModel* createGame = screens ? screens->CreateGameView() : nullptr;
    if (!createGame || !stack) return;
    // Taken out first so that the screen, if it is already somewhere in the stack, does not end up
    // there twice after the push.
    stack->Remove(createGame, false);
    stack->Push(createGame, false, true);
    if (KivoGUI::ViewModel* board = screens->LegacyGameBoardView()) stack->Remove(board, false);
}

void NextGameCellViewModel::GoHome() {
    auto* views = FindCellService<KivoGUI::Views>();
    auto* stack = FindCellService<KivoGUI::RootViewStack>();
    KivoGUI::ViewModel* menu = views ? views->MainMenu() : nullptr;
    // Already at the main menu, so neither the event nor the pop is wanted. Otherwise the event is
    // raised before the stack changes.
    if (!stack || stack->Current() == menu) return;
    DomainEvents::Raise(GameboardEvents::NavigateBackEvent::Instance());
    stack->Pop(menu);
}

// ---- completed-game cell ----

void CompletedGameCellViewModel::Describe(Engine::ClassBuilder<CompletedGameCellViewModel>& c) {
    // IsLoading is the only property here with a setter; the others are computed or filled by the
    // cell itself and can only be read by bindings.
    c.Namespace("Zidavo.Client")
        .Property("IsPVPWagering", &CompletedGameCellViewModel::IsPVPWagering)
        .Property("OpponentName", &CompletedGameCellViewModel::OpponentName)
        .Property("OpponentPicture", &CompletedGameCellViewModel::OpponentPicture)
        .Property("OpponentVanityFrame", &CompletedGameCellViewModel::OpponentVanityFrame)
        .Property("Level", &CompletedGameCellViewModel::Level)
        .Property("LevelImage", &CompletedGameCellViewModel::LevelImage)
        .Property("BadgeTitleColor", &CompletedGameCellViewModel::BadgeTitleColor)
        .Property("ShowLevel", &CompletedGameCellViewModel::ShowLevel)
        .Property("IsRanked", &CompletedGameCellViewModel::IsRanked)
        .Property("GameCellStroke", &CompletedGameCellViewModel::GameCellStroke)
        .Property("WageringTierColor", &CompletedGameCellViewModel::WageringTierColor)
        .Property("WageringResults", &CompletedGameCellViewModel::WageringResults)
        .Property("GameCellBackgroundImage", &CompletedGameCellViewModel::GameCellBackgroundImage)
        .Property("PVPWageringGameSummary", &CompletedGameCellViewModel::PVPWageringGameSummary)
        .Property("IsLoading", &CompletedGameCellViewModel::IsLoading, &CompletedGameCellViewModel::SetIsLoading)
        .Method("OpenGame", &CompletedGameCellViewModel::OpenGame)
        .Method("Dismiss", &CompletedGameCellViewModel::Dismiss);
}

bool CompletedGameCellViewModel::IsPVPWagering() const { return _gameInfo && _gameInfo->PvPWageringTier; }

// Returns a boxed value so that a cell without a game can give an empty value, which is not the
// same as an empty string.
Engine::Value CompletedGameCellViewModel::OpponentName() const {
    if (!_gameInfo) return {};
    return Engine::Value(Modules::Localization::LocalizationManager::SwapSearchingText(_gameInfo->OpponentName.value_or("")));
}

CellSprite CompletedGameCellViewModel::OpponentVanityFrame() const {
    if (!_opponentVanityFrame.IsNull()) return _opponentVanityFrame;
    const StaticImages* images = ListImages();
    return images ? images->DefaultVanityFrameSprite() : CellSprite();
}

CellSprite CompletedGameCellViewModel::LevelImage() const {
    const StaticImages* images = ListImages();
    return images ? images->LevelBadgeImageSprite(_opponentLevel) : CellSprite();
}

Engine::Color CompletedGameCellViewModel::BadgeTitleColor() const {
    const StaticImages* images = ListImages();
    return images ? images->GetBadgeTitleColorForLevel(_opponentLevel) : Engine::Color::White();
}

// True without a game. For a game, the level is hidden when it is local or ranked.
bool CompletedGameCellViewModel::ShowLevel() const {
    return !_gameInfo || (!GameInfoExtensions::IsLocalGame(_gameInfo.get()) && !_gameInfo->IsRanked);
}

bool CompletedGameCellViewModel::IsRanked() const { return _gameInfo && _gameInfo->IsRanked; }

// The wagering art comes through the follower that OnActivated starts, not through a fresh service
// lookup as in the next-game cell.
CellSprite CompletedGameCellViewModel::GameCellStroke() const { return WageringCellStroke(_wagering.Assets(), _gameInfo.get()); }

Engine::Color CompletedGameCellViewModel::WageringTierColor() const {
    return WageringCellColor(_wagering.Assets(), _gameInfo.get());
}

CellSprite CompletedGameCellViewModel::WageringResults() const { return WageringResultsSprite(_gameInfo.get()); }

CellSprite CompletedGameCellViewModel::GameCellBackgroundImage() const {
    return WageringCellBackground(_wagering.Assets(), _gameInfo.get());
}

// Runs at the end of SetData and from the callback given to the wagering follower. Names are sent
// without values, and an ordinary game raises nothing.
void CompletedGameCellViewModel::RaisePvPWageringPropertiesChanged() {
    if (!IsPVPWagering()) return;
    for (const char* name : {"GameCellStroke", "WageringTierColor", "WageringResults"}) RaisePropertyChanged(name);
}

// A decline is reported only when the opponent is Player2, the side that can decline; the other
// results share one line that does not give away the winner. The decline text uses
// OpponentDisplayName, not the OpponentName shown in the cell's title.
std::string CompletedGameCellViewModel::PVPWageringGameSummary() const {
    if (!IsPVPWagering()) return {};
    const char* context = "The results of the PvP wagering game for the completef game cell";
    if (_gameInfo->Status == GameStatus::Rejected && _gameInfo->Player2 && _gameInfo->Player2->UserId == _gameInfo->OpponentUserId)
        return StringExtensions::LeanFormat(
            CellTexts::Template("PVPWageringCompletedGameDecline", "~ declined, click to collect your wager!", context),
            _gameInfo->OpponentDisplayName.value_or(""));
    return CellTexts::Get("PVPWageringCompletedGameResults", "Game complete, see who won!", context);
}

void CompletedGameCellViewModel::SetIsLoading(bool value) {
    _isLoading = value;
    RaisePropertyChanged("IsLoading", value);
}

// The default picture goes in first and is replaced when the download answers, so the cell has a
// picture of its own meanwhile. Level and frame are also set before the properties are raised.
void CompletedGameCellViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    _gameInfo = data.TryAs<Ptr<GameInfoDto>>().value_or(nullptr);
    if (_gameInfo) {
        // One default picture per cell, chosen for its first game.
        if (!_defaultProfilePicture) {
            const StaticImages* images = ListImages();
            _defaultProfilePicture = images ? images->GetDefaultProfilePicture(_gameInfo->OpponentUserId) : CellSprite();
        }
        _opponentPicture = *_defaultProfilePicture;
        Ptr<Duvevoze::Zidavo::Common::PlayerInfoDto> opponent;
        // The opponent is matched by id on both sides, unlike in the next-game cell; if neither
        // player matches, the level is 0 and no frame is requested.
        if (_gameInfo->Player1 && _gameInfo->Player1->UserId == _gameInfo->OpponentUserId) opponent = _gameInfo->Player1;
        else if (_gameInfo->Player2 && _gameInfo->Player2->UserId == _gameInfo->OpponentUserId) opponent = _gameInfo->Player2;
        _opponentLevel = opponent ? opponent->Level : 0;
        LoadOpponentFrame(opponent);
        auto* textures = FindCellService<ICellTextures>();
        // An inactive cell starts no download here and stays with the default picture.
        if (textures && _gameInfo->OpponentPictureUrlSmall && GetGameObject().ActiveInHierarchy()) {
            const std::string url = *_gameInfo->OpponentPictureUrlSmall;
            textures->GetSprite(url, [self = Engine::Ref<CompletedGameCellViewModel>(this), url](CellSprite sprite) {
                // Comparing the address guards against a late answer for an earlier game: if the
                // cell moved from game A to game B, A's sprite no longer matches and is dropped.
                if (!self || self->IsDestroyed() || !self->_gameInfo || self->_gameInfo->OpponentPictureUrlSmall != url) return;
                self->_opponentPicture = std::move(sprite);
                self->RaisePropertyChanged("OpponentPicture", self->_opponentPicture);
            });
        }
    }
    RaisePropertyChanged("IsPVPWagering", IsPVPWagering());
    RaiseAllPropertiesChanged();
    RaisePvPWageringPropertiesChanged();
}

// Call only with _gameInfo set, as its id is read without a check; SetData calls it inside its own
// test. A null opponent is accepted and means no request.
void CompletedGameCellViewModel::LoadOpponentFrame(const Ptr<Duvevoze::Zidavo::Common::PlayerInfoDto>& opponent) {
    auto* frames = FindCellService<ICellVanityFrames>();
    if (!frames || !opponent || !opponent->EquippedVanityItems) return;
    const std::string gameId = _gameInfo->GameId.value_or("");
    frames->LoadVanityFrameSpriteFromCommodityKey(
        VanityFrameCommodityKey(opponent->EquippedVanityItems),
        [self = Engine::Ref<CompletedGameCellViewModel>(this), gameId](CellSprite sprite) {
            // A recycled cell keeps the frame of the game it now shows.
            if (!self || self->IsDestroyed() || !self->_gameInfo || self->_gameInfo->GameId != gameId) return;
            self->_opponentVanityFrame = std::move(sprite);  // an empty one too: the default frame shows
            self->RaisePropertyChanged("OpponentVanityFrame", self->OpponentVanityFrame());
        });
}

// The callback holds a checked reference, so a notice that arrives after the cell is gone does
// nothing.
void CompletedGameCellViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    _wagering.Follow(*this, [self = Engine::Ref<CompletedGameCellViewModel>(this)] {
        if (self) self->RaisePvPWageringPropertiesChanged();
    });
}

// Nothing is marked as loading until the games manager is known to exist, since without a download
// no answer would come to clear the flag.
void CompletedGameCellViewModel::OpenGame() {
    if (_isLoading || !_gameInfo) return;
    GamesManager* games = ListGames();
    if (!games) return;
    SetIsLoading(true);
    games->DownloadGame(_gameInfo->GameId.value_or(""),
                        [self = Engine::Ref<CompletedGameCellViewModel>(this)](ErrorPtr error, Ptr<GameGetResponse> reply) {
                            if (self && !self->IsDestroyed()) self->SetIsLoading(false);
                            if (FetchFailed(error, reply)) return ShowOpenGameError(error);
                            if (GamesManager* current = ListGames()) OpenOnBoard(*current, reply);
                        });
}

// The claim comes before the cell leaves, while the game's id is still at hand. A cell without a
// game skips the claim and still closes.
void CompletedGameCellViewModel::Dismiss() {
    if (_gameInfo)
        if (auto* rewards = FindCellService<IMenuEventRewards>()) rewards->ClaimRewardsForGameId(_gameInfo->GameId.value_or(""));
    TransitionOut(false);
}

void CompletedGameCellViewModel::OnFirstFrame() {
    KivoGUI::ViewModel::OnFirstFrame();
    // The manager updates summaries in place, so the pointer held here already shows the new data
    // when the event arrives; the cell only has to tell its bindings to read again. The handle is
    // kept in a field because OnTeardown has to end the subscription.
    _entityChangeHandler = DomainEvents::Subscribe<DomainEntityReceivedEvent<GameInfoDto>>(
        [self = Engine::Ref<CompletedGameCellViewModel>(this)](const DomainEntityReceivedEvent<GameInfoDto>& e) {
            // The very summary this cell shows, not an equal one.
            if (self && self->_gameInfo && e.Entity == self->_gameInfo) self->RaiseAllPropertiesChanged();
        });
}

// The event handler and the wagering follower are released before the base teardown, so neither
// calls into a cell that is partly torn down.
void CompletedGameCellViewModel::OnTeardown() {
    _entityChangeHandler = {};
    _wagering.Stop();
    KivoGUI::ViewModel::OnTeardown();
}

// ---- templates ----

void RegisterGameListCellTemplates(Engine::World& world) {
    // Each name below must also appear in the view model's Describe, and under buttons it must be
    // a method there rather than a property.
    RegisterCellTemplate<NextGameCellViewModel>(
        world, NextGameCellTemplateName,
        {.texts = {"OpponentName", "OpponentLevel", "LastMoveShort", "GameOverSummary", "TimeRemaining"},
         .flags = {"IsPvpWagering", "IsGameOver", "IsLoading"},
         .images = {"OpponentPicture", "UserVanityFrame", "LevelImage", "TierTitle", "TierFrame"},
         .buttons = {"OpenGame", "GoToNewGameScreen", "GoHome"}});
    RegisterCellTemplate<CompletedGameCellViewModel>(
        world, CompletedGameCellTemplateName,
        {.texts = {"OpponentName", "PVPWageringGameSummary"},
         .flags = {"IsPVPWagering", "ShowLevel", "IsRanked", "IsLoading"},
         .images = {"OpponentPicture", "OpponentVanityFrame", "LevelImage", "GameCellStroke", "WageringResults",
                    "GameCellBackgroundImage"},
         .buttons = {"OpenGame", "Dismiss"},
         // The level badge's number shows only where the cell shows a level.
         .textsShownBy = {{"ShowLevel", "Level"}},
         .colours = {"BadgeTitleColor", "WageringTierColor"}});
    // The promotions carousel's banner; its button is the banner's tap.
    RegisterCellTemplate<MarqueeViewModel>(world, MarqueeCellTemplate,
                                           {.texts = {"Title", "SubTitle", "ButtonText"},
                                            .flags = {"ShowTimeRemaining"},
                                            .images = {"BackgroundImage"},
                                            .buttons = {"OnClickMarquee"},
                                            .textsShownBy = {{"ShowTimeRemaining", "TimeRemaining"}}});
}

void RegisterGameListCellTypes() {
    Engine::TypeRegistry::Instance().Register<NextGameCellViewModel>("Games");
    Engine::TypeRegistry::Instance().Register<CompletedGameCellViewModel>("Games");
}

// Reads the text from the built part, not from the view model's getter, so it shows what the
// binding last wrote.
std::string CellText(const KivoGUI::ViewModel& cell, std::string_view property) {
    return KivoGUI::BoundPartText(cell.GetGameObject(), property);
}

// Follows the layout the templates build, a part named after the flag with a "Shown" child. A
// missing part counts as hidden, and so does a child whose parent is inactive, even if its own
// flag is on.
bool CellFlagShown(const KivoGUI::ViewModel& cell, std::string_view flag) {
    const Engine::GameObject* holder = cell.GetGameObject().Find(flag);
    const Engine::GameObject* shown = holder ? holder->Find("Shown") : nullptr;
    return shown && shown->ActiveInHierarchy();
}

// Searches inside the flag's "Shown" child, where the template puts such texts. An empty result
// can mean that the flag is off or that the text itself is empty; use CellFlagShown to tell them
// apart.
std::string CellTextShownBy(const KivoGUI::ViewModel& cell, std::string_view flag, std::string_view property) {
    const Engine::GameObject* holder = cell.GetGameObject().Find(flag);
    const Engine::GameObject* shown = holder ? holder->Find("Shown") : nullptr;
    return shown && shown->ActiveInHierarchy() ? KivoGUI::BoundPartText(*shown, property) : std::string();
}

}  // namespace Zidavo::Client
