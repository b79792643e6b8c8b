// The terminal's view of the rivalries. "stats N" (and a head-to-head page of
// the stats header, "page N") opens the head-to-head page for the opponent of
// game N as the board's stats button does: the stats header comes on top on
// the rival's page, then the head-to-head screen is pointed at the two
// players; once its statistics (and the rivalry panel's) have arrived it
// prints the record with the fills as percentages, the streak's trophy, the
// categories of both players, the rivalry's rank and its track as five marks
// with the win streak. "playrival", "randomrival" and "compliment dice|frame"
// act on that page. "rivals" prints the rivals carousel; "rivals N" plays
// the rival of card N.
#include <memory>
#include <optional>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/OnlineTerminalLinks.h"
#include "app/terminal/RivalryTrackText.h"
#include "competition/rivalries/PVPStatsViewModel.h"
#include "competition/rivalries/RivalCards.h"
#include "competition/rivalries/RivalriesManager.h"
#include "competition/rivalries/RivalryStatsViewModel.h"
#include "competition/rivalries/RivalryTrackViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "records/game/GameReplies.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

// The rivalry is used below without a test of its own, so ShouldShowTrack must be false whenever
// there is none.
std::string RivalryTrackText(const RivalryTrackViewModel& track) {
    if (!track.ShouldShowTrack()) return "none";
    std::string marks;
    const auto rivalry = track.RivalryDto();
    for (std::size_t i = 0; i < static_cast<std::size_t>(RivalriesManager::TrackNodeCount); ++i) {
        // A missing track, a track shorter than the node count and a null node all read as not
        // completed. The number of marks is therefore fixed: with five nodes and a track of two
        // entries, the first completed, the result is "[x][ ][ ][ ][ ]".
        const bool done = rivalry->Track && i < rivalry->Track->size() && (*rivalry->Track)[i] && (*rivalry->Track)[i]->Completed;
        marks += done ? "[x]" : "[ ]";
    }
    return marks + " win streak " + std::to_string(track.WinStreak()) + ", next rank " + std::to_string(track.NextRivalryLevel());
}

namespace {

using Duvevoze::Common::CommonServiceFactory;
using HeadToHead::Side;
using Player = std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto>;

// Null when the service isn't registered, which the callers test for. Services are looked up at
// each use and not stored.
template <class T>
T* RivalryService() {
    return CommonServiceFactory::FindService<T>();
}

// Rich text as plain words ("&lt;" back to "<"), safe to print.
std::string RivalryPlain(const std::string& text) {
    // The tags go first and "&lt;" is decoded after, so a "<" the player typed isn't taken for the
    // start of a tag. "&lt;3" becomes "<3". Each replacement shortens the text by three
    // characters, so the loop ends. SafeText comes last and sees the decoded text.
    std::string plain = Console::StripRichText(text, Console::SpriteName);
    for (std::size_t at; (at = plain.find("&lt;")) != std::string::npos;) plain.replace(at, 4, "<");
    return Console::SafeText(plain);
}

// Takes a share of 1 and rounds to the nearest whole percent: 0.625 becomes 62.5, plus 0.5 is 63,
// printed as "63%".
std::string RivalryPercent(float share) { return std::to_string(static_cast<int>(share * 100.0f + 0.5f)) + "%"; }

// Bronze and any value without a case of its own both reach the last return, so the result is
// never null.
const char* RivalryTrophyName(HeadToHead::Trophy trophy) {
    switch (trophy) {
        case HeadToHead::Trophy::Gold: return "gold";
        case HeadToHead::Trophy::Silver: return "silver";
        case HeadToHead::Trophy::Bronze: break;
    }
    return "bronze";
}

// The last name is the fallback for every key not listed. A category added to the screen's list
// needs its line here, or it would be printed as "Five of a kind".
const char* RivalryCategoryName(std::string_view key) {
    if (key == HeadToHead::UpperBonusesKey) return "Upper bonus";
    if (key == "ThreeOfAKind") return "Three of a kind";
    if (key == "FourOfAKind") return "Four of a kind";
    if (key == "FullHouse") return "Full house";
    if (key == "SmallStraight") return "Small straight";
    if (key == "LargeStraight") return "Large straight";
    return "Five of a kind";
}

// Being on top is not enough: while the header is still moving, its page is neither printed nor
// acted on.
bool RivalryHeaderOnTop(const StatsHeaderViewModel* header) {
    auto* stack = RivalryService<KivoGUI::RootViewStack>();
    return header && stack && stack->Current() == header && !header->IsTransitioning();
}

// The rivalry panel and its track on the stats page, when the scene has them.
RivalryStatsViewModel* RivalryPanel() {
    // Looked up from the stats page at each call, so no pointer is kept to a panel that may have
    // been replaced.
    auto* page = RivalryService<PlayerStatsViewModel>();
    return page ? page->GetGameObject().GetComponentInChildren<RivalryStatsViewModel>(true) : nullptr;
}

RivalryTrackViewModel* RivalryTrack() {
    auto* page = RivalryService<PlayerStatsViewModel>();
    return page ? page->GetGameObject().GetComponentInChildren<RivalryTrackViewModel>(true) : nullptr;
}

// A missing panel and a rivalry that hasn't begun get the same line. A missing track only costs
// its marks, and "none" is printed in their place.
void PrintRivalryTrack(OnlineTerminal& t, const RivalryStatsViewModel* panel, const RivalryTrackViewModel* track) {
    if (!panel || !panel->ShowRivalryStats()) return t.Print("Rivalry: none yet (keep playing each other to start one).");
    t.Print("Rivalry: rank " + panel->RivalryRank());
    t.Print("Track: " + (track ? RivalryTrackText(*track) : std::string("none")));
}

// Expects the statistics to have arrived; Watch calls it only then. It can still find no record
// for the pair, and then says so and goes on with the figures the screen gives.
void PrintRivalryHeadToHead(OnlineTerminal& t, const PVPStatsViewModel& pvp) {
    const Player& opponent = pvp.OpponentDto();
    // Both the opponent and the name can be missing. The fallback is chosen once here and used in
    // all the lines below.
    const std::string them = RivalryPlain(opponent && opponent->Name ? *opponent->Name : "the opponent");
    t.Print("Head-to-head stats with " + them);
    if (!pvp.PvpStatsData()) t.Print("No games together on record yet.");
    else t.Print(RivalryPlain(pvp.RivalsSince()));
    // The share is the player's own part of the pair, which is why the bracket says "you".
    const auto pair = [&](const std::string& label, int mine, int theirs, float share) {
        t.Print(label + ": you " + std::to_string(mine) + ", " + them + " " + std::to_string(theirs) + " (you " +
                RivalryPercent(share) + ")");
    };
    pair("Wins", pvp.PvpPlayerWins(), pvp.OpponentWins(), pvp.WinsFillPercentage());
    pair("Average score", pvp.PvpPlayerAverageScore(), pvp.OpponentAverageScore(), pvp.AverageScoreFillPercentage());
    pair("Highest score", pvp.PvpPlayerHighScore(), pvp.OpponentHighestScore(), pvp.HighestScoreFillPercentage());
    // The count decides first: with a streak of 0 nobody holds it, whatever the champion flag
    // says, and the number is left out below as well. A streak of 3 held by the player prints "you
    // 3".
    const std::string holder = pvp.CurrentStreak() == 0 ? "none" : pvp.PlayerDefendingChamp() ? "you" : them;
    t.Print("Streak: " + holder + (pvp.CurrentStreak() == 0 ? "" : " " + std::to_string(pvp.CurrentStreak())) + " (" +
            RivalryTrophyName(pvp.DefendingChampTrophy()) + " trophy)");
    // The points are cast so that they print as a whole number.
    t.Print("Close games " + std::to_string(pvp.CloseGames()) + "%, games " + std::to_string(pvp.LifetimeGames()) +
            ", highest combined " + std::to_string(pvp.HighestCombined()) + ", lifetime points " +
            std::to_string(static_cast<long long>(pvp.LifetimePointsPlayed())));
    // This pair and the next are printed only if the record has such a game; otherwise the scores
    // would describe a game that doesn't exist.
    if (pvp.PvpStatsData() && pvp.PvpStatsData()->ClosestGame)
        pair("Closest game", pvp.ClosesGamePlayerScore(), pvp.ClosesGameOpponentScore(), pvp.ClosesGameFillPercentage());
    if (pvp.PvpStatsData() && pvp.PvpStatsData()->BiggestBlowout)
        pair("Biggest blowout", pvp.BiggestBlowoutPlayerScore(), pvp.BiggestBlowoutOpponentScore(),
             pvp.BiggestBlowoutFillPercentage());
    t.Print("Categories (you / " + them + "):");
    // The order and the set of categories come from the screen's own list, so the terminal follows
    // it.
    for (const auto& category : PVPStatsViewModel::Categories())
        t.Print("  " + std::string(RivalryCategoryName(category.Key)) + " " +
                std::to_string(pvp.CategoryPercentage(Side::Player, category.Key)) + "% / " +
                std::to_string(pvp.CategoryPercentage(Side::Opponent, category.Key)) + "%");
    PrintRivalryTrack(t, RivalryPanel(), RivalryTrack());
    t.Print("Type \"playrival\" to " + RivalryPlain(pvp.PlayRivalButtonText()) +
            ", \"randomrival\" for a random rival, \"compliment dice\" or \"compliment frame\".");
}

// The head-to-head page as the terminal follows it: the header on top on the
// rival's page, then the duel screen pointed at the pair, then printed once
// its statistics and the rivalry panel's are in.
struct HeadToHeadView {
    // Open goes from None to RivalPage, Watch moves on to Duel and then back to None after
    // printing; Follow enters at Duel. Any stage but None means a request is still waiting.
    enum class Stage { None, RivalPage, Duel };
    Stage At = Stage::None;
    // The player asked for. Watch compares this id with the pages' to tell their data from that of
    // an earlier opponent.
    Player Opponent;
    bool Shown = false;  // the page was printed and is the one on top

    // Only starts the request; the printing is left to Watch. A second call while one is waiting
    // replaces the opponent and starts again from the first stage.
    void Open(OnlineTerminal& t, Player opponent) {
        auto* header = RivalryService<StatsHeaderViewModel>();
        auto* stack = RivalryService<KivoGUI::RootViewStack>();
        // Checked before anything is changed, so a failure leaves the page already open and its
        // state as they were.
        if (!header || !stack || !RivalryService<IPvpStatsScreen>()) return t.Print("The head-to-head page is not available.");
        Opponent = std::move(opponent);
        // As the board's stats button on the opponent: the rival's page of a versus header.
        header->SetPendingScroll(StatsHeaderCellType::Rival, nullptr);
        // Opponent is the member here: the parameter was moved from above and is empty now.
        header->SetStatsSettings(/*isPvpMode=*/true, /*enableRivals=*/true, nullptr, Opponent,
                                 static_cast<int>(StatsMenuState::Single), false, true);
        // There is one header object and it may already be on the stack. It is taken out first, so
        // that the push doesn't put it there twice.
        stack->Remove(header, false);
        stack->Push(header, false, true);
        At = Stage::RivalPage;
        // The commands that act on the page refuse from now until the new one is printed, so none
        // of them reaches the previous opponent.
        Shown = false;
        t.Print("Fetching the head-to-head stats...");
    }

    // A head-to-head page the header is moving to by itself.
    void Follow(OnlineTerminal& t, Player opponent) {
        Opponent = std::move(opponent);
        // The first stage is skipped because the header makes that move itself; only the wait for
        // the data is left.
        At = Stage::Duel;
        Shown = false;
        t.Print("Fetching the head-to-head stats...");
    }

    void Watch(OnlineTerminal& t) {
        auto* header = RivalryService<StatsHeaderViewModel>();
        // Runs even with no request waiting. Once the header is covered or moving, the page no
        // longer counts as the printed one, and returning to it doesn't bring that back.
        if (Shown && !RivalryHeaderOnTop(header)) Shown = false;
        // The request is kept while the header is covered or in motion and goes on when it is on
        // top again.
        if (At == Stage::None || !Opponent || !RivalryHeaderOnTop(header)) return;
        auto* pvp = RivalryService<PVPStatsViewModel>();
        if (!pvp) return;
        if (At == Stage::RivalPage) {
            auto* page = RivalryService<PlayerStatsViewModel>();
            // Waits for the scroll to end and for the page to hold this opponent, fully loaded.
            // Without the id test, a page still filled for the previous player would pass as
            // ready.
            if (header->IsPendingScroll() || !page || page->UserId() != Opponent->UserId || page->IsLoadingPlayerStats()) return;
            // The header's own road to its duel screen.
            header->RefreshStatsViewModel(Opponent, /*singleView=*/false);
            // The duel screen is read on a later pass, after the refresh has had its chance to
            // point it at the pair.
            At = Stage::Duel;
            return;
        }
        // The same two conditions for the duel screen: the right opponent first, then the end of
        // loading.
        if (pvp->OpponentUserId() != Opponent->UserId || pvp->IsLoadingPvpStats()) return;
        // The panel is waited for only if there is one; a page without it would otherwise never be
        // printed.
        if (auto* panel = RivalryPanel(); panel && panel->IsLoadingStats()) return;
        // Cleared before printing, so each request is printed once.
        At = Stage::None;
        Shown = true;
        PrintRivalryHeadToHead(t, *pvp);
    }

    // The head-to-head screen while its page is the one printed on top.
    PVPStatsViewModel* Screen(OnlineTerminal& t) const {
        auto* pvp = RivalryService<PVPStatsViewModel>();
        if (!Shown || !pvp || !RivalryHeaderOnTop(RivalryService<StatsHeaderViewModel>())) {
            t.Print("Open a head-to-head page first: stats N.");
            return nullptr;
        }
        return pvp;
    }
};

// The rivals carousel as the terminal reads it: a carousel and a card of its own.
class RivalsCarouselView {
public:
    // The order of the tests matters for the answer: without a manager the list says nothing yet,
    // so "not available" is told apart from "no rivals".
    void Print(OnlineTerminal& t) {
        RivalCarouselViewModel& carousel = Carousel(t);
        if (!carousel.HasRivalriesManager()) return t.Print("The rivalries are not available yet.");
        if (!carousel.ShowRivalriesCarousel()) return t.Print("No rivals yet.");
        t.Print("Rivals:");
        int number = 0;
        RivalCardViewModel& card = Card(t);
        for (const auto& rival : carousel.RivalryList()) {
            // Counted before the skip, so a number is always the place in the list. With the
            // second entry empty the lines read 1 and 3, and "rivals 3" still finds the third
            // entry in Play.
            ++number;
            if (!rival || !rival->Rivalry) continue;
            // One card is reused for all rivals, so it must be set before each read, or it would
            // give the texts of the one before.
            card.SetRival(rival);
            t.Print("  " + std::to_string(number) + ". " + RivalryPlain(card.OpponentAvatarData().PlayerName.value_or("")) +
                    ", rank " + std::to_string(card.RivalryLevel()) + "  (play: rivals " + std::to_string(number) + ")");
        }
    }

    void Play(OnlineTerminal& t, std::size_t number) {
        const auto list = Carousel(t).RivalryList();
        // Zero is tested first, since number - 1 would wrap round to a huge index. The list is
        // read afresh, so the number counts in the list as it is now, not as it was last printed.
        if (number == 0 || number > list.size() || !list[number - 1] || !list[number - 1]->Rivalry)
            return t.Print("There is no rival " + std::to_string(number) + ".");
        RivalCardViewModel& card = Card(t);
        // The game is asked for through the card, so the card must hold this rival before PlayUser
        // is called.
        card.SetRival(list[number - 1]);
        t.Print("Asking " + RivalryPlain(card.OpponentAvatarData().PlayerName.value_or("")) + " for a game...");
        card.PlayUser();
    }

    // Creates the carousel ahead of the first "rivals", and does nothing more if it already
    // exists.
    void Start(OnlineTerminal& t) { Carousel(t); }

private:
    RivalCarouselViewModel& Carousel(OnlineTerminal& t) {
        // Made at first use and then kept; made again if the Ref has become empty.
        if (!_carousel) _carousel = &t.World().CreateObject("TerminalRivalsCarousel").AddComponent<RivalCarouselViewModel>();
        return *_carousel.Get();
    }
    RivalCardViewModel& Card(OnlineTerminal& t) {
        if (!_card) {
            Engine::GameObject& object = t.World().CreateObject("TerminalRivalCard");
            // Switched off before the card is added, so the card starts out on an inactive object
            // and serves only to be read and pressed from here.
            object.SetActive(false);
            _card = &object.AddComponent<RivalCardViewModel>();
        }
        return *_card.Get();
    }

    Engine::Ref<RivalCarouselViewModel> _carousel;
    Engine::Ref<RivalCardViewModel> _card;
};

// The terminal's one head-to-head page (its terminal's, while that lives).
std::weak_ptr<HeadToHeadView>& RivalryHeadToHead() {
    // Lets the free functions below reach the page without owning it. It runs out with the
    // terminal's commands and watcher, and those functions then return false.
    static std::weak_ptr<HeadToHeadView> view;
    return view;
}

}  // namespace

// False means nothing was started or printed, which leaves the answer to the caller.
bool FollowHeadToHeadPage(OnlineTerminal& terminal, Player opponent) {
    const auto view = RivalryHeadToHead().lock();
    if (!view || !RivalryService<IPvpStatsScreen>() || !opponent) return false;
    view->Follow(terminal, std::move(opponent));
    return true;
}

// True means the request was handed on, not that the page is open: Open can still answer that it
// isn't available when the header or the stack is missing.
bool OpenHeadToHeadPage(OnlineTerminal& terminal, const Duvevoze::Zidavo::Common::GameInfoDto&, Player opponent) {
    const auto view = RivalryHeadToHead().lock();
    if (!view || !RivalryService<IPvpStatsScreen>() || !opponent) return false;
    view->Open(terminal, std::move(opponent));
    return true;
}

void AddRivalryCommands(OnlineTerminal& terminal) {
    // Shared by the watcher and the commands, which keep it alive. All of them need the same
    // object, because Shown is set by the watcher and read by the commands.
    auto view = std::make_shared<HeadToHeadView>();
    auto carousel = std::make_shared<RivalsCarouselView>();
    // Only the last call counts: with a second terminal, the free functions would work on that
    // one's page.
    RivalryHeadToHead() = view;
    terminal.AddWatcher([view](OnlineTerminal& t) { view->Watch(t); });
    terminal.AddCommand("playrival", "play the opponent of the head-to-head page", [view](OnlineTerminal& t, const auto&) {
        auto* pvp = view->Screen(t);
        if (!pvp) return;
        t.Print("Asking " + RivalryPlain(pvp->OpponentDto() && pvp->OpponentDto()->Name ? *pvp->OpponentDto()->Name : "") +
                " for a game...");
        pvp->PlayRivalOpponent();
    });
    terminal.AddCommand("randomrival", "play a random rival (from the head-to-head page)", [view](OnlineTerminal& t, const auto&) {
        auto* pvp = view->Screen(t);
        if (!pvp) return;
        t.Print("Searching for a rival...");
        pvp->PlayRandomRivalOpponent();
    });
    terminal.AddCommand("compliment", "compliment dice|frame: the head-to-head opponent's die or frame",
                        [view](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
                            // The arguments are checked before the page, so a wrong word gets its
                            // hint whether or not a page is open.
                            if (args.size() != 1 || (args[0] != "dice" && args[0] != "frame"))
                                return t.Print("Say which: compliment dice, or compliment frame.");
                            auto* pvp = view->Screen(t);
                            if (!pvp) return;
                            const bool frame = args[0] == "frame";
                            // Either call returns true when it has opened something, and then
                            // nothing more is said. False is taken to mean that the opponent has
                            // nothing of that kind to compliment.
                            if (frame ? pvp->OpenOpponentFrames() : pvp->OpenDiceOpponentDice()) return;
                            const auto& opponent = pvp->OpponentDto();
                            t.Print(RivalryPlain(opponent && opponent->Name ? *opponent->Name : "The opponent") +
                                    (frame ? " wears no frame to compliment." : " wears no die to compliment."));
                        });
    terminal.AddCommand("rivals", "the rivals carousel; rivals N: play the rival of card N",
                        [carousel](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
                            if (args.empty()) return carousel->Print(t);
                            // Text that is no number gives 0, which Play answers with "There is no
                            // rival 0."; "2x" is read as 2.
                            carousel->Play(t, std::strtoul(args[0].c_str(), nullptr, 10));
                        });
    carousel->Start(terminal);
}

}  // namespace Zidavo::Client
