// Wagering ("Ziru Zurudud") in `dice-client online`: the main menu's feature
// row names the wagering button with its text once it is in the menu;
// "wager" presses it and prints the tier
// cards (per card the tier, its fee, what the winner gets and its button)
// with the bonus rolls held; "tier N" presses card N's button. The wagering
// dialog prints its headline, its detail, both players with their levels,
// the wager and the winner's rewards, and asks "yes"/"no"; once the game is
// made, the pre-game screen prints both players and the winner's rewards for
// its six seconds before the board; a received
// challenge opened from the games list ("o N") shows the same dialog, "yes"
// accepting and "no" declining it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineSession.h"
#include "app/terminal/StackScreenWords.h"
#include "competition/wagering/PVPWageringDialogViewModel.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringPreGameViewModel.h"
#include "competition/wagering/PVPWageringMenuButton.h"
#include "competition/wagering/TierCardViewModel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/InventoryService.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;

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
                       return std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { Fill(view, words); }) {}

    void Watch() {
        _screens.Follow();
        KivoGUI::ViewModel* top = WageringTopOfStack();
        if (auto* preGame = dynamic_cast<PvpWageringPreGameViewModel*>(top)) {
            if (top->IsTransitioning() || _printed.Get() == top) return;
            _printed = Engine::Ref<KivoGUI::ViewModel>(top);
            return PrintPreGame(*preGame);
        }
        auto* dialog = dynamic_cast<PVPWageringDialogViewModel*>(top);
        if (!dialog || top->IsTransitioning()) {
            if (!dialog) _printed = {};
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
        // The main menu's wagering button, when it is in the menu, as a tap would.
        if (const auto terminal = _terminal.lock())
            for (auto* button : terminal->World().FindObjectsOfType<PVPWageringMenuButtonViewModel>())
                button->OnPVPWageringButtonClick();
        MakeCards(*manager);
        const auto& config = manager->Configuration();
        const std::string subtitle = config && config->LobbySubtitle ? " - " + Console::TerminalText(*config->LobbySubtitle) : std::string();
        Print("Ziru Zurudud" + subtitle);
        const auto inventory = Duvevoze::Client::Services::InventoryService::Instance().Inventory();
        Print("  Bonus rolls: " + std::to_string(inventory ? inventory->GetQuantity(PVPWageringManager::WagerCommodity) : 0));
        int row = 0;
        for (const auto& card : _cards) {
            auto* tier = card.Get();
            if (!tier) continue;
            ++row;
            Print("  " + std::to_string(row) + ". " + Console::TerminalText(tier->TierName()) + ": " +
                  Console::TerminalText(tier->WageringFee()) + " " + Console::TerminalText(tier->Wager()) +
                  " | Winner gets " + tier->BonusRollReward() + " Bonus Rolls, " + tier->DiamondReward() + " Diamonds, " +
                  tier->StarsReward() + " Stars | [" + Console::TerminalText(tier->SelectOpponentText()) + "] (tier " +
                  std::to_string(row) + ")");
        }
    }

    void PressTier(const Args& args) {
        auto* manager = FindService<PVPWageringManager>();
        if (!manager || !manager->IsWageringEnabled()) return Print("Ziru Zurudud is not open to you yet.");
        if (_cards.empty()) MakeCards(*manager);
        const int index = args.empty() ? 0 : std::atoi(args[0].c_str());
        if (index < 1 || index > static_cast<int>(_cards.size()) || !_cards[static_cast<std::size_t>(index - 1)])
            return Print("tier N: a card of \"wager\" (1 to " + std::to_string(_cards.size()) + ").");
        auto* card = _cards[static_cast<std::size_t>(index - 1)].Get();
        if (!card->TierUnlocked()) return Print(Console::TerminalText(card->SelectOpponentText()) + ".");
        card->OnSelectOpponentButtonClick();
    }

private:
    // The cards of the manager's tiers, one view model each, as the lobby's strip holds them.
    void MakeCards(PVPWageringManager& manager) {
        auto terminal = _terminal.lock();
        if (!terminal) return;
        if (_strip) _strip->Destroy();
        _cards.clear();
        auto& strip = terminal->World().CreateObject("TerminalWageringTiers");
        strip.AddComponent<Engine::UI::RectTransform>();
        _strip = Engine::Ref<Engine::GameObject>(&strip);
        if (!manager.Tiers()) return;
        for (const auto& tier : *manager.Tiers()) {
            auto& card = terminal->World().CreateObject("TerminalWageringTier", &strip).AddComponent<TierCardViewModel>();
            card.SetData(Engine::Value::BoxShared(tier));
            _cards.emplace_back(&card);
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

    void Fill(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        const Engine::Ref<KivoGUI::ViewModel> ref(&view);
        words.Add("yes", "confirm the wagering dialog", [ref](const Args&) {
            if (auto* dialog = dynamic_cast<PVPWageringDialogViewModel*>(ref.Get())) dialog->OnOK();
        });
        words.Add("no", "decline the wagering dialog", [ref](const Args&) {
            if (auto* dialog = dynamic_cast<PVPWageringDialogViewModel*>(ref.Get())) dialog->OnDecline();
        });
        words.Add("back", "close the wagering dialog", [ref](const Args&) {
            if (auto* dialog = dynamic_cast<PVPWageringDialogViewModel*>(ref.Get())) dialog->OnClose();
        });
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _screens;
    Engine::Ref<KivoGUI::ViewModel> _printed;
    PVPWageringDialogViewModel::Mode _printedMode = PVPWageringDialogViewModel::Mode::None;
    Engine::Ref<Engine::GameObject> _strip;
    std::vector<Engine::Ref<TierCardViewModel>> _cards;
};

}  // namespace

void AddWageringCommands(OnlineTerminal& terminal) {
    auto wagering = std::make_shared<OnlineWagering>(terminal);
    terminal.AddCommand("wager", "show Ziru Zurudud's tiers (wagering games)", [wagering](OnlineTerminal&, const Args&) { wagering->Lobby(); });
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
