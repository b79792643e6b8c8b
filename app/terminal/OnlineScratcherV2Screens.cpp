/*
 * Drives the second scratcher version from the terminal: it finds which of three screens is on
 * top, gives that screen its own words, and prints a text picture of it whenever that picture
 * changes. Watch ties this together: it lets the three word sets follow the screen stack, builds
 * the top screen's text and compares it with the last one printed. Scratch and HowTo are called
 * from outside with a lobby and act on its front card, while words such as "quick", "collect" or
 * "left" come from the constructor's registrations. Two domain events add lines about prizes
 * flying to the header, independently of Watch.
 */
#include "app/terminal/OnlineScratcherV2Screens.h"

#include <cmath>
#include <optional>

#include "app/terminal/ConsoleSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "events/scratchers/ScratcherRewardFlights.h"
#include "events/scratchers/ScratcherV2Lobby.h"
#include "events/scratchers/ScratcherV2ViewModel.h"
#include "events/scratchers/ScratchersV2AllRewards.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "events/scratchers/ScratchersV2RewardCell.h"
#include "events/scratchers/ScratchersV2Rewards.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/effects/SmoothGlare.h"
#include "ui/widgets/scrolling/ScrollRectDrag.h"

namespace Zidavo::Client {

namespace {

using V2Args = OnlineTerminal::Arguments;

// Null means either that no view stack is registered or that the screen on top is of another type;
// callers treat both as "this screen is not showing". An empty stack ends the same way, since a
// dynamic_cast of null gives null.
template <class Screen>
Screen* ScratchersV2Top() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? dynamic_cast<Screen*>(stack->Current()) : nullptr;
}

const char* ScratchersV2TypeName(ScratcherV2Type type) {
    switch (type) {
        case ScratcherV2Type::Common: return "Common";
        case ScratcherV2Type::Super: return "Super";
        case ScratcherV2Type::Mega: return "Mega";
        case ScratcherV2Type::Event: return "Event";
        default: return "Unknown";
    }
}

const char* ScratchersV2ModeName(ScratcherMode mode) {
    switch (mode) {
        case ScratcherMode::FrontScratcher: return "front";
        case ScratcherMode::BackgroundScratcher: return "behind";
        case ScratcherMode::StaticImage: return "picture";
        // Any mode without a case above prints as "compact", so a new mode needs its own case or
        // the stack listing will mislabel it.
        default: return "compact";
    }
}

const char* ScratchersV2StatusName(ScratchStatus status) {
    switch (status) {
        case ScratchStatus::Intact: return "Intact";
        case ScratchStatus::Scratched: return "Scratched";
        case ScratchStatus::Revealing: return "Revealing";
        // Revealed has no case of its own: it shares the default with any value not listed, so a
        // new status would read "Revealed" until it gets a case.
        default: return "Revealed";
    }
}

const char* ScratchersV2CellKind(ScratchersV2CellModel::RewardType type) {
    switch (type) {
        case ScratchersV2CellModel::RewardType::Match3: return "match";
        case ScratchersV2CellModel::RewardType::Instant: return "instant";
        default: return "none";
    }
}

const char* ScratchersV2LevelName(ScratchersV2CelebrationLevel level) {
    switch (level) {
        case ScratchersV2CelebrationLevel::Small: return "Small";
        case ScratchersV2CelebrationLevel::Medium: return "Medium";
        case ScratchersV2CelebrationLevel::High: return "High";
        case ScratchersV2CelebrationLevel::Jackpot: return "Jackpot";
        default: return "None";
    }
}

// A reward as its cell shows it: a vanity die or frame by its name, any
// other reward by its quantity and key.
std::string ShownReward(KivoGUI::ViewModel& screen, const ScratchersV2RewardCellModel& model) {
    for (const auto* cell : screen.GetGameObject().GetComponentsInChildren<ScratchersV2RewardCellViewModel>(true)) {
        // The match is by address, not by content, so two rewards with the same quantity and key
        // still each find their own cell.
        if (cell->Model().get() != &model) continue;
        const std::string name = Console::TerminalText(cell->CommodityNameText());
        if (cell->ShowCommodityName() && !name.empty()) return name;
        // A reward without a commodity key prints just its quantity. The text comes from the cell
        // here, so it can differ from the plain number built below, and Watch then prints the
        // screen again.
        return cell->QuantityText() + " " + cell->RewardCommodityKey().value_or("");
    }
    // No cell has taken the reward yet.
    return std::to_string(model.RewardQuantity) + " " + model.RewardCommodity;
}

}  // namespace

// Each of the three followers takes two callbacks: the first names the screen if it is of the
// right type and answers nullopt for any other, the second registers that screen's words. The same
// word can therefore mean different things: "close" dismisses the lobby but hides the popup of the
// all-rewards screen.
OnlineScratchersV2::OnlineScratchersV2(OnlineTerminal& terminal)
    : _terminal(terminal.weak_from_this()),
      _lobbies(terminal,
               [](KivoGUI::ViewModel& view) {
                   return dynamic_cast<ScratcherV2Lobby*>(&view) ? std::optional<std::string>("Scratcher lobby") : std::nullopt;
               },
               [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                   // The words run later, when a line is typed, so they keep this reference and
                   // test it at each call instead of using the view passed in at registration.
                   const Engine::Ref<ScratcherV2Lobby> lobby(dynamic_cast<ScratcherV2Lobby*>(&view));
                   words.Add("quick", "reveal the front card at once", [this, lobby](const V2Args&) {
                       if (!lobby) return;
                       // The same two conditions decide whether LobbyText lists "quick" and the
                       // redeem label, so the printed offer and the accepted command agree. Change
                       // them together.
                       if (!lobby->EnableFooterButtons() || !lobby->IsFooterActive())
                           return Print("The quick-scratch button is not ready.");
                       lobby->QuickScratch();
                   });
                   words.Add("redeemall", "redeem every card at once", [this, lobby](const V2Args&) {
                       if (!lobby) return;
                       if (!lobby->EnableFooterButtons() || !lobby->IsFooterActive())
                           return Print("The redeem-all button is not ready.");
                       Print("Redeeming every card...");
                       lobby->RedeemAll();
                   });
                   words.Add("back", "turn the card back from its help side, or leave", [this, lobby](const V2Args&) {
                       if (!lobby) return;
                       // No front card, or one showing its normal side, falls through to leaving
                       // the lobby; only a flipped card is turned back.
                       ScratcherV2ViewModel* card = FrontCard(*lobby);
                       if (card && card->IsFlipped()) {
                           card->BackToScratcher();
                           return Print("Back to the card.");
                       }
                       lobby->Dismiss();
                   });
                   words.Add("close", "leave the scratcher lobby", [this, lobby](const V2Args&) {
                       if (!lobby) return;
                       lobby->Dismiss();
                       Print("Scratchers closed.");
                   });
               }),
      _rewards(terminal,
               [](KivoGUI::ViewModel& view) {
                   return dynamic_cast<ScratchersV2RewardsViewModel*>(&view) ? std::optional<std::string>("Scratcher rewards")
                                                                            : std::nullopt;
               },
               [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                   const Engine::Ref<ScratchersV2RewardsViewModel> rewards(dynamic_cast<ScratchersV2RewardsViewModel*>(&view));
                   words.Add("collect", "collect the rewards", [this, rewards](const V2Args&) {
                       if (!rewards) return;
                       Print("Collecting...");
                       rewards->PlayRedeemAnimationAndHidePopup();
                   });
               }),
      _allRewards(terminal,
                  [](KivoGUI::ViewModel& view) {
                      return dynamic_cast<ScratchersV2AllRewardsViewModel*>(&view) ? std::optional<std::string>("All rewards")
                                                                                   : std::nullopt;
                  },
                  [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                      const Engine::Ref<ScratchersV2AllRewardsViewModel> all(dynamic_cast<ScratchersV2AllRewardsViewModel*>(&view));
                      words.Add("left", "swipe to the reward on the left", [this, all](const V2Args&) {
                          if (all) Drag(*all, -1);
                      });
                      words.Add("right", "swipe to the reward on the right", [this, all](const V2Args&) {
                          if (all) Drag(*all, 1);
                      });
                      // Captures only the screen, not this object, because it prints nothing
                      // itself.
                      words.Add("close", "close the rewards", [all](const V2Args&) {
                          if (all) all->HidePopup();
                      });
                  }) {
    // The collected prizes' flights to the header's counters, from their
    // slots, and their landing (every flight done).
    using Duvevoze::Client::Services::DomainEvents;
    _onFlightsStart = DomainEvents::Subscribe<ScratcherCollectRewardsStartEvent>([this](const ScratcherCollectRewardsStartEvent& e) {
        // Indexed by the event's slot number: 0 is top, 1 left, 2 right, and anything outside that
        // range reads "side" instead of indexing past the array. Slot 1 with quantity 5 gives "5
        // <key> from the left".
        static const char* const slots[] = {"top", "left", "right"};
        std::string flights;
        for (const auto& [slot, data] : e.AnimationDataCollection)
            flights += (flights.empty() ? "" : ", ") + std::to_string(data.Quantity) + " " + data.Key + " from the " +
                       (slot >= 0 && slot < 3 ? slots[slot] : "side");
        Print(flights.empty() ? std::string("Nothing flies to the header.") : "The prizes fly to the header: " + flights + ".");
    });
    // Both handlers capture this object, so neither subscription may outlive it; that is why their
    // results are kept in members.
    _onFlightsLanded = DomainEvents::Subscribe<ScratcherCollectRewardsCompleteEvent>(
        [this](const ScratcherCollectRewardsCompleteEvent&) { Print("The prizes have landed on their counters."); });
}

ScratcherV2Lobby* OnlineScratchersV2::TopLobby() { return ScratchersV2Top<ScratcherV2Lobby>(); }

// Goes from the lobby's current model to the view showing it. The result is null when nothing is
// in front and also when no card view has taken that model, so callers must check it even while
// the lobby is on top.
ScratcherV2ViewModel* OnlineScratchersV2::FrontCard(ScratcherV2Lobby& lobby) {
    const auto front = lobby.CurrentDisplayedScratcher();
    if (!front) return nullptr;
    for (ScratcherV2ViewModel* card : lobby.GetGameObject().GetComponentsInChildren<ScratcherV2ViewModel>())
        if (card->Model() == front) return card;
    return nullptr;
}

// Uncovers cells by calling the card directly rather than moving the pointer over the pad. The
// checks run from no card, to already revealed, to flipped, so the message names the first thing
// in the way.
void OnlineScratchersV2::Scratch(ScratcherV2Lobby& lobby, const V2Args& args) {
    ScratcherV2ViewModel* card = FrontCard(lobby);
    if (!card || card->Mode() != ScratcherMode::FrontScratcher) return Print("No card is in front.");
    if (card->Status() == ScratchStatus::Revealing || card->Status() == ScratchStatus::Revealed)
        return Print("The card is already revealed.");
    if (card->IsFlipped()) return Print("The card shows its help side: \"back\" turns it back.");
    const auto& cells = card->ScratcherCells();
    const std::string what = args.empty() ? "" : args[0];
    // What the pad reports once every target of a cell has been touched.
    if (what == "all") {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Uncovering a cell may start the reveal of the whole card, so the status is read
            // again before each cell and the loop stops as soon as that happens.
            if (card->Status() == ScratchStatus::Revealing) break;
            // Empty entries and cells already uncovered are skipped, so "all" can finish a card
            // that was partly scratched by hand.
            if (cells[i] && cells[i]->Revealed == ScratchersV2CellModel::CellRevealed::No) card->RevealCell(static_cast<int>(i));
        }
        return;
    }
    // Stays 0 when the text is no number, which the range check below then refuses. "scratch"
    // alone and "scratch next" both end there too, since this version has no "next". stoi stops at
    // the first character that is not a digit, so "3x" counts as 3.
    int n = 0;
    try {
        n = std::stoi(what);
    } catch (...) {
    }
    if (n < 1 || n > static_cast<int>(cells.size()))
        return Print("scratch N|all: N is a cell, 1 to " + std::to_string(cells.size()) + ".");
    // Players count cells from 1 and the card from 0: "scratch 4" reveals index 3.
    card->RevealCell(n - 1);
}

void OnlineScratchersV2::HowTo(ScratcherV2Lobby& lobby) {
    ScratcherV2ViewModel* card = FrontCard(lobby);
    if (!card) return Print("No card is in front.");
    if (card->Status() != ScratchStatus::Intact && card->Status() != ScratchStatus::Scratched)
        return Print("The help side is not available once the card is revealed.");
    card->HowToPlay();
    Print("How to play: uncover three matching prizes to win them; an instant prize wins on its own.");
}

// Watch prints this text again whenever it differs from the last, so everything put in it is also
// a trigger: a changed count, mode, cell or status each brings a new printout. Leave out values
// that change every frame.
std::string OnlineScratchersV2::LobbyText(ScratcherV2Lobby& lobby) const {
    std::string text = "Scratcher lobby: " + lobby.FormattedScratchersCount() + " scratchers";
    if (lobby.IsFooterActive() && lobby.EnableFooterButtons()) text += " | quick | " + lobby.RedeemButtonText();
    const auto& models = lobby.DisplayedScratchers();
    if (models.empty()) return Console::TerminalText(text + "\n  (no card shown)");
    text += "\n  Stack:";
    for (const ScratcherV2Lobby::ModelPtr& model : models) {
        // A model without its scratcher passes an empty type id to the conversion instead of being
        // dereferenced; it still gets its place in the list.
        const ScratcherV2Type type =
            ConvertTypeIdToEnum(model->Scratcher ? model->Scratcher->PrizeBoxTypeId : std::optional<std::string>());
        text += "  " + std::to_string(model->Index + 1) + ". " + ScratchersV2TypeName(type) + " (" +
                ScratchersV2ModeName(model->Mode) + ")";
    }
    // The cells are listed only for a card in front mode; otherwise the text ends with the stack.
    if (ScratcherV2ViewModel* card = FrontCard(lobby); card && card->Mode() == ScratcherMode::FrontScratcher) {
        const auto& cells = card->ScratcherCells();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Starts a new row at every third cell: indices 0 and 3 begin lines, so six cells make
            // two rows of three.
            text += i % 3 == 0 ? "\n  " : "  |  ";
            text += std::to_string(i + 1) + ": ";
            const auto& cell = cells[i];
            // Covered until the pad uncovers it or the whole card is revealed.
            const bool revealing = card->Status() == ScratchStatus::Revealing || card->Status() == ScratchStatus::Revealed;
            // A missing cell stays "?" even after the card is revealed, because there is nothing
            // to read from it.
            if (!cell || (!revealing && cell->Revealed == ScratchersV2CellModel::CellRevealed::No)) text += "?";
            else text += std::string(ScratchersV2CellKind(cell->Type)) + " " + std::to_string(cell->Value) + " " + cell->Commodity;
        }
        text += "\n  Status: " + std::string(ScratchersV2StatusName(card->Status()));
        if (card->IsFlipped()) text += " (help side: uncover three matching prizes to win them)";
    }
    return Console::TerminalText(text);
}

std::string OnlineScratchersV2::RewardsText(ScratchersV2RewardsViewModel& rewards) const {
    std::string text = "Rewards:";
    const char* names[] = {"top", "left", "right"};
    // Runs parallel to the names above, so both must keep the same order. It holds pointers to the
    // screen's own data, and a slot may be empty: a card with a single prize prints one line.
    const ScratchersV2RewardsViewModel::CellModel* slots[] = {&rewards.TopRewardData(), &rewards.LeftRewardData(),
                                                              &rewards.RightRewardData()};
    for (int i = 0; i < 3; ++i) {
        const auto& slot = *slots[i];
        if (!slot) continue;
        text += "\n  " + std::string(names[i]) + ": " + ShownReward(rewards, *slot) + (slot->ShowRays ? " (rays)" : "");
    }
    // The manager and the header component are both optional here; without one, its line is simply
    // left out.
    if (const auto* manager = FindService<ScratchersV2Manager>())
        text += "\n  Celebration: " + std::string(ScratchersV2LevelName(manager->RedeemedScratcherCelebrationLevel()));
    if (auto* header = rewards.GetGameObject().GetComponent<ScratchersV2RewardsHeaderViewModel>())
    {
        text += "\n  Header: " + std::to_string(header->BonusRollCount()) + " Bonus Rolls, " +
                std::to_string(header->DiamondCount()) + " Diamonds";
        if (header->ShowAwardCount()) text += ", " + std::to_string(header->AwardCount()) + " awards ready";
    }
    return Console::TerminalText(text + "\n(\"collect\" collects them)");
}

std::string OnlineScratchersV2::AllRewardsText(ScratchersV2AllRewardsViewModel& all) const {
    const auto& cells = all.RewardCells();
    // Without a scroll view the first cell is marked. Otherwise the mark comes from the same
    // nearest-cell search that Drag starts from, so ">" shows where "left" and "right" will move
    // from, and a finished swipe changes the text and gets it printed again.
    std::size_t centred = 0;
    if (auto* scroll = all._scrollView.Get())
        centred = ScratchersV2AllRewardsViewModel::NearestCell(scroll->HorizontalNormalizedPosition(), all.FocalPoints());
    std::string text = "All rewards:";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        text += std::string("\n  ") + (i == centred ? "> " : "  ") + ShownReward(all, *cells[i]);
    }
    // Each prize's icon has a band of light sweeping across it.
    for (const auto* glare : all.GetGameObject().GetComponentsInChildren<SmoothUIGlare>())
        if (glare->IsEnabled()) {
            text += "\n  A glare sweeps across each prize.";
            // One enabled glare is enough for the line; going on would repeat it for each prize.
            break;
        }
    if (all.IsRevealing()) text += "\n  (revealing)";
    return Console::TerminalText(text);
}

// Moves one cell per call, -1 for left and 1 for right, and prints a reason whenever it cannot.
// Success prints nothing here: the moved mark in AllRewardsText shows it through Watch.
void OnlineScratchersV2::Drag(ScratchersV2AllRewardsViewModel& all, int direction) {
    auto* scroll = all._scrollView.Get();
    auto* notifier = scroll ? scroll->GetComponent<ScrollRectDragNotifier>() : nullptr;
    const auto& points = all.FocalPoints();
    if (!notifier || points.empty()) return Print("The rewards cannot be moved now.");
    if (all.IsRevealing()) return Print("The rewards are still coming in.");
    const std::size_t at = ScratchersV2AllRewardsViewModel::NearestCell(scroll->HorizontalNormalizedPosition(), points);
    // Signed on purpose: from cell 0 a step left gives -1, which the check below refuses, where an
    // unsigned index would wrap to a huge number.
    const long target = static_cast<long>(at) + direction;
    if (target < 0 || target >= static_cast<long>(points.size())) return Print("No reward further that way.");
    // A swipe past the middle of the two cells; letting go snaps to the nearer one.
    // It reaches the list as a finger's would: begin, move and end delivered to
    // every handler of the list's object, so the list's blocker decides whether
    // the content follows and the notifier tells the screen either way.
    const float from = points[at];
    const float to = points[static_cast<std::size_t>(target)];
    const Engine::UI::RectTransform* view = scroll->Viewport();
    const Engine::UI::RectTransform* content = scroll->content.Get();
    if (!view || !content) return Print("The rewards cannot be moved now.");
    // The width that lies outside the view, which turns a step in scroll position (0 to 1) into a
    // drag distance. With content 700 wide and a view of 300, 400 is hidden; going from 0.25 to
    // 0.5 aims at 0.4, so the delta is (0.25 - 0.4) * 400 = -60. At 0.4 the target is 0.1 away and
    // the start 0.15, so the target is nearer.
    const float hidden = content->BoundsIn(view->GetGameObject().GetTransform()).width - view->GetRect().width;
    Engine::UI::PointerEventData swipe;
    swipe.pointerDrag = &scroll->GetGameObject();
    swipe.dragging = true;
    // The content moves against the position: to the right shows what lies further right.
    swipe.delta = {(from - (from + (to - from) * 0.6f)) * hidden, 0.0f};
    using Engine::UI::ExecuteEvents;
    Engine::GameObject* list = &scroll->GetGameObject();
    ExecuteEvents::Execute(list, swipe, &Engine::UI::IBeginDragHandler::OnBeginDrag);
    // Read after the begin event and just before the move, so the comparison measures only what
    // the drag itself did.
    const float before = scroll->HorizontalNormalizedPosition();
    ExecuteEvents::Execute(list, swipe, &Engine::UI::IDragHandler::OnDrag);
    // Tells a drag that was let through from one that was held back; the small tolerance keeps
    // float noise from counting as movement.
    const bool moved = std::abs(scroll->HorizontalNormalizedPosition() - before) > 1e-4f;
    swipe.dragging = false;
    // Sent even if the content did not move, so that every handler that saw the drag begin also
    // sees it end.
    ExecuteEvents::Execute(list, swipe, &Engine::UI::IEndDragHandler::OnEndDrag);
    if (!moved) Print("The rewards are still coming in.");
}

// The followers run first, before any early return, so the words keep up with the stack even while
// a screen is still moving.
void OnlineScratchersV2::Watch() {
    _lobbies.Follow();
    _rewards.Follow();
    _allRewards.Follow();
    std::string text;
    if (auto* all = ScratchersV2Top<ScratchersV2AllRewardsViewModel>()) {
        // Returning here keeps the last printed text, so a screen that settles unchanged is not
        // printed twice.
        if (all->IsTransitioning()) return;
        text = AllRewardsText(*all);
    } else if (auto* rewards = ScratchersV2Top<ScratchersV2RewardsViewModel>()) {
        // While the prizes are being collected the slots are not printed, so half-emptied states
        // do not reach the terminal.
        if (rewards->IsTransitioning() || rewards->IsCollecting()) return;
        text = RewardsText(*rewards);
    } else if (auto* lobby = TopLobby()) {
        if (lobby->IsTransitioning() || lobby->IsFilling()) return;
        text = LobbyText(*lobby);
    } else {
        // None of the three screens is on top: forgetting the text makes the same screen print
        // again when it is next opened, even if nothing in it changed.
        _printed.clear();
        return;
    }
    if (text == _printed) return;
    _printed = text;
    Print(text);
}

void OnlineScratchersV2::Print(const std::string& line) {
    // The terminal is held weakly, so a line that arrives after it is gone, for example from a
    // late flight event, is dropped.
    if (const auto terminal = _terminal.lock()) terminal->Print(line);
}

}  // namespace Zidavo::Client
