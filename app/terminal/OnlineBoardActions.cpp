#include "app/terminal/OnlineBoardActions.h"

#include "app/terminal/ConsoleSupport.h"
#include "content/bundles/AssetBundleChildBinding.h"
#include "engine/GameObject.h"
#include "gameplay/views/ContextualPrompts.h"
#include "gameplay/views/DiceViewModels.h"
#include "gameplay/views/GameActionsViewModel.h"
#include "gameplay/views/GameboardViewModel.h"

namespace Zidavo::Client::OnlineBoardActions {

using Console::TerminalText;

namespace {

// A price or a count followed by its commodity's picture, in words: "1 Bonus Rolls".
std::string PriceWords(std::string text) {
    for (auto at = text.find("<sprite"); at != std::string::npos; at = text.find("<sprite", at + 2))
        if (at > 0 && text[at - 1] != ' ') text.insert(at++, " ");
    return TerminalText(text);
}

}  // namespace

GameActionsViewModel* Actions(GameboardViewModel& view) {
    return view.GetGameObject().GetComponentInChildren<GameActionsViewModel>(true);
}

DevicePlayerDiceRollsViewModel* Dice(GameboardViewModel& view) {
    return view.GetGameObject().GetComponentInChildren<DevicePlayerDiceRollsViewModel>(true);
}

std::string DiceSkinLine(GameboardViewModel& view) {
    const DevicePlayerDiceRollsViewModel* dice = Dice(view);
    if (!dice || (!dice->HasVfx() && !dice->HasOutlineImage() && !dice->HasOutlineColorGradient() && !dice->HasCheckmarkColor()))
        return {};
    std::string line = "Dice skin " + TerminalText(dice->VanityDiceName()) + ":";
    if (dice->HasVfx()) {
        // The copies the skin's bundle template made under the dice.
        std::string effect;
        int shown = 0;
        for (const auto* binding : dice->GetGameObject().GetComponentsInChildren<AssetBundleChildBinding>(true))
            if (const Engine::GameObject* copy = binding->InstantiatedChild()) {
                effect = copy->Name();
                ++shown;
            }
        line += shown ? " effect " + TerminalText(effect) + " under " + std::to_string(shown) + " dice" : " effect not shown yet";
    }
    if (dice->HasOutlineImage()) {
        std::string outline;
        for (const auto* slot : dice->GetGameObject().GetComponentsInChildren<DiceGameboardSlotViewModel>(true))
            if (const auto sprite = slot->OutlineImage()) {
                outline = sprite->name.empty() ? std::string("a picture") : sprite->name;
                break;
            }
        line += std::string(dice->HasVfx() ? " |" : "") +
                (outline.empty() ? " held outline not shown yet" : " held outline " + TerminalText(outline));
    }
    // The skin's colours: the held outline's gradient and the check mark's.
    const bool before = dice->HasVfx() || dice->HasOutlineImage();
    if (dice->HasOutlineColorGradient())
        line += std::string(before ? " |" : "") + " outline " + dice->OutlineGradientTop() + " to " + dice->OutlineGradientBottom();
    if (dice->HasCheckmarkColor())
        line += std::string(before || dice->HasOutlineColorGradient() ? " |" : "") + " check mark " + dice->CheckMarkColor();
    return line;
}

GameboardContextualPromptViewModel* ShownPrompt(GameboardViewModel& view) {
    for (auto* dialog : view.GetGameObject().GetComponentsInChildren<GameboardContextualPromptViewModel>(true))
        if (dialog->GetGameObject().ActiveSelf()) return dialog;
    return nullptr;
}

std::optional<std::string> RollRefusal(const GameActionsViewModel& actions) {
    const std::string state = actions.ButtonState();
    if (state == "ShowTripleReplay" || state == "ShowBuyFull" || state == "ShowBuyWatch" || state == "ShowPlayFull")
        return "! No rolls left. " + OfferLine(actions);
    if (actions.IsRolling()) return std::string("! The dice are still rolling.");
    if (!actions.CanRoll()) return std::string("! The dice cannot be rolled now.");
    return std::nullopt;
}

std::string OfferLine(const GameActionsViewModel& actions) {
    const std::string state = actions.ButtonState();
    if (state == "ShowBonusRoll") return "Bonus roll: " + PriceWords(actions.BonusRollCost()) + ". r rolls it.";
    if (state == "ShowBuyFull")
        return "Bonus roll: no Bonus Rolls held. buyrolls gets more; or choose with s N and play with p.";
    if (state == "ShowBuyWatch") {
        std::string label = TerminalText(actions.WatchVideoLabel());
        for (char& c : label)
            if (c == '\n') c = ' ';
        return "Bonus roll: no Bonus Rolls held. buyrolls gets more, video: " + label +
               "; or choose with s N and play with p.";
    }
    if (state == "ShowTripleReplay")
        return "Triple replay: " + PriceWords(actions.TripleReplayCost()) + " (" +
               PriceWords(actions.TripleReplayRollsRemaining()) +
               "). replay plays the turn again with new dice; or choose with s N and play with p.";
    if (state == "ShowPlayFull") return "Choose with s N and play with p.";
    return {};
}

}  // namespace Zidavo::Client::OnlineBoardActions
