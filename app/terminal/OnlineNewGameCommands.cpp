// The new-game screens in `dice-client online`: "g" is the lobby's new-game
// control, which pushes the create-game screen onto the root view stack; its
// choices are printed once it is the view on top, numbered; "3" opens the
// rematch list, printed with its letter headers as the screen builds them,
// and "friends" the same screen on the social network's friends and the
// friends to invite; "5" starts a Varo Duel while a ranked season runs (its
// cell's price and prize beside it); "promote" is the promoted-buddies
// switch; "/TEXT" types into the rematch screen's search field and submits it.
// The numbers are the create-game screen's words while it is on top. "back"
// or "l" takes the screen off the stack again. "buddy" is the lobby's
// play-your-buddies cell: it connects the social network, then opens the
// rematch screen on the network's friends. The list is printed as its rows
// show it, once they are drawn; "relist" is a tap on the screen's title,
// which draws the list again from what the screen holds. "2 NAME" opens the
// search by user name (once the first game with a new buddy is made) and
// searches for NAME; a refused search leaves that screen on top with the name
// typed, where "2 NAME" searches again, "2" alone searches for the name kept
// and "back" is its back button. A rematch screen that comes on top of its
// own (the "/challenge/open" link) is printed as "3" prints it. The social
// cell's turning line ("Friends: ...") is told again each time it changes.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/NewGameWiring.h"
#include "app/terminal/BadgeWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/BuildPolicy.h"
#include "engine/World.h"
#include "games/create/CreateGameViewModel.h"
#include "games/create/NewGameServices.h"
#include "games/create/RematchBuddyViewModel.h"
#include "store/economy/CommodityTextViewModel.h"
#include "ui/widgets/text/IntExtensions.h"
#include "games/lobby/GameCellServices.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "games/store/GamesManager.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/collection/CollectionVariants.h"
#include "ui/framework/bindings/effect/EffectBindings.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {
namespace {

using Args = OnlineTerminal::Arguments;

class OnlineNewGames {
public:
    explicit OnlineNewGames(OnlineTerminal& terminal)
        : _terminal(terminal),
          _screenWords(terminal,
                       [](KivoGUI::ViewModel& view) {
                           return dynamic_cast<CreateGameViewModel*>(&view) ? std::optional<std::string>("New game")
                                                                            : std::nullopt;
                       },
                       [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { AddScreenWords(words); }),
          _searchWords(terminal,
                       [](KivoGUI::ViewModel& view) {
                           return dynamic_cast<SearchBuddyUsernameViewModel*>(&view)
                                      ? std::optional<std::string>("Search by user name")
                                      : std::nullopt;
                       },
                       [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { AddSearchWords(words); }),
          _confirmWords(terminal,
                        [](KivoGUI::ViewModel& view) {
                            return dynamic_cast<PvpConfirmationViewModel*>(&view) ? std::optional<std::string>("Start a game?")
                                                                                  : std::nullopt;
                        },
                        [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                            // The dialog's two buttons.
                            for (const char* button : {"OnOk", "OnCancel"})
                                words.Add(std::string_view(button) == "OnOk" ? "ok" : "cancel",
                                          std::string_view(button) == "OnOk" ? "start the game" : "close the dialog",
                                          [this, button, ref = Engine::Ref<KivoGUI::ViewModel>(&view)](
                                              const TerminalWords::Arguments&) {
                                              if (ref) Tap(ref->GetGameObject(), button);
                                          });
                        }),
          _rematchWords(terminal,
                        [](KivoGUI::ViewModel& view) {
                            return dynamic_cast<RematchBuddyViewModel*>(&view) ? std::optional<std::string>("Rematch list")
                                                                               : std::nullopt;
                        },
                        [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                            // The screen's own back button.
                            words.Add("back", "close the rematch list", [this, ref = Engine::Ref<KivoGUI::ViewModel>(&view)](
                                                                            const TerminalWords::Arguments&) {
                                if (ref) Tap(ref->GetGameObject(), "NavigateBack");
                            });
                        }) {}

    CreateGameViewModel* Screen() {
        auto* screen = FindCellService<CreateGameViewModel>();
        if (!screen) _terminal.Print("! The create-game screen has not loaded.");
        return screen;
    }
    RematchBuddyViewModel* Rematch() {
        auto* rematch = FindCellService<RematchBuddyViewModel>();
        if (!rematch) _terminal.Print("! The rematch screen has not loaded.");
        return rematch;
    }

    void Open() {
        auto* menu = FindCellService<MainMenuViewModel>();
        auto* stack = FindCellService<KivoGUI::RootViewStack>();
        if (!Screen() || !menu || !stack) return;
        if (stack->Current() == Screen()) return PrintChoices();
        if (stack->Current() != menu) return _terminal.Print("! The new-game control is in the lobby: \"l\" goes back to it.");
        menu->CreateGame();
    }

    // The lobby's invitation to connect the social network (shown while the
    // player has never connected); the friends list prints when it comes.
    void PlayYourBuddies() {
        auto* menu = FindCellService<MainMenuViewModel>();
        auto* stack = FindCellService<KivoGUI::RootViewStack>();
        PlayYourBuddyMainMenuCellViewModel* cell = menu ? ShownPlayYourBuddiesCell(*menu) : nullptr;
        if (!cell || !stack || stack->Current() != menu) return _terminal.Print("The lobby shows no play-your-buddies cell.");
        if (auto* rematch = Rematch()) Follow(*rematch);
        _terminal.Print("Connecting to Facebook.");
        Tap(cell->GetGameObject(), "PlayBuddySignUp");
    }

    // The new player's find-a-buddy step is still to do: only the random
    // opponent and the promoted-buddies switch react until then.
    static bool FindaBuddyWaits() {
        auto* nux = FindCellService<INewGameNewUserExperience>();
        return nux && !nux->HasFinishedFindaBuddyNUX();
    }

    // The screen's choices, its words.
    void AddScreenWords(TerminalWords::Registration& words) {
        using Words = TerminalWords::Arguments;
        words.Add("1", "a random opponent", [this](const Words&) {
            if (auto* screen = Screen()) screen->PlayWithNewBuddy();
        });
        words.Add("2", "2 NAME: a game against the player NAME", [this](const Words& args) {
            auto* screen = Screen();
            auto* search = FindCellService<SearchBuddyUsernameViewModel>();
            auto* stack = FindCellService<KivoGUI::RootViewStack>();
            if (!screen || !search || !stack) return;
            const std::string name = Typed(args);
            if (name.empty()) return _terminal.Print("Say whom: 2 NAME");
            // The screen's own cell: it opens the search only once the first
            // game with a new buddy is made.
            Tap(screen->GetGameObject(), "PlayUsernameSearch");
            if (!stack->IsViewInStack(search)) {
                auto* nux = FindCellService<INewGameNewUserExperience>();
                return _terminal.Print(nux && !nux->HasFinishedFindaBuddyNUX()
                                           ? "The search by user name opens after your first game with a new buddy (press 1)."
                                           : "! The search by user name did not open.");
            }
            // Typed once the screen has come in, as a player's finger would.
            _pendingSearch = name;
        });
        words.Add("3", "the rematch list", [this](const Words&) { ShowRematch(false); });
        words.Add("friends", "your social-network friends, and those to invite", [this](const Words&) { ShowRematch(true); });
        words.Add("4", "a pass-and-play game on this device", [this](const Words&) {
            auto* screen = Screen();
            if (!screen) return;
            screen->PlayLocal();
            if (FindaBuddyWaits()) _terminal.Print("The pass-and-play game opens after your first game with a new buddy (press 1).");
        });
        words.Add("promote", "turn promoted buddies on", [this](const Words&) { Promote(); });
        words.Add("5", "a Varo Duel (ranked play)", [this](const Words&) {
            auto* screen = Screen();
            if (!screen) return;
            if (!screen->HasActiveSeason()) {
                auto* ranked = FindCellService<INewGameRankedPlay>();
                return _terminal.Print(ranked && ranked->HasActiveSeason()
                                           ? "The Varo Duel opens after your first game with a new buddy (press 1)."
                                           : "No ranked season is running.");
            }
            screen->PlayDiceDuel();
        });
    }

    // The search screen's words while it is on top: its field typed into
    // and its search button, and its back button.
    void AddSearchWords(TerminalWords::Registration& words) {
        using Words = TerminalWords::Arguments;
        words.Add("2", "2 NAME: search for the player NAME (\"2\" alone: the name typed)", [this](const Words& args) {
            if (auto* search = FindCellService<SearchBuddyUsernameViewModel>()) {
                if (!args.empty()) return SearchFor(*search, Typed(args));
                if (!search->HasUsernameToSearchFor()) return _terminal.Print("Say whom: 2 NAME");
                Tap(search->GetGameObject(), "SearchForBuddy");
            }
        });
        words.Add("back", "close the search by user name", [this](const Words&) {
            if (auto* search = FindCellService<SearchBuddyUsernameViewModel>()) Tap(search->GetGameObject(), "NavigateBack");
        });
    }

    // The name typed into the search screen's field, then its search button.
    void SearchFor(SearchBuddyUsernameViewModel& search, const std::string& name) {
        search.SetUsernameToSearchFor(name);
        Tap(search.GetGameObject(), "SearchForBuddy");
    }

    // The words as typed, blanks between them included.
    static std::string Typed(const TerminalWords::Arguments& args) {
        std::string typed;
        for (std::size_t i = 0; i < args.size(); ++i) typed += (i ? " " : "") + args[i];
        return typed;
    }

    // The search screen once it is on top and still: the name it holds.
    void PrintSearch(const SearchBuddyUsernameViewModel& search) {
        _terminal.Print("Search by user name" +
                        (search.HasUsernameToSearchFor() ? ": " + Console::TerminalText(search.UsernameToSearchFor()) : std::string()) +
                        " (\"2 NAME\" searches, \"2\" searches again for the name typed; back closes it).");
    }

    // The random opponent's cell spins while its request is out, and the
    // search screen's button while its search is: each told as it starts.
    void FollowSearching() {
        // A screen loaded anew (another sign-in) is followed in its turn.
        if (auto* screen = FindCellService<CreateGameViewModel>(); screen && screen != _spinningScreen.Get()) {
            _spinningScreen = Engine::Ref<CreateGameViewModel>(screen);
            _randomSpinning = screen->ListenOnPropertyChanged(
                [this, self = Engine::Ref<CreateGameViewModel>(screen)](KivoGUI::PropertyName name, const Engine::Value& value) {
                    if (self && name && *name == "IsSearching" && value.TryAs<bool>().value_or(false))
                        _terminal.Print("Finding a random opponent...");
                });
        }
        if (auto* search = FindCellService<SearchBuddyUsernameViewModel>(); search && search != _searchingScreen.Get()) {
            _searchingScreen = Engine::Ref<SearchBuddyUsernameViewModel>(search);
            _nameSearching = search->ListenOnPropertyChanged(
                [this, self = Engine::Ref<SearchBuddyUsernameViewModel>(search)](KivoGUI::PropertyName name,
                                                                                const Engine::Value& value) {
                    if (self && name && *name == "IsSearching" && value.TryAs<bool>().value_or(false))
                        _terminal.Print("Searching for " + Console::TerminalText(self->UsernameToSearchFor()) + "...");
                });
        }
    }

    // The choices once the screen has come in on top of the stack.
    void Watch() {
        FollowSearching();
        _screenWords.Follow();
        _searchWords.Follow();
        _rematchWords.Follow();
        _confirmWords.Follow();
        WatchConfirmation();
        auto* stackNow = FindCellService<KivoGUI::RootViewStack>();
        auto* search = FindCellService<SearchBuddyUsernameViewModel>();
        if (_pendingSearch && !(search && stackNow && stackNow->IsViewInStack(search))) _pendingSearch.reset();
        if (_pendingSearch && stackNow->Current() == search && !search->IsTransitioning()) {
            SearchFor(*search, *_pendingSearch);
            _pendingSearch.reset();
        }
        const bool searchOnTop = search && stackNow && stackNow->Current() == search && !search->IsTransitioning() &&
                                 !search->IsSearching();
        if (searchOnTop && !_searchOnTop) PrintSearch(*search);
        _searchOnTop = searchOnTop;
        // A rematch screen that came on top without "3" or "friends" (a
        // link): its list prints as theirs does.
        if (auto* rematch = FindCellService<RematchBuddyViewModel>();
            rematch && stackNow && stackNow->Current() == rematch && !_following) {
            Follow(*rematch);
            _listChanged = true;
        }
        if (_listChanged) PrintWhenDrawn();
        auto* screen = FindCellService<CreateGameViewModel>();
        auto* stack = FindCellService<KivoGUI::RootViewStack>();
        const bool onTop = screen && stack && stack->Current() == screen && !screen->IsTransitioning();
        if (onTop && !_screenOnTop) PrintChoices();
        // The social-network cell's line turns while the screen is up (until
        // the player connects): each new line is told as it shows.
        if (onTop && _screenOnTop) {
            const std::string line = Console::TerminalText(KivoGUI::BoundPartText(screen->GetGameObject(), "FacebookCellSubtitle"));
            if (line != _subtitleShown) {
                _subtitleShown = line;
                if (!line.empty()) _terminal.Print("Friends: " + line);
            }
        }
        _screenOnTop = onTop;
        // The switch shows on once the server took the change.
        if (_promoting && screen && KivoGUI::FlagPartShown(screen->GetGameObject(), "PromotedBuddiesActivated")) {
            _promoting = false;
            _terminal.Print("Promoted buddies: on.");
        }
    }

    // ":confirm NAME": the start-a-game dialog, asking about a game with NAME;
    // its OK creates that game and opens it, as a user-name search does.
    void ShowConfirmation(const Args& args) {
        auto* dialog = FindCellService<PvpConfirmationViewModel>();
        if (!dialog) return _terminal.Print("! The start-a-game dialog has not loaded.");
        const std::string name = Typed(args);
        if (name.empty()) return _terminal.Print("Say whom: :confirm NAME");
        dialog->Show(name, [name] {
            auto* games = FindCellService<GamesManager>();
            if (!games) return;
            games->CreateGame(name, [](IGamesManager::ErrorPtr error, Ptr<Duvevoze::Zidavo::Common::GameGetResponse> reply) {
                if (!error && reply && reply->Game) OpenCreatedGame(std::make_shared<Game>(reply.get()), reply);
            });
        });
    }

    // The dialog once it is on top and still: its question; and its leaving.
    void WatchConfirmation() {
        auto* dialog = FindCellService<PvpConfirmationViewModel>();
        auto* stack = FindCellService<KivoGUI::RootViewStack>();
        const bool onTop = dialog && stack && stack->Current() == dialog && !dialog->IsTransitioning();
        if (onTop && !_confirmOnTop)
            _terminal.Print("Start a game? " +
                            Console::TerminalText(KivoGUI::BoundPartText(dialog->GetGameObject(), "ChallengeText")) +
                            " (ok / cancel)");
        if (!onTop && _confirmOnTop && !(dialog && stack && stack->IsViewInStack(dialog)))
            _terminal.Print("The start-a-game dialog closed.");
        _confirmOnTop = onTop;
    }

    // The choices as the screen's parts show them: the ranked cell while a
    // season runs (its free entry or its ante, and the winner's prize), the
    // social-network cell's line and the promoted-buddies switch.
    void PrintChoices() {
        auto* screen = FindCellService<CreateGameViewModel>();
        if (!screen) return;
        const Engine::GameObject& parts = screen->GetGameObject();
        const auto text = [&parts](std::string_view name) { return Console::TerminalText(KivoGUI::BoundPartText(parts, name)); };
        std::string duel;
        if (KivoGUI::FlagPartShown(parts, "HasActiveSeason")) {
            std::string price = KivoGUI::FlagPartShown(parts, "HasFreeRanked") ? text("FreeDiceDuelText") : text("RankedCost");
            if (const std::string prize = text("RankedPrize"); !prize.empty())
                price += (price.empty() ? "" : "; ") + prize;
            duel = ", 5 Varo Duel" + (price.empty() ? std::string() : " (" + price + ")");
        }
        _terminal.Print("New game: 1 random opponent, 2 NAME by user name, 3 rematch list, 4 pass-and-play here" + duel +
                        ", friends your social-network friends; back to the lobby.");
        // The social-network cell's line (connected: how many buddies it offers).
        _subtitleShown = text("FacebookCellSubtitle");
        if (!_subtitleShown.empty()) _terminal.Print("Friends: " + _subtitleShown);
        _terminal.Print(KivoGUI::FlagPartShown(parts, "PromotedBuddiesActivated")
                            ? "Promoted buddies: on."
                            : "Promoted buddies: off (\"promote\" turns them on).");
    }

    // The promoted-buddies switch, tapped.
    void Promote() {
        auto* screen = Screen();
        if (!screen) return;
        if (KivoGUI::FlagPartShown(screen->GetGameObject(), "PromotedBuddiesActivated"))
            return _terminal.Print("Promoted buddies are on already.");
        _promoting = true;
        _terminal.Print("Turning promoted buddies on...");
        Tap(screen->GetGameObject(), "ActivatePromotedBuddies");
    }

    // "/TEXT": the rematch screen's search field, typed into and submitted.
    void Search(const Args& args) {
        auto* rematch = Rematch();
        if (!rematch) return;
        Follow(*rematch);
        // The field takes the words as typed, blanks between them included.
        std::string term;
        for (std::size_t i = 0; i < args.size(); ++i) term += (i ? " " : "") + args[i];
        rematch->SetSearchTerm(term);
        Tap(rematch->GetGameObject(), "SearchBuddies");
    }

    // The rematch screen in either of its modes: the buddies, or the
    // social network's friends and the friends to invite.
    void ShowRematch(bool socialFriends) {
        auto* screen = Screen();
        auto* rematch = Rematch();
        if (!screen || !rematch) return;
        // Before the first game with a new buddy the cells do not react: no
        // list is fetched or shown.
        if (FindaBuddyWaits()) {
            if (socialFriends) screen->PlayWithFacebookFriend();
            else screen->PlayRematch();
            return _terminal.Print(std::string(socialFriends ? "The friends list" : "The rematch list") +
                                   " opens after your first game with a new buddy (press 1).");
        }
        Follow(*rematch);
        if (socialFriends) screen->PlayWithFacebookFriend();
        else screen->PlayRematch();
        // A push dropped during a transition did not bring the screen in: fetch as its coming in would.
        auto* stack = FindCellService<KivoGUI::RootViewStack>();
        if (!stack || !stack->IsViewInStack(rematch)) rematch->RefreshBuddiesList();
        _listChanged = true;  // the fetch reprints when it comes
    }

    // "relist": the screen's title, tapped, draws the list again.
    void Relist() {
        auto* rematch = Rematch();
        if (!rematch) return;
        const Engine::GameObject* title = rematch->GetGameObject().Find("GenerateBuddiesList");
        auto* tap = title ? title->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (!tap) return _terminal.Print("! The rematch screen has no title to tap.");
        Follow(*rematch);
        Engine::UI::PointerEventData press;
        tap->OnPointerClick(press);
    }

    void Follow(RematchBuddyViewModel& rematch) {
        if (_following) return;
        _following = rematch.ListenOnPropertyChanged([this, self = Engine::Ref<RematchBuddyViewModel>(&rematch)](
                                                         KivoGUI::PropertyName name, const Engine::Value&) {
            if (self && name && *name == "RematchBuddiesList") _listChanged = true;
        });
    }

    // The list once its rows are drawn: every element has its row and the
    // fill is over (a frame or more after the screen rebuilt it). A screen
    // that is not shown (its push dropped during a transition) draws no rows:
    // its list is read through a row of the terminal's own.
    void PrintWhenDrawn() {
        auto* rematch = FindCellService<RematchBuddyViewModel>();
        if (!rematch) return void(_listChanged = false);
        KivoGUI::MixedCollectionBinding* list = RematchListRows(*rematch);
        if (list && list->GetGameObject().ActiveInHierarchy()) {
            if (list->IsHandlingNewValue()) return;
            for (const Engine::Value& element : rematch->RematchBuddiesList())
                if (!list->RowFor(element)) return;
        } else {
            list = nullptr;
        }
        _listChanged = false;
        Print(*rematch, list);
    }

    void Print(RematchBuddyViewModel& rematch, const KivoGUI::MixedCollectionBinding* list) {
        _rows.clear();
        _drawn.clear();
        // The search field's clear mark shows while a search is entered ("/" alone clears it).
        const bool searched =
            list ? KivoGUI::FlagPartShown(rematch.GetGameObject(), "HasEnteredSearchTerm") : rematch.HasEnteredSearchTerm();
        _terminal.Print(rematch.HeaderTitle() + (searched ? " (search: " + rematch.SearchTerm() + "; \"/\" clears)" : "") + ":");
        if (rematch.RematchBuddiesList().empty()) _terminal.Print("  (nobody)");
        for (const Engine::Value& row : rematch.RematchBuddiesList()) {
            Engine::GameObject* drawn = list ? list->RowFor(row) : nullptr;
            if (row.TryAs<std::string>()) {
                auto* header = drawn ? drawn->GetComponent<RematchBuddyHeaderViewModel>() : &Header();
                if (!drawn) header->SetData(row);
                _terminal.Print(" " + header->HeaderTitle());
                continue;
            }
            auto* cell = drawn ? drawn->GetComponent<RematchBuddyListCellViewModel>() : &Cell();
            if (!drawn) cell->SetData(row);
            _rows.push_back(row);
            _drawn.push_back(Engine::Ref<RematchBuddyListCellViewModel>(drawn ? cell : nullptr));
            _terminal.Print("  " + std::to_string(_rows.size()) + ". " + cell->PlayerName() + "  " +
                            cell->PlayerSubtitle() + RowDetails(*cell));
        }
        _terminal.Print("Rematch keys: /TEXT search, d N remove, play N start a game.");
        if (rematch.ShowFacebookConnect()) _terminal.Print("Facebook is not connected: \"fbconnect\" connects it.");
    }

    // What inviting the row's friend brings, as its prize cells show it: the
    // quantity in the thousands form, the commodity's name, the prize's text
    // and the picture its cell shows. A row whose cells are not drawn yet
    // shows its quantities in the same form.
    static std::vector<std::string> InvitePrizes(const RematchBuddyListCellViewModel& cell) {
        const std::vector<CellCommodity> prices = cell.CommodityCost();
        std::vector<const CommodityTextViewModel*> shown;
        if (const Engine::GameObject* list = cell.GetGameObject().Find("CommodityCost"))
            for (std::size_t i = 0; i < list->ChildCount(); ++i)
                if (const auto* prize = list->Child(i)->GetComponent<CommodityTextViewModel>()) shown.push_back(prize);
        std::vector<std::string> prizes;
        for (std::size_t i = 0; i < prices.size(); ++i) {
            const CommodityTextViewModel* prize = i < shown.size() ? shown[i] : nullptr;
            if (prize && prize->Data().commodityKey != std::optional<std::string>(prices[i].CommodityKey)) prize = nullptr;
            std::string line = (prize ? prize->PrizeQuantity() : IntExtensions::ThousandsFormattedString(prices[i].Quantity)) +
                               " " + Console::CommodityName(prices[i].CommodityKey, prices[i].Quantity);
            if (prize && !prize->PrizeText().empty()) line += " (" + Console::TerminalText(prize->PrizeText()) + ")";
            if (prize) line += " [picture " + ShownPictureName(prize->GetGameObject().Find("PrizeImage")) + "]";
            prizes.push_back(line);
        }
        return prizes;
    }

    // What a row shows beside the name: the person's user id (none for a
    // friend with no account yet), the invitation and what it costs, the
    // rival mark, the games left and the reward of a first rivalry, and
    // whether "d N" can remove it.
    static std::string RowDetails(const RematchBuddyListCellViewModel& cell) {
        std::string details;
        if (const auto id = cell.UserIdValue().TryAs<int32_t>()) details += " | id " + std::to_string(*id);
        if (cell.IsInvitableFriend()) {
            std::string cost;
            for (const std::string& prize : InvitePrizes(cell)) cost += (cost.empty() ? "" : " + ") + prize;
            details += " | invite" + (cost.empty() ? std::string() : " for " + cost);
        }
        if (!cell.RivalValue().IsNull()) {
            details += " | rival";
            // The rivalry's badge, the template the rivalry art names, once the row has made it.
            const Engine::GameObject* part = cell.GetGameObject().Find("RivalryStateTemplate");
            const auto* badge = part ? part->GetComponent<KivoGUI::TemplateBinding>() : nullptr;
            if (badge && badge->Instance()) details += " (badge " + Console::TerminalText(badge->Instance()->Name()) + ")";
        }
        // The rivalry's first track: how many games are left to win it.
        if (cell.ShowFirstTimeRivalryState()) details += " | rivalry: " + Console::TerminalText(cell.RivalryStateText());
        if (const std::string reward = cell.FirstTimeRivalryRewardText(); !reward.empty())
            details += " | first rivalry: " + Console::TerminalText(reward);
        if (cell.AllowDelete()) details += " | d removes";
        return details + RowArt(cell);
    }

    // A drawn row's picture in its frame and the colours of its play button
    // and subtitle, as its parts show them; nothing for a row not drawn (the
    // terminal's own, which loads no picture).
    static std::string RowArt(const RematchBuddyListCellViewModel& cell) {
        const Engine::GameObject& row = cell.GetGameObject();
        if (!row.Find("PlayerProfilePicture")) return {};
        std::string art = " | picture " + ShownPictureName(row.Find("PlayerProfilePicture")) + ", frame " +
                          ShownPictureName(row.Find("PlayerVanityFrame"));
        if (const std::string play = ShownColourHex(row.Find("PlayBuddy")); !play.empty()) art += " | play " + play;
        if (const std::string subtitle = ShownColourHex(row.Find("PlayerSubtitle")); !subtitle.empty())
            art += ", subtitle " + subtitle;
        return art;
    }

    // A tap on a button of row N, as drawn (a list not drawn: the row's
    // command, through the terminal's own row); a message when there is none.
    void Press(const Args& args, const char* button) {
        int n = 0;
        if (args.size() != 1 || !(std::istringstream(args[0]) >> n) || n < 1 || n > static_cast<int>(_rows.size()))
            return _terminal.Print("Say which row by its number in the rematch list, e.g. \"play 1\".");
        const auto at = static_cast<std::size_t>(n - 1);
        if (RematchBuddyListCellViewModel* drawn = _drawn[at].Get()) {
            const Engine::GameObject* part = drawn->GetGameObject().Find(button);
            auto* tap = part && part->ActiveInHierarchy() ? part->GetComponent<KivoGUI::ClickBinding>() : nullptr;
            if (!tap) return _terminal.Print("That row has no such button.");
            Engine::UI::PointerEventData press;
            return tap->OnPointerClick(press);
        }
        auto& cell = Cell();
        cell.SetData(_rows[at]);
        const std::string_view path(button);
        Console::Press(&cell, path.substr(path.rfind('/') + 1));
    }

private:
    // A tap on a screen's button part of that name.
    void Tap(const Engine::GameObject& screen, std::string_view button) {
        const Engine::GameObject* part = screen.Find(button);
        auto* tap = part ? part->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (!tap) return _terminal.Print("! The screen has no " + std::string(button) + " button.");
        Engine::UI::PointerEventData press;
        tap->OnPointerClick(press);
    }

    // One row view model, refilled for every row read (as a recycled list row is).
    RematchBuddyListCellViewModel& Cell() {
        if (!_cell) _cell = &_terminal.World().CreateObject("RematchRow").AddComponent<RematchBuddyListCellViewModel>();
        return *_cell.Get();
    }
    // The header row's view model, refilled in the same way.
    RematchBuddyHeaderViewModel& Header() {
        if (!_header) _header = &_terminal.World().CreateObject("RematchHeader").AddComponent<RematchBuddyHeaderViewModel>();
        return *_header.Get();
    }

    OnlineTerminal& _terminal;
    StackScreenWords _screenWords;
    StackScreenWords _searchWords;
    StackScreenWords _confirmWords;
    StackScreenWords _rematchWords;
    bool _confirmOnTop = false;
    Engine::Ref<RematchBuddyListCellViewModel> _cell;
    Engine::Ref<RematchBuddyHeaderViewModel> _header;
    std::vector<Engine::Value> _rows;
    std::vector<Engine::Ref<RematchBuddyListCellViewModel>> _drawn;
    Engine::Subscription _following;
    Engine::Ref<CreateGameViewModel> _spinningScreen;
    Engine::Subscription _randomSpinning;  // its IsSearching
    Engine::Ref<SearchBuddyUsernameViewModel> _searchingScreen;
    Engine::Subscription _nameSearching;  // its IsSearching
    bool _listChanged = false;
    bool _screenOnTop = false;
    bool _searchOnTop = false;
    std::optional<std::string> _pendingSearch;  // "2 NAME": the name, until the search screen is in
    bool _promoting = false;
    std::string _subtitleShown;  // the social-network cell's line last told
};

}  // namespace

void AddNewGameCommands(OnlineTerminal& terminal) {
    auto newGames = std::make_shared<OnlineNewGames>(terminal);
    terminal.AddWatcher([newGames](OnlineTerminal&) { newGames->Watch(); });
    terminal.AddEntryPoint("NewGame", "g");
    terminal.AddEntryPoint(PlayYourBuddiesCellName, "buddy");
    terminal.AddFeatureCellText(PlayYourBuddiesCellName, []() -> std::optional<std::string> {
        auto* menu = FindCellService<MainMenuViewModel>();
        PlayYourBuddyMainMenuCellViewModel* cell = menu ? ShownPlayYourBuddiesCell(*menu) : nullptr;
        if (!cell) return std::nullopt;
        return "Play your buddies: " + Console::TerminalText(KivoGUI::BoundPartText(cell->GetGameObject(), "SubtitleText"));
    });
    terminal.AddCommand("buddy", "the lobby's play-your-buddies cell: connect Facebook, then your friends",
                        [newGames](OnlineTerminal&, const Args&) { newGames->PlayYourBuddies(); });
    terminal.AddCommand("g", "the create-game screen (then 1, 2 NAME, 3, 4)",
                        [newGames](OnlineTerminal&, const Args&) { newGames->Open(); });
    terminal.AddCommand("d", "rematch: d N removes buddy N", [newGames](OnlineTerminal&, const Args& args) {
        newGames->Press(args, "AllowDelete/Shown/RemoveBuddyFromRematchList");
    });
    terminal.AddCommand("relist", "rematch: draw the list again (a tap on its title)",
                        [newGames](OnlineTerminal&, const Args&) { newGames->Relist(); });
    terminal.AddCommand("/", "rematch: /TEXT searches the list for TEXT",
                        [newGames](OnlineTerminal&, const Args& args) { newGames->Search(args); });
    terminal.AddCommand("fbconnect", "rematch: connect Facebook for your friends there",
                        [newGames](OnlineTerminal&, const Args&) {
                            if (auto* rematch = newGames->Rematch()) {
                                newGames->Follow(*rematch);
                                rematch->AttemptFacebookLogin();
                            }
                        });
    if (!BuildPolicy::FromBuildSettings().ReleaseBuild)
        terminal.AddCommand(":confirm", ":confirm NAME: the start-a-game dialog for a game with NAME (ok starts it, cancel closes it)",
                            [newGames](OnlineTerminal&, const Args& args) { newGames->ShowConfirmation(args); });
    terminal.AddCommand("play", "rematch: play N starts a game with row N",
                        [newGames](OnlineTerminal&, const Args& args) { newGames->Press(args, "PlayBuddy"); });
}

}  // namespace Zidavo::Client
