// Wagering ("Ziru Zurudud") in `dice-client online`: the main menu's feature
// row names the wagering button with its text once it is in the menu;
// "wager" presses it and prints the lobby once it is in: the bonus rolls held,
// per tier card the tier, its fee, what the winner gets and its button, and
// the last five completed wagering games (both players with their scores, the
// result, how long ago, the win streak, the rematch button), then the card in
// view and the strip's dots, the resting card's filled; "tier N" presses
// card N's button and, in the lobby, "wrematch N" game N's rematch and
// "store" its header's store button (the bonus roll storefront). The
// wagering dialog prints its headline, its detail, both players with their
// levels, the wager and the winner's rewards, and asks "yes"/"no"; the
// pre-game screen prints both players and the winner's rewards for its six
// seconds before the board ("ok" goes on at once); after each finished
// wagering game the consequence screen prints the result, both scores and
// what the outcome pays ("wrematch" presses its Rematch, or "Match Me Now"
// after a decline, "ok" its Continue). A received challenge opened from the
// games list ("o N") shows the same dialog, "yes" accepting and "no"
// declining it (told once the server took it, with the lobby listed again).
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/FingerDrag.h"
#include "app/terminal/BadgeWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "competition/wagering/PVPWageringConsequenceViewModel.h"
#include "competition/wagering/PVPWageringDialogViewModel.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringPreGameViewModel.h"
#include "competition/wagering/PVPWageringMenuButton.h"
#include "competition/wagering/PvpWageringLobbyGameCellViewModel.h"
#include "competition/wagering/TierCardViewModel.h"
#include "ui/widgets/effects/SmoothGlare.h"
#include "competition/wagering/WageringLobbyViewModel.h"
#include "core/events/DomainEntityEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "ui/framework/views/Views.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "records/game/GameReplies.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"
#include "ui/widgets/scrolling/StickyScrollRectPageController.h"
#include "ui/widgets/effects/GradientEffects.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::GameInfoDto;

KivoGUI::ViewModel* WageringTopOfStack() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? stack->Current() : nullptr;
}

class OnlineWagering {
public:
    explicit OnlineWagering(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                       if (dynamic_cast<PVPWageringDialogViewModel*>(&view)) return "Ziru Zurudud";
                       if (dynamic_cast<WageringLobbyViewModel*>(&view)) return "Ziru Zurudud lobby";
                       if (dynamic_cast<PvpWageringPreGameViewModel*>(&view)) return "Ziru Zurudud, about to start";
                       if (dynamic_cast<PVPWageringConsequenceViewModel*>(&view)) return "Ziru Zurudud over";
                       return std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { Fill(view, words); }) {
        // The server took the decline: the challenge is over, and the lobby
        // lists it so (the games manager updated its summary).
        _onDeclined = DomainEvents::Subscribe<DomainEntityReceivedEvent<GameInfoDto>>(
            [this](const DomainEntityReceivedEvent<GameInfoDto>& e) {
                if (_declinedGameId.empty() || !e.Entity || e.Entity->GameId.value_or("") != _declinedGameId) return;
                if (e.Entity->Status != Duvevoze::Common::GameStatus::Rejected) return;
                _declinedGameId.clear();
                Print("You declined " + Console::TerminalText(_declinedName) + "'s challenge.");
                _relistDue = true;
            });
    }

    void Watch() {
        _screens.Follow();
        if (_relistDue) Relist();
        KivoGUI::ViewModel* top = WageringTopOfStack();
        if (!top || top->IsTransitioning()) {
            if (!top) _printed = {};
            return;
        }
        if (auto* preGame = dynamic_cast<PvpWageringPreGameViewModel*>(top)) {
            if (_printed.Get() == top) return;
            _printed = Engine::Ref<KivoGUI::ViewModel>(top);
            return PrintPreGame(*preGame);
        }
        if (auto* lobby = dynamic_cast<WageringLobbyViewModel*>(top)) return WatchLobby(*lobby);
        if (auto* consequence = dynamic_cast<PVPWageringConsequenceViewModel*>(top)) {
            // Printed once it can be left, when its words answer.
            if (_printed.Get() == top || !consequence->IsMovingUpAnimationCompleted()) return;
            _printed = Engine::Ref<KivoGUI::ViewModel>(top);
            return PrintConsequence(*consequence);
        }
        auto* dialog = dynamic_cast<PVPWageringDialogViewModel*>(top);
        if (!dialog) {
            _printed = {};
            return;
        }
        if (_printed.Get() == top && _printedMode == dialog->CurrentMode()) return;
        _printed = Engine::Ref<KivoGUI::ViewModel>(top);
        _printedMode = dialog->CurrentMode();
        PrintDialog(*dialog);
    }

    void Lobby() {
        auto* manager = FindService<PVPWageringManager>();
        if (!manager) return Print("Ziru Zurudud is switched off.");
        if (!manager->IsLobbyAvailable()) {
            if (manager->IsPlayerSuspended()) return Print("Ziru Zurudud is paused for your account.");
            return Print("Ziru Zurudud is not open to you yet.");
        }
        auto* lobby = WageringLobbyViewModel::Registered();
        if (!lobby) return Print("Ziru Zurudud's lobby is still loading.");
        _lobbyPrintDue = true;
        _lobbyWaits = 0;
        if (WageringTopOfStack() == lobby) return;
        // The main menu's wagering button, when it is in the menu, as a tap would; else the lobby itself.
        bool pressed = false;
        if (const auto terminal = _terminal.lock())
            for (auto* button : terminal->World().FindObjectsOfType<PVPWageringMenuButtonViewModel>()) {
                button->OnPVPWageringButtonClick();
                pressed = true;
            }
        if (!pressed) manager->OnWageringLobbyOpen();
    }

    void PressTier(const Args& args) {
        auto* manager = FindService<PVPWageringManager>();
        if (!manager || !manager->IsWageringEnabled()) return Print("Ziru Zurudud is not open to you yet.");
        auto* lobby = WageringLobbyViewModel::Registered();
        const auto cards = lobby ? Cards(*lobby) : std::vector<TierCardViewModel*>();
        const int index = args.empty() ? 0 : std::atoi(args[0].c_str());
        if (index < 1 || index > static_cast<int>(cards.size()))
            return Print("tier N: a card of \"wager\" (1 to " + std::to_string(cards.size()) + ").");
        auto* card = cards[static_cast<std::size_t>(index - 1)];
        if (!card->TierUnlocked()) return Print(Console::TerminalText(card->SelectOpponentText()) + ".");
        card->OnSelectOpponentButtonClick();
    }

private:
    // The lobby's tier cards in the order of its tiers (the strip keeps a card
    // for an equal tier of a later configuration: matched by key).
    static std::vector<TierCardViewModel*> Cards(WageringLobbyViewModel& lobby) {
        std::vector<TierCardViewModel*> cards;
        const auto found = lobby.GetGameObject().GetComponentsInChildren<TierCardViewModel>(true);
        for (const auto& tier : lobby.Tiers())
            for (auto* card : found)
                if (tier && card->Tier() && card->TierKey() == tier->TierKey.value_or("")) {
                    cards.push_back(card);
                    break;
                }
        return cards;
    }

    // The lobby's game cells in the order of its completed games (matched by game id).
    static std::vector<PvpWageringLobbyGameCellViewModel*> GameCells(WageringLobbyViewModel& lobby) {
        std::vector<PvpWageringLobbyGameCellViewModel*> cells;
        const auto found = lobby.GetGameObject().GetComponentsInChildren<PvpWageringLobbyGameCellViewModel>(true);
        for (const auto& game : lobby.CompletedGames())
            for (auto* cell : found)
                if (game && cell->GameInfo() && cell->GameInfo()->GameId == game->GameId) {
                    cells.push_back(cell);
                    break;
                }
        return cells;
    }

    // Printed when it comes on top (or is asked for again) once its cards and cells are in.
    void WatchLobby(WageringLobbyViewModel& lobby) {
        if (_printed.Get() != &lobby) {
            _printed = Engine::Ref<KivoGUI::ViewModel>(&lobby);
            _lobbyPrintDue = true;
            _lobbyWaits = 0;
        }
        if (!_lobbyPrintDue) {
            RunPendingSwipe(lobby);
            PrintCardInView(lobby);
            return PrintTierDots(lobby);
        }
        std::size_t tiers = 0;
        for (const auto& tier : lobby.Tiers()) tiers += tier ? 1 : 0;
        const bool ready = Cards(lobby).size() == tiers && GameCells(lobby).size() == lobby.CompletedGames().size();
        // A list that never fills is printed as it is after a while.
        if (!ready && ++_lobbyWaits < 600) return;
        _lobbyPrintDue = false;
        PrintLobby(lobby);
        PrintTierCardEffects(lobby);
        _cardInView = {};
        PrintCardInView(lobby);
        _tierDotsSaid.clear();
        _tierDotsSeen.clear();
        _tierDotsSteady = 0;
    }

    // The dots under the tier strip as the screen shows them, one per card,
    // the card the strip rests on filled: said once they have held still for
    // a few frames with the strip settled (the dots are made again each time
    // the lobby opens, and a mark follows the card a frame late).
    void PrintTierDots(WageringLobbyViewModel& lobby) {
        const StickyScrollRect* strip = lobby._tierScroller.Get();
        const auto* dots = strip ? strip->GetComponent<StickyScrollRectPageController>() : nullptr;
        std::string now;
        if (dots && lobby.IsTierStripSettled())
            for (const HorizontalPageIndicator* dot : dots->Indicators()) now += dot->IsPageActive() ? " \u25CF" : " \u25CB";
        if (now != _tierDotsSeen) {
            _tierDotsSeen = now;
            _tierDotsSteady = 0;
            return;
        }
        constexpr int settledFrames = 3;
        if (now.empty() || ++_tierDotsSteady < settledFrames || now == _tierDotsSaid) return;
        _tierDotsSaid = now;
        Print("  Tier dots:" + now);
    }

    // The tier card the strip rests on (the featured tier once the lobby has
    // brought the strip to it), printed after the lobby and at each change.
    void PrintCardInView(WageringLobbyViewModel& lobby) {
        const StickyScrollRect* strip = lobby._tierScroller.Get();
        // Not before the lobby has brought it to its card: until then it rests where the layout left it.
        const ScrollStickyElement* current = strip && lobby.IsTierStripSettled() ? strip->CurrentStickyElement() : nullptr;
        const auto cards = Cards(lobby);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (!current || &cards[i]->GetGameObject() != &current->GetGameObject()) continue;
            if (_cardInView.Get() == cards[i]) return;
            _cardInView = Engine::Ref<TierCardViewModel>(cards[i]);
            return Print("  In view: " + Console::TerminalText(cards[i]->TierName()) + " (tier " + std::to_string(i + 1) + ")");
        }
    }

    // The colours a tier card's banner shades between, top to bottom, as its
    // gradient draws them ("#RRGGBB to #RRGGBB"); empty without a card.
    static std::string TierBannerShadeText(const std::vector<TierCardViewModel*>& cards) {
        const auto* shade = cards.empty() ? nullptr : cards.front()->GetGameObject().GetComponentInChildren<UIVerticalGradientEffect>(true);
        if (!shade) return {};
        const bool inverted = shade->_inverted;
        return ColourHex(inverted ? shade->ColorBottom() : shade->ColorTop()) + " to " +
               ColourHex(inverted ? shade->ColorTop() : shade->ColorBottom());
    }

    // What plays over the open tiers' cards: a sparkle over each and a glare
    // sweeping its banner. Told after the lobby's rows.
    void PrintTierCardEffects(WageringLobbyViewModel& lobby) {
        std::string sparkling;
        std::string glaring;
        int row = 0;
        for (auto* card : Cards(lobby)) {
            ++row;
            const Engine::GameObject* sparkle = card->GetGameObject().Find("ParticleEffect");
            if (sparkle && sparkle->ActiveInHierarchy()) sparkling += (sparkling.empty() ? "" : ", ") + std::to_string(row);
            const auto* glare = card->GetGameObject().GetComponentInChildren<SmoothGlare>(true);
            if (glare && glare->IsEnabled()) glaring += (glaring.empty() ? "" : ", ") + std::to_string(row);
        }
        if (!sparkling.empty()) Print("  Sparkles play over tier " + sparkling + ".");
        if (!glaring.empty()) Print("  A glare sweeps the banner of tier " + glaring + ".");
    }

    void PrintLobby(WageringLobbyViewModel& lobby) {
        const auto* manager = FindService<PVPWageringManager>();
        const auto& config = manager ? manager->Configuration() : nullptr;
        const std::string subtitle = config && config->LobbySubtitle ? " - " + Console::TerminalText(*config->LobbySubtitle) : std::string();
        Print("Ziru Zurudud" + subtitle);
        Print("  Bonus rolls: " + std::to_string(lobby.BonusRolls()));
        // Every card's banner shades between the theme's two golds.
        if (const std::string shade = TierBannerShadeText(Cards(lobby)); !shade.empty()) Print("  Tier banners: " + shade);
        int row = 0;
        for (auto* tier : Cards(lobby)) {
            ++row;
            Print("  " + std::to_string(row) + ". " + Console::TerminalText(tier->TierName()) + ": " +
                  Console::TerminalText(tier->WageringFee()) + " " + Console::TerminalText(tier->Wager()) +
                  " | Winner gets " + tier->BonusRollReward() + " Bonus Rolls, " + tier->DiamondReward() + " Diamonds, " +
                  tier->StarsReward() + " Stars | [" + Console::TerminalText(tier->SelectOpponentText()) + "] (tier " +
                  std::to_string(row) + ")");
        }
        const auto cells = GameCells(lobby);
        if (cells.empty()) return Print("  No completed games yet.");
        Print("  Completed games:");
        row = 0;
        for (auto* cell : cells) {
            ++row;
            std::string line = "  " + std::to_string(row) + ". " + Console::TerminalText(cell->PlayerName()) + " " + cell->PlayerScore() +
                               " - " + cell->OpponentScore() + " " + Console::TerminalText(cell->OpponentName());
            if (const std::string outcome = cell->LocalizedOutcome(); !outcome.empty()) line += " | " + Console::TerminalText(outcome);
            if (const std::string& elapsed = cell->ElapsedTime(); !elapsed.empty()) line += " | " + Console::TerminalText(elapsed);
            if (cell->HasWinStreak()) line += " | " + Console::TerminalText(cell->LocalizedWinStreak());
            Print(line + " | [" + Console::TerminalText(cell->RematchButtonText()) + "] (wrematch " + std::to_string(row) + ")");
        }
    }

    void PrintDialog(PVPWageringDialogViewModel& dialog) {
        if (const std::string message = dialog.Message(); !message.empty()) Print(Console::TerminalText(message));
        if (const std::string details = dialog.ChallengeDetails(); !details.empty()) Print("  " + Console::TerminalText(details));
        std::string players = "  " + Console::TerminalText(dialog.PlayerName()) + " (level " + std::to_string(dialog.PlayerLevel()) + ") vs ";
        players += dialog.OpponentHasLevel()
                       ? Console::TerminalText(dialog.OpponentName()) + " (level " + dialog.OpponentLevel() + ")"
                       : std::string("an opponent the server picks");
        Print(players);
        const std::string wager = dialog.IsFreeEntry() ? Console::TerminalText(dialog.WagerAmount())
                                                       : dialog.WagerAmount() + " " + Console::TerminalText(dialog.WagerCommodity());
        Print("  Wager: " + wager);
        Print("  " + Console::TerminalText(dialog.RewardLabel()) + ": " + dialog.BonusRollReward() + " Bonus Rolls, " +
              dialog.DiamondReward() + " Diamonds, " + dialog.StarsReward() + " Stars");
        Print("[" + Console::TerminalText(dialog.ConfirmButtonText()) + "] (yes)  [" + Console::TerminalText(dialog.DeclineButtonText()) +
              "] (no)");
    }

    void PrintPreGame(PvpWageringPreGameViewModel& preGame) {
        Print("Ziru Zurudud, " + Console::TerminalText(preGame.TierName()) + ": " + Console::TerminalText(preGame.PlayerName()) + " vs " +
              Console::TerminalText(preGame.OpponentName()));
        Print("  " + Console::TerminalText(preGame.RewardLabel()) + ": " + preGame.BonusRollReward() + " Bonus Rolls, " +
              preGame.DiamondReward() + " Diamonds, " + preGame.StarsReward() + " Stars");
        Print("  " + Console::TerminalText(preGame.RollText()) + " (the game opens in " +
              std::to_string(PvpWageringPreGameViewModel::ShowScreenDuration) + " s)");
    }

    void PrintConsequence(PVPWageringConsequenceViewModel& screen) {
        // The result text's lines, each on its own.
        const std::string label = screen.RewardLabel();
        std::size_t from = 0;
        bool first = true;
        while (from <= label.size()) {
            const std::size_t end = std::min(label.find('\n', from), label.size());
            const std::string line = Console::TerminalText(label.substr(from, end - from));
            Print(first ? "Ziru Zurudud over: " + line : "  " + line);
            first = false;
            from = end + 1;
        }
        Print("  " + Console::TerminalText(screen.PlayerName()) + " " + screen.PlayerScore() + " - " + screen.OpponentScore() + " " +
              Console::TerminalText(screen.OpponentName()));
        Print("  You get: " + screen.BonusRollReward() + " " + Console::TerminalText(screen.WagerCommodity()) + ", " +
              screen.DiamondReward() + " Diamonds, " + screen.StarsReward() + " Stars");
        std::string buttons = "[" + Console::TerminalText(screen.DeclineButtonText()) + "] (ok)";
        if (screen.CanRematch()) buttons = "[" + Console::TerminalText(screen.ConfirmButtonText()) + "] (wrematch)  " + buttons;
        Print(buttons);
    }

    // "swipe left" and "swipe right" drag the tier strip as a finger does:
    // down on the strip, most of a card's width sideways, let go. The strip
    // then chooses the card it comes to rest on, and the card in view is told.
    // The finger goes down once the strip has come to rest (a glide still
    // running would carry the cards on under it).
    void RunPendingSwipe(WageringLobbyViewModel& lobby) {
        const StickyScrollRect* strip = lobby._tierScroller.Get();
        if (_pendingSwipe == 0 || !strip || strip->velocity().Length() >= 1.0f) return;
        const int direction = _pendingSwipe;
        _pendingSwipe = 0;
        SwipeTierStrip(lobby, direction);
    }

    void SwipeTierStrip(WageringLobbyViewModel& lobby, int direction) {
        StickyScrollRect* strip = lobby._tierScroller.Get();
        Engine::UI::RectTransform* view = strip ? strip->viewport() : nullptr;
        if (!view || !lobby.IsTierStripSettled() || strip->StickyElements().size() < 2)
            return Print("The tier cards cannot be dragged now.");
        const ScrollStickyElement* current = strip->CurrentStickyElement();
        const auto* card = current ? current->GetComponent<Engine::UI::RectTransform>() : nullptr;
        const float width = card ? card->Size().x : view->Size().x;
        const Engine::Transform& space = view->GetGameObject().GetTransform();
        Engine::UI::PointerEventData finger;
        finger.button = Engine::UI::PointerButton::Left;
        // A screen-space canvas: screen points are world points.
        finger.position = finger.pressPosition = Engine::Vec2{space.Position().x, space.Position().y};
        // A swipe to the left brings the card on the right into view.
        Console::DragOnce(strip->GetGameObject(), finger,
                          space.TransformVector({-0.6f * width * static_cast<float>(direction), 0.0f}));
    }

    void Fill(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        const Engine::Ref<KivoGUI::ViewModel> ref(&view);
        if (dynamic_cast<WageringLobbyViewModel*>(&view)) {
            words.Add("swipe", "swipe left|right: drag the tier cards with a finger", [this, ref](const Args& args) {
                auto* lobby = dynamic_cast<WageringLobbyViewModel*>(ref.Get());
                if (!lobby) return;
                const std::string way = args.empty() ? std::string() : args[0];
                if (way != "left" && way != "right") return Print("Say \"swipe left\" or \"swipe right\".");
                _pendingSwipe = way == "left" ? 1 : -1;
                RunPendingSwipe(*lobby);
            });
            words.Add("wrematch", "wrematch N: rematch the opponent of completed game N", [this, ref](const Args& args) {
                auto* lobby = dynamic_cast<WageringLobbyViewModel*>(ref.Get());
                if (!lobby) return;
                const auto cells = GameCells(*lobby);
                const int index = args.empty() ? 0 : std::atoi(args[0].c_str());
                if (index < 1 || index > static_cast<int>(cells.size()))
                    return Print("wrematch N: a completed game of \"wager\" (1 to " + std::to_string(cells.size()) + ").");
                cells[static_cast<std::size_t>(index - 1)]->OnRematch();
            });
            words.Add("back", "leave the Ziru Zurudud lobby", [ref](const Args&) {
                if (auto* lobby = dynamic_cast<WageringLobbyViewModel*>(ref.Get())) lobby->Close();
            });
            // The lobby header's store button: the bonus roll storefront.
            words.Add("store", "buy bonus rolls (the lobby's store button)", [ref](const Args&) {
                if (auto* lobby = dynamic_cast<WageringLobbyViewModel*>(ref.Get())) lobby->ShowStore();
            });
            return;
        }
        if (dynamic_cast<PvpWageringPreGameViewModel*>(&view)) {
            words.Add("ok", "go on to the board", [ref](const Args&) {
                if (auto* preGame = dynamic_cast<PvpWageringPreGameViewModel*>(ref.Get())) preGame->Exit();
            });
            return;
        }
        if (dynamic_cast<PVPWageringConsequenceViewModel*>(&view)) {
            words.Add("wrematch", "rematch this opponent (after a decline: a new opponent)", [ref](const Args&) {
                if (auto* screen = dynamic_cast<PVPWageringConsequenceViewModel*>(ref.Get())) screen->Rematch();
            });
            words.Add("ok", "continue", [ref](const Args&) {
                if (auto* screen = dynamic_cast<PVPWageringConsequenceViewModel*>(ref.Get())) screen->OnCancel();
            });
            words.Add("back", "continue", [ref](const Args&) {
                if (auto* screen = dynamic_cast<PVPWageringConsequenceViewModel*>(ref.Get())) screen->OnCancel();
            });
            return;
        }
        words.Add("yes", "confirm the wagering dialog", [ref](const Args&) {
            if (auto* dialog = dynamic_cast<PVPWageringDialogViewModel*>(ref.Get())) dialog->OnOK();
        });
        words.Add("no", "decline the wagering dialog", [this, ref](const Args&) {
            auto* dialog = dynamic_cast<PVPWageringDialogViewModel*>(ref.Get());
            if (!dialog) return;
            if (dialog->CurrentMode() == PVPWageringDialogViewModel::Mode::AcceptChallenge) NoteDecline();
            dialog->OnDecline();
        });
        words.Add("back", "close the wagering dialog", [ref](const Args&) {
            if (auto* dialog = dynamic_cast<PVPWageringDialogViewModel*>(ref.Get())) dialog->OnClose();
        });
    }

    // A received challenge about to be declined: told once the server took it.
    void NoteDecline() {
        auto* manager = FindService<PVPWageringManager>();
        if (!manager || !manager->CurrentGame()) return;
        _declinedGameId = manager->CurrentGame()->GameId.value_or("");
        const auto& opponent = manager->SelectedOpponent();
        _declinedName = opponent ? opponent->DisplayName.value_or(opponent->Name.value_or("")) : std::string();
    }

    // The lobby's lists again once the lobby is the settled view on top; a
    // player gone to another screen sees them when back in the lobby.
    void Relist() {
        KivoGUI::ViewModel* top = WageringTopOfStack();
        if (!top || top->IsTransitioning() || dynamic_cast<PVPWageringDialogViewModel*>(top)) return;
        _relistDue = false;
        auto* views = CommonServiceFactory::FindService<KivoGUI::Views>();
        if (!views || top != views->MainMenu()) return;
        if (const auto terminal = _terminal.lock(); terminal && !terminal->Asking()) terminal->HandleLine("l");
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _screens;
    Engine::Ref<KivoGUI::ViewModel> _printed;
    PVPWageringDialogViewModel::Mode _printedMode = PVPWageringDialogViewModel::Mode::None;
    bool _lobbyPrintDue = false;
    int _lobbyWaits = 0;
    Engine::Ref<TierCardViewModel> _cardInView;
    std::string _tierDotsSeen, _tierDotsSaid;
    int _tierDotsSteady = 0;
    int _pendingSwipe = 0;  // +1 a swipe to the left, -1 to the right, waiting for the strip to rest
    std::string _declinedGameId;  // a received challenge declined, until the server took it
    std::string _declinedName;
    bool _relistDue = false;
    Duvevoze::Client::Services::DomainEventSubscription _onDeclined;
};

}  // namespace

void AddWageringCommands(OnlineTerminal& terminal) {
    auto wagering = std::make_shared<OnlineWagering>(terminal);
    terminal.AddCommand("wager", "open the Ziru Zurudud lobby (wagering games)", [wagering](OnlineTerminal&, const Args&) { wagering->Lobby(); });
    terminal.AddCommand("tier", "tier N: press the button of wagering tier N", [wagering](OnlineTerminal&, const Args& args) {
        wagering->PressTier(args);
    });
    terminal.AddWatcher([wagering](OnlineTerminal&) { wagering->Watch(); });
    // The main menu's wagering button: its text, and the word that presses it.
    terminal.AddEntryPoint(PVPWageringMenuButtonViewModel::FeatureName, "wager");
    terminal.AddFeatureCellText(PVPWageringMenuButtonViewModel::FeatureName, [terminal = terminal.weak_from_this()]() -> std::optional<std::string> {
        const auto shared = terminal.lock();
        if (!shared) return std::nullopt;
        for (auto* button : shared->World().FindObjectsOfType<PVPWageringMenuButtonViewModel>())
            return "Ziru Zurudud: " + Console::TerminalText(button->Description());
        return std::nullopt;
    });
}

}  // namespace Zidavo::Client
