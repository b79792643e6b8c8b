// The community event's screens in `dice-client online`. "community N" opens
// event N of the list through the community event manager, as the event's
// lobby cell does; the event screen then prints its countdown, the player's
// coins with the personal bar, thresholds and the amount that qualifies,
// the community's total with its bar and the three tiers shown with their
// rewards, the completion reward and its die. The first time an event is
// shown its help pages come over it ("close" leaves them; "rules" shows them
// again). On both, "next" and "prev" tap the screen's page arrows and tell
// the page the view comes to rest on, with the dots under the pages (the
// dot of the page in view filled). "ranks" opens the event's
// leaderboard: "# RANK NAME SCORE" rows (the player's marked "(you)", those
// that can be asked for a game "(play)"), the block around the player under
// "Near you:" and the empty rows; "more" loads the next 20 players, and the
// leaderboard words ("buddies", "global", "vs N") act on it. "back" leaves
// either screen.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineTerminal.h"
#include "app/terminal/OnlineTerminalLinks.h"
#include "app/terminal/StackScreenWords.h"
#include "app/terminal/TerminalBoardWords.h"
#include "app/terminal/TerminalLeaderboards.h"
#include "app/terminal/TerminalScreenPrinter.h"
#include "competition/CompetitionSupport.h"
#include "engine/GameObject.h"
#include "engine/Subscription.h"
#include "engine/World.h"
#include "events/community/CommunityEventHelpScreen.h"
#include "events/community/CommunityEventLeaderboard.h"
#include "events/community/CommunityEventManager.h"
#include "events/community/CommunityEventViewModel.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;
using CommunityEventScreen = CommunityEventViewModel;
using CommunityHelpScreen = CommunityEventHelpScreenViewModel;
using CommunityBoardScreen = CommunityEventLeaderboardViewModel;
using CommunityBoardRow = CommunityEventLeaderboardCellViewModel;

// A screen's text as plain words: the event currency's icon read as its
// name ("1,350 Community Coins", not run together), other icons as theirs.
std::string CommunityPlain(const Engine::Value& value, const std::string& currencySprite = {}, const std::string& currencyWords = {}) {
    // A value that holds no string gives an empty text, which PrintHelp takes as nothing to print.
    const auto text = value.TryAs<std::string>();
    if (!text) return {};
    std::string spaced;
    // The loop header has no step of its own: a matched currency icon moves i past the whole tag,
    // and otherwise one character is copied.
    for (size_t i = 0; i < text->size();) {
        // The currency's icon is swapped for its words before TerminalText sees the text. The test
        // for an empty sprite is needed: an empty one would match at every position and move i by
        // nothing, so the loop would not end.
        if (!currencySprite.empty() && text->compare(i, currencySprite.size(), currencySprite) == 0) {
            spaced += " " + currencyWords;
            i += currencySprite.size();
            continue;
        }
        // Another icon's tag gets a space in front unless the text already ends in a space or a
        // line break, so that its name does not run into the word before it. The 7 is the length
        // of the compared tag start.
        if (text->compare(i, 7, "<sprite") == 0 && !spaced.empty() && spaced.back() != ' ' && spaced.back() != '\n') spaced += ' ';
        spaced += (*text)[i++];
    }
    std::string plain = Console::TerminalText(spaced);
    // The screens break their lines; a terminal line holds the whole text.
    std::string single;
    // Line breaks count as spaces and a run of spaces shrinks to one, so "A", two breaks, a space
    // and "B" come out as "A B".
    for (char ch : plain) {
        if (ch == '\n') ch = ' ';
        // A space is kept just after a character that is not a space, which also drops spaces at
        // the start. At most one can be left at the end, and the loop below removes it.
        if (ch != ' ' || (!single.empty() && single.back() != ' ')) single += ch;
    }
    while (!single.empty() && single.back() == ' ') single.pop_back();
    return single;
}

// Rounds to the nearest whole percent without clamping: 0.456 gives "46%", 0.004 gives "0%" and
// 1.2 gives "120%".
std::string CommunityPercent(double fraction) { return std::to_string(static_cast<int>(std::lround(fraction * 100))) + "%"; }

// Serves the three community screens from one object. Watch drives it: the words follow the view
// stack, a swipe under way is carried on, and the screen on top is printed once it stands still.
// The words registered by Fill act on the screens, and the ITerminalLeaderboard methods act on the
// leaderboard and on the rows that PrintBoard last made.
class OnlineCommunityScreens final : public ITerminalLeaderboard, TerminalScreenPrinter {
public:
    // The first function names the views this object serves and returns nothing for others; the
    // second fills in a view's words. A new kind of screen needs a branch here, in Fill and in
    // Watch. The second function holds this, so the object must stay at one address, which the
    // shared pointer in AddCommunityScreenCommands gives it.
    explicit OnlineCommunityScreens(OnlineTerminal& terminal)
        : TerminalScreenPrinter(terminal),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                       if (dynamic_cast<CommunityEventScreen*>(&view)) return "Community event";
                       if (dynamic_cast<CommunityHelpScreen*>(&view)) return "Community event help";
                       if (dynamic_cast<CommunityBoardScreen*>(&view)) return "Community leaderboard";
                       return std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { Fill(view, words); }) {}

    // "community N": event N of the manager's list, opened as its cell opens it.
    void Open(OnlineTerminal& t, int number) {
        auto* manager = FindService<CommunityEventManager>();
        if (!manager) return t.Print("Community events are not available.");
        const auto events = manager->CommunityEvents();
        // Numbers count from 1, and the test for less than 1 comes before the cast, so 0 or a
        // negative number cannot wrap to a huge index. With three events, 3 reads index 2 and 4 is
        // refused. A null entry in the list is answered like a number out of range.
        if (number < 1 || static_cast<size_t>(number) > events.size() || !events[static_cast<size_t>(number - 1)])
            return t.Print("No community event " + std::to_string(number) + ": type \"community\" for the list.");
        const auto& event = events[static_cast<size_t>(number - 1)];
        // An event without a name is announced by its key, and without either by an empty text.
        t.Print("Opening " + Console::TerminalText(event->Name.value_or(event->Key.value_or(""))) + "...");
        manager->OpenCommunityEventDetails(event);
    }

    void Watch() {
        _screens.Follow();
        // Runs ahead of the test for a moving screen, so a swipe's page is told even on a pass
        // that prints nothing else.
        TellSwipedPage();
        KivoGUI::ViewModel* top = Top();
        // With nothing on top, or a view still moving, the pass ends without Forget; a later pass
        // looks again.
        if (!top || top->IsTransitioning()) return;
        if (auto* screen = dynamic_cast<CommunityEventScreen*>(top)) return PrintEvent(*screen);
        if (auto* help = dynamic_cast<CommunityHelpScreen*>(top)) {
            // The page count is the shape ShouldPrint judges by, together with the screen itself.
            if (ShouldPrint(*help, std::to_string(help->PagesInFtue()))) PrintHelp(*help);
            return;
        }
        if (auto* board = dynamic_cast<CommunityBoardScreen*>(top)) return PrintBoard(*board);
        // Reached just when the top view is none of the three kinds, since each of their branches
        // returns.
        Forget();
    }

    // This word and Nearby are answered on the terminal alone; neither touches the board or its
    // rows.
    void Previous(OnlineTerminal& t) override { TerminalBoardWords::StartsAtTop(t); }
    void Nearby(OnlineTerminal& t) override { TerminalBoardWords::NearbyShown(t); }
    // Toggle gets the top view and the board method to call on it. Reprint follows because the
    // list in view may now be the other one, and Watch does the printing.
    void Buddies(OnlineTerminal&) override {
        TerminalBoardWords::Toggle<CommunityBoardScreen>(Top(), &CommunityBoardScreen::ToggleBuddyList);
        Reprint();
    }
    void Global(OnlineTerminal&) override {
        TerminalBoardWords::Toggle<CommunityBoardScreen>(Top(), &CommunityBoardScreen::ToggleGlobalList);
        Reprint();
    }
    // The rank is looked for in _rows, so the word works on the rows of the latest printout and
    // not on entries loaded since.
    void Versus(OnlineTerminal& t, int64_t rank) override { TerminalBoardWords::AskRowForGame(t, _rows, rank); }
    void Who(OnlineTerminal& t, int64_t) override { t.Print("The community leaderboard shows no player's stats."); }

private:
    // Adds the words of one view. A view that is neither the event screen nor its help is handled
    // as the leaderboard, so a further kind of screen needs its branch above that last part.
    void Fill(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        // The words run long after this call, so they keep a Ref and cast again when typed. A
        // dynamic_cast of a null pointer gives null, so a word whose screen is gone does nothing.
        const Engine::Ref<KivoGUI::ViewModel> ref(&view);
        if (dynamic_cast<CommunityEventScreen*>(&view)) {
            words.Add("ranks", "the event's leaderboard", [this, ref](const Args&) {
                if (auto* screen = dynamic_cast<CommunityEventScreen*>(ref.Get())) {
                    Say("Opening the leaderboard...");
                    screen->EnterLeaderboards();
                }
            });
            words.Add("rules", "the event's help pages", [ref](const Args&) {
                if (auto* screen = dynamic_cast<CommunityEventScreen*>(ref.Get())) screen->ShowHelp();
            });
            words.Add("back", "leave the event", [ref](const Args&) {
                if (auto* screen = dynamic_cast<CommunityEventScreen*>(ref.Get())) screen->ClickBackButton();
            });
            AddPageWords(words, ref);
            AddSwipeWord(words, ref);
            return;
        }
        if (dynamic_cast<CommunityHelpScreen*>(&view)) {
            for (const char* word : {"close", "back"})
                words.Add(word, "leave the help pages", [ref](const Args&) {
                    if (auto* help = dynamic_cast<CommunityHelpScreen*>(ref.Get())) help->HidePopup();
                });
            AddPageWords(words, ref);
            AddSwipeWord(words, ref);
            return;
        }
        // The returned entry is kept in a member so that it outlasts this call; the next
        // leaderboard's entry takes its place.
        _entry = TerminalLeaderboards::Show(&view, *this);
        words.Add("more", "the next 20 players of the event", [this, ref](const Args&) {
            auto* board = dynamic_cast<CommunityBoardScreen*>(ref.Get());
            if (!board) return;
            // The buddy list and a global list read to its end get the same answer. The loading
            // test comes next, so typing "more" twice in a row does not ask for the same players
            // again.
            if (!board->IsGlobalList() || !board->HasMoreGlobal()) return Say("No more players.");
            if (board->IsLoading()) return Say("The next players are on their way.");
            Say("Loading the next players...");
            board->LoadMoreGlobal();
        });
        // The leaderboard is left by popping the root view stack, not through a method of the
        // screen as on the event and help screens. Without a stack the word does nothing.
        words.Add("back", "leave the leaderboard", [](const Args&) {
            if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
        });
    }

    // "next" and "prev" tap the screen's page arrows; the page the view then
    // rests on is told (with its title on the help pages).
    void AddPageWords(TerminalWords::Registration& words, const Engine::Ref<KivoGUI::ViewModel>& ref) {
        // The second name of each triple is the game object TurnPage looks for under the screen.
        // The handler keeps its own string of it, since it runs after this loop has ended.
        for (const auto& [word, arrow, what] : {std::tuple{"next", "NextPage", "the next page"},
                                                std::tuple{"prev", "PreviousPage", "the page before"}})
            words.Add(word, what, [this, ref, arrow = std::string(arrow)](const Args&) {
                if (KivoGUI::ViewModel* screen = ref.Get()) TurnPage(*screen, arrow);
            });
    }

    // "swipe left" and "swipe right" drag the pages as a finger does: a quick
    // flick of most of a page's width; the page the view snaps to once let go
    // is told.
    void AddSwipeWord(TerminalWords::Registration& words, const Engine::Ref<KivoGUI::ViewModel>& ref) {
        words.Add("swipe", "swipe left|right: drag the pages with a finger", [this, ref](const Args& args) {
            KivoGUI::ViewModel* screen = ref.Get();
            if (!screen) return;
            const std::string way = args.empty() ? std::string() : args[0];
            // A missing argument has become an empty text, so it gets the same hint as a wrong
            // one.
            if (way != "left" && way != "right") return Say("Say \"swipe left\" or \"swipe right\".");
            HorizontalPageSnapScrollRect* pages = PagesOf(*screen);
            // PagesOf gives null where a screen has no scroll view, and a single page leaves
            // nowhere to drag to.
            if (!pages || pages->PageCount() < 2) return Say("The pages cannot be dragged here.");
            // These three fields are the whole state of a swipe. The landed flag is reset so that
            // an earlier page change is not told as the result of this swipe.
            _swipedScreen = ref;
            _swipeLanded = false;
            // The sign is the finger's way along x: moving left is negative, which brings in the
            // page on the right.
            _swipeDirection = way == "left" ? -1 : 1;
            Flick();
        });
    }

    // The finger goes down once the pages have stopped moving (a snap still
    // running would carry them on under the finger).
    void Flick() {
        // Called by the "swipe" word, and again by TellSwipedPage on each pass while
        // _swipeDirection is not 0.
        KivoGUI::ViewModel* screen = _swipedScreen.Get();
        HorizontalPageSnapScrollRect* pages = screen ? PagesOf(*screen) : nullptr;
        if (!pages) {
            // Without pages the swipe is given up: a direction of 0 stops TellSwipedPage from
            // trying again.
            _swipeDirection = 0;
            return;
        }
        // The direction stays set on this way out, and that is what makes the next pass try again.
        if (pages->IsSnapping()) return;
        // Connected before the drag calls, so that a page change raised from inside them is caught
        // as well.
        _swipeLanding = pages->OnPageChange().Connect([this](int) { _swipeLanded = true; });
        Engine::UI::PointerEventData finger;
        // The finger travels 0.6 of a page: with a page width of 1000, "swipe left" gives -600 and
        // "swipe right" 600.
        finger.delta = {0.6f * pages->pageWidth * static_cast<float>(_swipeDirection), 0.0f};
        // Cleared once the distance is worked out, which needs it, and before the drag, so the
        // next pass does not repeat the flick.
        _swipeDirection = 0;
        // The whole drag happens within this call, with the same event passed to its begin, move
        // and end.
        pages->OnBeginDrag(finger);
        pages->OnDrag(finger);
        pages->OnEndDrag(finger);
    }

    // The page a swipe came to rest on, told once the view snaps to it.
    void TellSwipedPage() {
        // A flick held back by a running snap gets its next try here, before a landing is looked
        // for.
        if (_swipeDirection != 0) Flick();
        if (!_swipeLanded) return;
        // The flag and the subscription are dropped together. A subscription left in place would
        // report a later turn by the arrows as a swipe, and the page would be told twice.
        _swipeLanded = false;
        _swipeLanding.Cancel();
        if (KivoGUI::ViewModel* screen = _swipedScreen.Get()) TellPage(*screen);
        _swipedScreen = nullptr;
    }

    // Gives null for a screen without pages, such as the leaderboard, or for one whose scroll view
    // is not set; callers must test for it.
    static HorizontalPageSnapScrollRect* PagesOf(KivoGUI::ViewModel& screen) {
        auto* help = dynamic_cast<CommunityHelpScreen*>(&screen);
        auto* event = dynamic_cast<CommunityEventScreen*>(&screen);
        return help ? help->_scrollRect.Get() : event ? event->scrollRect.Get() : nullptr;
    }

    void TurnPage(KivoGUI::ViewModel& screen, const std::string& arrow) {
        // The arrow is found by its object name and its click binding is run, so the turn takes
        // the same path as a tap on the screen. A missing arrow and an arrow without a binding get
        // the same answer.
        Engine::GameObject* part = screen.GetGameObject().Find(arrow);
        auto* tap = part ? part->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (!tap) return Say("The pages have no arrows here.");
        Engine::UI::PointerEventData click;
        tap->OnPointerClick(click);
        TellPage(screen);
    }

    void TellPage(KivoGUI::ViewModel& screen) {
        auto* help = dynamic_cast<CommunityHelpScreen*>(&screen);
        const HorizontalPageSnapScrollRect* pages = PagesOf(screen);
        if (!pages) return;
        // The sign of the current page is dropped, so -2 is told as page 2. The help title is then
        // asked for by this same number.
        const int page = std::abs(pages->CurrentPage());
        std::string line = "Page " + std::to_string(page) + " of " + std::to_string(pages->PageCount());
        if (help)
            if (const std::string title = CommunityPlain(help->PageTitle(page)); !title.empty()) line += ": " + title;
        Say(line + "." + PageDotsText(*pages));
    }

    // The dots under the pages as the screen shows them, the dot of the page
    // in view filled; nothing while the row has no dots.
    static std::string PageDotsText(const HorizontalPageSnapScrollRect& pages) {
        // The dots' controller is looked for on the scroll view's own object; without it, or with
        // no dots yet, the page line simply ends after its full stop.
        const auto* dots = pages.GetComponent<HorizontalPageIndicatorController>();
        if (!dots || dots->Indicators().empty()) return {};
        std::string text = "  Dots:";
        for (const HorizontalPageIndicator* dot : dots->Indicators()) text += dot->IsPageActive() ? " \u25CF" : " \u25CB";
        return text;
    }

    void PrintEvent(CommunityEventScreen& screen) {
        auto* manager = FindService<CommunityEventManager>();
        // Stands before ShouldPrint, so the screen is not put to it until the event's data is
        // there; a later pass tries again.
        if (!manager || !manager->CommunityEventsReady() || !screen.Event()) return;
        // The shape joins both coin counts and marks for the art that is in. With 120 and 5000
        // coins it reads "120/5000/" without art and "120/5000/ad" with the lobby icon and the
        // first die face.
        const std::string shape = std::to_string(screen.PlayerEventCurrency()) + "/" + std::to_string(screen.CommunityEventCurrency()) +
                                  "/" + (screen.Image(CommunityEventContentStrings::EventLobbyIcon).IsNull() ? "" : "a") +
                                  (screen.DiceImage(1).IsNull() ? "" : "d");
        if (!ShouldPrint(screen, shape)) return;
        const auto& event = *screen.Event();
        const std::string currency = screen.CommodityKey();
        const int32_t held = screen.PlayerEventCurrency();
        const std::string sprite = screen.EventCurrencySprite();
        // Holds its two texts by reference, so it must not be kept beyond this call.
        const auto plain = [&sprite, &currency](const Engine::Value& text) {
            return CommunityPlain(text, sprite, Console::CommodityName(currency));
        };
        Say("Community event: " + Console::TerminalText(screen.Name()) + "  |  " + plain(screen.CountdownText()));
        std::string you = "You: " + std::to_string(held) + " " + Console::CommodityName(currency, held);
        if (const auto& goal = event.PersonalGoalConfig) {
            int passed = 0;
            // Counts thresholds from 0 and stops at the first one not reached: with 0 and 1 passed
            // out of 4 the line says "2 of 4".
            for (int count = 0; count < goal->ThresholdCount && screen.PersonalTier(count); ++count) ++passed;
            you += ", " + std::to_string(passed) + " of " + std::to_string(goal->ThresholdCount) + " thresholds passed, " +
                   std::to_string(screen.PlayerCurrencyUntilNextReward()) + " to the next reward (personal bar " +
                   CommunityPercent(screen.PlayerPercentage()) + ").";
            Say(you);
            if (screen.PersonalGoalMet()) {
                Say("Qualified! " + plain(screen.ScratcherCurrencyNeededString()) + " (scratcher bar " +
                    CommunityPercent(screen.ScratcherPercentage()) + ").");
            } else {
                Say(plain(screen.PlayerCurrencyNeededString()) + " " + plain(screen.PlayerNeededForCommunity()));
            }
        } else {
            Say(you + ".");
        }
        // The community goal is tested apart from the personal one, so an event with just one of
        // them prints that part alone.
        if (event.CommunityGoalConfig) {
            Say(plain(screen.CommunityGoalText()) + ": the community has " + std::to_string(screen.CommunityEventCurrency()) +
                " " + Console::CommodityName(currency, screen.CommunityEventCurrency()) + " (community bar " +
                CommunityPercent(screen.CommunityPercentage()) + ").");
            // Places count from 1, and a place without a tier is passed over.
            for (int place = 1; place <= 3; ++place) {
                if (!screen.Tier(place)) continue;
                Say("  Tier " + plain(screen.CommunityTierGoal(place)) + ": " + plain(screen.CommunityTierReward(place)) +
                    (screen.CommunityTierReached(place) ? "  (reached)" : ""));
            }
            Say(plain(screen.CommunityCompletionText()) + ".");
            if (const auto& rewards = event.CommunityGoalConfig->CompletionRewards)
                for (const auto& reward : *rewards)
                    if (reward && reward->CategoryKey.value_or("") == "VanityDice") {
                        // The first reward of this category is the one told, and the break ends
                        // the search there. A reward without a category compares as an empty text
                        // and is skipped.
                        const std::string die = Console::CommodityName(reward->CommodityKey().value_or(""), 1);
                        Say("Completion die: " + Console::TerminalText(die) +
                            (screen.DiceImage(1).IsNull() ? " (its faces are not in)." : " (all six faces in)."));
                        break;
                    }
        }
        Say(std::string("Art: ") + (screen.Image(CommunityEventContentStrings::TopBannerTextImage).IsNull() ? "not in yet" : "in place") +
            ". Type \"ranks\" for the leaderboard, \"rules\" for the help pages, \"next\" and \"prev\" turn the pages, \"back\" leaves.");
    }

    void PrintHelp(CommunityHelpScreen& help) {
        const int pages = help.PagesInFtue();
        Say("How " + Console::TerminalText(help.Event() ? help.Event()->Name.value_or("the event") : std::string("the event")) +
            " works (" + std::to_string(pages) + (pages == 1 ? " page):" : " pages):"));
        // Three page slots are tried whatever the page count says. A slot with neither title nor
        // body is skipped without renumbering, so pages 1 and 3 print as "1." and "3.".
        for (int page = 1; page <= 3; ++page) {
            const std::string title = CommunityPlain(help.PageTitle(page));
            std::string body = CommunityPlain(help.PageBody(page));
            // The second page's body has its own header above it.
            const std::string header = page == 2 ? CommunityPlain(help.Body2Header()) : std::string();
            // The header leads the body with a dash between them, or stands alone when there is no
            // body.
            if (!header.empty()) body = body.empty() ? header : header + " \u2014 " + body;
            if (title.empty() && body.empty()) continue;
            Say("  " + std::to_string(page) + ". " + title + (body.empty() ? "" : ": " + body) +
                (help.FtueImage(page).IsNull() ? "" : " [picture]"));
        }
        Say("Type \"next\" and \"prev\" to turn the pages, \"close\" to go back to the event.");
    }

    void PrintBoard(CommunityBoardScreen& board) {
        // An unsettled board leaves before ShouldPrint is asked, so half-loaded lists are not
        // printed.
        if (!board.IsSettled()) return;
        // The shape names the list in view, the three list sizes and two flags. A global list of
        // 20 with 5 nearby, no buddies, more to load and the nearby block shown gives "g20/5/0mn".
        const std::string shape = std::string(board.IsGlobalList() ? "g" : "b") + std::to_string(board.GlobalEntries().size()) + "/" +
                                  std::to_string(board.NearbyEntries().size()) + "/" + std::to_string(board.BuddiesEntries().size()) +
                                  (board.HasMoreGlobal() ? "m" : "") + (board.ShowNearbyUsers() ? "n" : "");
        if (!ShouldPrint(board, shape)) return;
        Say(Console::TerminalText(board.HeaderTitle()) + ": " + Console::TerminalText(board.EventName()) + "  |  " +
            CommunityPlain(board.CountdownText()));
        const auto* manager = FindService<CommunityEventManager>();
        const auto& current = manager ? manager->CurrentEvent() : nullptr;
        // Without a manager or a current event both texts stay empty, and scores are printed
        // without a currency name.
        const std::string currency = current ? current->CommodityKey.value_or("") : std::string();
        const std::string sprite = current ? Competition::CommodityIcon(current->CommodityKey) : std::string();
        auto& list = NewRowList("TerminalCommunityRows", /*scrolls=*/false);
        // Emptied along with the new row list, so "vs N" finds just rows of this printout.
        _rows.clear();
        // Makes a real leaderboard cell for the entry and prints what the cell says, so the
        // terminal uses the cell's own rules for rank, name and marks. SetData must come before
        // the texts are read.
        const auto row = [this, &list, &currency, &sprite](const CommunityBoardScreen::Entry& entry) {
            auto& cell = World().CreateObject("TerminalCommunityRow", &list).AddComponent<CommunityBoardRow>();
            cell.SetData(Engine::Value::BoxShared(entry));
            _rows.push_back(Engine::Ref<CommunityBoardRow>(&cell));
            const std::string words = Console::CommodityName(currency, entry ? entry->Score : 0);
            std::string score = CommunityPlain(Engine::Value(cell.ScoreText()), sprite, words);
            // Without the currency's icon in place the score still says what it counts.
            if (sprite.empty() && !currency.empty()) score += " " + words;
            std::string line = "  # " + cell.RankText() + " " + Console::TerminalText(cell.UserNameText()) + "  " + score;
            if (cell.IsDeviceUser()) line += "  (you)";
            if (cell.IsUserPlayable()) line += "  (play)";
            Say(line);
        };
        // A count of 1 prints "(1 empty row)"; 0 or less prints nothing.
        const auto empties = [this](int count) {
            if (count > 0) Say("  (" + std::to_string(count) + (count == 1 ? " empty row)" : " empty rows)"));
        };
        if (board.IsGlobalList()) {
            for (const auto& entry : board.GlobalEntries()) row(entry);
            if (board.HasMoreGlobal()) Say("  (more)");
            // The rows around the player are added to _rows after the global ones, so a player in
            // both blocks has two rows there.
            if (board.ShowNearbyUsers() && !board.NearbyEntries().empty()) {
                Say("Near you:");
                for (const auto& entry : board.NearbyEntries()) row(entry);
            }
            empties(board.EmptyGlobalCellCount());
            Say(std::string("Type \"buddies\" for your friends,") + (board.HasMoreGlobal() ? " \"more\" for the next players," : "") +
                " \"vs N\" to challenge; \"back\" leaves.");
            return;
        }
        Say("Buddies:");
        for (const auto& entry : board.BuddiesEntries()) row(entry);
        empties(board.EmptyBuddyCellCount());
        Say("Type \"global\" for everyone, \"vs N\" to challenge; \"back\" leaves.");
    }

    StackScreenWords _screens;
    // Set by the "swipe" word and let go once the page has been told.
    Engine::Ref<KivoGUI::ViewModel> _swipedScreen;
    // A member, because the connection must last from Flick to the later pass on which
    // TellSwipedPage cancels it.
    Engine::Subscription _swipeLanding;
    // Set by the page change signal and taken back by TellSwipedPage; the signal itself prints
    // nothing.
    bool _swipeLanded = false;
    int _swipeDirection = 0;  // a flick waiting for the pages to stop: -1 left, 1 right
    std::vector<Engine::Ref<CommunityBoardRow>> _rows;
    TerminalLeaderboards::Entry _entry;
};

}  // namespace

// The watcher shares ownership of the screens, so they last as long as the terminal keeps it. The
// returned function opens event N on them.
std::function<void(OnlineTerminal&, int)> AddCommunityScreenCommands(OnlineTerminal& terminal) {
    auto screens = std::make_shared<OnlineCommunityScreens>(terminal);
    terminal.AddWatcher([screens](OnlineTerminal&) { screens->Watch(); });
    // The returned function holds the screens weakly, so a caller that keeps it does not keep them
    // alive; once they are gone, calling it does nothing.
    const std::weak_ptr<OnlineCommunityScreens> weak = screens;
    return [weak](OnlineTerminal& t, int number) {
        if (const auto live = weak.lock()) live->Open(t, number);
    };
}

}  // namespace Zidavo::Client
