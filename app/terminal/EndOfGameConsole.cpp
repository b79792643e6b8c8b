/*
 * Reports a finished game's overlay as lines of text and turns typed keys into clicks on its
 * controls. The run loop lets frames settle, finds the overlay, then alternates between reading a
 * key, settling again and printing what changed. Printer does the work: it keeps references to the
 * overlay's parts together with a record of what has been said, so PrintNew can be called
 * repeatedly without repeating itself. The state machine's current state holds back the totals and
 * the cards, the totals hold back the rivalry line, and the count of printed cards limits which
 * scratcher prize can be tapped.
 */
#include "app/terminal/EndOfGameConsole.h"

#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/RivalryTrackText.h"
#include "competition/rivalries/RivalryTrackViewModel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/StyledText.h"
#include "gameplay/endofgame/CardsSequencer.h"
#include "gameplay/endofgame/EndGameControlsManager.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/endofgame/EndOfGameStates.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "gameplay/endofgame/RewardShelf.h"
#include "gameplay/endofgame/StateMachine.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityDefinitions.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/TweeningIntOverText.h"
#include "ui/widgets/text/IntLerpAnimation.h"

namespace Zidavo::Client {
namespace {

using Console::Read;

constexpr const char* HelpText =
    "End-of-game keys (each only while its control is shown):\n"
    "  s        skip the presentation\n"
    "  c        continue\n"
    "  claim    claim the gifts (while the claim control is shown)\n"
    "  r        rematch\n"
    "  x        close\n"
    "  t        tap to skip the running animation (always)\n"
    "  prize    tap the scratcher prize (while it can be tapped): its card\n"
    "  ?        this help\n";

// Ties a control to the key that presses it and the label that announces it.
struct ControlKey {
    EndGameControlType type;
    const char* key;
    const char* label;
};
// Press searches this table and PrintControls walks it, so its order is also the order of the
// printed labels. The claim control has no row because its visibility is read from its own button
// object; Press and PrintControls each handle it separately. A new row also needs a case in
// Press's switch and a line in HelpText.
constexpr ControlKey ControlKeys[] = {
    {EndGameControlType::Skip, "s", "s skip"},
    {EndGameControlType::Continue, "c", "c continue"},
    {EndGameControlType::Rematch, "r", "r rematch"},
    {EndGameControlType::Close, "x", "x close"},
};

}  // namespace

struct EndOfGameOverlayConsole::Printer {
    // Looks the parts up once and keeps them. A part that is not found stays null, and the methods
    // below test for that before using it.
    Printer(EndOfGameViewModel& screen, std::ostream& out) : _screen(&screen), _out(out)
    {
        // Passing true includes inactive objects, so a part that is still hidden at this moment is
        // found as well.
        _controls = Engine::Ref<EndGameControlsManager>(
            screen.GetGameObject().GetComponentInChildren<EndGameControlsManager>(true));
        // The state machine and the claim button are searched for from the overlay's parent, not
        // from the overlay itself. Without a parent both stay null: the tally then counts as done,
        // and "claim" is refused.
        if (Engine::GameObject* root = screen.GetGameObject().Parent()) {
            _machine = Engine::Ref<StateMachine>(root->GetComponentInChildren<StateMachine>(true));
            _claim = Engine::Ref<Engine::GameObject>(root->Find("EndOfGameOverlay/Controls/ClaimButton"));
        }
        _shelf = Engine::Ref<RewardShelfTweenTarget>(screen.GetGameObject().GetComponentInChildren<RewardShelfTweenTarget>(true));
        _sequencer = Engine::Ref<CardsSequencer>(screen.GetGameObject().GetComponentInChildren<CardsSequencer>(true));
    }

    bool Shown() const { return _screen && _screen->GetGameObject().ActiveInHierarchy(); }
    // Reads false once the overlay is gone, so the run loop then reports Closed and not a local
    // rematch.
    bool IsLocalGame() const { return _screen && Read<bool>(_screen.Get(), "IsLocalGame"); }

    // Prints what has changed on the overlay since the last print.
    void PrintNew()
    {
        if (!_screen) return;
        if (!_outcomePrinted) {
            const std::string outcome = Read<std::string>(_screen.Get(), "GameOutcomeText");
            _out << "\n== End of game: " << (outcome.empty() ? std::string("GAME OVER") : outcome) << " ==\n";
            _outcomePrinted = true;
        }
        // The scores are withheld until the tally is done so that the text does not give them away
        // before the count-up has shown them.
        if (!_totalsPrinted && TallyDone()) {
            const auto me = Read<Ptr<PlayerDto>>(_screen.Get(), "DevicePlayer");
            const auto them = Read<Ptr<PlayerDto>>(_screen.Get(), "StatsOpponentDto");
            _out << "  " << Console::Seat(me.get()) << " " << Read<int>(_screen.Get(), "TotalPlayerScore") << "  vs  "
                 << Console::Seat(them.get()) << " " << Read<int>(_screen.Get(), "TotalOpponentScore") << "\n";
            _totalsPrinted = true;
        }
        PrintCountUps();
        PrintRivalry();
        PrintCards();
        PrintScratcherPrize();
        PrintShelf();
        PrintCounters();
        PrintControls();
    }

    // Returns false for an unknown key or when the overlay is gone. A known key whose control is
    // hidden is answered with a refusal and still returns true, so the caller does not add its own
    // "Unknown key" message.
    bool Press(const std::string& key)
    {
        if (!_screen) return false;
        if (key == "?" || key == "help") {
            _out << HelpText;
            return true;
        }
        if (key == "t") {
            _screen->TapToSkip();
            return true;
        }
        if (key == "prize") {
            // Uses the same search that announces the prize, so the prize opened is the first one
            // that qualifies at the time of the key press.
            if (EndOfGamePrizeViewModel* prize = TappableScratcherPrize()) {
                _out << "Opening the scratcher card...\n";
                prize->OnRewardTap();
            } else {
                _out << "! No scratcher prize can be tapped now.\n";
            }
            return true;
        }
        if (key == "claim") {
            if (!_claim || !_claim->ActiveInHierarchy() || !_controls) _out << "! That control is not shown now.\n";
            else _controls->OnClickClaim();
            return true;
        }
        for (const auto& control : ControlKeys) {
            if (key != control.key) continue;
            if (!ControlShown(control.type) || !_controls) {
                _out << "! That control is not shown now.\n";
                return true;
            }
            // Recorded past the visibility check, so a refused key leaves it alone. The latest
            // accepted table key wins: "r" followed by an accepted "x" leaves Close here, and
            // RematchPressed is then false.
            _pressed = control.type;
            switch (control.type) {
            case EndGameControlType::Skip: _controls->OnClickSkip(); break;
            case EndGameControlType::Continue: _controls->OnClickContinue(); break;
            case EndGameControlType::RewardShelf: _controls->OnClickClaim(); break;
            case EndGameControlType::Rematch: _controls->OnClickRematch(); break;
            case EndGameControlType::Close: _controls->OnClickClose(); break;
            default: break;
            }
            return true;
        }
        return false;
    }
    bool RematchPressed() const { return _pressed == EndGameControlType::Rematch; }

private:
    // The tally is done once a page after it is current.
    bool TallyDone() const
    {
        // With no state machine there is nothing to wait for, so the tally counts as done. A
        // machine that has no current state yet counts as not done.
        if (!_machine) return true;
        State* current = _machine->GetCurrentState();
        return current && !dynamic_cast<States::EndOfGame::PVP::StartState*>(current) &&
               !dynamic_cast<States::EndOfGame::PVP::ScoreTallyState*>(current);
    }
    // A score's count-up: its label shows the placeholder from the moment
    // its step comes in (often while the overlay still slides in), then
    // counts up to the score.
    void PrintCountUps()
    {
        // Inactive labels are included, so a label gets its map entry before it appears. Each one
        // moves from Nothing to Placeholder to Counted and never back, which gives at most two
        // lines per label.
        for (auto* count : _screen->GetGameObject().GetComponentsInChildren<IntLerpAnimationBase>(true)) {
            const Engine::GameObject& object = count->GetGameObject();
            // Indexing the map creates a missing entry with the value zero, which is Nothing. That
            // enumerator must therefore stay first in CountUpShown.
            CountUpShown& state = _countUps[count];
            if (state == CountUpShown::Nothing && object.ActiveInHierarchy()) {
                _out << "  " << CountUpOwner(*count) << ": " << count->inactiveString << "\n";
                state = CountUpShown::Placeholder;
            }
            // The label's text may be in either of two component types. With neither, the text is
            // empty and can never equal a number, so the final line is not printed.
            const auto* plain = object.GetComponent<Engine::UI::Text>();
            const auto* styled = object.GetComponent<Engine::UI::StyledText>();
            const std::string shown = plain ? plain->GetText() : styled ? styled->GetText() : std::string();
            // The number reaching its target is not enough; the label must show it too. With a
            // target of 312, a current number of 312 and a label still reading 305, the line waits
            // for a later print. Because this test follows the placeholder's in the same pass, a
            // count that is already finished on first sight prints both lines at once.
            if (state == CountUpShown::Placeholder && count->TargetNumber() && count->CurrentNumber() == *count->TargetNumber() &&
                shown == std::to_string(*count->TargetNumber())) {
                _out << "  " << CountUpOwner(*count) << " counts up to " << shown << "\n";
                state = CountUpShown::Counted;
            }
        }
    }
    // Names the player whose score is being counted, or falls back to the object's own name for a
    // count-up bound to some other property.
    std::string CountUpOwner(const IntLerpAnimationBase& count) const
    {
        const char* seat = count.propertyName == "TotalPlayerScore"     ? "DevicePlayer"
                           : count.propertyName == "TotalOpponentScore" ? "StatsOpponentDto"
                                                                        : nullptr;
        if (!seat) return count.GetGameObject().Name();
        return Console::Seat(Read<Ptr<PlayerDto>>(_screen.Get(), seat).get()) + "'s score";
    }
    // The rivalry card's track, once after the tally while the opponent is a
    // rival and the card's track panel has taken the opponent.
    void PrintRivalry()
    {
        if (_rivalryPrinted || !_totalsPrinted || !Read<bool>(_screen.Get(), "HasRivalry")) return;
        const auto them = Read<Ptr<PlayerDto>>(_screen.Get(), "StatsOpponentDto");
        auto* track = _screen->GetGameObject().GetComponentInChildren<RivalryTrackViewModel>(true);
        // _rivalryPrinted is still false on this return, so a track that is not ready, or that
        // still holds another opponent, is tried again at the next print.
        if (!track || !them || track->TrackOpponent() != them || !track->RivalryDto()) return;
        _out << "Rivalry with " << Console::Seat(them.get()) << ": rank " << track->CurrentRivalryLevel()
             << ". Track: " << RivalryTrackText(*track) << "\n";
        _rivalryPrinted = true;
    }
    // A card is printed once its reveal is done, or once the cards' page is over.
    void PrintCards()
    {
        if (!_sequencer || !TallyDone()) return;
        State* current = _machine ? _machine->GetCurrentState() : nullptr;
        // The cast of a null state gives null, so without a state machine the cards count as over
        // and all of them are printed at once. The same happens when the page has moved on or the
        // sequencer has stopped, which keeps a skipped reveal from losing cards.
        const bool cardsOver = !dynamic_cast<States::EndOfGame::PVP::EarningsCardsState*>(current) || !_sequencer->IsPlaying();
        const auto items = _sequencer->GetGameObject().GetComponentsInChildren<CardSequenceableSequence>();
        // Resumes at the first unprinted card and stops at the first unfinished one, so cards come
        // out in order. With three cards of which two are revealed, cards 1 and 2 are printed and
        // _cardsPrinted becomes 2; the next call starts at index 2, which is card 3.
        while (_cardsPrinted < items.size()) {
            CardSequenceableSequence* card = items[_cardsPrinted];
            if (!cardsOver && !card->IsSequenceCardAnimComplete()) break;
            PrintCard(_cardsPrinted + 1, card->GetComponent<EndOfGameRewardsCardViewModel>());
            ++_cardsPrinted;
        }
    }
    // The number counts from one. A card without data still gets its line, so the numbering has no
    // gaps.
    void PrintCard(std::size_t number, EndOfGameRewardsCardViewModel* card)
    {
        _out << "Card " << number << ": ";
        if (!card || !card->CardData()) {
            _out << "(no rewards)\n";
            return;
        }
        const std::string title = Read<std::string>(card, "CardTitle");
        _out << (title.empty() ? std::string("Rewards") : title);
        if (const std::string body = Read<std::string>(card, "CardBody"); !body.empty()) _out << ". " << body;
        std::vector<std::string> rewards;
        for (auto* prize : card->GetGameObject().GetComponentsInChildren<EndOfGamePrizeViewModel>(true))
            rewards.push_back(Read<std::string>(prize, "CommodityNameAndAmount") + " (" + prize->CommodityKey() + ")");
        // Excess rewards come from the card's data and not from a prize view, so they are listed
        // by amount and key without a display name.
        for (const auto& excess : card->ExcessRewards())
            rewards.push_back(std::to_string(excess.amount) + " (" + excess.commodityKey + ")");
        _out << ": " << (rewards.empty() ? std::string("no rewards") : "");
        for (std::size_t i = 0; i < rewards.size(); ++i) _out << (i ? ", " : "") << rewards[i];
        _out << "\n";
        if (const auto specials = card->SpecialRewards())
            for (const auto& special : *specials) _out << "  Toaster: " << special.ToasterText << "\n";
    }
    // The first scratcher prize of the cards printed so far that a tap opens.
    EndOfGamePrizeViewModel* TappableScratcherPrize() const
    {
        if (!_sequencer) return nullptr;
        const auto items = _sequencer->GetGameObject().GetComponentsInChildren<CardSequenceableSequence>();
        for (std::size_t i = 0; i < _cardsPrinted && i < items.size(); ++i)
            for (auto* prize : items[i]->GetGameObject().GetComponentsInChildren<EndOfGamePrizeViewModel>(true))
                if (prize->IsTappable() && Duvevoze::Client::Services::CommodityDefinitions::IsScratcher(prize->CommodityKey()))
                    return prize;
        return nullptr;
    }
    // Said once each time a scratcher prize becomes tappable.
    void PrintScratcherPrize()
    {
        const bool tappable = TappableScratcherPrize() != nullptr;
        if (tappable && !_scratcherPrizeShown) _out << "A scratcher prize is shown: \"prize\" opens its card.\n";
        // Stored on every call, including when nothing is tappable, so a prize that goes away and
        // comes back is announced again.
        _scratcherPrizeShown = tappable;
    }
    void PrintShelf()
    {
        if (!_shelf) return;
        std::vector<std::string> shown;
        // Elements can be null in the map; those are left out of the line.
        for (const auto& [key, element] : _shelf->Elements())
            if (element) shown.push_back(std::to_string(element->Quantity()) + " " + key);
        if (shown == _lastShelf) return;
        // Remembered before the empty check. If the shelf goes from "2 a" to empty and back to "2
        // a", the emptying is silent but the refill differs from the remembered list and is
        // printed again.
        _lastShelf = shown;
        if (shown.empty()) return;
        _out << "Shelf:";
        for (const auto& item : shown) _out << "  " << item;
        _out << "\n";
    }
    // The inventory strip's counters as they show: a reward's flight landing
    // on one counts it up to the new total.
    void PrintCounters()
    {
        std::vector<std::string> shown;
        for (auto* counter : _screen->GetGameObject().GetComponentsInChildren<InventoryTweenTarget>()) {
            // Counters of other types get no name and are skipped below.
            const char* name = counter->Type() == TweenTargetType::BonusRoll ? "bonus rolls"
                               : counter->Type() == TweenTargetType::Diamond ? "diamonds"
                                                                             : nullptr;
            if (name && counter->_textSequenceable)
                shown.push_back(std::to_string(counter->_textSequenceable->CurrentValue()) + " " + name);
        }
        if (shown == _lastCounters) return;
        _lastCounters = shown;
        if (shown.empty()) return;
        _out << "Counters:";
        for (const auto& item : shown) _out << "  " << item;
        _out << "\n";
    }
    // A missing controls manager and a type without a control both count as not shown.
    bool ControlShown(EndGameControlType type) const
    {
        auto* control = _controls ? _controls->GetControlByType(type) : nullptr;
        return control && control->ActiveInHierarchy();
    }
    void PrintControls()
    {
        std::vector<std::string> shown;
        for (const auto& control : ControlKeys)
            if (ControlShown(control.type)) shown.emplace_back(control.label);
        if (_claim && _claim->ActiveInHierarchy()) shown.emplace_back("claim gifts");
        if (shown == _lastControls) return;
        _lastControls = shown;
        _out << "Controls:";
        // Unlike the shelf and the counters, an empty set of controls is printed too, so the
        // player learns that only the tap remains.
        if (shown.empty()) _out << " (none)";
        for (const auto& label : shown) _out << "  [" << label << "]";
        _out << "  [t tap to skip]\n";
    }

    Engine::Ref<EndOfGameViewModel> _screen;
    Engine::Ref<EndGameControlsManager> _controls;
    Engine::Ref<StateMachine> _machine;
    Engine::Ref<Engine::GameObject> _claim;
    Engine::Ref<RewardShelfTweenTarget> _shelf;
    Engine::Ref<CardsSequencer> _sequencer;
    // Both the number of cards printed and the index of the next one to print.
    std::size_t _cardsPrinted = 0;
    std::vector<std::string> _lastShelf;
    std::vector<std::string> _lastCounters;
    // Held by reference, so the stream must outlive the console object.
    std::ostream& _out;
    bool _outcomePrinted = false;
    bool _totalsPrinted = false;
    bool _rivalryPrinted = false;
    enum class CountUpShown { Nothing, Placeholder, Counted };
    // Keyed by the component's address, which is used for identity and not followed through the
    // map.
    std::map<const IntLerpAnimationBase*, CountUpShown> _countUps;
    bool _scratcherPrizeShown = false;
    // Starts with an entry that matches no label, so the first comparison fails and the controls
    // line is printed even when no control is shown.
    std::vector<std::string> _lastControls{"-"};
    // Empty until a control from ControlKeys is accepted; an empty value compares unequal to
    // Rematch.
    std::optional<EndGameControlType> _pressed;
};

EndOfGameOverlayConsole::EndOfGameOverlayConsole(EndOfGameViewModel& screen, std::ostream& out)
    : _state(std::make_unique<Printer>(screen, out))
{
}
// Defined here, where Printer is a complete type, because the unique_ptr needs the full definition
// to delete it.
EndOfGameOverlayConsole::~EndOfGameOverlayConsole() = default;
bool EndOfGameOverlayConsole::Shown() const { return _state->Shown(); }
bool EndOfGameOverlayConsole::IsLocalGame() const { return _state->IsLocalGame(); }
void EndOfGameOverlayConsole::PrintNew() { _state->PrintNew(); }
bool EndOfGameOverlayConsole::Press(const std::string& key) { return _state->Press(key); }
bool EndOfGameOverlayConsole::RematchPressed() const { return _state->RematchPressed(); }

EndOfGameViewModel* ShownEndOfGameOverlay()
{
    auto* screen = FindService<EndOfGameViewModel>();
    return screen && screen->GetGameObject().ActiveInHierarchy() ? screen : nullptr;
}

// Blocks on the input until the overlay is hidden or the input ends. NotShown is returned without
// anything being printed.
EndOfGameChoice RunEndOfGameConsole(std::istream& in, std::ostream& out, const std::function<void()>& settle)
{
    // Must come before the lookup: the overlay may become active during these frames.
    settle();
    auto* screen = ShownEndOfGameOverlay();
    if (!screen) return EndOfGameChoice::NotShown;
    EndOfGameOverlayConsole overlay(*screen, out);
    overlay.PrintNew();
    std::string line;
    while (overlay.Shown()) {
        out << "end> ";
        out.flush();
        if (!std::getline(in, line)) {
            out << "\n";
            overlay.Press("x");  // the input ended: the overlay does not stay behind
            break;
        }
        line = Console::Trim(line);
        // An empty line presses nothing but still falls through to settle and PrintNew, so plain
        // Enter lets the presentation advance and shows what is new.
        if (!line.empty() && !overlay.Press(line)) out << "! Unknown key \"" << line << "\". Type ? for the keys.\n";
        settle();
        // The frames just run may have hidden the overlay, so it is checked again before printing.
        if (overlay.Shown()) overlay.PrintNew();
    }
    if (overlay.RematchPressed() && overlay.IsLocalGame()) return EndOfGameChoice::LocalRematch;
    out << "The end-of-game overlay is closed.\n";
    return EndOfGameChoice::Closed;
}

}  // namespace Zidavo::Client
