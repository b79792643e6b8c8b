#pragma once
// The new board's action area and dice as `dice-client online` plays them:
// the roll goes through the action area's roll button (its refusal with all
// dice held, the bonus roll's price, the prompt that may stop it), a hold
// through the dice view's tap, and after the dice the terminal says what the
// action area offers (the bonus roll, buying or earning one, the triple
// replay, or only playing the dice).
#include <optional>
#include <string>

namespace Zidavo::Client {

class DevicePlayerDiceRollsViewModel;
class GameActionsViewModel;
class GameboardContextualPromptViewModel;
class GameboardViewModel;

namespace OnlineBoardActions {

GameActionsViewModel* Actions(GameboardViewModel& view);
DevicePlayerDiceRollsViewModel* Dice(GameboardViewModel& view);
// The prompt dialog on the board, or null.
GameboardContextualPromptViewModel* ShownPrompt(GameboardViewModel& view);

// Why the roll button does not roll now (the line the terminal prints), or
// nothing when a press rolls.
std::optional<std::string> RollRefusal(const GameActionsViewModel& actions);
// What the action area offers after the dice, in words; empty while a
// regular roll remains.
std::string OfferLine(const GameActionsViewModel& actions);
// The equipped die skin's own parts as the dice view shows them, for a skin
// that has an effect or an outline picture: "Dice skin Paws: effect
// DiceSparkles under 5 dice | held outline die_outline". Empty otherwise.
std::string DiceSkinLine(GameboardViewModel& view);

}  // namespace OnlineBoardActions
}  // namespace Zidavo::Client
