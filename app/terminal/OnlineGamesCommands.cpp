// The games side of `dice-client online`: after the first merged sync the
// your-turn, their-turn and finished lists; new games (random, by user name),
// opening a game on the board, syncing, forfeiting; the end-of-turn overlay;
// alerts with their buttons; developer commands behind ":". A game the
// server announces over the realtime channel (the opponent's turn, a new
// request) reprints the lobby, or the board that shows it, without a key.
//
// The terminal follows the root view stack as the screen does: opening a game
// pushes the board view onto it (through the board service, as a tap on a
// cell does), the board is printed once it is the view on top, the lobby once
// the main menu is back on top, and the end-of-turn overlay when it has come
// in over the board after a turn; "buyrolls" opens the store's popup as the
// board's Buy button or its bonus-roll counter does. "back" is the board's back control or the
// device's back key. The games words answer on every screen (a game made
// from another screen joins the lists all the same); the lobby's own
// controls (edit, hide, a cell's buttons) are the lobby screen's words while
// it is on top, and "close" and "o N" the end-of-turn overlay's while it is
// shown. "o payout N" ("o wager N") opens a finished game of "Rewards to
// collect" ("Wagers to collect", each with its result line) as a tap on its
// cell does (its board, then its end-of-game screens); the end-of-turn
// overlay's games are its own next-game cells, each with the opponent's level. The lobby also names the feature cells the main menu has placed, in
// its order, each with the word that opens it, and the header's sale banner
// as it shows now (its title or its countdown) while a store sale runs; its
// modules after the lists (the turn count, the promotion banners as the
// carousel's cells show them, the one in view with how long it stays there,
// "promotion N" a tap on one).
#include "app/NewGameWiring.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/OnlineTerminalLinks.h"
#include "app/AlertDialogs.h"
#include "app/terminal/AlertDialogWatch.h"
#include "app/terminal/BadgeWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/GameCellRowWords.h"
#include "app/terminal/OnlineBoardActions.h"
#include "app/terminal/StackScreenWords.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <optional>
#include <string_view>
#include <iomanip>
#include <sstream>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/game/MessageRecords.h"
#include "records/user/AccountRecords.h"
#include "social/SocialSupport.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/endofturn/EndOfTurnOverlayPvpViewModel.h"
#include "gameplay/endofturn/EndOfTurnPromotionCards.h"
#include "gameplay/endofturn/EndOfTurnScene.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/views/ContextualPrompts.h"
#include "gameplay/views/DiceViewModels.h"
#include "gameplay/views/GameActionsViewModel.h"
#include "gameplay/views/GameboardViewModel.h"
#include "gameplay/views/OpponentRollViewModels.h"
#include "gameplay/views/SubmitToolViewModels.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "games/create/RematchBuddyViewModel.h"
#include "games/GameInfoExtensions.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/HeaderView.h"
#include "games/lobby/LobbyPanels.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "engine/ui/PointerEvents.h"
#include "ui/framework/commands/GestureBindings.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "games/lobby/RefreshGames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/ScrollRect.h"
#include "games/events/GameEvents.h"
#include "games/store/GamesManager.h"
#include "services/accounts/UserService.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/alerts/AlertViewModel.h"
#include "accounts/screens/NotLoggedInCurtainViewModel.h"
#include "games/lobby/GameCellServices.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::RollCategoryCount;
using ErrorPtr = IGamesManager::ErrorPtr;

GamesManager* Games() {
    return CommonServiceFactory::FindService<GamesManager>();
}

std::string Name(const PlayerDto* player) {
    if (!player) return "?";
    if (player->DisplayName && !player->DisplayName->empty()) return *player->DisplayName;
    return player->Name.value_or("?");
}

KivoGUI::RootViewStack* Stack() {
    return CommonServiceFactory::FindService<KivoGUI::RootViewStack>();
}

KivoGUI::ViewModel* MainMenuView() {
    return CommonServiceFactory::ServiceExists<KivoGUI::Views>() ? CommonServiceFactory::GetService<KivoGUI::Views>().MainMenu()
                                                                 : nullptr;
}

// The board screen (its view model registers itself as the board service's view).
GameboardViewModel* BoardView() {
    if (!CommonServiceFactory::ServiceExists<IGameboardView>()) return nullptr;
    return dynamic_cast<GameboardViewModel*>(&CommonServiceFactory::GetService<IGameboardView>());
}

// A feature cell of the main menu as the player reads it: its name in the
// cells' order ("NewGame"), in words.
std::string FeatureCellName(const std::string& feature) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> known{{
        {"NewGame", "New game"},
        {"RecurringChallenges", "Recurring challenges"},
        {"Events", "Events"},
        {"Maze", "Maze"},
        {"DmsSeasons", "Tower seasons"},
        {"TreeClimb", "Tree climb"},
        {"PvPWagering", "Wagering"},
        {"WeeklyChallenge", "Weekly challenge"},
    }};
    for (const auto& [name, words] : known)
        if (name == feature) return std::string(words);
    // Another feature's name, split where its words begin ("FastPlay" reads "Fast play").
    std::string words;
    for (std::size_t i = 0; i < feature.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(feature[i]);
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(feature[i - 1]))) {
            words += ' ';
            words += static_cast<char>(std::tolower(c));
        } else {
            words += feature[i];
        }
    }
    return words;
}

bool SignedIn() {
    using Duvevoze::Client::Services::UserService;
    return CommonServiceFactory::ServiceExists<UserService>() && UserService::Instance().IsLoggedIn();
}

// The signed-in player's id, 0 while nobody is signed in.
int32_t SignedInUserId() {
    using Duvevoze::Client::Services::UserService;
    if (!CommonServiceFactory::ServiceExists<UserService>()) return 0;
    const auto& user = UserService::Instance().User();
    return user ? static_cast<int32_t>(user->Id) : 0;
}

// The terminal's lobby, board and end-of-turn overlay: one per session.
class OnlineGames final {
public:
    explicit OnlineGames(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _lobby(terminal,
                 [](KivoGUI::ViewModel& view) {
                     return &view == MainMenuView() ? std::optional<std::string>("Lobby") : std::nullopt;
                 },
                 [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { AddLobbyWords(words); }),
          _boardWords(terminal,
                      [](KivoGUI::ViewModel& view) {
                          return &view == BoardView() ? std::optional<std::string>("Board") : std::nullopt;
                      },
                      [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { AddBoardWords(words); }) {
        _alerts = std::make_unique<AlertDialogWatch>(terminal.World(), [this](AlertViewModel& dialog) { ShowAlert(dialog); });
        _onTurnSent = DomainEvents::Subscribe<GameDataUpdateEvent>([this](const GameDataUpdateEvent& e) {
            if (e.UpdateContext == GameDataUpdateContext::TurnSubmitted) AfterTurn();
            if (e.UpdateContext == GameDataUpdateContext::TripleReplay && OnBoard())
                Print("Triple replay: the turn begins again with new dice.");
            // The board takes the opponent's turn in the same raise: print it a frame later.
            if (e.UpdateContext == GameDataUpdateContext::NewOpponentTurn) _framesUntilBoardUpdate = 2;
        });
        // A tower game's fresh start puts the game, begun again, on the same board: shown as new.
        _onFreshStart = DomainEvents::Subscribe<GameboardEvents::FreshStartEvent>(
            [this](const GameboardEvents::FreshStartEvent&) { _boardGameShown.clear(); });
        _onPush = DomainEvents::Subscribe<PushMessageReceivedEvent>([this](const PushMessageReceivedEvent& e) {
            if (!Duvevoze::Zidavo::Common::PushMessageTypeExtensions::IsGamePushMessage(e.Message.Type)) return;
            const GamesManager* games = Games();
            const auto held = games ? games->FindGameSummary(e.Message.GameId.value_or("")) : nullptr;
            _pushedGames[e.Message.GameId.value_or("")] = held ? std::optional<std::string>(ShownState(*held)) : std::nullopt;
        });
        _onListMerged = DomainEvents::Subscribe<GamesListUpdatedEvent>([this](const GamesListUpdatedEvent&) { _listMerged = true; });
    }

    void Watch() {
        GamesManager* games = Games();
        if (!games) return;
        _lobby.Follow();
        _boardWords.Follow();
        ListenToGames(*games);
        // A sign-out empties the lists: the next sign-in lists them again
        // after its first merged sync, as the first one did.
        const bool signedIn = SignedIn();
        if (!signedIn) _listedOnce = false;
        const bool menuOnTop = MenuOnTop();
        if (!_listedOnce && signedIn && games->SummariesLoaded() && menuOnTop && !LobbyCovered()) {
            _listedOnce = true;
            PrintLists();
        } else if (_listedOnce && menuOnTop && !_menuWasOnTop) {
            PrintLists();  // back in the lobby
        }
        _menuWasOnTop = menuOnTop;
        WatchBoard();
        WatchReplay();
        WatchDiceLanding();
        WatchPrompt();
        WatchOverlay();
        WatchPull();
        WatchSwipedCell();
        if (_framesUntilPrint > 0 && --_framesUntilPrint == 0) PrintCells();
        if (_framesUntilNext > 0 && --_framesUntilNext == 0) PrintNextGames();
        if (_framesUntilPromotions > 0 && --_framesUntilPromotions == 0) PrintPromotionCards();
        if (_framesUntilBoardUpdate > 0 && --_framesUntilBoardUpdate == 0 && OnBoard()) {
            Print("The game changed on the server:");
            PrintBoard();
        }
    }

    // After a pushed game's download the games manager announces its new
    // lists: the lobby on top shows them, as the screen's lists would move,
    // once the pushed game's summary is new (held for the first time, or
    // showing another state than at the push).
    void ListenToGames(GamesManager& games) {
        if (_listenedGames.Get() == &games) return;
        _listenedGames = Engine::Ref<GamesManager>(&games);
        _onGames = games.ListenOnPropertyChanged([this](const std::string& name) {
            GamesManager* current = Games();
            if (name != "Games" || !current) return;
            bool arrived = false;
            for (auto pushed = _pushedGames.begin(); pushed != _pushedGames.end();) {
                const auto held = current->FindGameSummary(pushed->first);
                const bool fresh = held && (!pushed->second || ShownState(*held) != *pushed->second);
                arrived = arrived || fresh;
                pushed = fresh ? _pushedGames.erase(pushed) : std::next(pushed);
            }
            if (arrived && _listedOnce && MenuOnTop() && _framesUntilPrint == 0) {
                Print("The games changed on the server:");
                PrintLists();
            }
            // A game forfeited through its cell: its row moves once the server took the resignation.
            bool forfeited = false;
            for (auto asked = _forfeiting.begin(); asked != _forfeiting.end();) {
                const auto held = current->FindGameSummary(*asked);
                const bool resigned = held && held->Status == Duvevoze::Common::GameStatus::Resigned &&
                                      held->ResigningPlayerId && *held->ResigningPlayerId == SignedInUserId();
                forfeited = forfeited || resigned;
                asked = resigned ? _forfeiting.erase(asked) : std::next(asked);
            }
            if (!forfeited) return;
            Print("Forfeited.");
            if (MenuOnTop() && _framesUntilPrint == 0) PrintLists();
        });
    }

    // The main menu is the settled view on top of the root view stack.
    static bool MenuOnTop() {
        KivoGUI::RootViewStack* stack = Stack();
        KivoGUI::ViewModel* menu = MainMenuView();
        return stack && menu && stack->Current() == menu && !menu->IsTransitioning();
    }

    // The not-logged-in curtain is still over the lobby.
    bool LobbyCovered() const {
        const auto terminal = _terminal.lock();
        const auto* curtain = terminal ? terminal->World().FindObjectOfType<NotLoggedInCurtainViewModel>() : nullptr;
        return curtain && curtain->GetGameObject().ActiveInHierarchy();
    }

    // "l": the lobby's lists; from another screen, back down to the lobby,
    // which prints them once it is on top.
    void ShowLobby() {
        if (MenuOnTop()) return PrintLists();
        KivoGUI::RootViewStack* stack = Stack();
        KivoGUI::ViewModel* menu = MainMenuView();
        if (!stack || !menu) return Print(Console::LobbyOutOfReach());
        if (GameboardViewModel* board = BoardView(); board && board->IsCurrentRootView()) return board->NavigateBack();
        stack->Pop(menu);
    }

    // "back": the board's back control on the board, the device's back key
    // elsewhere; in the lobby the lists again (the key would ask to quit).
    void Back() {
        if (GameboardViewModel* board = BoardView(); board && board->IsCurrentRootView()) return board->NavigateBack();
        KivoGUI::RootViewStack* stack = Stack();
        if (stack && stack->Count() > 1) return stack->HandleBackKey();
        PrintLists();
    }

    // The terminal is a view of the main menu: showing the lobby is what the
    // end of a transition into it does (every property announced), and the
    // rows print what the menu's section cells show one frame later (the
    // cells' bindings take their values on their first frame).
    void PrintLists() {
        MainMenuViewModel* menu = Menu();
        if (!menu) return Print(Console::LobbyOutOfReach());
        if (LobbyCovered()) return Print("The lobby is covered until a player is signed in.");
        _nextListed.clear();  // "o N" is the lobby's row again
        menu->RaiseAllPropertiesChanged();
        _framesUntilPrint = 3;
    }

    // The end-of-turn overlay once it has come in over the board: the games
    // it offers (its "YourTurnGames", as next-game cells) or the other modes
    // its promotion cards show; "o N" opens from its cells while it is shown.
    void WatchOverlay() {
        auto* overlay = FindCellService<EndOfTurnOverlayPvpViewModel>();
        // The overlay comes over the board only: a turn's reply that lands
        // after a popup (a level-up) has been pushed fades it in under that
        // popup, whose words must stay the popup's (closing the popup takes
        // the overlay away with the root view's change).
        const bool shown = overlay && overlay->GetGameObject().ActiveInHierarchy() && !overlay->IsTransitioning() &&
                           !overlay->IsDismissed() && OnBoard();
        if (shown && !_overlayShown) {
            OpenOverlayWords(*overlay);
            ShowOverlay(*overlay);
        }
        if (!shown && _overlayShown) {
            _overlayWords.Reset();
            _nextListed.clear();
            _framesUntilNext = 0;
            _framesUntilPromotions = 0;
            _promotionsListed.clear();
        }
        _overlayShown = shown;
    }

    void ShowOverlay(EndOfTurnOverlayPvpViewModel& overlay) {
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        if (Console::Read<bool>(&overlay, "ShowNextGames") || Console::Read<bool>(&overlay, "ShowNextGameV2")) {
            _framesUntilNext = 3;  // the overlay's cells take their values on their first frame
            return;
        }
        static constexpr std::array<std::pair<const char*, const char*>, 5> promos{{
            {"ShowVizaDidavPromo", "ranked play"},
            {"ShowDMSPromo", "the tower"},
            {"ShowTournamentPromo", "the daily tournament"},
            {"ShowMatchOfTheDayPromo", "the match of the day"},
            {"ShowRematchPromo", "a rematch"},
        }};
        std::string offered;
        for (const auto& [property, name] : promos)
            if (Console::Read<bool>(&overlay, property)) offered += (offered.empty() ? "" : ", ") + std::string(name);
        Print("End of turn: no other game waits for you." + (offered.empty() ? std::string() : " Try " + offered + "."));
        Print("Keys: close this overlay, back to the lobby.");
        _framesUntilPromotions = 3;  // a card fills itself when its slot comes on
    }

    // The promotion cards the overlay shows, numbered for "play N": each
    // card's offer as it reads it, the opponent cards with whom they propose,
    // the opponent's badge colour, picture and frame.
    void PrintPromotionCards() {
        _promotionsListed.clear();
        auto* overlay = FindCellService<EndOfTurnOverlayPvpViewModel>();
        if (!overlay || !_overlayShown) return;
        const auto text = [](KivoGUI::ViewModel* card, const char* property) {
            return Console::TerminalText(Console::Read<std::string>(card, property));
        };
        const auto timer = [&](KivoGUI::ViewModel* card) {
            const std::string left = text(card, "TimeRemaining");
            return left.empty() ? std::string() : " | " + left;
        };
        for (auto* card : overlay->GetGameObject().GetComponentsInChildren<KivoGUI::ViewModel>(false)) {
            std::string line;
            if (dynamic_cast<EndOFTurnVizaDidavViewModel*>(card)) {
                line = "Ranked play: win " + text(card, "PrizeText") + timer(card);
            } else if (dynamic_cast<EndOfTurnDMSViewModel*>(card)) {
                const std::string master = text(card, "MasterName");
                line = "The tower" + (master.empty() ? std::string() : ": next master " + master) + timer(card);
            } else if (dynamic_cast<EndOfTurnTournamentTemplate*>(card)) {
                const std::string prize = text(card, "PrizeText");
                line = "The daily tournament" + (prize.empty() ? std::string() : ": win " + prize) + timer(card);
            } else if (dynamic_cast<EndOfTurnFastPlayViewModel*>(card)) {
                line = "Fast play: the tournament lobby";
            } else if (auto* match = dynamic_cast<EndOfTurnBaseMatchViewModel*>(card)) {
                if (!match->MatchUser()) continue;
                const bool daily = dynamic_cast<EndOfTurnMatchOfTheDayViewModel*>(card) != nullptr;
                line = std::string(daily ? "The match of the day: " : "A rematch: ") + text(card, "OpponentName") +
                       ", level " + std::to_string(Console::Read<int>(card, "OpponentLevel")) + " (" +
                       text(card, "OpponentBadgeTitleColor") + ")";
                if (const std::string prize = text(card, "PrizeText"); !prize.empty()) line += " | " + prize;
                line += " | picture: " + PictureName(Console::Read<Engine::Value>(card, "OpponentProfilePicture")) +
                        ", frame: " + PictureName(Console::Read<Engine::Value>(card, "OpponentVanityFrame"));
            } else {
                continue;
            }
            _promotionsListed.push_back(Engine::Ref<KivoGUI::ViewModel>(card));
            Print("  " + std::to_string(_promotionsListed.size()) + ". " + line);
        }
        if (!_promotionsListed.empty()) Print("Keys: play N takes offer N, close this overlay, back to the lobby.");
    }

    static std::string PictureName(const Engine::Value& sprite) {
        const auto picture = Engine::UI::SpriteOf(sprite);
        if (!picture) return "none";
        const std::string name = !picture->name.empty() ? picture->name : picture->texture ? picture->texture->name : "";
        return name.empty() ? std::string("unnamed") : Console::TerminalText(name);
    }

    // "play N" while the promotion cards are listed: that card's play control.
    bool PlayPromotion(const OnlineTerminal::Arguments& args) {
        int n = 0;
        if (args.size() != 1 || !(std::istringstream(args[0]) >> n) || n < 1 ||
            n > static_cast<int>(_promotionsListed.size()))
            return false;
        KivoGUI::ViewModel* card = _promotionsListed[static_cast<std::size_t>(n - 1)].Get();
        if (!card || card->IsDestroyed() || !card->GetGameObject().ActiveInHierarchy()) return false;
        const bool lobby = dynamic_cast<EndOfTurnFastPlayViewModel*>(card) != nullptr;
        Print("Taking offer " + std::to_string(n) + ".");
        Console::Press(card, lobby ? "EnterTournamentLobby" : "OnClickPlay");
        return true;
    }

    // The overlay's next-game cells as its shown list has drawn them; none
    // (and `filling`) while the list is still being filled.
    static std::vector<NextGameCellViewModel*> OverlayNextGames(const EndOfTurnOverlayPvpViewModel& overlay, bool& filling) {
        std::vector<NextGameCellViewModel*> cells;
        filling = false;
        for (const char* part : {"NextGames", "NextGamesV2"}) {
            const Engine::GameObject* games = overlay.GetGameObject().Find(part);
            const Engine::GameObject* list = games && games->ActiveInHierarchy() ? games->Find(EndOfTurnNextGameCellsName) : nullptr;
            const auto* binding = list ? list->GetComponent<KivoGUI::CollectionBinding>() : nullptr;
            if (!binding) continue;
            if (binding->IsHandlingNewValue()) filling = true;
            for (Engine::GameObject* row : list->Children())
                if (auto* cell = row->GetComponent<NextGameCellViewModel>(); cell && !cell->IsDestroyed() && row->ActiveInHierarchy())
                    cells.push_back(cell);
        }
        return cells;
    }

    // Each cell as it reads: the opponent and their level, the last move or
    // the game's end, and a wager's clock.
    void PrintNextGames() {
        _nextListed.clear();
        auto* overlay = FindCellService<EndOfTurnOverlayPvpViewModel>();
        if (!overlay || !_overlayShown) return;
        bool filling = false;
        const std::vector<NextGameCellViewModel*> cells = OverlayNextGames(*overlay, filling);
        if (filling) return void(_framesUntilNext = 1);  // the rows are still coming
        Print("End of turn: games waiting for you:");
        for (NextGameCellViewModel* cell : cells) {
            _nextListed.push_back(Engine::Ref<NextGameCellViewModel>(cell));
            std::string line = Console::TerminalText(CellText(*cell, "OpponentName"));
            const std::string level = CellText(*cell, "OpponentLevel");
            line += " (" + (level.empty() ? std::string() : "level " + level + ", ") + PicturesOf(*cell, "UserVanityFrame") +
                    ", badge " + ShownPictureName(cell->GetGameObject().Find("LevelImage")) + ")";
            // A wager's tier, as its banner and stroke picture it.
            if (KivoGUI::FlagPartShown(cell->GetGameObject(), "IsPvpWagering"))
                line += " [tier " + ShownPictureName(cell->GetGameObject().Find("TierTitle")) + ", stroke " +
                        ShownPictureName(cell->GetGameObject().Find("TierFrame")) + "]";
            line += "  " + Console::TerminalText(CellText(*cell, "LastMoveShort"));
            if (const std::string over = CellText(*cell, "GameOverSummary"); !over.empty())
                line += "  " + Console::TerminalText(over);
            // The cell's game-over mark, where the game has ended.
            if (KivoGUI::FlagPartShown(cell->GetGameObject(), "IsGameOver")) line += "  [game over]";
            if (const std::string clock = CellText(*cell, "TimeRemaining"); !clock.empty()) line += "  " + clock;
            Print("  " + std::to_string(_nextListed.size()) + ". " + line);
        }
        Print("Keys: o N opens one, close this overlay, back to the lobby.");
    }

    // The overlay's words while it is shown: it is not on the root view
    // stack, it comes over the board.
    void OpenOverlayWords(EndOfTurnOverlayPvpViewModel& overlay) {
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        _overlayWords = terminal->ScreenWords("End of turn", nullptr);
        using Args = TerminalWords::Arguments;
        _overlayWords.Add("close", "close this overlay", [this](const Args&) { CloseOverlay(); });
        if (!Console::Read<bool>(&overlay, "ShowNextGames") && !Console::Read<bool>(&overlay, "ShowNextGameV2")) {
            _overlayWords.Add("play", "play N: take offer N of the other modes", [this](const Args& args) {
                if (!PlayPromotion(args)) Print("Say which offer by its number, e.g. \"play 1\".");
            });
            return;
        }
        _overlayWords.Add("o", "o N: open game N of the games waiting for you", [this](const Args& args) {
            if (!OpenNext(args)) Print("Say which game by its number in the games waiting for you, e.g. \"o 1\".");
        });
        // The buttons each waiting game's cell carries beside its own tap.
        _overlayWords.Add("newgame", "the new-game screen (the waiting games' new-game button)",
                          [this](const Args&) { TapNextButton("GoToNewGameScreen"); });
        _overlayWords.Add("home", "back to the lobby (the waiting games' home button)",
                          [this](const Args&) { TapNextButton("GoHome"); });
    }

    // "close" while the end-of-turn overlay is shown: its close control.
    void CloseOverlay() {
        if (auto* overlay = FindCellService<EndOfTurnOverlayPvpViewModel>()) overlay->CloseEOTO();
    }

    // A button of the first waiting game's cell.
    void TapNextButton(std::string_view button) {
        NextGameCellViewModel* cell = _nextListed.empty() ? nullptr : _nextListed.front().Get();
        if (!cell || cell->IsDestroyed()) return Print("No game is waiting for you here.");
        TapCell(*cell, button);
    }

    // "o N" while the next games are listed: that cell opens its game.
    bool OpenNext(const OnlineTerminal::Arguments& args) {
        if (_nextListed.empty()) return false;
        int n = 0;
        if (args.size() != 1 || !(std::istringstream(args[0]) >> n) || n < 1 || n > static_cast<int>(_nextListed.size()))
            return false;
        NextGameCellViewModel* cell = _nextListed[static_cast<std::size_t>(n - 1)].Get();
        if (!cell || cell->IsDestroyed()) return false;
        _nextListed.clear();
        TapCell(*cell, "OpenGame");  // the cell's tap
        // The cell shows it is loading until the game has come (the overlay slides away meanwhile).
        if (KivoGUI::FlagPartShown(cell->GetGameObject(), "IsLoading")) Print("Loading the game...");
        return true;
    }

    void PrintCells() {
        _listed.clear();
        _payouts.clear();
        _wagers.clear();
        MainMenuViewModel* menu = Menu();
        if (!menu) return;
        // The reward sections show only when they hold a game.
        static constexpr std::array<std::pair<const char*, const char*>, 5> sections{{
            {"YourTurnGames", "Your turn"},
            {"TheirTurnGames", "Their turn"},
            {"PendingCompletedGames", "Rewards to collect"},
            {"FinishedWageringGames", "Wagers to collect"},
            {"FinishedGames", "Finished"},
        }};
        PrintFeatureRow(*menu);
        // The menu's own marks of what waits for the player.
        std::string waiting;
        if (MainMenuFlag(*menu, "HasFreeTournamentEntry")) waiting = "a free daily tournament entry (\"daily\")";
        if (MainMenuFlag(*menu, "HasSuggestedMatch"))
            waiting += std::string(waiting.empty() ? "" : ", ") + "a suggested match (\"suggested\")";
        if (!waiting.empty()) Print("Waiting for you: " + waiting + ".");
        PrintSaleBanner();
        Print("New game: " + MainMenuText(*menu, "NewGameSubtitle"));
        for (const auto& [section, title] : sections) {
            const auto rows = MainMenuRows(*menu, section);
            const bool always = std::string_view(title) == "Your turn" || std::string_view(title) == "Their turn" ||
                                std::string_view(title) == "Finished";
            if (rows.empty() && !always) continue;
            Print(std::string(title) + ":");
            // The their-turn section is empty as the menu's own flag tells it.
            const bool none = section == std::string_view("TheirTurnGames")
                                  ? rows.empty() && !MainMenuFlag(*menu, "HasAnyTheirTurnGames")
                                  : rows.empty();
            if (none) Print("  (none)");
            for (KivoGUI::ViewModel* row : rows) {
                // A finished game waiting for its payout: collected by "payout N" (OnlineEventCommands.cpp),
                // opened by "o payout N", as a tap on its cell opens it.
                if (auto* completed = dynamic_cast<CompletedGameCellViewModel*>(row)) {
                    const bool payout = section == std::string_view("PendingCompletedGames");
                    auto& listed = payout ? _payouts : _wagers;
                    listed.push_back(Engine::Ref<CompletedGameCellViewModel>(completed));
                    Print("  " + std::string(payout ? "payout " : "wager ") + std::to_string(listed.size()) + ": " +
                          CompletedRowText(*completed));
                    continue;
                }
                auto* cell = dynamic_cast<GameCellViewModel*>(row);
                if (!cell) continue;
                _listed.push_back(Engine::Ref<GameCellViewModel>(cell));
                Print("  " + std::to_string(_listed.size()) + ". " + RowText(*cell));
            }
            if (section == std::string_view("PendingCompletedGames") && !_payouts.empty())
                Print("  (\"o payout N\" opens the game, \"payout N\" collects)");
            if (section == std::string_view("FinishedWageringGames") && !_wagers.empty())
                Print("  (\"o wager N\" opens the game to collect)");
        }
        PrintModules();
        // The finished games' edit button, with its label.
        if (MainMenuFlag(*menu, "ShowEdit")) Print("[" + MainMenuText(*menu, "EditGames") + "] (e)");
        // The banner advert's place under the lists, while the menu offers it.
        if (MainMenuFlag(*menu, "ShowBannerAds")) Print("A banner advert shows at the foot of the lobby.");
    }

    // The lobby's modules: the games under way with their turn count, and
    // the promotion banners while the event manager holds some.
    void PrintModules() {
        if (auto* turns = FindCellService<TurnsModuleViewModel>()) {
            // The module as its parts show it: its title, its count of turns, and the opponents of the games it lists.
            const auto& module = turns->GetGameObject();
            const std::string title = KivoGUI::BoundPartText(module, "TurnsModuleTitle");
            const auto cells = TurnsModuleCells(*turns);
            std::string line = (title.empty() ? std::string() : title + " | ") + KivoGUI::BoundPartText(module, "TurnInfo") +
                               " (" + std::to_string(cells.size()) + (cells.size() == 1 ? " game" : " games") + " under way)";
            for (std::size_t i = 0; i < cells.size(); ++i)
                line += (i == 0 ? ": " : ", ") + GameCellList::TextOf(*cells[i], "OpponentName");
            Print(Console::TerminalText(line));
        }
        std::string banners;
        int n = 0;
        const std::vector<MarqueeViewModel*> promotions = PromotionBanners();
        for (MarqueeViewModel* cell : promotions) {
            std::string banner = Console::TerminalText(CellText(*cell, "Title"));
            if (const std::string line = CellText(*cell, "SubTitle"); !line.empty()) banner += " - " + Console::TerminalText(line);
            // The countdown only while the banner shows it.
            if (const std::string left = CellTextShownBy(*cell, "ShowTimeRemaining", "TimeRemaining"); !left.empty())
                banner += ", ends in " + Console::TerminalText(left);
            // Its background picture, once downloaded (a banner without one shows the binding's blank).
            if (!cell->BackgroundImage().IsNull())
                banner += ", background " + ShownPictureName(cell->GetGameObject().Find("BackgroundImage"));
            banner += " [" + Console::TerminalText(CellText(*cell, "ButtonText")) + "] (promotion " + std::to_string(++n) + ")";
            banners += (banners.empty() ? "" : "; ") + banner;
        }
        if (!banners.empty()) Print("Promotions: " + banners);
        if (const std::string inView = PromotionInView(); !inView.empty()) Print(inView);
        // The friends to invite, as the menu's rows show them (once the social network is linked).
        std::string friends;
        n = 0;
        if (MainMenuViewModel* menu = Menu())
            for (RematchBuddyListCellViewModel* row : InvitableFriendRows(*menu)) {
                friends += (friends.empty() ? "" : ", ") + Console::TerminalText(row->PlayerName());
                if (const std::string reward = row->PlayerSubtitle(); !reward.empty())
                    friends += " - " + Console::TerminalText(reward);
                friends += " (invite " + std::to_string(++n) + ")";
            }
        if (!friends.empty()) Print("Friends to invite: " + friends);
    }

    // A tap on the Nth friend to invite: the invitation, then the game against them.
    void InviteFriend(const std::vector<std::string>& args) {
        MainMenuViewModel* menu = Menu();
        const std::vector<RematchBuddyListCellViewModel*> rows =
            menu ? InvitableFriendRows(*menu) : std::vector<RematchBuddyListCellViewModel*>{};
        const auto n = Console::ListPosition(args, 0, rows.size());
        if (!n)
            return Print(rows.empty() ? std::string("The lobby lists no friend to invite.")
                                      : "invite N: N is a friend of \"Friends to invite\" (1 to " +
                                            std::to_string(rows.size()) + ").");
        const Engine::GameObject* part = rows[*n]->GetGameObject().Find("PlayBuddy");
        auto* button = part ? part->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (!button) return Print("The friend's row has no button.");
        Engine::UI::PointerEventData tap;
        button->OnPointerClick(tap);
    }

    // The banner the carousel has in view and how long it stays there before
    // the carousel turns on: the banner's own time, or the carousel's
    // interval for a banner without one (under a second).
    std::string PromotionInView() {
        const std::vector<MarqueeViewModel*> banners = PromotionBanners();
        const auto terminal = _terminal.lock();
        const auto* promotions = terminal ? terminal->World().FindObjectOfType<PromotionsModuleViewModel>() : nullptr;
        const Engine::GameObject* view = promotions ? promotions->GetGameObject().Find("HasMarquees/Shown/Carousel") : nullptr;
        const auto* carousel = view ? view->GetComponent<HorizontalPageSnapScrollRect>() : nullptr;
        if (!carousel || banners.empty()) return {};
        // The carousel counts its pages from its start page, signed.
        const int at = std::clamp(std::abs(carousel->CurrentPage()) - std::abs(carousel->_marqueeAutoScrollStartPage), 0,
                                  static_cast<int>(banners.size()) - 1);
        const MarqueeViewModel& banner = *banners[static_cast<std::size_t>(at)];
        const int own = banner.DurationSeconds();
        const long seconds = carousel->_marqueeAllowChildControl && own >= 1 ? own : std::lround(carousel->_marqueeAutoScrollInterval);
        return "Promotion in view: " + std::to_string(at + 1) + " (" + Console::TerminalText(CellText(banner, "Title")) +
               "), for " + std::to_string(seconds) + " s.";
    }

    // The promotion banners the lobby's carousel shows, in its order.
    std::vector<MarqueeViewModel*> PromotionBanners() {
        const auto terminal = _terminal.lock();
        const auto* promotions = terminal ? terminal->World().FindObjectOfType<PromotionsModuleViewModel>() : nullptr;
        return promotions ? PromotionCells(*promotions) : std::vector<MarqueeViewModel*>{};
    }

    // A tap on the Nth banner's button: its deep link, or its event's details.
    void TapPromotion(const std::vector<std::string>& args) {
        const std::vector<MarqueeViewModel*> banners = PromotionBanners();
        const auto n = Console::ListPosition(args, 0, banners.size());
        if (!n)
            return Print(banners.empty() ? std::string("The lobby shows no promotion.")
                                         : "promotion N: N is a banner of \"Promotions\" (1 to " +
                                               std::to_string(banners.size()) + ").");
        const Engine::GameObject* part = banners[*n]->GetGameObject().Find("OnClickMarquee");
        auto* button = part ? part->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (!button) return Print("The banner has no button.");
        Print("Opening the promotion...");
        Engine::UI::PointerEventData tap;
        button->OnPointerClick(tap);
    }

    // The feature cells the main menu shows, in its order (the ordering
    // manager places them), each named once (a feature may have several
    // cells) with the word that opens it.
    void PrintFeatureRow(const MainMenuViewModel& menu) {
        const auto terminal = _terminal.lock();
        const std::vector<std::string> cells = MainMenuFeatureCells(menu);
        if (!terminal || cells.empty()) return;
        std::vector<std::string> named;
        std::string row;
        for (const std::string& feature : cells) {
            if (std::find(named.begin(), named.end(), feature) != named.end()) continue;
            named.push_back(feature);
            row += (row.empty() ? "" : ", ") + terminal->FeatureCellText(feature).value_or(FeatureCellName(feature));
            const auto word = terminal->EntryPoints().find(feature);
            if (word != terminal->EntryPoints().end()) row += " (" + word->second + ")";
        }
        Print("Features: " + row + ".");
    }

    // The main menu header's sale banner, as its text shows it now.
    void PrintSaleBanner() {
        if (!CommonServiceFactory::ServiceExists<HeaderViewModel>()) return;
        if (const auto banner = HeaderSaleBanner(CommonServiceFactory::GetService<HeaderViewModel>()); banner && !banner->empty())
            Print("Sale: " + Console::TerminalText(*banner));
        // Below the banner: the stores on sale and when the sale ends.
        const HeaderViewModel& header = CommonServiceFactory::GetService<HeaderViewModel>();
        std::string stores;
        for (const std::string& store : HeaderStoresOnSale(header))
            stores += (stores.empty() ? "" : " and ") + std::string(store == "IsMazeStoreSaleRunning" ? "the maze store" : "the bonus-roll store");
        if (!stores.empty()) Print("On sale: " + stores + ", ends in " + Console::TerminalText(HeaderSaleEnd(header)));
    }

    // "swipe N": a finger on finished game N's cell, most of the way sideways
    // (left opens, right closes), then let go; the cell settles at the
    // nearer of open and closed, which is told once it is there.
    void SwipeCell(const std::vector<std::string>& args) {
        const std::string way = args.size() > 1 ? args[1] : "left";
        if (args.empty() || args.size() > 2 || (way != "left" && way != "right"))
            return Print("Say \"swipe N\" (open) or \"swipe N right\" (closed).");
        GameCellViewModel* cell = Listed({args[0]});
        if (!cell) return;
        auto* slide = cell->GetGameObject().GetComponent<GameEditDrag>();
        if (!slide || !slide->toScroll) return Print("! Only a finished game's cell slides open (\"e\" edits them).");
        const float travel = 0.6f * (slide->defaultX - slide->slideX);
        Engine::UI::PointerEventData finger;
        finger.button = Engine::UI::PointerButton::Left;
        Engine::GameObject* target = &slide->GetGameObject();
        using Engine::UI::ExecuteEvents;
        ExecuteEvents::Execute(target, finger, &Engine::UI::IBeginDragHandler::OnBeginDrag);
        finger.delta = {way == "left" ? -travel : travel, 0.0f};
        finger.dragging = true;
        ExecuteEvents::Execute(target, finger, &Engine::UI::IDragHandler::OnDrag);
        finger.dragging = false;
        ExecuteEvents::Execute(target, finger, &Engine::UI::IEndDragHandler::OnEndDrag);
        _swipedSlide = Engine::Ref<GameEditDrag>(slide);
        _swipedCell = args[0];
    }

    // The swiped cell once it has settled.
    void WatchSwipedCell() {
        const GameEditDrag* slide = _swipedSlide.Get();
        if (!slide) return;
        const bool open = slide->IsAtPos(slide->slideX);
        if (!open && !slide->IsAtPos(slide->defaultX)) return;  // still moving
        _swipedSlide = {};
        Print(open ? "Game " + _swipedCell + "'s cell is open: its delete control shows (\"hide " + _swipedCell + "\")."
                   : "Game " + _swipedCell + "'s cell is closed.");
    }

    void ToggleEdit() {
        MainMenuViewModel* menu = Menu();
        if (!menu) return Print(Console::LobbyOutOfReach());
        menu->ToggleEdit();
        if (!menu->ShowDelete()) return Print("Done editing.");
        // The finished games' cells slide open on the edit flag to show their delete control.
        int open = 0;
        for (KivoGUI::ViewModel* row : MainMenuRows(*menu, "FinishedGames"))
            if (const auto* slide = row->GetGameObject().GetComponent<GameEditDrag>(); slide && slide->IsLockedOpen()) ++open;
        Print("Editing the finished games (" + std::to_string(open) + " open to delete): \"hide N\" removes one; \"e\" is done.");
    }

    // What the cell shows, each text in its own column: the opponent, the
    // turn or game-over line, a clock when the cell has one. (The game's
    // status word beside the name read as a sentence about the opponent:
    // "Bobby Won You won!".)
    // The flag under which a cell shows an event's text.
    static std::string_view EventFlagOf(std::string_view event) {
        if (event == "TournamentName") return "IsTournament";
        if (event == "FastPlayName" || event == "Rank") return "IsFastPlay";
        if (event == "TreeClimbName") return "IsTreeClimb";
        return "IsRanked";
    }

    // A finished game's cell as it reads: the opponent, their level where the
    // cell shows one, and a wager's result line.
    static std::string CompletedRowText(const CompletedGameCellViewModel& cell) {
        std::string line = Console::TerminalText(CellText(cell, "OpponentName"));
        const std::string level = CellTextShownBy(cell, "ShowLevel", "Level");
        // The level badge in its level's colour (the number shows only where the cell shows a level).
        const std::string colour = LevelBadgeColourWord(cell.GetGameObject().Find("BadgeTitleColor"));
        line += " (" + (level.empty() ? std::string() : "level " + level + ", ") + PicturesOf(cell, "OpponentVanityFrame") +
                ", badge " + ShownPictureName(cell.GetGameObject().Find("LevelImage")) + (colour.empty() ? "" : " (" + colour + ")") +
                ")";
        if (KivoGUI::FlagPartShown(cell.GetGameObject(), "IsRanked")) line += " [ranked]";
        if (const std::string result = CellText(cell, "PVPWageringGameSummary"); !result.empty())
            line += " - " + Console::TerminalText(result);
        // A wager's art: the tier's stroke, tint and background, and the result's picture.
        if (KivoGUI::FlagPartShown(cell.GetGameObject(), "IsPVPWagering")) {
            const std::string tint = ShownTintHex(cell.GetGameObject().Find("WageringTierColor"));
            line += " [stroke " + ShownPictureName(cell.GetGameObject().Find("GameCellStroke")) +
                    (tint.empty() ? "" : ", tint " + tint) + ", background " +
                    ShownPictureName(cell.GetGameObject().Find("GameCellBackgroundImage")) + ", result " +
                    ShownPictureName(cell.GetGameObject().Find("WageringResults")) + "]";
        }
        return line;
    }

    // A list cell's opponent picture and the frame around it, as its parts show them.
    static std::string PicturesOf(const KivoGUI::ViewModel& cell, const char* framePart) {
        return "picture " + ShownPictureName(cell.GetGameObject().Find("OpponentPicture")) + ", frame " +
               ShownPictureName(cell.GetGameObject().Find(framePart));
    }

    static std::string RowText(const GameCellViewModel& cell) {
        const auto shown = [&cell](std::string_view property) { return GameCellList::TextOf(cell, property); };
        std::string line = shown("OpponentName");
        // A wagering cell shows its challenge line and its answer window instead.
        const bool wager = cell.IsPVPWagering();
        const std::string over = wager ? shown("PVPWageringGameSummary") : shown("GameOverSummary");
        if (const std::string turn = over.empty() && !wager ? shown("LocalizedTurnString") : over; !turn.empty())
            line += "  |  " + turn;
        if (cell.IsTreeClimb())
            if (const std::string result = shown("TreeClimbFinishedText"); !result.empty()) line += "  |  " + result;
        // The turn clock (live while a ranked turn counts down), then the time the game has left.
        std::string clock = shown("TurnClock");
        if (!clock.empty() && GameCellList::FlagOf(cell, "IsRankedTimerCountdown")) clock += " (counting down)";
        if (const std::string left = shown("TimeRemaining"); !left.empty() && left != clock)
            clock += (clock.empty() ? "" : "  |  ") + left;
        if (clock.empty() && wager) clock = shown("PVPWageringTimeRemaining");
        if (!clock.empty()) line += "  |  " + clock;
        // The event a game belongs to, as its cell names it.
        for (std::string_view event : {"TournamentName", "FastPlayName", "Rank", "TreeClimbName", "RankedPrizeText"})
            if (GameCellList::FlagOf(cell, EventFlagOf(event)))
                if (const std::string text = shown(event); !text.empty()) line += "  |  " + Console::TerminalText(text);
        // A gifting game the player has not started: the cell's own line says what waits.
        if (cell.IsRecipientGiftGameNotStarted()) line += "  |  " + shown("GiftingGameRecipientSubtitle");
        // A gifting game's prize as its cell pictures it: the mega box for the
        // one the player sent, the mystery dice for one received.
        if (GameCellList::FlagOf(cell, "IsGiftGame"))
            if (const Engine::GameObject* part = cell.GetGameObject().Find("GiftingGameRewardImage"))
                if (const auto* image = part->GetComponent<Engine::UI::Image>();
                    image && Engine::UI::SpriteOf(image->Sprite()))
                    line += "  |  gift: " + PictureName(image->Sprite());
        // The rest of what the cell shows ends the row's first line.
        line.insert(std::min(line.find('\n'), line.size()), GameCellRowDetails(cell));
        // A line of two (a declined wager: "You were declined", the bet
        // returned) stays indented under its row, inside its list.
        for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 1))
            line.insert(at + 1, "     ");
        return line;
    }

    // "r" in the lobby: a pull on the lobby's games list as a finger makes
    // it - down, the list drawn below its top past the refresh threshold,
    // up - and the lists once the refresh has ended. Without the list (no
    // lobby scene loaded) the games sync directly.
    // "r UNITS" pulls that far (a pull short of the threshold only fades the loading cell in).
    void Pull(const OnlineTerminal::Arguments& args) {
        float units = PullUnits;
        if (!args.empty()) {
            std::istringstream read(args[0]);
            if (args.size() != 1 || !(read >> units) || !read.eof() || !(units > 0.0f) || units > 1000.0f)
                return Print("Say \"r\" (a full pull) or \"r UNITS\" (a pull of 1 to 1000 units).");
        }
        RefreshGames* refresh = PullList();
        if (!refresh) return Sync();
        if (refresh->IsRefreshing() || _pull != PullStep::None) return Print("The games are refreshing already.");
        _pullDistance = units;
        SetFinger(true);
        _pull = PullStep::FingerDown;
        _pullFrames = 2;  // the input takes the finger in the next frame
    }

    void WatchPull() {
        if (_pull == PullStep::None) return;
        RefreshGames* refresh = PullList();
        if (!refresh) {
            SetFinger(false);
            _pull = PullStep::None;
            return;
        }
        if (_pull == PullStep::FingerDown) {
            if (--_pullFrames > 0) return;
            DrawList(*refresh, _pullDistance);
            const std::string cell = LoadingCellText(*refresh);
            SetFinger(false);
            if (!refresh->IsRefreshing()) {
                _pull = PullStep::None;
                // Let go: the list springs back to its top, and the cell goes with the pull.
                DrawList(*refresh, 0);
                if (!cell.empty())
                    return Print("A pull of " + PullUnitsText(_pullDistance) + " units: " + cell +
                                 "; let go short of the refresh, " +
                                 (LoadingCellText(*refresh).empty() ? "the cell has gone." : "the cell stays."));
                return Print("! The pull did not start a refresh.");
            }
            Print("Refreshing the games... (" + cell + ")");
            _pull = PullStep::Refreshing;
            _listMerged = false;
        } else if (!refresh->IsRefreshing()) {
            _pull = PullStep::None;
            DrawList(*refresh, 0);
            if (LoadingCellText(*refresh).empty()) Print("The loading cell has gone from the list's top.");
            // The refresh ends after its time limit whether or not the games
            // list came back: only a merged reply makes the lists new.
            if (!_listMerged) return Print("! The games could not be refreshed; \"l\" lists the games last known.");
            if (MenuOnTop()) PrintLists();  // a game opened meanwhile is on top now
        }
    }

    // A distance of the list as a player reads it: whole units without a fraction.
    static std::string PullUnitsText(float units) {
        std::ostringstream text;
        text << std::round(units * 10.0f) / 10.0f;
        return text.str();
    }

    // The loading cell at the list's top as it shows now: its fade and the
    // height it takes in the list; empty while it is hidden.
    static std::string LoadingCellText(const RefreshGames& refresh) {
        const Engine::GameObject* cell = refresh._loadingCell.Get();
        if (!cell || !cell->ActiveInHierarchy()) return {};
        std::string text = "the loading cell shows at the list's top";
        if (const Engine::UI::Image* image = refresh._loadingCellImage.Get())
            text += ", " + std::to_string(static_cast<int>(std::lround(image->GetColor().a * 100.0f))) + " % opaque";
        if (const auto* layout = cell->GetComponent<Engine::UI::LayoutElement>(); layout && !layout->ignoreLayout)
            text += ", " + PullUnitsText(layout->minHeight) + " units high";
        return text;
    }

    RefreshGames* PullList() {
        const auto terminal = _terminal.lock();
        return terminal ? terminal->World().FindObjectOfType<RefreshGames>() : nullptr;
    }

    void SetFinger(bool down) {
        if (const auto terminal = _terminal.lock()) {
            terminal->World().GetInput().SetMousePresent(true);
            terminal->World().GetInput().SetMouseButton(0, down);
        }
    }

    // Moves the list's contents `units` below their top, as a drag does, and lets the list evaluate the pull.
    static void DrawList(RefreshGames& refresh, float units) {
        auto* scroll = refresh.GetGameObject().GetComponentInChildren<Engine::UI::ScrollRect>(true);
        Engine::UI::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
        if (!content) return;
        const float top = refresh.ContentsStartPosition() - units;
        const float now = content->GetGameObject().GetTransform().LocalPosition().y;
        content->SetAnchoredPosition({content->AnchoredPosition().x, content->AnchoredPosition().y + (top - now)});
        refresh.RefreshGame();
    }

    void Sync() {
        GamesManager* games = Games();
        if (!games) return Print("The games are not loaded yet.");
        games->UpdateGameSummaries([this](ErrorPtr error, Ptr<Duvevoze::Zidavo::Common::GameListResponse>) {
            if (error) return Print("! The games could not be refreshed: " + error->ToString());
            PrintLists();
        });
    }

    void Created(ErrorPtr error, const Ptr<GameGetResponse>& reply) {
        if (error || !reply || !reply->Game) return;  // the alert has said why
        Print("New game " + reply->Game->GameId.value_or("") + " against " +
              Name(reply->Game->Player2.get()) + ". \"o N\" opens it.");
        if (MenuOnTop()) PrintLists();
    }

    // The cell listed under N, or none (with a message).
    // "o payout N" and "o wager N": the finished game of "Rewards to collect"
    // or "Wagers to collect" row N, opened by a tap on its cell.
    bool OpenPayout(const OnlineTerminal::Arguments& args) {
        if (args.empty() || (args[0] != "payout" && args[0] != "wager")) return false;
        const bool payout = args[0] == "payout";
        const auto& listed = payout ? _payouts : _wagers;
        const auto n = Console::ListPosition(args, 1, listed.size());
        CompletedGameCellViewModel* cell = n ? listed[*n].Get() : nullptr;
        if (!n)
            Print(payout ? "o payout N: N is a game of \"Rewards to collect\" (\"l\" lists them)."
                         : "o wager N: N is a game of \"Wagers to collect\" (\"l\" lists them).");
        else if (!cell || cell->IsDestroyed()) Print("That game has left the lists; \"l\" lists them again.");
        else {
            TapCell(*cell, "OpenGame");
            // The cell shows it is loading until the game has come.
            if (KivoGUI::FlagPartShown(cell->GetGameObject(), "IsLoading")) Print("Loading the game...");
        }
        return true;
    }

    // A tap on a cell's button part of that name.
    void TapCell(const KivoGUI::ViewModel& cell, std::string_view button) {
        const Engine::GameObject* part = cell.GetGameObject().Find(button);
        auto* tap = part ? part->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (!tap) return Print("The cell has no button to tap.");
        Engine::UI::PointerEventData press;
        tap->OnPointerClick(press);
    }

    GameCellViewModel* Listed(const OnlineTerminal::Arguments& args) {
        int n = 0;
        if (args.size() != 1 || !(std::istringstream(args[0]) >> n) || n < 1 || n > static_cast<int>(_listed.size())) {
            Print("Say which game by its number in the lists, e.g. \"o 1\".");
            return nullptr;
        }
        GameCellViewModel* cell = _listed[static_cast<std::size_t>(n - 1)].Get();
        if (!cell || cell->IsDestroyed() || !cell->GameInfo()) {
            Print("That game has left the lists; \"l\" lists them again.");
            return nullptr;
        }
        return cell;
    }

    void Forfeit(const std::string& id) {
        GamesManager* games = Games();
        if (!games) return;
        games->DownloadGame(id, [this](ErrorPtr error, Ptr<GameGetResponse> reply) {
            GamesManager* current = Games();
            if (error || !reply || !reply->Game || !current) return Print("Could not load the game.");
            current->ForfeitGame(
                std::make_shared<Game>(reply.get()),
                [this](std::shared_ptr<Game> game) {
                    if (game) Print("Forfeited.");
                    PrintLists();
                },
                nullptr);
        });
    }

    // ---- board ----
    static bool OnBoard() {
        GameboardViewModel* view = BoardView();
        return view && view->IsCurrentRootView();
    }

    // The board once it is the settled view on top, and again for each game
    // swapped onto it.
    void WatchBoard() {
        GameboardViewModel* view = BoardView();
        Gameboard* board = Board();
        const bool onTop = view && board && view->IsCurrentRootView() && !view->IsTransitioning() &&
                           !view->IsTransitioningToNewGame();
        if (onTop && (!_boardWasOnTop || board->GameId() != _boardGameShown)) {
            _boardGameShown = board->GameId();
            Print("Game " + board->GameId() + " against " + board->OpponentPlayerName() +
                  ". Keys: r roll, h 1 3 hold, s N choose, p play, f forfeit, b board, back lobby.");
            PrintBoard();
            // A turn in progress comes back with its dice.
            if (board->HasRolled() && board->IsPlayerTurn() && !board->IsGameOver()) PrintDice(*board);
        }
        _boardWasOnTop = onTop;
    }

    // The opponent's unseen turn, as the board's overlay replays it: its
    // banner once each time the overlay comes up.
    void WatchReplay() {
        GameboardViewModel* view = BoardView();
        const auto* replay = view ? view->GetGameObject().GetComponentInChildren<OpponentDiceRollsViewModel>(true) : nullptr;
        const bool shown = replay && replay->GetGameObject().ActiveInHierarchy();
        if (shown && !_replayWasShown)
            if (const std::string banner = replay->OpponentRoll(); !banner.empty()) Print("Last turn: " + banner + ".");
        _replayWasShown = shown;
    }

    // The action area's roll button: it refuses a roll with every die held
    // (its alert says so), pays a bonus roll that costs, and a prompt may
    // stop the roll. The dice are printed once they have landed.
    void Roll() {
        Gameboard* board = Board();
        GameboardViewModel* view = BoardView();
        if (!board || !view || !Playable(*board)) return;
        GameActionsViewModel* actions = OnlineBoardActions::Actions(*view);
        if (!actions) return Print("! The board has no roll button.");
        if (const auto refusal = OnlineBoardActions::RollRefusal(*actions)) return Print(*refusal);
        const int rollsBefore = board->CurrentRollSequence();
        try {
            actions->Roll();
        } catch (const std::exception& e) {
            return Print(std::string("! ") + e.what());
        }
        // Not rolled: the alert of the refusal has been printed, or the
        // prompt that stopped the roll is printed as it comes up.
        if (board->CurrentRollSequence() == rollsBefore) return;
        board->ClearSelectedRollCategory();
        _diceLanding = Clock::now();
    }

    // Taps on the dice view: while the dice roll they hold nothing.
    void Hold(const OnlineTerminal::Arguments& args) {
        Gameboard* board = Board();
        GameboardViewModel* view = BoardView();
        if (!board || !view || !Playable(*board)) return;
        if (!board->HasRolled()) return Print("! Roll first.");
        DevicePlayerDiceRollsViewModel* dice = OnlineBoardActions::Dice(*view);
        if (!dice) return Print("! The board shows no dice.");
        if (dice->IsRolling) return Print("! The dice are still rolling: hold them once they have landed.");
        std::vector<int> positions;
        for (const auto& word : args) {
            int p = 0;
            if (!(std::istringstream(word) >> p) || p < 1 || p > 5) return Print("! Dice are 1 to 5; nothing changed.");
            positions.push_back(p);
        }
        for (int p : positions) dice->ToggleDieHeld(p - 1);
        PrintDice(*board);
    }

    // The dice of the roll once they have landed (or after a while, should
    // the animation never report its end), with what the action area offers.
    void WatchDiceLanding() {
        if (!_diceLanding) return;
        Gameboard* board = Board();
        GameboardViewModel* view = BoardView();
        GameActionsViewModel* actions = view ? OnlineBoardActions::Actions(*view) : nullptr;
        DevicePlayerDiceRollsViewModel* dice = view ? OnlineBoardActions::Dice(*view) : nullptr;
        if (!board || !actions || !OnBoard()) {
            _diceLanding.reset();
            return;
        }
        const bool rolling = actions->IsRolling() || (dice && dice->IsRolling);
        if (rolling && Clock::now() - *_diceLanding < std::chrono::seconds(5)) return;
        _diceLanding.reset();
        PrintDice(*board);
        if (const std::string offer = OnlineBoardActions::OfferLine(*actions); !offer.empty()) Print(offer);
    }

    // A prompt on the board, once as it comes up.
    void WatchPrompt() {
        GameboardViewModel* view = BoardView();
        GameboardContextualPromptViewModel* prompt = view && OnBoard() ? OnlineBoardActions::ShownPrompt(*view) : nullptr;
        if (prompt == _promptPrinted.Get()) return;
        _promptPrinted = Engine::Ref<GameboardContextualPromptViewModel>(prompt);
        if (prompt) ShowPrompt(*prompt);
    }

    // A prompt's texts and its button, which its word closes.
    void ShowPrompt(GameboardContextualPromptViewModel& prompt) {
        Print("== " + Console::TerminalText(prompt.Title()) + " ==");
        Print(Console::TerminalText(prompt.Message()) + " [" + Console::TerminalText(prompt.ActionLabel()) + "]");
        KeepAlertShown(prompt.ActionLabel());
        _promptShown = Engine::Ref<GameboardContextualPromptViewModel>(&prompt);
    }

    // The action area's triple replay: the turn again with new dice.
    void TripleReplay() {
        Gameboard* board = Board();
        GameboardViewModel* view = BoardView();
        if (!board || !view || !Playable(*board)) return;
        GameActionsViewModel* actions = OnlineBoardActions::Actions(*view);
        if (!actions || !actions->ShowTripleReplay) return Print("! The board offers no triple replay now.");
        Print("Asking for a triple replay...");
        actions->TriplePlay();
    }

    // The action area's rewarded video for a bonus roll.
    void WatchVideo() {
        GameboardViewModel* view = BoardView();
        GameActionsViewModel* actions = view ? OnlineBoardActions::Actions(*view) : nullptr;
        if (!actions || !actions->ShowBuyWatch) return Print("! The board offers no video now.");
        Print("Watching the video for a bonus roll...");
        actions->WatchVideo();
    }

    void Choose(const OnlineTerminal::Arguments& args) {
        Gameboard* board = Board();
        if (!board || !Playable(*board)) return;
        int n = 0;
        if (args.size() != 1 || !(std::istringstream(args[0]) >> n) || n < 1 || n > RollCategoryCount)
            return Print("! Choose a category by its number, 1 to 13.");
        if (!board->HasRolled()) return Print("! Roll first.");
        const auto category = static_cast<RollCategory>(n - 1);
        if (board->HasDevicePlayerScore(category)) return Print("! That category is scored already.");
        board->SetSelectedRollCategory(category);
        Print("Chosen: " + RollCategoryLocalizedNames::GetLocalizedName(category) + " for " +
              std::to_string(board->PendingScore()) + ". Play it with p.");
    }

    void Play() {
        Gameboard* board = Board();
        if (!board || !Playable(*board)) return;
        if (!board->HasRolled()) return Print("! Roll first.");
        if (!board->SelectedRollCategory()) return Print("! Choose a category with s N first.");
        if (!board->TrySubmitTurn(true)) Print("Sending the turn...");  // true: refused, the alert said why
    }

    // The store's popup, as the board opens it: on the new board the action
    // area's Buy button while it shows (regular rolls used up, no bonus roll
    // held), else the sub-header's bonus-roll counter while the turn offers a
    // bonus roll or a triple replay; on a legacy board its panel's Buy button.
    // The store's screen prints itself.
    void BuyMoreRolls() {
        // The legacy boards (the tower's among them): their panel's Buy button.
        if (auto* legacy = LegacyBoardOnTop()) {
            const std::string panel = legacy->PanelState();
            if (panel == "BuyWatch" || panel == "BuyPlay") return legacy->BuyMoreRolls();
            return Print("! The board offers no rolls to buy now (its panel shows " + panel + ").");
        }
        GameboardViewModel* view = BoardView();
        if (!view || !OnBoard()) return Print("! Open a game first: its board opens the store for more rolls.");
        Engine::GameObject& screen = view->GetGameObject();
        if (auto* actions = screen.GetComponentInChildren<GameActionsViewModel>(true);
            actions && (actions->ShowBuyFull || actions->ShowBuyWatch))
            return actions->BuyMoreRolls();
        if (auto* counter = screen.GetComponentInChildren<GameboardSubHeaderViewModel>(true);
            counter && counter->ShowInventory())
            return counter->OnInventoryTapped();
        Print("! The board offers no rolls to buy now (it does while this turn has its bonus roll or a triple replay).");
    }

    // A legacy board (the tower's among them) on top of the stack.
    static BaseGameBoardViewModel* LegacyBoardOnTop() {
        if (!CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>()) return nullptr;
        return dynamic_cast<BaseGameBoardViewModel*>(CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current());
    }

    void ForfeitOnBoard() {
        if (Gameboard* board = Board()) board->ForfeitGame();
    }

    void PrintBoard() {
        Gameboard* board = Board();
        if (!board) return;
        const PlayerDto* me = board->DevicePlayer().get();
        const PlayerDto* them = board->OpponentPlayer().get();
        std::ostringstream out;
        out << std::left << std::setw(18) << "" << std::right << std::setw(10) << "You" << std::setw(12) << Name(them) << "\n";
        for (int i = 0; i < RollCategoryCount; ++i) {
            const auto c = static_cast<RollCategory>(i);
            const auto cell = [&](const PlayerDto* p) {
                return board->HasPlayerScore(p, c) ? std::to_string(board->GetPlayerScore(p, c, true)) : std::string("-");
            };
            std::ostringstream label;
            label << std::setw(2) << (i + 1) << " " << RollCategoryLocalizedNames::GetLocalizedName(c);
            out << std::left << std::setw(18) << label.str() << std::right << std::setw(10) << cell(me) << std::setw(12)
                << cell(them) << "\n";
        }
        out << std::left << std::setw(18) << "   Total" << std::right << std::setw(10) << board->GetTotalPlayerScore(me)
            << std::setw(12) << board->GetTotalPlayerScore(them);
        Print(out.str());
        Print("You: " + PlayerVanityText(board->PlayerAvatar(), std::string(), true) + ". " + Name(them) + ": " +
              PlayerVanityText(board->OpponentAvatar(), board->OpponentDiceSkinKey(), false) + ".");
        // The chat's newest line, escaped as the chat shows it.
        if (const auto message = board->MostRecentMessage()) {
            const bool mine = me && message->FromPlayerId == me->UserId;
            Print("Last message: " + (mine ? std::string("me") : Name(them)) + ": " +
                  Social::EscapeRichText(Console::SafeText(message->Text.value_or(""))));
        }
        if (board->IsGameOver()) return;
        if (board->IsPlayerTurn()) Print("Your turn " + std::to_string(board->TurnCount() + 1) + " of 13.");
        else Print("Waiting for " + Name(them) + ".");
    }

private:
    Gameboard* Board() const {
        auto* cache = CommonServiceFactory::FindService<IGameboardCache>();
        return cache ? cache->CurrentGameboard() : nullptr;
    }

    bool Playable(Gameboard& board) {
        if (board.IsSubmittingTurn()) return Print("! The turn is on its way."), false;
        if (board.IsGameOver()) return Print("! The game is over."), false;
        if (!board.IsPlayerTurn()) return Print("! It is not your turn."), false;
        return true;
    }

    void PrintDice(Gameboard& board) {
        std::ostringstream out;
        out << "Dice:";
        if (const RollData* roll = board.CurrentRoll())
            for (std::size_t i = 0; i < roll->Varo.size(); ++i)
                out << "  " << (i + 1) << ":" << roll->Varo[i].Value << (roll->Varo[i].isHeld ? "*" : " ");
        out << "   rolls left: " << std::max(0, board.RollsRemaining());
        Print(out.str());
        if (GameboardViewModel* view = BoardView())
            if (const std::string skin = OnlineBoardActions::DiceSkinLine(*view); !skin.empty()) Print(skin);
    }

    // The end-of-turn overlay and the end-of-game screens follow by themselves.
    void AfterTurn() {
        if (!OnBoard()) return;
        Print("Turn sent.");
        PrintBoard();
    }

    // The player's tap on the dialog's button that gives `answer`.
    static void TapAlertButton(AlertViewModel& dialog, AlertDialogAnswer answer) {
        Engine::GameObject* button = AlertDialogButton(dialog, answer);
        auto* tap = button ? button->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (!tap) return dialog.GetWorld().GetConsole().LogError("The alert dialog has no button for that answer", &dialog);
        Engine::UI::PointerEventData press;
        tap->OnPointerClick(press);
    }

    // An alert as its dialog shows it: the dialog's title, message, its
    // buttons, whose words answer it, the picture beside its text (the
    // robot, or the coach beside an unusual-activity alert), and whether it
    // fills the big dialog.
    // The gift forfeit has its own dialog, which the gifting words ask through.
    void ShowAlert(AlertViewModel& dialog) {
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        const std::string text = (dialog.Title().empty() ? std::string() : dialog.Title() + ": ") + dialog.Message();
        // Read from the bound property: the dialog's image takes it once its part is shown.
        std::string picture = PictureValueName(dialog.Icon());
        if (picture == "none") picture.clear();
        const Engine::Ref<AlertViewModel> shown(&dialog);
        if (!dialog.IsConfirm()) {
            // Told as it pops up, before its parts are on screen: the layout has the control or not.
            const bool corner = dialog.GetGameObject().Find("Close") != nullptr;
            const std::string cornerWords =
                dialog.DontUseDimissOnClose() ? " (x: its corner's close, which leaves it unanswered)" : " (x: its corner's close)";
            Print("! " + text + " [" + dialog.ActionLabel() + "]" + (corner ? cornerWords : "") +
                  (picture.empty() ? "" : " [picture: " + picture + "]") + (dialog.UseBigDialog() ? " (big dialog)" : ""));
            KeepAlertShown(dialog.ActionLabel());
            _alertShown = shown;
            return;
        }
        // The two buttons as they stand on the dialog, left to right.
        const std::string buttons = dialog.IsConfirmOnRight() ? dialog.DeclineLabel() + " / " + dialog.ActionLabel()
                                                              : dialog.ActionLabel() + " / " + dialog.DeclineLabel();
        OnlineTerminal::DialogControls controls;
        if (dialog.GetGameObject().Find("Close") != nullptr)
            controls.Corner = [shown] {
                if (shown) TapAlertButton(*shown, AlertDialogAnswer::Close);
            };
        controls.CornerLeavesUnanswered = dialog.DontUseDimissOnClose();
        controls.RefusesBack = dialog.DisableBackButtonDismiss();
        controls.Picture = picture;
        controls.Big = dialog.UseBigDialog();
        terminal->Ask(
            text + " [" + buttons + "]",
            [shown](bool yes) {
                if (shown) TapAlertButton(*shown, yes ? AlertDialogAnswer::Accept : AlertDialogAnswer::Decline);
            },
            {dialog.ActionLabel(), dialog.DeclineLabel()}, std::move(controls));
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    // A plain alert stays on screen until the next line: the word of its
    // button ("ok") answers it, any other line closes it too and goes past it
    // to the screens under it, as the terminal never holds the player on a
    // plain alert (a developer command, no tap on the screen, leaves it up).
    // Either way its OnDismiss runs then, and the next alert waiting comes up.
    void KeepAlertShown(const std::string& button) {
        _alertButton.clear();
        for (char c : button.substr(0, button.find(' ')))
            _alertButton += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (_alertButton.empty()) _alertButton = "ok";
    }

public:
    // The screen key of the alert on screen: its button's word closes it.
    bool CloseAlert(const TerminalWords::Arguments& words) {
        if (_alertButton.empty() || words.empty()) return false;
        // A developer command goes to the command registry, not to the screen: the alert stays up.
        if (words[0].size() > 1 && words[0][0] == ':') return false;
        // "x" is the dialog's corner control (which may leave the alert's own
        // answer unsaid); the button's word its button.
        const bool corner = words[0] == "x" && _alertButton != "x" && _alertShown;
        const bool closing = words[0] == _alertButton || corner;
        _alertButton.clear();
        // A board prompt closes through its button, or as the back key closes it.
        if (auto* prompt = _promptShown.Get()) {
            _promptShown = {};
            if (closing) prompt->OnClose();
            else prompt->Dismiss();
        }
        if (closing) Print("Alert closed.");
        // Its single button runs Dismiss, as the back key does.
        if (auto* dialog = _alertShown.Get()) {
            _alertShown = {};
            TapAlertButton(*dialog, corner ? AlertDialogAnswer::Close : AlertDialogAnswer::Ok);
        }
        return closing;
    }

private:
    // The board's action-area words beside the global play words.
    void AddBoardWords(TerminalWords::Registration& words) {
        using Args = TerminalWords::Arguments;
        words.Add("replay", "play the triple replay the board offers (the turn again with new dice)",
                  [this](const Args&) { TripleReplay(); });
        words.Add("video", "watch the video the board offers for a bonus roll", [this](const Args&) { WatchVideo(); });
    }

    // The lobby's controls, the lobby's words.
    void AddLobbyWords(TerminalWords::Registration& words) {
        using Args = TerminalWords::Arguments;
        words.Add("e", "edit the finished games (again: done)", [this](const Args&) { ToggleEdit(); });
        words.Add("promotion", "promotion N: tap the Nth promotion banner", [this](const Args& args) { TapPromotion(args); });
        words.Add("invite", "invite N: invite the Nth friend of \"Friends to invite\"", [this](const Args& args) { InviteFriend(args); });
        words.Add("swipe", "swipe N [right]: a finger swipes finished game N's cell open to its delete control (right: closed)",
                  [this](const Args& args) { SwipeCell(args); });
        words.Add("hide", "hide N: hide finished game N from the lists (its delete control)", [this](const Args& args) {
            auto* cell = Listed(args);
            if (!cell) return;
            // Only a finished game's cell has the delete control the edit mode slides open.
            if (!cell->GetGameObject().Find("HideGame")) return Print("! Only a finished game can be hidden (\"e\" edits them).");
            TapCell(*cell, "HideGame");
            PrintLists();
        });
        words.Add("x", "x N: forfeit game N (asks first)", [this](const Args& args) {
            if (auto* cell = Listed(args)) Forfeit(cell->GameInfo()->GameId.value_or(""));
        });
        words.Add("forfeit", "forfeit N: forfeit game N through its cell (asks first)", [this](const Args& args) {
            auto* cell = Listed(args);
            if (!cell) return;
            // The cell's forfeit button: not on event or ranked games, nor without an opponent.
            if (!GameCellList::FlagOf(*cell, "ShowForfeitButton")) return Print("! That game has no forfeit button.");
            _forfeiting.insert(cell->GameInfo()->GameId.value_or(""));
            TapCell(*cell, "ShowForfeitButton/Shown/Forfeit");
        });
        words.Add("rematch", "rematch N: a new game against the opponent of finished game N", [this](const Args& args) {
            auto* cell = Listed(args);
            if (!cell) return;
            // The cell's rematch asks nothing of an event game or of one still under way (a local game excepted).
            if (cell->IsTournament() || cell->IsFastPlay()) return Print("! A tournament or fast-play game has no rematch.");
            if (!cell->IsGameOver() && !Duvevoze::Zidavo::Common::GameInfoExtensions::IsLocalGame(cell->GameInfo().get()))
                return Print("! Only a finished game can be rematched.");
            Print("Asking for a rematch...");
            TapCell(*cell, "Rematch");
        });
        words.Add("nudge", "nudge N: remind the opponent of game N", [this](const Args& args) {
            if (auto* cell = Listed(args)) {
                if (!GameCellList::FlagOf(*cell, "ShowNudge")) return Print("! That game cannot be nudged now.");
                TapCell(*cell, "ShowNudge/Shown/NudgeUser");
                Print("Nudging the opponent...");  // a refusal comes back as the nudge alert
            }
        });
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _lobby;
    StackScreenWords _boardWords;
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> _diceLanding;
    Engine::Ref<AlertViewModel> _alertShown;  // a plain alert up, the next line answers it
    Engine::Ref<GameboardContextualPromptViewModel> _promptShown;  // open, its button's word closes it
    Engine::Ref<GameboardContextualPromptViewModel> _promptPrinted;
    TerminalWords::Registration _overlayWords;
    std::string _alertButton;  // the word of the alert on screen, none without one
    static MainMenuViewModel* Menu() {
        return CommonServiceFactory::FindService<MainMenuViewModel>();
    }

    std::vector<Engine::Ref<GameCellViewModel>> _listed;
    std::vector<Engine::Ref<CompletedGameCellViewModel>> _payouts;
    std::vector<Engine::Ref<CompletedGameCellViewModel>> _wagers;
    std::vector<Engine::Ref<NextGameCellViewModel>> _nextListed;
    std::vector<Engine::Ref<KivoGUI::ViewModel>> _promotionsListed;
    enum class PullStep { None, FingerDown, Refreshing };
    static constexpr float PullUnits = RefreshGames::RefreshScrollThreshold + 10.0f;  // past the threshold
    PullStep _pull = PullStep::None;
    float _pullDistance = PullUnits;
    int _pullFrames = 0;
    int _framesUntilNext = 0;
    int _framesUntilPromotions = 0;
    int _framesUntilPrint = 0;
    bool _listedOnce = false;
    bool _menuWasOnTop = false;
    bool _boardWasOnTop = false;
    bool _replayWasShown = false;
    std::string _boardGameShown;
    bool _overlayShown = false;
    bool _listMerged = false;
    int _framesUntilBoardUpdate = 0;
    std::map<std::string, std::optional<std::string>> _pushedGames;  // by game id: its ShownState at the push
    Engine::Ref<GameEditDrag> _swipedSlide;  // a cell a "swipe" let go of, until it settles
    std::string _swipedCell;
    std::set<std::string> _forfeiting;  // the games whose cell's forfeit was pressed, until they are resigned

    // What a game's row shows of its state: status, whose turn, the last move.
    static std::string ShownState(const GameInfoDto& game) {
        return std::to_string(static_cast<int>(game.Status)) + (game.IsYourTurn ? "|mine|" : "|theirs|") + game.LastMove.value_or("");
    }
    Engine::Ref<GamesManager> _listenedGames;
    Engine::Subscription _onGames;
    std::unique_ptr<AlertDialogWatch> _alerts;
    DomainEventSubscription _onTurnSent;
    DomainEventSubscription _onFreshStart;
    DomainEventSubscription _onListMerged;
    DomainEventSubscription _onPush;
};

}  // namespace

namespace {
std::weak_ptr<OnlineGames>& ShownGames() {
    static std::weak_ptr<OnlineGames> games;
    return games;
}
}  // namespace

Ptr<GameInfoDto> ListedGame(const OnlineTerminal::Arguments& args) {
    const auto games = ShownGames().lock();
    GameCellViewModel* cell = games ? games->Listed(args) : nullptr;
    return cell ? cell->GameInfo() : nullptr;
}

void AddGamesCommands(OnlineTerminal& terminal) {
    auto games = std::make_shared<OnlineGames>(terminal);
    ShownGames() = games;
    terminal.AddWatcher([games](OnlineTerminal&) { games->Watch(); });
    terminal.AddScreenKeys([games](OnlineTerminal&, const OnlineTerminal::Arguments& words) { return games->CloseAlert(words); });
    using Args = OnlineTerminal::Arguments;
    // Lobby keys and board keys share the terminal: "r" pulls to refresh in the lobby and rolls on the board.
    terminal.AddCommand("l", "list your games (from another screen: back to the lobby)",
                        [games](OnlineTerminal&, const Args&) { games->ShowLobby(); });
    terminal.AddCommand("n", "new game against a random opponent", [games](OnlineTerminal&, const Args&) {
        if (GamesManager* m = Games())
            m->CreateRandomGame(Duvevoze::Common::StartContext::Random, false, false,
                                [games](ErrorPtr e, Ptr<GameGetResponse> r) { games->Created(e, r); });
    });
    terminal.AddCommand("u", "u NAME: new game against the player NAME", [games](OnlineTerminal& t, const Args& args) {
        if (args.size() != 1) return t.Print("Say whom: u NAME");
        if (GamesManager* m = Games())
            m->CreateGame(args[0], [games](ErrorPtr e, Ptr<GameGetResponse> r) { games->Created(e, r); });
    });
    terminal.AddCommand("o", "o N: open game N of the lists (o payout N, o wager N: a game of the rewards or wagers to collect)",
                        [games](OnlineTerminal&, const Args& args) {
        if (games->OpenPayout(args)) return;
        if (auto* cell = games->Listed(args)) games->TapCell(*cell, "OpenGame");  // the whole cell is its button
    });
    terminal.AddCommand("r", "lobby: pull the list to refresh the games (r UNITS: a pull that far); board: roll the dice",
                        [games](OnlineTerminal&, const Args& args) {
        if (games->OnBoard()) games->Roll();
        else games->Pull(args);
    });
    terminal.AddCommand("h", "board: h 1 3 holds or releases dice", [games](OnlineTerminal&, const Args& args) { games->Hold(args); });
    terminal.AddCommand("s", "board: s N chooses category N", [games](OnlineTerminal&, const Args& args) { games->Choose(args); });
    terminal.AddCommand("p", "board: play the dice in the chosen category", [games](OnlineTerminal&, const Args&) { games->Play(); });
    terminal.AddCommand("buyrolls", "board: buy more rolls (the store, as the board's Buy button and roll counter open it)",
                        [games](OnlineTerminal&, const Args&) { games->BuyMoreRolls(); });
    terminal.AddCommand("f", "board: forfeit this game (asks first)", [games](OnlineTerminal&, const Args&) { games->ForfeitOnBoard(); });
    terminal.AddCommand("b", "board: show the board again", [games](OnlineTerminal&, const Args&) { games->PrintBoard(); });
    terminal.AddCommand("back", "back to the screen before (the board: to the lobby)",
                        [games](OnlineTerminal&, const Args&) { games->Back(); });
}

}  // namespace Zidavo::Client
