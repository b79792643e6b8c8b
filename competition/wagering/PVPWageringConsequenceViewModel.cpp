/*
 * Shows how a wagered game ended, collects its payout and offers a rematch. A game-over event
 * stores the game and pushes the view; the refresh that follows turns the game's status into
 * outcome flags, announces the properties and starts a delayed move-up animation. Only when that
 * animation reports back is the payout claimed and leaving allowed. Rematches go through the
 * wagering manager, which is looked up at each use and may be absent. Labels, images and the claim
 * read the flags and tier key that the refresh sets, so it has to run first.
 */
#include "competition/wagering/PVPWageringConsequenceViewModel.h"

#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringDialogViewModel.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringAssetsManager.h"
#include "competition/wagering/PvpWageringGameRewards.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "engine/GameObject.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "platform/ScreenManager.h"
#include "records/game/GameReplies.h"
#include "social/SocialSupport.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::PlayerDto;

namespace {

PVPWageringManager* ConsequenceManager() { return FindService<PVPWageringManager>(); }
PvpWageringAssetsManager* ConsequenceAssets() { return FindService<PvpWageringAssetsManager>(); }

// Takes DisplayName, then Name, then an empty string: a player with no DisplayName and the Name
// Ann gives Ann. A null player gives an empty string too.
std::string ConsequenceName(const PlayerDto* player) {
    return player ? Social::EscapeRichText(player->DisplayName.value_or(player->Name.value_or(""))) : std::string();
}

}  // namespace

// Views bind to these strings, and RaisePropertyChanged uses the same ones. A name changed on one
// side only would cut the view off from its updates.
void PVPWageringConsequenceViewModel::Describe(Engine::ClassBuilder<PVPWageringConsequenceViewModel>& c) {
    using V = PVPWageringConsequenceViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Won", &V::Won)
        .Property("Tied", &V::Tied)
        // Its change is announced as "Tie": bound under that name too, the
        // announcement reaches a view. [dc:wagering-tie-announced]
        .Property("Tie", &V::Tied)
        .Property("Lost", &V::Lost)
        .Property("Declined", &V::Declined)
        .Property("RewardLabel", &V::RewardLabel)
        .Property("PlayerInfo", [](const V& vm) { return vm.PlayerInfo(); })
        .Property("OpponentInfo", [](const V& vm) { return vm.OpponentInfo(); })
        .Property("PlayerName", &V::PlayerName)
        .Property("OpponentName", &V::OpponentName)
        .Property("PlayerScore", &V::PlayerScore)
        .Property("OpponentScore", &V::OpponentScore)
        .Property("ConfirmButtonText", &V::ConfirmButtonText)
        .Property("DeclineButtonText", &V::DeclineButtonText)
        .Property("CanRematch", &V::CanRematch)
        .Property("IsRequestingRematch", &V::IsRequestingRematch)
        .Property("DiamondReward", &V::DiamondReward)
        .Property("StarsReward", &V::StarsReward)
        .Property("BonusRollReward", &V::BonusRollReward)
        .Property("WagerCommodity", &V::WagerCommodity)
        .Property("TierBanner", &V::TierBanner)
        .Property("TierStroke", &V::TierStroke)
        .Property("CommodityBg", &V::CommodityBg)
        .Property("SubmitButtonBackground", &V::SubmitButtonBackground)
        .Property("RewardIcon", &V::RewardIcon)
        .Property("CommodityIcon", &V::CommodityIcon)
        .Property("TierColor", &V::TierColor)
        .Property("SubmitButtonColor", &V::SubmitButtonColor)
        .Method("Rematch", &V::Rematch)
        .Method("OnCancel", &V::OnCancel)
        .Method("OnLoaded", &V::OnLoaded);
}

PVPWageringConsequenceViewModel* PVPWageringConsequenceViewModel::Registered() {
    return KivoGUI::Views::FromRegistry<PVPWageringConsequenceViewModel>();
}

// Subscribes at creation and not on activation, because the view has to hear of a game's end while
// it is not shown: that event is what brings it up.
void PVPWageringConsequenceViewModel::OnCreated() {
    ViewModel::OnCreated();
    const Engine::Ref<PVPWageringConsequenceViewModel> self(this);
    _handlers.push_back(DomainEvents::Subscribe<GameOverEvent>([self](const GameOverEvent& e) {
        // A game without a wagering tier is not for this screen and leaves the game it holds
        // untouched.
        if (!self || !e.GameDto || !e.GameDto->PvPWageringTier) return;
        self->_game = std::make_shared<Game>(e.GameDto.get(), e.EndGameReward, e.RewardsDto);
        // Pushed before the test below, so that a push which activates the view at once also gets
        // its refresh at once.
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(self.Get(), /*isIsolated=*/true, /*allowBack=*/true);
        // Shown (or already up, for a game that ended under it): the new game at once.
        if (self->IsActiveAndEnabled()) self->Refresh();
        else self->_refreshDue = true;
        if (auto* games = FindGamesManager()) games->RefreshGames();
    }));
    // A layout change and the hardware back key leave through OnCancel, under the same conditions
    // as the button. An inactive view ignores them, or it would pop whatever screen is on top.
    const auto leave = [self](const auto&) {
        if (self && self->IsActiveAndEnabled()) self->OnCancel();
    };
    _handlers.push_back(DomainEvents::Subscribe<ScreenLayoutChangedEvent>(leave));
    _handlers.push_back(DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>(leave));
}

// Can run more than once: _registered guards the service registration, while the Views entry is
// set each time.
void PVPWageringConsequenceViewModel::OnLoaded() {
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<PVPWageringConsequenceViewModel>(*this);
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<PVPWageringConsequenceViewModel>(this);
}

// Undoes the registration only if OnLoaded made it. The handlers are dropped before the base
// teardown, so that no event works on a view already taken apart.
void PVPWageringConsequenceViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<PVPWageringConsequenceViewModel>(*this);
    _registered = false;
    _handlers.clear();
    ViewModel::OnTeardown();
}

void PVPWageringConsequenceViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // Without a manager nothing is refreshed here, and the mark set by OnActivated leaves the work
    // to OnLateFrame.
    if (ConsequenceManager()) Refresh();
}

void PVPWageringConsequenceViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Only a mark: however often it is set within a frame, OnLateFrame refreshes once.
    _refreshDue = true;
}

// Refreshed at the end of the frame it came in, once its segue has set it up.
void PVPWageringConsequenceViewModel::OnLateFrame() {
    ViewModel::OnLateFrame();
    // Without a manager the mark stays on, and the refresh is tried again in the next frame.
    if (!_refreshDue || !ConsequenceManager()) return;
    // Cleared before Refresh, so that a mark set while it runs is kept for the next frame.
    _refreshDue = false;
    Refresh();
    RaisePropertyChanged("RewardIcon", RewardIcon());
}

// Brings everything derived in line with _game. The tier key comes before the announcement because
// the images and colours read it, and the outcome before it because the labels do. It also ends
// the busy state of a rematch begun for an earlier game.
void PVPWageringConsequenceViewModel::Refresh() {
    SetIsRequestingRematch(false);
    _tier = _game ? _game->PvPWageringTier : nullptr;
    _tierKey = _tier ? _tier->TierKey.value_or("") : std::string();
    if (auto* scratchers = FindService<IScratchersRefresh>()) scratchers->UpdateScratchers();
    UpdateGameStatus();
    RaiseAllPropertiesChanged();
}

PlayerDto* PVPWageringConsequenceViewModel::Device() const { return _game ? _game->DevicePlayer().get() : nullptr; }
PlayerDto* PVPWageringConsequenceViewModel::Opponent() const { return _game ? _game->OpponentPlayer().get() : nullptr; }
RecordModel::Ptr<PlayerDto> PVPWageringConsequenceViewModel::PlayerInfo() const { return _game ? _game->DevicePlayer() : nullptr; }
RecordModel::Ptr<PlayerDto> PVPWageringConsequenceViewModel::OpponentInfo() const { return _game ? _game->OpponentPlayer() : nullptr; }

// Player1 is the one who sent the challenge. The answer tells whose decline it was, and with that
// which label is shown and whether a bet comes back.
bool PVPWageringConsequenceViewModel::DeviceIsChallenger() const {
    const PlayerDto* device = Device();
    return _game && _game->Player1 && device && _game->Player1->UserId == device->UserId;
}

// Turns the status and the player ids into at most one outcome flag. Resigned with a resigning id
// of 7 is a win when the opponent is player 7, and a loss when the device's player is.
void PVPWageringConsequenceViewModel::UpdateGameStatus() {
    if (!_game) return;
    // Reset together because the view is used again for the next game: a flag left from the last
    // one would stand beside the new one.
    _won = _lost = _declined = _tied = false;
    const PlayerDto* device = Device();
    const PlayerDto* opponent = Opponent();
    // A missing id or player does not match, so a Won status without a winner id is no win and
    // goes to the loss branch.
    const auto is = [](const std::optional<int32_t>& id, const PlayerDto* player) { return id && player && *id == player->UserId; };
    const GameStatus status = _game->Status;
    if ((status == GameStatus::Resigned && is(_game->ResigningPlayerId, opponent)) ||
        (status == GameStatus::Won && is(_game->WinningPlayerId, device)))
        _won = true;
    else if (status == GameStatus::Tied)
        _tied = true;
    else if (status == GameStatus::Rejected)
        _declined = true;
    else if ((status == GameStatus::Resigned && is(_game->ResigningPlayerId, device)) ||
             (status == GameStatus::Won && !is(_game->WinningPlayerId, device)))
        _lost = true;
    // Declined is not announced here by name; it reaches the views with RaiseAllPropertiesChanged
    // at the end of Refresh.
    RaisePropertyChanged("Won", _won);
    RaisePropertyChanged("Tie", Tied());
    RaisePropertyChanged("Tied", Tied());
    RaisePropertyChanged("Lost", _lost);
    RaisePropertyChanged("RewardLabel", RewardLabel());
    // Restarted and not merely started: a game that ends during the previous game's wait must get
    // a full wait of its own, with one move-up instead of two.
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _moveUp, MoveUp());
}

Engine::Routine PVPWageringConsequenceViewModel::MoveUp() {
    // A game shown is left only once its own move-up has ended (and claimed):
    // the mark goes off before the half second, or a game that ended under
    // the screen could be left before its claim ran, its returned bet never
    // collected. [dc:wagering-consequence-leaves-once]
    _isMovingUpAnimationCompleted = false;
    co_await Engine::WaitSeconds(MoveUpDelay);
    // The end of the animation comes back through PvpConsequenceAnimEventHandler to
    // OnMoveUpAnimationCompleted.
    RaiseTrigger("MoveUpTrigger");
}

// A decline reads differently on the two sides: the challenger learns who declined and that the
// bet is back, while the one who declined is told only that. Valid after UpdateGameStatus has set
// the flags.
std::string PVPWageringConsequenceViewModel::RewardLabel() const {
    if (_won) return Localized("WageringWin", "CONGRATS, YOU WON!", "Display for Consequence Display for when User wins");
    if (_lost) return Localized("WageringLoss", "YOU LOST AND EARNED", "Display for Consequence Display for when User losses");
    if (_declined && DeviceIsChallenger()) {
        // The opponent's name is another player's text: inserted literally. [dc:wagering-names-escaped]
        std::string declined = Localized("WageringDecline", "~ has declined", "Display for Consequence Display for when Opponent declined");
        const std::string name = ConsequenceName(Opponent());
        // Only the first mark is replaced: with the name Ann, "~ has declined" becomes "Ann has
        // declined". A translation without the mark stays as it is.
        if (const auto at = declined.find('~'); at != std::string::npos) declined.replace(at, 1, name);
        return declined + "\n" +
               Localized("WageringDeclineBet", "Your bet has been returned.", "Display telling the user that their bet has been returned");
    }
    if (_declined) return Localized("PlayerWageringDecline", " You declined", "Display for Consequence Display for when you declined");
    return Localized("WageringTie", "You tied.", "Display for Consequence Display for when User ties") + "\n" +
           Localized("WageringTieBet", "Your bet has been returned.", "Display telling the user that their bet was been returned");
}

std::string PVPWageringConsequenceViewModel::PlayerName() const { return ConsequenceName(Device()); }
std::string PVPWageringConsequenceViewModel::OpponentName() const { return ConsequenceName(Opponent()); }

std::string PVPWageringConsequenceViewModel::PlayerScore() const {
    const PlayerDto* device = Device();
    return device ? std::to_string(device->Score) : "0";
}
std::string PVPWageringConsequenceViewModel::OpponentScore() const {
    const PlayerDto* opponent = Opponent();
    return opponent ? std::to_string(opponent->Score) : "0";
}

// Has to agree with the branches in Rematch: after a decline the button looks for anyone,
// otherwise it asks the same opponent again.
std::string PVPWageringConsequenceViewModel::ConfirmButtonText() const {
    if (_declined)
        return Localized("WageringMatchMe", "Match Me Now", "For declined game instead of rematch finds random opponent");
    return Localized("Rematch", "Rematch", "Shows Rematch on the rematch button");
}

std::string PVPWageringConsequenceViewModel::DeclineButtonText() const {
    return Localized("Continue", "Continue", "Labels the continue button");
}

// A missing manager counts as allowed here; Rematch tests for the manager itself and then does
// nothing.
bool PVPWageringConsequenceViewModel::CanRematch() const {
    const auto* manager = ConsequenceManager();
    return !manager || !manager->IsPlayerSuspended();
}

// Announces only a real change, so the many ways out of a rematch can clear the flag without
// knowing whether it was on.
void PVPWageringConsequenceViewModel::SetIsRequestingRematch(bool requesting) {
    if (_isRequestingRematch == requesting) return;
    _isRequestingRematch = requesting;
    RaisePropertyChanged("IsRequestingRematch", requesting);
}

// Without a game the reward is 0, so the label still has a number to show.
std::string PVPWageringConsequenceViewModel::OutcomeReward(const char* commodity) const {
    const int32_t reward = _game ? PvpWageringGameRewards::GetPvPWageringCurrentPlayerGameOverReward(*_game, commodity) : 0;
    return IntExtensions::GroupedString(reward);
}

std::string PVPWageringConsequenceViewModel::WagerCommodity() const {
    return Localized("MultipleBonusRolls", "Bonus Rolls", "Label for bonus rolls as a wager commodity");
}

// The image getters below follow one pattern: the assets manager is looked up, and without it the
// view gets an empty value. Those that take _tierKey are right only after Refresh has set it.
Engine::Value PVPWageringConsequenceViewModel::TierBanner() const {
    const auto* assets = ConsequenceAssets();
    return assets ? assets->GetTierBanner(_tierKey) : Engine::Value();
}
Engine::Value PVPWageringConsequenceViewModel::TierStroke() const {
    const auto* assets = ConsequenceAssets();
    return assets ? assets->GetStroke(_tierKey) : Engine::Value();
}
Engine::Value PVPWageringConsequenceViewModel::CommodityBg() const {
    const auto* assets = ConsequenceAssets();
    return assets ? assets->GetCommodityBg(_tierKey) : Engine::Value();
}
Engine::Value PVPWageringConsequenceViewModel::SubmitButtonBackground() const {
    const auto* assets = ConsequenceAssets();
    return assets ? assets->GetSubmitButtonBackground(_tierKey) : Engine::Value();
}
Engine::Value PVPWageringConsequenceViewModel::RewardIcon() const {
    const auto* assets = ConsequenceAssets();
    return assets ? assets->GetRewardIcon(_tierKey) : Engine::Value();
}
Engine::Value PVPWageringConsequenceViewModel::CommodityIcon() const {
    const auto* assets = ConsequenceAssets();
    return assets ? assets->CommodityIcon() : Engine::Value();
}
// Found in two steps: the tier key gives a colour key, and ThemeColor turns that into the colour.
// A missing assets manager and a tier without a colour key both pass an empty key.
Engine::Color PVPWageringConsequenceViewModel::TierColor() const {
    const auto* assets = ConsequenceAssets();
    return PvpWageringAssetsManager::ThemeColor(assets ? assets->GetColorKey(_tierKey).value_or("") : std::string());
}
Engine::Color PVPWageringConsequenceViewModel::SubmitButtonColor() const {
    const auto* assets = ConsequenceAssets();
    return PvpWageringAssetsManager::ThemeColor(assets ? assets->GetSubmitLabelColorKey(_tierKey).value_or("") : std::string());
}

// ---- the claim and leaving ----

void PVPWageringConsequenceViewModel::OnMoveUpAnimationCompleted() {
    // Set even when there is no game, so that OnCancel can leave the screen in that case too.
    _isMovingUpAnimationCompleted = true;
    if (!_game) return;
    // Copied because the inbox is read in the meantime and _game may be another by then; the
    // callback compares the two ids and drops the claim if they differ.
    const std::string gameId = _game->GameId.value_or("");
    auto* inbox = FindService<IEndOfGameRewardInbox>();
    if (!inbox) {
        // The claim still runs without an inbox, since it also settles the manager's record of a
        // game not completed.
        ClaimTheGamesReward(gameId);
        return;
    }
    // The server puts the game's payout (the winnings, the bet back) into the
    // inbox as the game ends; when this player's own turn ended it, nothing
    // has read the inbox since. Read it first, so that the claim below finds
    // the payout and the money comes with this screen, not later in the
    // games list's rewards to collect. [dc:wagering-consequence-reads-inbox-first]
    inbox->UpdateRewards([self = Engine::Ref<PVPWageringConsequenceViewModel>(this), gameId] {
        // Only for the game still shown.
        if (self && self->_game && self->_game->GameId.value_or("") == gameId) self->ClaimTheGamesReward(gameId);
    });
}

// A returned bet, from a tie or from a declined challenge of this player's own, is claimed and
// raises WagerTrigger. A win or a loss is claimed without that trigger. A player who declined a
// received challenge claims nothing, as no bet was taken from them.
void PVPWageringConsequenceViewModel::ClaimTheGamesReward(const std::string& gameId) {
    auto* inbox = FindService<IEndOfGameRewardInbox>();
    auto* manager = ConsequenceManager();
    const bool unclaimed = inbox && inbox->IsUnclaimedGame(gameId);
    // The second half covers a tied game that the manager has on record as not completed, even if
    // the inbox does not list it as unclaimed. The empty record is ruled out because a game
    // without an id reads as an empty string and would match it.
    const bool betBack = (unclaimed && (_tied || (_declined && DeviceIsChallenger()))) ||
                         (manager && !manager->CurrentNotCompletedGameID().empty() && manager->CurrentNotCompletedGameID() == gameId && _tied);
    if (betBack) {
        // The record is emptied as it is used, so that it does not match this tie a second time.
        if (manager) manager->SetCurrentNotCompletedGameID("");
        if (inbox) inbox->ClaimRewardsForGameId(gameId);
        RaiseTrigger("WagerTrigger");
        return;
    }
    // No separate test of inbox is needed: unclaimed can be true only when there is one.
    if ((_won || _lost) && unclaimed) inbox->ClaimRewardsForGameId(gameId);
}

// Does nothing until the move-up has ended, whether the call comes from the button, the back key
// or a layout change.
void PVPWageringConsequenceViewModel::OnCancel() {
    if (!_isMovingUpAnimationCompleted) return;
    // Left once per showing: a second press (continue, then back) would pop
    // the screen below it too. [dc:wagering-consequence-leaves-once]
    _isMovingUpAnimationCompleted = false;
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
    RaiseTrigger("PostWagerTrigger");
}

// Navigation is locked while the view moves out, so that nothing else is started during the segue.
void PVPWageringConsequenceViewModel::OnWillTransitionOut() {
    ViewModel::OnWillTransitionOut();
    SetIsNavigationLocked(true);
}

void PVPWageringConsequenceViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    // Unlocked only if the view is still active when its segue ends, that is when it has arrived
    // and not left.
    if (IsActiveAndEnabled()) SetIsNavigationLocked(false);
}

// After a decline this starts a challenge against anyone. Otherwise it first reads the open
// challenges: if the opponent already waits in the same tier, that challenge is downloaded and
// answered, and only if not is a new one put up for confirmation.
void PVPWageringConsequenceViewModel::Rematch() {
    if (IsTransitioning()) return;
    auto* manager = ConsequenceManager();
    if (!manager || !_game) return;
    if (_declined) {
        // A new challenge against anyone, in the manager's selected tier.
        if (auto* buddies = FindService<SelectBuddiesChallengeManager>()) buddies->SetIsFeelLucky(true);
        // Must come before the next call, which keeps the selected opponent when it is given null;
        // the one who declined could otherwise be asked again.
        manager->SetSelectedOpponent(nullptr);
        manager->OnOpponentSelection(nullptr);
        return;
    }
    const PlayerDto* opponent = Opponent();
    if (!opponent) return;
    SetIsRequestingRematch(true);
    // The opponent is copied, because the pointer belongs to _game and a new game may replace that
    // before the list arrives.
    manager->UpdatePvpWageringGames([self = Engine::Ref<PVPWageringConsequenceViewModel>(this), opponent = *opponent] {
        if (!self || !self->_game) return;
        auto* held = ConsequenceManager();
        const auto tier = self->_game->PvPWageringTier;
        if (!held || !tier) return self->SetIsRequestingRematch(false);
        if (const auto waiting = held->PvpWageringRematchedGame(opponent, *tier)) {
            auto* games = FindGamesManager();
            if (!games) return self->SetIsRequestingRematch(false);
            // The list entry is not yet a full game, which the dialog needs, so it is downloaded
            // first. The tier is taken from the entry and handed on beside the game.
            games->DownloadGame(waiting->GameId.value_or(""), [self, challengeTier = waiting->PvPWageringTier](const auto& error, const auto& reply) {
                if (!self) return;
                // An error is passed on as null, which keeps the log line in the handler for a
                // reply that came without an error and yet without a game.
                if (error || !reply || !reply->Game) return self->HandleDownloadGameError(error ? nullptr : reply);
                self->SetIsRequestingRematch(false);
                if (auto* manager = ConsequenceManager())
                    manager->ShowAcceptOrDeclineChallengeDialog(std::make_shared<Game>(reply.get()), challengeTier);
            });
            return;
        }
        // The manager's tier and opponent must be in place before the dialog opens, as Show is
        // given nothing but a mode and two callbacks.
        held->SetSelectedTier(tier);
        held->SelectOpponent(opponent);
        PVPWageringDialogViewModel::Show(
            PVPWageringDialogViewModel::Mode::ConfirmRematch,
            [self] {
                if (self) self->OnRematchConfirmed();
            },
            [self] {
                if (self) self->OnRematchCancelled();
            });
    });
}

// Leaves the screen, then hands the opponent and tier to the manager, whose Rematch still tests
// the wager against the holdings. Both come from this view's own members, so the pop has to leave
// _game as it is.
void PVPWageringConsequenceViewModel::OnRematchConfirmed() {
    SetIsRequestingRematch(false);
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Pops only while this view is on top, so that a screen that has come over it is not removed
    // in its place.
    if (stack && stack->Current() == this) stack->Pop(nullptr);
    const PlayerDto* opponent = Opponent();
    if (auto* manager = ConsequenceManager(); manager && opponent) manager->Rematch(*opponent, _tier);
    RaiseTrigger("PostWagerTrigger");
}

void PVPWageringConsequenceViewModel::OnRematchCancelled() { SetIsRequestingRematch(false); }

void PVPWageringConsequenceViewModel::HandleDownloadGameError(const std::shared_ptr<GameGetResponse>& reply) {
    // The alert ends the rematch: its flag goes off with it. [dc:wagering-consequence-rematch-flag-cleared]
    SetIsRequestingRematch(false);
    // A null reply stands for an error reported elsewhere or for no reply at all, and is not
    // logged here; the alert below is shown in each case.
    if (reply && !reply->Game)
        Competition::Log(Duvevoze::Common::LogLevel::Warn, "PVPWageringConsequenceViewModel",
                         "Null received for GetGame even though there was no error reported");
    Competition::Alert(Localized("OpenGameErrorTitle", ""), Localized("OpenGameErrorMessage", ""));
}

// ---- the animation's hand-back ----

void PvpConsequenceAnimEventHandler::Describe(Engine::ClassBuilder<PvpConsequenceAnimEventHandler>& c) {
    // Bound by name, so that an animation's event can call it.
    c.Namespace("Zidavo.Client").Method("MoveUpComplete", &PvpConsequenceAnimEventHandler::MoveUpComplete);
}

void PvpConsequenceAnimEventHandler::MoveUpComplete() {
    // The link may be empty, and then the hand-back ends here without effect.
    if (auto* screen = consequenceViewModel.Get()) screen->OnMoveUpAnimationCompleted();
}

void PvpConsequenceMoveUpAnimation::Describe(Engine::ClassBuilder<PvpConsequenceMoveUpAnimation>& c) { c.Namespace("Zidavo.Client"); }

// Takes the trigger as the end of the move-up, whatever value it carries, and passes it through
// the same MoveUpComplete, so both kinds of hand-back reach the screen by one path.
void PvpConsequenceMoveUpAnimation::OnTriggerRaised(const Engine::Value&) {
    if (auto* end = handler.Get()) end->MoveUpComplete();
}

// Registers the view together with the two hand-back types it relies on: if no move-up were ever
// reported as ended, OnCancel would go on refusing to leave.
void RegisterPVPWageringConsequenceTypes() {
    auto& registry = Engine::TypeRegistry::Instance();
    registry.Register<PVPWageringConsequenceViewModel>("Competition");
    registry.Register<PvpConsequenceAnimEventHandler>("Competition");
    registry.Register<PvpConsequenceMoveUpAnimation>("Competition");
}

}  // namespace Zidavo::Client
