/*
 * Decides which of six roll-area buttons is shown and carries out the presses on them. Board
 * refreshes and domain events lead to OnChangeState, which clears the Show flags, sets one and
 * announces the properties again; costs and labels are worked out from the board, inventory and
 * ads port when they are read. Roll charges the inventory before it asks the board to roll and
 * returns the charge if the roll is stopped. The _isRolling flag links these paths: Roll sets it,
 * CanRoll is false while it is set, and the end of the dice animation, the end of a submission or
 * an activation clears it.
 */
#include "gameplay/views/GameActionsViewModel.h"

#include <algorithm>
#include <cstdio>

#include "dice/BuildSettings.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/rules/IRollService.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
namespace E = GameboardEvents;

std::string ActionsFreeCaps() { return GetLocalizedString("FreeCaps", "FREE", "A price of nothing"); }

// "Watch Video\nFor {0:n0} Free {1}" with {0} and {1} put in.
std::string FormatTwo(std::string text, const std::string& first, const std::string& second)
{
    // Tags are replaced in this order, and the search resumes behind the inserted value, so a
    // value that contains its own tag cannot loop forever. The "n0" number format is not applied:
    // the caller's text goes in as it is. With "1" as the first value, "For {0:n0} Free" becomes
    // "For 1 Free".
    for (const auto& [tag, value] : {std::pair<std::string, std::string>{"{0:n0}", first}, {"{0}", first}, {"{1}", second}})
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
            text.replace(at, tag.size(), value);
    return text;
}

}  // namespace

// The texts are the names bindings look up, so the "CanRoll" announced by SetIsRolling must match
// the one here. The Show flags are plain fields and are therefore read through small lambdas.
void GameActionsViewModel::Describe(Engine::ClassBuilder<GameActionsViewModel>& c)
{
    c.Property("HasBonusRolls", &GameActionsViewModel::HasBonusRolls)
        .Property("CanRoll", &GameActionsViewModel::CanRoll)
        .Property("IsBonusRoll", &GameActionsViewModel::IsBonusRoll)
        .Property("IsIncentivizedVideoAvailable", &GameActionsViewModel::IsIncentivizedVideoAvailable)
        .Property("HasFreeTripleReplay", &GameActionsViewModel::HasFreeTripleReplay)
        .Property("IsPlayerTurn", &GameActionsViewModel::IsPlayerTurn)
        .Property("RollsRemaining", &GameActionsViewModel::RollsRemaining)
        .Property("BonusRollCost", &GameActionsViewModel::BonusRollCost)
        .Property("TripleReplayCost", &GameActionsViewModel::TripleReplayCost)
        .Property("TripleReplayRollsRemaining", &GameActionsViewModel::TripleReplayRollsRemaining)
        .Property("GetMoreLabel", &GameActionsViewModel::GetMoreLabel)
        .Property("WatchVideoLabel", &GameActionsViewModel::WatchVideoLabel)
        .Property("ShowRollFull", [](const GameActionsViewModel& v) { return v.ShowRollFull; })
        .Property("ShowBonusRoll", [](const GameActionsViewModel& v) { return v.ShowBonusRoll; })
        .Property("ShowPlayFull", [](const GameActionsViewModel& v) { return v.ShowPlayFull; })
        .Property("ShowTripleReplay", [](const GameActionsViewModel& v) { return v.ShowTripleReplay; })
        .Property("ShowBuyFull", [](const GameActionsViewModel& v) { return v.ShowBuyFull; })
        .Property("ShowBuyWatch", [](const GameActionsViewModel& v) { return v.ShowBuyWatch; })
        .Property("ButtonState", &GameActionsViewModel::ButtonState)
        .Method("Roll", &GameActionsViewModel::Roll)
        .Method("TriplePlay", &GameActionsViewModel::TriplePlay)
        .Method("BuyMoreRolls", &GameActionsViewModel::BuyMoreRolls)
        .Method("WatchVideo", &GameActionsViewModel::WatchVideo);
}

void GameActionsViewModel::OnLoaded()
{
    CommonGameboardViewModel::OnLoaded();
    // The handlers keep this Ref and test it before use instead of capturing a bare this.
    const Engine::Ref<GameActionsViewModel> self(this);
    Follow<E::NewDevicePlayerRollEvent>([self](const auto&) {
        if (self) self->OnChangeState();
    });
    Follow<InventoryItemUpdatedEvent>([self](const auto&) {
        // A hidden board keeps its state until it is shown again.
        if (self && self->IsActiveEnabled() && self->IsVisible()) self->OnChangeState();
    });
    // The start of a submission leaves the Show flags as they are. The announcement makes bindings
    // read CanRoll again, which is false while the board is submitting.
    Follow<E::TurnSubmitStartEvent>([self](const auto&) {
        if (self) self->RaiseAllPropertiesChanged();
    });
    Follow<E::TurnSubmitEndEvent>([self](const auto&) {
        if (!self) return;
        // Cleared before the announcement, so that CanRoll is read with the new value. The full
        // announcement is still needed, because SetIsRolling stays silent when the flag was
        // already false.
        self->SetIsRolling(false);
        self->RaiseAllPropertiesChanged();
    });
    Follow<E::DiceFinishedRollingEvent>([self](const auto&) {
        if (self) self->SetIsRolling(false);
    });
}

void GameActionsViewModel::OnActivated()
{
    CommonGameboardViewModel::OnActivated();
    // A rolling flag left over from before the activation would keep CanRoll false.
    SetIsRolling(false);
    // Plays the bounce that OnChangeState put off while the view model was not active. The flag is
    // cleared first, so one postponed bounce plays once.
    if (_rollButtonNeedToBounce) {
        _rollButtonNeedToBounce = false;
        RaiseTrigger("Bounce");
    }
}

void GameActionsViewModel::OnGameboardRefreshed(GameDataUpdateContext context)
{
    const Gameboard* board = Board();
    switch (context) {
    case GameDataUpdateContext::OpenNewGameboard:
    case GameDataUpdateContext::NewOpponentTurn:
    case GameDataUpdateContext::TripleReplay: OnChangeState(); break;
    // After a submitted turn the state is worked out again only if the board says it is the
    // player's turn; otherwise the buttons stay as they were.
    case GameDataUpdateContext::TurnSubmitted:
        if (board && board->IsPlayerTurn()) OnChangeState();
        break;
    default: break;
    }
}

int GameActionsViewModel::OwnedQuantity(const std::string& commodity) const
{
    const IGameplayInventory* inventory = FindService<IGameplayInventory>();
    return inventory ? inventory->OwnedQuantity(commodity) : 0;
}

bool GameActionsViewModel::HasBonusRolls() const { return OwnedQuantity(BonusRollCommodity) >= 1; }

// With a maximum of 3 rolls, a sequence of 2 allows a roll (2 < 3), while a sequence of 3 needs an
// available bonus roll. The price plays no part here; Roll checks whether it can be paid.
bool GameActionsViewModel::CanRoll() const
{
    const Gameboard* board = Board();
    if (!board || _isRolling || board->IsSubmittingTurn()) return false;
    return board->CurrentRollSequence() < board->MaximumNumberOfRolls() || board->IsBonusRollAvailable();
}

// True while an ordinary roll, a bonus roll or a triple replay is open. Unlike CanRoll, it takes
// no account of a roll in progress or a running submission.
bool GameActionsViewModel::IsBonusRoll() const
{
    const Gameboard* board = Board();
    return board && (board->CurrentRollSequence() < board->MaximumNumberOfRolls() || board->IsBonusRollAvailable() ||
                     board->IsTripleReplayAvailable());
}

bool GameActionsViewModel::IsIncentivizedVideoAvailable() const
{
    return BoardScreenPorts().Ads.IsIncentivizedVideoAvailable(BonusRollAdContext);
}

bool GameActionsViewModel::HasFreeTripleReplay() const
{
    const Gameboard* board = Board();
    return board && board->IsTripleReplayFree();
}

bool GameActionsViewModel::IsPlayerTurn() const
{
    const Gameboard* board = Board();
    return board && board->IsPlayerTurn();
}

int GameActionsViewModel::RollsRemaining() const
{
    const Gameboard* board = Board();
    return board ? board->RollsRemaining() : 0;
}

std::string GameActionsViewModel::BonusRollCost() const
{
    const Gameboard* board = Board();
    // A missing board and a cost below 1 both read as free. A cost of 2 gives "2" followed by the
    // commodity's sprite tag.
    if (!board || board->GetReRollCostAmount() < 1) return ActionsFreeCaps();
    return std::to_string(board->GetReRollCostAmount()) + CommoditySpriteTag(board->GetReRollCostCommodity());
}

std::string GameActionsViewModel::TripleReplayCost() const
{
    const Gameboard* board = Board();
    // Goes by the board's own free flag, not by the amount, unlike the bonus roll's cost.
    if (!board || board->IsTripleReplayFree()) return ActionsFreeCaps();
    return std::to_string(board->GetTripleReplayCostAmount()) + CommoditySpriteTag(board->GetTripleReplayCostCommodity());
}

std::string GameActionsViewModel::TripleReplayRollsRemaining() const
{
    const Gameboard* board = Board();
    const std::string commodity = board ? board->GetTripleReplayCostCommodity() : std::string();
    return GetLocalizedString("YouHave", "You have: ", "Before the owned quantity of a commodity") +
           std::to_string(OwnedQuantity(commodity)) + CommoditySpriteTag(commodity);
}

std::string GameActionsViewModel::GetMoreLabel() const
{
    const Gameboard* board = Board();
    // The localization resources supply the format; without them the key reads as {0}.
    return FormatTwo(GetLocalizedString("GetMore", "{0}", "Buy more of the re-roll commodity"),
                     CommoditySpriteTag(board ? board->GetReRollCostCommodity() : std::string()), {});
}

std::string GameActionsViewModel::WatchVideoLabel() const
{
    if (!IsIncentivizedVideoAvailable())
        return GetLocalizedString("NoInventivizedVideosAvailable", "No videos available right now",
                                  "No rewarded video is ready");
    return FormatTwo(GetLocalizedString("WatchInventivizedForRoll", "Watch Video\nFor {0:n0} Free {1}",
                                        "A rewarded video for a bonus roll"),
                     "1", CommoditySpriteTag(BonusRollCommodity));
}

std::string GameActionsViewModel::ButtonState() const
{
    const std::pair<bool, const char*> states[] = {{ShowRollFull, "ShowRollFull"},   {ShowBonusRoll, "ShowBonusRoll"},
                                                   {ShowPlayFull, "ShowPlayFull"},   {ShowTripleReplay, "ShowTripleReplay"},
                                                   {ShowBuyFull, "ShowBuyFull"},     {ShowBuyWatch, "ShowBuyWatch"}};
    // The first set flag in the listed order gives the name; with none set the result is empty.
    for (const auto& [shown, name] : states)
        if (shown) return name;
    return {};
}

void GameActionsViewModel::SetIsRolling(bool value)
{
    // An unchanged value announces nothing, so the several events that end a roll can all call
    // this without repeated updates.
    if (_isRolling == value) return;
    _isRolling = value;
    RaisePropertyChanged("CanRoll", CanRoll());
}

void GameActionsViewModel::Roll()
{
    Gameboard* board = Board();
    // CanRoll is tested again here, so a second press during a roll ends before anything is
    // charged.
    if (!board || !CanRoll()) return;
    // The test for an empty list is needed because all_of is true for no dice, which would refuse
    // a roll with the all-held alert.
    if (const RollData* roll = board->CurrentRoll();
        roll && !roll->Varo.empty() &&
        std::all_of(roll->Varo.begin(), roll->Varo.end(), [](const Die& d) { return d.isHeld; })) {
        AlertEvent alert;
        alert.Message = GetLocalizedString("TurnWithAllHeld", "You cannot roll with all dice selected!",
                                           "Refusing a roll with every die held");
        DomainEvents::Raise(alert);
        return;
    }
    // A paid bonus roll is paid before it is rolled; a refused debit, or
    // nothing to pay with, means no roll. [dc:unpaid-bonus-roll-refused]
    const int cost = board->GetReRollCostAmount();
    const std::string commodity = cost > 0 ? board->GetReRollCostCommodity() : std::string();
    if (cost > 0) {
        IGameplayInventory* inventory = FindService<IGameplayInventory>();
        if (!inventory || inventory->OwnedQuantity(commodity) < cost) {
            GameplayLog().Warn("The bonus roll is not paid for: no roll.");
            return;
        }
        // A result that tests true is an error, so the roll ends here with nothing to give back.
        if (const auto error = inventory->AdjustInventoryLocally(commodity, -cost)) {
            GameplayLog().Warn("The bonus roll could not be paid for: no roll.");
            return;
        }
    }
    // A roll that does not happen gives back a bonus roll paid for above. [dc:unrolled-bonus-roll-refunded]
    const auto giveBack = [&] {
        if (IGameplayInventory* inventory = FindService<IGameplayInventory>(); inventory && cost > 0)
            inventory->AdjustInventoryLocally(commodity, cost);
        // Without this, CanRoll would stay false after a stopped roll until some later event
        // cleared the flag.
        SetIsRolling(false);
    };
    // Set before the board is asked, so that code running inside TryToRoll already sees CanRoll as
    // false, and a finish event raised during that call is not overwritten afterwards.
    SetIsRolling(true);
    try {
        // True from TryToRoll means the roll did not take place. This exit also skips loading the
        // interstitial.
        if (board->TryToRoll(false)) return giveBack();  // a prompt stopped the roll
    } catch (const DealtDiceExhaustedError&) {
        // The charge goes back before the exception is passed on, so the caller still learns of
        // the failure.
        giveBack();
        throw;
    }
    BoardScreenPorts().Ads.LoadInterstitial();
}

void GameActionsViewModel::TriplePlay()
{
    if (Gameboard* board = Board()) board->PlayTripleReplay();
}

void GameActionsViewModel::BuyMoreRolls()
{
    if (IGameplayInventory* inventory = FindService<IGameplayInventory>()) inventory->ShowStorefrontPopup(StoreContext);
}

void GameActionsViewModel::WatchVideo()
{
    // The ad's result is ignored. Properties are read again either way, while the Show flags are
    // left to OnChangeState, which an inventory update triggers on a visible, active board.
    BoardScreenPorts().Ads.ShowIncentivizedAd(BonusRollAdContext, [self = Engine::Ref<GameActionsViewModel>(this)](bool) {
        if (self) self->RaiseAllPropertiesChanged();
    });
}

// Picks the one button to show. Once the turn has rolled and no rolls remain, a bonus roll comes
// before a triple replay, and full play is the last choice; in other cases the ordinary roll
// button shows. For example, with a bonus roll priced at 2 and none owned, a ready video gives
// ShowBuyWatch and no video gives ShowBuyFull.
void GameActionsViewModel::OnChangeState()
{
    ShowRollFull = ShowBonusRoll = ShowPlayFull = ShowTripleReplay = ShowBuyFull = ShowBuyWatch = false;
    RaiseTrigger("Normal");
    // Drops a bounce still waiting from an earlier state; otherwise the next activation would play
    // it for a button that may no longer call for it.
    _rollButtonNeedToBounce = false;
    const Gameboard* board = Board();
    if (board && board->HasRolled() && board->RollsRemaining() < 1) {
        if (board->IsBonusRollAvailable()) {
            if (board->GetReRollCostAmount() < 1 || HasBonusRolls()) ShowBonusRoll = true;
            else if (IsIncentivizedVideoAvailable()) ShowBuyWatch = true;
            else ShowBuyFull = true;
        } else if (board->IsTripleReplayAvailable()) {
            ShowTripleReplay = true;
        } else {
            ShowPlayFull = true;
        }
    } else {
        ShowRollFull = true;
        // The bounce invites the first roll of a turn, so it is left out once the board has
        // rolled. An inactive view model remembers it for OnActivated.
        if (!board || !board->HasRolled()) {
            if (IsActiveEnabled()) RaiseTrigger("Bounce");
            else _rollButtonNeedToBounce = true;
        }
    }
    // Comes last because the flags above are plain fields: setting them tells the bindings
    // nothing.
    RaiseAllPropertiesChanged();
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> GameActionsViewModel::Commands()
{
    // Dice the server did not deal switch off its dice check: developers only.
    if constexpr (Dice::BuildSettings::ReleaseBuild) return {};
    const Engine::Ref<GameActionsViewModel> self(this);
    return {{"vuzezuv", "Roll a 5 of a kind", [self](BoardCommand::Args) { if (self) self->RollVuzezuv(4); }},
            {"custom_vuzezuv", "Roll a 5 of a kind of the specified value",
             [self](BoardCommand::Args args) {
                 if (!self || args.empty()) return;
                 // Only the first argument counts. Its length is tested before its character, so
                 // an empty word is refused without reading word[0], and "12" is not taken as 1.
                 const std::string& word = args.front();
                 // Faces 1 to 6 only. [dc:custom-vuzezuv-checked]
                 if (word.size() != 1 || word[0] < '1' || word[0] > '6') {
                     GameplayLog().Warn("Please provide a number from 1 to 6");
                     return;
                 }
                 self->RollVuzezuv(word[0] - '0');
             }},
            {"custom_roll", "Roll any combination of dice", [self](BoardCommand::Args args) {
                 // A missing argument becomes an empty text, which CustomizedRoll refuses with its
                 // warning.
                 if (self) self->CustomizedRoll(args.empty() ? std::string_view() : std::string_view(args.front()));
             }}};
}

// The value is not checked here: the commands pass either the fixed 4 or a digit already limited
// to 1 to 6.
void GameActionsViewModel::RollVuzezuv(int value)
{
    if (Gameboard* board = Board()) board->RollVuzezuv(value);
    GameplayLog().Info("Next roll will be a Vuzezuv of {0}", value);
}

bool GameActionsViewModel::CustomizedRoll(std::string_view text)
{
    // Only the first five characters count, however many follow.
    std::vector<int> values;
    // Reading stops at the first character outside 1 to 6, so "34x56" yields two values and is
    // refused, as is "1 2 3 4 5" at its first space. "1234561" yields 1, 2, 3, 4, 5.
    for (std::size_t i = 0; i < 5 && i < text.size() && text[i] >= '1' && text[i] <= '6'; ++i)
        values.push_back(text[i] - '0');
    if (values.size() != 5) {
        GameplayLog().Warn("Please provide 5 numbers ranging from 1 to 6 (no spaces)");
        return false;
    }
    if (Gameboard* board = Board()) board->RollCustomValues(values);
    GameplayLog().Info("Next roll will be: {0}", std::string(text));
    return true;
}

}  // namespace Zidavo::Client
