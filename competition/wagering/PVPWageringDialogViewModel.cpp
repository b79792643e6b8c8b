/*
 * Runs one dialog in four modes: starting a game, confirming a rematch, answering a challenge, and
 * offering another match after a declined one. ShowIn sets the mode and the two callbacks, pushes
 * the dialog on the root view stack and refreshes it; a button then takes its callback, pops the
 * dialog and runs it. Opponent, tier and free entry are read live from the wagering manager, while
 * the tier key, the player's level and the opponent flag are copies made by Refresh, so a changed
 * selection needs a new Refresh before those agree. Missing services lead to neutral values, not
 * failures.
 */
#include "competition/wagering/PVPWageringDialogViewModel.h"

#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringAssetsManager.h"
#include "competition/wagering/PvpWageringGameRewards.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "records/local/PlayerLevelSource.h"
#include "social/SocialSupport.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// Looked up on each use and possibly null, so every caller checks the result.
PVPWageringManager* WageringDialogManager() { return FindService<PVPWageringManager>(); }
PvpWageringAssetsManager* WageringDialogAssets() { return FindService<PvpWageringAssetsManager>(); }

void WageringDialogPop() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

}  // namespace

// These names are the strings that bindings use and that RaisePropertyChanged sends. Renaming a
// property here means changing the raised strings too, in this file and in the one for the
// pictures.
void PVPWageringDialogViewModel::Describe(Engine::ClassBuilder<PVPWageringDialogViewModel>& c) {
    using V = PVPWageringDialogViewModel;
    c.Namespace("Zidavo.Client")
        .Property("GameStart", &V::GameStart, &V::SetGameStart)
        .Property("ConfirmRematch", &V::ConfirmRematch, &V::SetConfirmRematch)
        .Property("AcceptChallenge", &V::AcceptChallenge, &V::SetAcceptChallenge)
        .Property("ChallengeDeclined", &V::ChallengeDeclined, &V::SetChallengeDeclined)
        .Property("PlayerName", &V::PlayerName)
        .Property("PlayerLevel", &V::PlayerLevel)
        .Property("OpponentHasLevel", &V::OpponentHasLevel)
        .Property("OpponentName", &V::OpponentName)
        .Property("OpponentLevel", &V::OpponentLevel)
        .Property("DiamondReward", &V::DiamondReward)
        .Property("StarsReward", &V::StarsReward)
        .Property("BonusRollReward", &V::BonusRollReward)
        .Property("WagerAmount", &V::WagerAmount)
        .Property("IsFreeEntry", &V::IsFreeEntry)
        .Property("WagerCommodity", &V::WagerCommodity)
        .Property("RewardLabel", &V::RewardLabel)
        .Property("Message", &V::Message)
        .Property("ChallengeDetails", &V::ChallengeDetails)
        .Property("ConfirmButtonText", &V::ConfirmButtonText)
        .Property("DeclineButtonText", &V::DeclineButtonText)
        .Property("TierBanner", &V::TierBanner)
        .Property("TierStroke", &V::TierStroke)
        .Property("CommodityBg", &V::CommodityBg)
        .Property("SubmitButtonBackground", &V::SubmitButtonBackground)
        .Property("RewardIcon", &V::RewardIcon)
        .Property("CommodityIcon", &V::CommodityIcon)
        .Property("TierColor", &V::TierColor)
        .Property("TierLabelColor", &V::TierLabelColor)
        .Property("PlayerPicture", &V::PlayerPicture)
        .Property("PlayerVanityFrame", &V::PlayerVanityFrame)
        .Property("PlayerLevelImage", &V::PlayerLevelImage)
        .Property("PlayerBadgeTitleColor", &V::PlayerBadgeTitleColor)
        .Property("OpponentPicture", &V::OpponentPicture)
        .Property("OpponentVanityFrame", &V::OpponentVanityFrame)
        .Property("OpponentLevelImage", &V::OpponentLevelImage)
        .Property("OpponentBadgeTitleColor", &V::OpponentBadgeTitleColor)
        .Method("OnOK", &V::OnOK)
        .Method("OnDecline", &V::OnDecline)
        .Method("OnClose", &V::OnClose)
        .Method("OnLoaded", &V::OnLoaded);
}

PVPWageringDialogViewModel* PVPWageringDialogViewModel::Registered() {
    return KivoGUI::Views::FromRegistry<PVPWageringDialogViewModel>();
}

// Uses the dialog already registered, or loads the screen first and shows it when the load is
// done. In the second case the call returns before anything is visible, and the callbacks wait
// inside the closure.
void PVPWageringDialogViewModel::Show(Mode mode, std::function<void()> onOk, std::function<void()> onCancel) {
    if (auto* dialog = Registered()) {
        dialog->ShowIn(mode, std::move(onOk), std::move(onCancel));
        return;
    }
    // The lambda is mutable so that it can move the captured callbacks on to ShowIn; it therefore
    // has them to give only once.
    Competition::LoadScreen(StaticType().Name(), [mode, onOk, onCancel](KivoGUI::ViewModel& loaded) mutable {
        // If the loaded screen is of another type, nothing is shown and neither callback runs.
        if (auto* dialog = dynamic_cast<PVPWageringDialogViewModel*>(&loaded)) {
            // Registers the dialog before it is shown, so the next Show finds it and does not load
            // a second one.
            dialog->OnLoaded();
            dialog->ShowIn(mode, std::move(onOk), std::move(onCancel));
        }
    });
}

void PVPWageringDialogViewModel::ShowGameStart(std::function<void()> onOk, std::function<void()> onCancel) {
    ShowIn(Mode::GameStart, std::move(onOk), std::move(onCancel));
}
void PVPWageringDialogViewModel::ShowConfirmRematch(std::function<void()> onOk, std::function<void()> onCancel) {
    ShowIn(Mode::ConfirmRematch, std::move(onOk), std::move(onCancel));
}
void PVPWageringDialogViewModel::ShowChallengeReceived(std::function<void()> onOk, std::function<void()> onCancel) {
    ShowIn(Mode::AcceptChallenge, std::move(onOk), std::move(onCancel));
}
void PVPWageringDialogViewModel::ShowChallengeDeclined(std::function<void()> onOk, std::function<void()> onCancel) {
    ShowIn(Mode::ChallengeDeclined, std::move(onOk), std::move(onCancel));
}

// Leaves no mode set and tells the bindings of all four flags, so that parts belonging to the
// previous mode do not stay visible beside the new ones.
void PVPWageringDialogViewModel::ClearModes() {
    _mode = Mode::None;
    for (const char* flag : {"GameStart", "ConfirmRematch", "AcceptChallenge", "ChallengeDeclined"}) RaisePropertyChanged(flag, false);
}

// The modes exclude each other. Switching one on switches the others off, and switching one off
// ends in Mode::None whichever mode was set: WriteMode(GameStart, false) during AcceptChallenge
// also clears AcceptChallenge.
void PVPWageringDialogViewModel::WriteMode(Mode mode, bool on) {
    ClearModes();
    if (!on) return;
    _mode = mode;
    RaisePropertyChanged(mode == Mode::GameStart         ? "GameStart"
                         : mode == Mode::ConfirmRematch  ? "ConfirmRematch"
                         : mode == Mode::AcceptChallenge ? "AcceptChallenge"
                                                         : "ChallengeDeclined",
                         true);
}

// The common path of all the Show methods. Mode and callbacks are in place before the push, so
// whatever the push sets off already sees the new showing. Callbacks left from an earlier showing
// are overwritten without being run.
void PVPWageringDialogViewModel::ShowIn(Mode mode, std::function<void()> onOk, std::function<void()> onCancel) {
    ClearModes();
    _mode = mode;
    OnOkCallback = std::move(onOk);
    OnCancelCallback = std::move(onCancel);
    // Only the declined-challenge notice is pushed without isolation; the three other modes are
    // isolated. With no stack registered the state is still set, but nothing is pushed.
    if (auto* stack = FindService<KivoGUI::RootViewStack>())
        stack->Push(this, /*isIsolated=*/mode != Mode::ChallengeDeclined, /*allowBack=*/true);
    Refresh();
    // ClearModes raised the flags as false only, so this is what tells the bindings the new mode
    // is on. It comes after Refresh so that the texts are read with the new opponent flag and tier
    // key.
    RaiseAllPropertiesChanged();
}

// Copies what the dialog needs from the manager and the level source, then starts the pictures. It
// runs on every showing and again on the first frame, so it has to stand being repeated.
void PVPWageringDialogViewModel::Refresh() {
    auto* level = FindService<LocalDtos::IPlayerLevelSource>();
    // Level 1 stands in when no level source is registered.
    _playerLevel = level ? level->Level() : 1;
    const auto* manager = WageringDialogManager();
    _opponentHasLevel = manager && manager->SelectedOpponent();
    // With no tier selected the key of the last one is kept, so the dialog keeps its former look.
    // A selected tier without a key sets an empty string.
    if (manager && manager->SelectedTier()) _tierKey = manager->SelectedTier()->TierKey.value_or("");
    for (const char* tier : {"TierColor", "TierBanner", "TierStroke", "CommodityBg", "SubmitButtonBackground", "RewardIcon"})
        RaisePropertyChanged(tier);
    RefreshPictures();
}

// Each button answers once per showing: a second press before the dialog is
// shown again (a double tap while it slides out) runs nothing.
// [dc:wagering-dialog-answers-once]
void PVPWageringDialogViewModel::OnOK() {
    auto action = std::move(OnOkCallback);
    OnOkCallback = nullptr;
    OnCancelCallback = nullptr;
    WageringDialogPop();
    // Runs last, after the pop, so a screen pushed by the action is not the one taken off the
    // stack.
    if (action) action();
}

// Also forgets the selected opponent, and does so before the callback runs. A cancel callback
// therefore finds no opponent in the manager and must hold on to its own if it needs one.
void PVPWageringDialogViewModel::OnDecline() {
    auto action = std::move(OnCancelCallback);
    OnOkCallback = nullptr;
    OnCancelCallback = nullptr;
    ClearSelectedOpponent();
    WageringDialogPop();
    if (action) action();
}

// Closing is not declining: both callbacks are dropped unrun. Since no callback is there to tidy
// up, the lobby's loading state is ended here.
void PVPWageringDialogViewModel::OnClose() {
    OnOkCallback = nullptr;
    OnCancelCallback = nullptr;
    ClearSelectedOpponent();
    WageringDialogPop();
    if (auto* manager = WageringDialogManager()) manager->SetLobbyLoading(false);
}

// The manager's selection, the local flag and the pictures are cleared together. Clearing only the
// selection would leave the old opponent's picture on screen until the next Refresh.
void PVPWageringDialogViewModel::ClearSelectedOpponent() {
    if (auto* manager = WageringDialogManager()) manager->SetSelectedOpponent(nullptr);
    _opponentHasLevel = false;
    ClearOpponentPictures();
}

// ---- texts ----

std::string PVPWageringDialogViewModel::PlayerName() const {
    // With no user service or no name the result is empty. The name goes through the rich-text
    // escape because it is free text shown in a label that may read markup.
    auto* user = FindService<ISignedInUser>();
    const auto name = user ? user->SignedInUserName() : std::nullopt;
    return Social::EscapeRichText(name.value_or(""));
}

// Follows the flag copied by Refresh, whereas EscapedOpponentName asks the manager directly. The
// texts below check the flag themselves and then use the direct form.
std::string PVPWageringDialogViewModel::OpponentName() const {
    return _opponentHasLevel ? EscapedOpponentName() : std::string();
}

std::string PVPWageringDialogViewModel::EscapedOpponentName() const {
    const auto* manager = WageringDialogManager();
    const auto& opponent = manager ? manager->SelectedOpponent() : nullptr;
    return opponent ? Social::EscapeRichText(opponent->DisplayName.value_or("")) : std::string();
}

std::string PVPWageringDialogViewModel::OpponentLevel() const {
    const auto* manager = WageringDialogManager();
    const auto& opponent = manager ? manager->SelectedOpponent() : nullptr;
    // Both are needed: the flag may still be set from the last Refresh although the manager's
    // opponent has since gone.
    return _opponentHasLevel && opponent ? std::to_string(opponent->Level) : std::string();
}

// Shared by the reward properties, which differ only in the commodity name. Without a manager or a
// selected tier the answer is "0", so the label is not left blank.
std::string PVPWageringDialogViewModel::WinnerReward(const char* commodity) const {
    const auto* manager = WageringDialogManager();
    if (!manager || !manager->SelectedTier()) return "0";
    return std::to_string(PvpWageringGameRewards::GetWinnerReward(*manager->SelectedTier(), commodity));
}

bool PVPWageringDialogViewModel::IsFreeEntry() const {
    const auto* manager = WageringDialogManager();
    return manager && manager->CanCreateFreeGame();
}

// Free entry is decided first, so the word for free is shown even if no tier is selected.
// Otherwise the tier's wager is shown as a number, or "0" without a tier.
std::string PVPWageringDialogViewModel::WagerAmount() const {
    if (IsFreeEntry()) return Localized("Free", "");
    const auto* manager = WageringDialogManager();
    if (!manager || !manager->SelectedTier()) return "0";
    return std::to_string(PVPWageringManager::WagerOf(manager->SelectedTier().get()));
}

std::string PVPWageringDialogViewModel::WagerCommodity() const {
    return Localized("MultipleBonusRolls", "Bonus Rolls", "Label for bonus rolls as a wager commodity");
}

std::string PVPWageringDialogViewModel::RewardLabel() const {
    return Localized("WinnerRewardLabel", "Winner Gets", "Label for winner rewards in a new Zara Vizeda game confirmation dialog.");
}

// One text per mode. ChallengeDeclined has no message here, its wording being in ChallengeDetails,
// and a received challenge without an opponent also gives an empty one, since there is no name to
// fill in.
std::string PVPWageringDialogViewModel::Message() const {
    if (GameStart())
        return Localized("WageringCreationConfirmation", "Are you sure you want to start a game?",
                         "Displayed in the pvp wagering game creation confirmation dialog box");
    // With the built-in text, an opponent called Ana gives "Ana wants to challenge you to a
    // wagering game!".
    if (AcceptChallenge() && _opponentHasLevel)
        return StringExtensions::FillPlaces(Localized("WageringChallengeReceivedConfirmation", "{0} wants to challenge you to a wagering game!",
                                                      "Displayed in the pvp wagering game challenge received confirmation dialog box"),
                                            {EscapedOpponentName()});
    if (ConfirmRematch())
        return Localized("WageringRematchConfirmation", "Rematch this game?", "Label for a rematch in a Zara Vizeda game confirmation dialog.");
    return {};
}

// The order of the checks matters, because the last two serve whatever the modes above did not
// take. A game start without an opponent falls through to the random-opponent text, while a
// rematch with an opponent gets an empty string.
std::string PVPWageringDialogViewModel::ChallengeDetails() const {
    const auto* manager = WageringDialogManager();
    if (GameStart() && _opponentHasLevel)
        return StringExtensions::LeanFormat(
            Localized("WageringChallengeConfirmation", "Do you want to start a Game with ~?.", "Confirmation text for a new Zara Vizeda game."),
            EscapedOpponentName());
    // Tested without looking at the opponent, so the promise of a new match appears even if the
    // one who declined is still selected.
    if (ChallengeDeclined())
        return Localized("LuckyMatchConfirmation", "We will find an opponent for you.",
                         "Text for confirmation dialog from a declined wagering game.");
    if (AcceptChallenge() && _opponentHasLevel) {
        // The tier's name becomes part of a text key: a tier named Gold is looked up as
        // "Tier_Gold". The two marks are filled in order, first the opponent and then the tier, so
        // a translation has to keep that order.
        const std::string tierName = manager && manager->SelectedTier() ? manager->SelectedTier()->TierName.value_or("") : std::string();
        // The game-start detail's key holds one text: the received challenge's
        // detail has a key of its own. [dc:wagering-received-detail-key]
        return StringExtensions::LeanFormat(Localized("WageringChallengeReceivedDetails", "~ wants to challenge you to a ~ Wagering Game!",
                                                      "Confirmation text when challenged to a new Zara Vizeda game."),
                                            EscapedOpponentName(), Social::EscapeRichText(Localized("Tier_" + tierName, "Tier_Bronze")));
    }
    // An opponent is selected but the mode has no detail of its own, so nothing is shown; the
    // unknown-opponent text would be untrue here.
    if (manager && manager->SelectedOpponent()) return {};
    return Localized("RandomOpponent", "Challenging: ???",
                     "This text appears when the user selects 'Im feeling lucky' in the Ziru Zurudud lobby opponent selection screen");
}

// Yes and No go with the two modes that ask about the player's own game; the others offer Accept
// and Decline. The test is the same in DeclineButtonText and must stay so, or the buttons would
// not pair up.
std::string PVPWageringDialogViewModel::ConfirmButtonText() const {
    if (GameStart() || ConfirmRematch()) return Localized("Yes", "Yes", "Used on confirm dialogs to accept");
    return Localized("Accept", "Accept", "Used on confirm dialogs to accept.");
}

std::string PVPWageringDialogViewModel::DeclineButtonText() const {
    if (GameStart() || ConfirmRematch()) return Localized("No", "No", "Used on confirm dialogs to decline");
    return Localized("Decline", "Decline", "Used on confirm dialogs to decline.");
}

// The tier pictures go by the key stored in Refresh, not by the manager's current tier, so they
// change together when the dialog refreshes. Without the assets manager each is a null value.
Engine::Value PVPWageringDialogViewModel::TierBanner() const {
    const auto* assets = WageringDialogAssets();
    return assets ? assets->GetTierBanner(_tierKey) : Engine::Value();
}
Engine::Value PVPWageringDialogViewModel::TierStroke() const {
    const auto* assets = WageringDialogAssets();
    return assets ? assets->GetStroke(_tierKey) : Engine::Value();
}
Engine::Value PVPWageringDialogViewModel::CommodityBg() const {
    const auto* assets = WageringDialogAssets();
    return assets ? assets->GetCommodityBg(_tierKey) : Engine::Value();
}
Engine::Value PVPWageringDialogViewModel::SubmitButtonBackground() const {
    const auto* assets = WageringDialogAssets();
    return assets ? assets->GetSubmitButtonBackground(_tierKey) : Engine::Value();
}
Engine::Value PVPWageringDialogViewModel::RewardIcon() const {
    const auto* assets = WageringDialogAssets();
    return assets ? assets->GetRewardIcon(_tierKey) : Engine::Value();
}
// Takes no tier key, which is why Refresh does not raise it with the tier pictures.
Engine::Value PVPWageringDialogViewModel::CommodityIcon() const {
    const auto* assets = WageringDialogAssets();
    return assets ? assets->CommodityIcon() : Engine::Value();
}
// Two steps: the assets manager turns the tier into a colour key, then ThemeColor turns that key
// into a colour. With no manager or no key, ThemeColor is still asked, with an empty key.
Engine::Color PVPWageringDialogViewModel::TierColor() const {
    const auto* assets = WageringDialogAssets();
    return PvpWageringAssetsManager::ThemeColor(assets ? assets->GetColorKey(_tierKey).value_or("") : std::string());
}
Engine::Color PVPWageringDialogViewModel::TierLabelColor() const {
    const auto* assets = WageringDialogAssets();
    return PvpWageringAssetsManager::ThemeColor(assets ? assets->GetSubmitLabelColorKey(_tierKey).value_or("") : std::string());
}

// ---- life cycle ----

void PVPWageringDialogViewModel::OnLoaded() {
    // OnLoaded is called by Show and is also exposed as a method, so it may run more than once;
    // the flag keeps the service registration to a single time. The entry in Views is simply set
    // again.
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<PVPWageringDialogViewModel>(*this);
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<PVPWageringDialogViewModel>(this);
}

void PVPWageringDialogViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // The first frame can come after ShowIn has already refreshed. This run then takes over, and
    // picture answers from the earlier one are dropped by the counter.
    Refresh();
}

// These two read the manager at the moment they are asked, so they are raised again with fresh
// values in case the free game or the opponent changed since the last showing.
void PVPWageringDialogViewModel::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    RaisePropertyChanged("IsFreeEntry", IsFreeEntry());
    RaisePropertyChanged("ChallengeDetails", ChallengeDetails());
}

void PVPWageringDialogViewModel::OnTeardown() {
    // Unregisters only what OnLoaded registered, and before the base teardown, so the registry
    // does not hand out a dialog being taken down.
    if (_registered) CommonServiceFactory::Unregister<PVPWageringDialogViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void RegisterPVPWageringDialogTypes() {
    Engine::TypeRegistry::Instance().Register<PVPWageringDialogViewModel>("Competition");
}

}  // namespace Zidavo::Client
