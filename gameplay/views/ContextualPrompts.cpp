/*
 * Decides when the board shows a hint, builds its content and runs the dialog that displays it.
 * The manager reacts to board events and to direct checks, reads its counters and flags from the
 * player preferences, and raises an event carrying a shared, read-only DialogDto. The dialog
 * receives that data through SetData and, on dismissal, may write 1 under the preference key the
 * data names. That write is what silences most prompts later, so the manager's checks and the
 * dialog's Dismiss must agree on the keys.
 */
#include "gameplay/views/ContextualPrompts.h"

#include <algorithm>

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/PlayerPrefs.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
namespace E = GameboardEvents;
using M = ContextualPromptsManager;

constexpr std::string_view PromptComment = "Contextual prompt shown on the game board.";

std::string Text(std::string_view key, std::string_view english) { return GetLocalizedString(key, english, PromptComment); }
std::string GotIt() { return Text("PromptGotItButtonUpper", "GOT IT"); }
SpritePtr Picture(const std::string& name) { return BoardScreenPorts().Content.StaticSprite(name); }

std::string BonusRollHelp()
{
    return Text("NUXBonusRollHelp",
                "A Bonus Roll is simply a chance to roll one more time on any given turn.\n\nOne (1) Bonus Roll is given "
                "free to each Buddy in each game. Each buddy can use them on any turn once they have rolled 3 times. "
                "It's a fun way to get one more chance to get that important roll!");
}

// No current roll counts as no die held.
bool AnyDieHeld(const Gameboard& board)
{
    const RollData* roll = board.CurrentRoll();
    return roll && std::any_of(roll->Varo.begin(), roll->Varo.end(), [](const Die& die) { return die.isHeld; });
}

// Null when no world is current, so callers must test it.
Engine::PlayerPrefs* WorldPrefs()
{
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the nine prompts

namespace ContextualPrompts {

// The data is moved into a shared constant object, the very type the dialog's SetData unpacks;
// changing one side means changing the other.
void Raise(Type type, DialogDto dto)
{
    GameboardContextualPromptEvent evt;
    evt.DialogDto = std::make_shared<const DialogDto>(std::move(dto));
    evt.PromptType = type;
    DomainEvents::Raise(evt);
}

// The values are positional: title, message, button label, help text, preference key, image, icon,
// whether the player is offered the never-show-again choice, and whether the button leads to the
// store. Here that choice is offered, so closing the prompt without ticking it lets it come back.
DialogDto HoldYourDice()
{
    return {Text("NotHoldingDicePromptTitle", "HOLD YOUR DICE!"),
            Text("NotHoldingDicePromptMessage",
                 "You can tap dice to hold them in between rolls and build a better combination"),
            GotIt(), "", M::DoNotShowHeldAllDicePopUp, Picture("HoldYourDicePromptImage"), nullptr, true, false};
}

DialogDto RollThreeTimes()
{
    return {Text("RollThreeTimesPromptTitle", "ROLL 3 TIMES!"),
            Text("RollThreeTimesPromptMessage", "You can roll three times per turn to score a better combo!"), GotIt(), "",
            M::DoNotShowUsedAllRollsPopUp, Picture("RollThreeTimesPromptImage"), nullptr, true, false};
}

DialogDto RightSection()
{
    return {Text("LowerOnlyPromptTitle", "RIGHT SECTION"),
            Text("LowerOnlyPromptMessage", "Don't forget about the right section of the Scorecard. This side is where "
                                           "you score the big points"),
            GotIt(), "", M::DoNotShowRightSectionPopUp, nullptr, nullptr, true, false};
}

// No never-show-again choice is offered, so the first dismissal already sets the key and the
// prompt stays away afterwards.
DialogDto MisplacedVuzezuv()
{
    return {Text("MisplacementofVuzezuvPromptTitle", "HEY, WAIT!"),
            Text("MisplacementofVuzezuvPromptMessage",
                 "You can score 50 points on a vuzezuv with that dice combination!\n Just Letting you know!"),
            GotIt(), "", M::MisplacementOfVuzezuvKey, nullptr, nullptr, false, false};
}

DialogDto FreeBonusRoll()
{
    return {Text("NUXBonusRollDialogTitle", "Free Bonus Roll!"),
            Text("NUXBonusRollDialogMessage", "You get one free extra roll per game to increase your score."),
            Text("NUXBonusRollButtonText", "Keep Playing!"), BonusRollHelp(), M::BonusRollNUXCompleteKey,
            Picture("BonusRollsImageSprite"), nullptr, false, false};
}

// The only prompt with the last flag set: its button opens the bonus roll store before the dialog
// closes.
DialogDto BonusRollUsed()
{
    return {Text("NUXPostBonusRollDialogTitle", "Bonus Roll Used!"),
            Text("NUXPostBonusRollDialogMessage", "Remember to use your extra roll every game."),
            Text("NUXPostBonusRollButtonText", "Get More!"), BonusRollHelp(), M::PostBonusRollNUXCompleteKey,
            Picture("BonusRollsImageSprite"), nullptr, false, true};
}

// {0:n0} takes the quantity, already turned into grouped digits, and {1} the commodity's sprite
// tag. A translation has to keep both placeholders. The picture goes in the icon slot and the
// image stays empty.
DialogDto RestartTurnReward(int quantity, const std::string& commodityKey)
{
    const std::string format = Text("RestartTurnRewardMessage", "Wow that was powerful. You have {0:n0}{1} to use more "
                                                                "Restart Turns in your Event Rewards!");
    return {Text("RestartTurn", "Restart Turn"),
            FormatShownText(format, IntExtensions::GroupedString(quantity), CommoditySpriteTag(commodityKey)),
            Text("AlertDialogActionLabel", "OK"), "", M::TripleReplayNUXCompleteKey, nullptr,
            Picture("LadyTumblewick"), false, false};
}

// Shares its preference key with ScoreTipsTurnedOff, and neither offers a choice, so dismissing
// either one silences both.
DialogDto WeeklyScoreTips()
{
    return {Text("ScoreTipsPromptTitle", "SCORE TIPS"),
            Text("ScoreTipsWeeklyPromptMessage", "Did you know you can turn Score Tips off from this menu? Try it out!"),
            GotIt(), "", M::DoNotShowScoreTipsPrompt, nullptr, nullptr, false, false};
}

DialogDto ScoreTipsTurnedOff()
{
    return {Text("ScoreTipsPromptTitle", "SCORE TIPS"),
            Text("ScoreTipsPromptMessage",
                 "You just turned Score Tips OFF! You can always turn them back on from this menu."),
            GotIt(), "", M::DoNotShowScoreTipsPrompt, nullptr, nullptr, false, false};
}

}  // namespace ContextualPrompts

// ---------------------------------------------------------------- manager

void ContextualPromptsManager::Describe(Engine::ClassBuilder<ContextualPromptsManager>& c)
{
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void RegisterContextualPromptsType()
{
    Engine::TypeRegistry::Instance().Register<ContextualPromptsManager>(Bootstrap::SingletonLibrary);
}

void ContextualPromptsManager::OnCreated()
{
    PropertyNotifyingComponent::OnCreated();
    // At once, so the board's gates find it before its first frame.
    if (!CommonServiceFactory::ServiceExists<IContextualPrompts>()) {
        // Registered under the interface and under its own type; teardown has to remove both. The
        // flag records that this instance did it, so another one never unregisters services it
        // does not own.
        CommonServiceFactory::Register<IContextualPrompts>(*this);
        CommonServiceFactory::Register<ContextualPromptsManager>(*this);
        _registered = true;
    }
}

void ContextualPromptsManager::OnFirstFrame()
{
    PropertyNotifyingComponent::OnFirstFrame();
    const Engine::Ref<ContextualPromptsManager> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<E::DiceFinishedRollingEvent>([self](const auto&) {
        if (self) self->HandleDiceFinishedRolling();
    }));
    _subscriptions.push_back(
        DomainEvents::Subscribe<E::ShowScoreTipsPromptEvent>([self](const E::ShowScoreTipsPromptEvent& evt) {
            if (self) self->CheckForScoreTipsPrompt(evt.IsWeeklyPrompt);
        }));
    _subscriptions.push_back(
        DomainEvents::Subscribe<E::TripleReplayFinishedEvent>([self](const E::TripleReplayFinishedEvent& evt) {
            if (self) self->HandleTripleReplayFinished(evt.Quantity, evt.CommodityKey);
        }));
    _subscriptions.push_back(DomainEvents::Subscribe<PlayedTurnEvent>([self](const auto&) {
        if (self) self->HandlePlayedTurn();
    }));
}

void ContextualPromptsManager::OnTeardown()
{
    // The handlers go before the services, so no board event reaches a manager that is already
    // leaving the registry.
    _subscriptions.clear();
    if (_registered) {
        CommonServiceFactory::Unregister<IContextualPrompts>(*this);
        CommonServiceFactory::Unregister<ContextualPromptsManager>(*this);
        _registered = false;
    }
    PropertyNotifyingComponent::OnTeardown();
}

Engine::PlayerPrefs& ContextualPromptsManager::Prefs() const { return GetWorld().GetPrefs(); }
// A key that was never written reads as 0, which therefore means "not seen yet" for the flags and
// "none so far" for the counters.
int ContextualPromptsManager::Pref(const char* key) const { return Prefs().GetInt(key, 0); }
void ContextualPromptsManager::SetPref(const char* key, int value) { Prefs().SetInt(key, value); }

Gameboard* ContextualPromptsManager::CurrentBoard() const
{
    const IGameboardCache* cache = FindService<IGameboardCache>();
    return cache ? cache->CurrentGameboard() : nullptr;
}

int ContextualPromptsManager::CachedTurnsMade() const { return Pref(CachedTurnsMadeKey); }
int ContextualPromptsManager::NumberOfTurnsOfLessThanThreeRolls() const { return Pref(HasNotUsedAllRollsCheck); }
int ContextualPromptsManager::NumberOfRollsWithoutHoldingDice() const { return Pref(HasNotHeldAnyDiceCheck); }

// Counts rolls in a row with no die held and returns true only when it has raised the prompt. The
// count lives in the preferences, so it carries over from one game to the next.
bool ContextualPromptsManager::CheckForRollingWithoutHoldingDice()
{
    const Gameboard* board = CurrentBoard();
    // Without a board, or before the turn's first roll, there is nothing to judge and the count
    // stays as it is.
    if (!board || board->CurrentRollSequence() <= 0) return false;
    if (AnyDieHeld(*board)) {
        // A single held die ends the run, so the count starts again from 0.
        SetPref(HasNotHeldAnyDiceCheck, 0);
        return false;
    }
    const int count = Pref(HasNotHeldAnyDiceCheck) + 1;
    SetPref(HasNotHeldAnyDiceCheck, count);
    // The prompt comes exactly when the count equals Limit. With the preference set, the count is
    // not reset here and runs on past Limit, so it cannot match again until a held die clears it.
    if (count != Limit || Pref(DoNotShowHeldAllDicePopUp) != 0) return false;
    ContextualPrompts::Raise(ContextualPrompts::Type::Default, ContextualPrompts::HoldYourDice());
    SetPref(HasNotHeldAnyDiceCheck, 0);
    return true;
}

// Three checks in order of priority, of which at most one raises a prompt per call; true means one
// was raised. The first two return early and leave the count of short turns untouched.
bool ContextualPromptsManager::CheckForSubmitTurnContextualPrompts()
{
    const Gameboard* board = CurrentBoard();
    if (!board) return false;
    const auto selected = board->SelectedRollCategory();
    const bool fiveOfAKind = board->IsCurrentRollVuzezuv();

    // Applies when the roll is five of a kind, another category is selected, and the Vuzezuv box
    // is still without a score. Nothing is written here: the key is set when the dialog is
    // dismissed.
    if (fiveOfAKind && selected != RollCategory::Vuzezuv && !board->HasDevicePlayerScore(RollCategory::Vuzezuv) &&
        Pref(MisplacementOfVuzezuvKey) == 0) {
        ContextualPrompts::Raise(ContextualPrompts::Type::MisplacedVuzezuv, ContextualPrompts::MisplacedVuzezuv());
        return true;
    }

    // The device player's turns (the board counts the seat on the board, so the
    // second seat of a local game is prompted too).
    if (board->TurnCount() == 2 && board->LeftTurnCount() == 2 && board->IsSelectedRollCategoryLeft() &&
        Pref(DoNotShowRightSectionPopUp) == 0 && Prefs().GetString(HasShownRightSectionPopUp) != board->GameId()) {
        ContextualPrompts::Raise(ContextualPrompts::Type::RightSection, ContextualPrompts::RightSection());
        // Remembering the game's id limits this prompt to once per game. A game with another id
        // can show it again, unless the player has ticked never show again.
        Prefs().SetString(HasShownRightSectionPopUp, board->GameId());
        return true;
    }

    // A turn that used every roll, or already holds five of a kind, is no sign of stopping early
    // and clears the count. With a maximum of 3, submitting at sequence 2 adds one and at sequence
    // 3 resets to 0.
    if (board->CurrentRollSequence() >= board->MaximumNumberOfRolls() || fiveOfAKind) {
        SetPref(HasNotUsedAllRollsCheck, 0);
        return false;
    }
    const int count = Pref(HasNotUsedAllRollsCheck) + 1;
    SetPref(HasNotUsedAllRollsCheck, count);
    if (count != Limit || Pref(DoNotShowUsedAllRollsPopUp) != 0) return false;
    ContextualPrompts::Raise(ContextualPrompts::Type::Default, ContextualPrompts::RollThreeTimes());
    // Starts a new run, so the prompt can return after another Limit short turns in a row.
    SetPref(HasNotUsedAllRollsCheck, 0);
    return true;
}

// The two tests are independent, so one event can raise both prompts. The board is looked up again
// for the second, so that test does not rest on a pointer taken before the first prompt was
// raised.
void ContextualPromptsManager::HandleDiceFinishedRolling()
{
    if (const Gameboard* board = CurrentBoard(); board && board->IsBonusRollAvailable() && Pref(BonusRollNUXCompleteKey) == 0)
        ContextualPrompts::Raise(ContextualPrompts::Type::BonusRoll, ContextualPrompts::FreeBonusRoll());
    if (const Gameboard* board = CurrentBoard();
        board && board->IsTripleReplayAvailable() && Pref(PostBonusRollNUXCompleteKey) == 0)
        ContextualPrompts::Raise(ContextualPrompts::Type::BonusRoll, ContextualPrompts::BonusRollUsed());
}

void ContextualPromptsManager::HandleTripleReplayFinished(int quantity, const std::string& commodityKey)
{
    // The key is written by the dialog's dismissal, not here, so the reward prompt can be raised
    // again until the player has closed it once.
    if (Pref(TripleReplayNUXCompleteKey) != 0) return;
    ContextualPrompts::Raise(ContextualPrompts::Type::Default, ContextualPrompts::RestartTurnReward(quantity, commodityKey));
}

// Tells whether this player is still a candidate for the weekly score-tips prompt. It gates both
// the counting of turns and the prompt itself, so turns played before the conditions hold are not
// counted.
bool ContextualPromptsManager::ShouldIncrementCachedTurns() const
{
    if (CurrentBoardMode() != IGamesManager::BoardMode::New) return false;
    // A missing tutorial service counts as no tutorial.
    if (const ITutorialState* tutorial = FindService<ITutorialState>(); tutorial && tutorial->IsTutorial()) return false;
    // Either flag ends the matter for good: the player has already used the switch, or has already
    // had the weekly prompt.
    if (Pref(HasClickedOnScoreTips) != 0 || Pref(HasShownWeeklyScoreTipsPrompt) != 0) return false;
    const auto firstLogin = SignedInUserFirstLoginDate();
    // An unknown first login counts as too recent.
    if (!firstLogin) return false;
    // The difference is in fractional days: 6 days and 23 hours is about 6.96 and fails, exactly 7
    // days passes.
    return (ApproximateServerTime() - *firstLogin).TotalDays() >= 7.0;
}

bool ContextualPromptsManager::ShouldShowScoreTipsPrompt() const
{
    // More than 2 means three counted turns. Starting from 0, the third played turn brings the
    // count to 3 and opens the gate.
    return ShouldIncrementCachedTurns() && CachedTurnsMade() > 2;
}

void ContextualPromptsManager::HandlePlayedTurn()
{
    if (ShouldIncrementCachedTurns()) SetPref(CachedTurnsMadeKey, CachedTurnsMade() + 1);
}

// Without the weekly flag the request comes from the switch being turned off, and it skips the age
// and turn conditions.
void ContextualPromptsManager::CheckForScoreTipsPrompt(bool isWeeklyPrompt)
{
    if (!isWeeklyPrompt) return OnShowScoreTipsPrompt(false);
    if (!ShouldShowScoreTipsPrompt()) return;
    // The menu is opened before the prompt is raised, because the prompt's text speaks of "this
    // menu".
    DomainEvents::Raise(E::GameboardOpenMenuEvent());
    OnShowScoreTipsPrompt(true);
    // Set as soon as the prompt has been requested, without waiting for its dismissal. From here
    // ShouldIncrementCachedTurns is false, so the counting stops too.
    SetPref(HasShownWeeklyScoreTipsPrompt, 1);
}

void ContextualPromptsManager::OnShowScoreTipsPrompt(bool isWeeklyPrompt)
{
    // Both score-tips prompts point at the menu's switch: the host lifts it for this type. [dc:score-tips-prompt-type]
    if (Pref(DoNotShowScoreTipsPrompt) != 0) return;
    if (isWeeklyPrompt) return ContextualPrompts::Raise(ContextualPrompts::Type::ScoreTips, ContextualPrompts::WeeklyScoreTips());
    // Having used the switch, the player no longer needs the weekly hint, and this flag rules it
    // out.
    SetPref(HasClickedOnScoreTips, 1);
    ContextualPrompts::Raise(ContextualPrompts::Type::ScoreTips, ContextualPrompts::ScoreTipsTurnedOff());
}

// Marks four of the play hints as already dismissed. The bonus roll, restart turn and score-tips
// prompts have their own keys and can still appear.
void ContextualPromptsManager::NoNewUserExperience()
{
    for (const char* key : {DoNotShowHeldAllDicePopUp, MisplacementOfVuzezuvKey, DoNotShowUsedAllRollsPopUp,
                            DoNotShowRightSectionPopUp})
        SetPref(key, 1);
}

bool ContextualPromptsManager::CheckForFirstDMSGame() const { return Pref(DMSGameboardNUXCompleteKey) == 0; }

void ContextualPromptsManager::SeenFirstDMSGamePopUp()
{
    // Writes only while the key is still 0, so repeated calls leave the preferences alone.
    if (CheckForFirstDMSGame()) SetPref(DMSGameboardNUXCompleteKey, 1);
}

// ---------------------------------------------------------------- dialog

void GameboardContextualPromptViewModel::Describe(Engine::ClassBuilder<GameboardContextualPromptViewModel>& c)
{
    using V = GameboardContextualPromptViewModel;
    // These names are the strings the setters pass to RaisePropertyChanged. Renaming one here
    // without its setter would leave the view showing old values.
    c.Property("Title", [](const V& v) { return v.Title(); })
        .Property("Message", [](const V& v) { return v.Message(); })
        .Property("ActionLabel", [](const V& v) { return v.ActionLabel(); })
        .Property("Image", [](const V& v) { return v.Image(); })
        .Property("ShowImage", &V::ShowImage)
        .Property("Icon", [](const V& v) { return v.Icon(); })
        .Property("ShowIcon", &V::ShowIcon)
        .Property("PlayerPref", [](const V& v) { return v.PlayerPref(); })
        .Property("ShowPlayerPref", &V::ShowPlayerPref)
        .Property("Help", [](const V& v) { return v.Help(); })
        .Property("ShouldShowHelp", &V::ShouldShowHelp)
        .Property("ShowHelp", &V::ShowHelp)
        .Property("NeverShowAgain", &V::NeverShowAgain)
        .Property("ButtonRouteToStore", &V::ButtonRouteToStore)
        .Method("ToggleEnableHelp", &V::ToggleEnableHelp)
        .Method("ToggleShouldNotShowAgain", &V::ToggleShouldNotShowAgain)
        .Method("OnClose", &V::OnClose)
        .Method("Dismiss", &V::Dismiss);
}

void GameboardContextualPromptViewModel::OnFirstFrame()
{
    ViewModel::OnFirstFrame();
    const Engine::Ref<GameboardContextualPromptViewModel> self(this);
    RegisterVersionChangeHandler<KivoGUI::HardwareBackEvent>([self](const auto&) {
        // The back button counts as a dismissal only while the prompt is showing. Otherwise a
        // hidden prompt would store its preference and switch off highlights.
        if (self && self->IsActiveAndEnabled()) self->Dismiss();
    });
}

// One dialog can show several prompts in turn, so the help and never-show states are cleared
// before the new data is applied. Null data clears those states but keeps the earlier texts and
// pictures, because Init then returns at once.
void GameboardContextualPromptViewModel::SetData(const Engine::Value& data)
{
    ViewModel::SetData(data);
    SetShouldShowHelp(false);
    SetShowHelp(false);
    SetNeverShowAgain(false);
    Init(data.IsNull() ? nullptr : data.As<std::shared_ptr<const DialogDto>>());
}

void GameboardContextualPromptViewModel::Init(const std::shared_ptr<const DialogDto>& dto)
{
    if (!dto) return;
    SetTitle(dto->Title);
    SetMessage(dto->Message);
    SetActionLabel(dto->ActionLabel);
    SetImage(dto->Image);
    SetPlayerPrefKey(dto->PlayerPref);
    // Stored without a notification; ToggleEnableHelp announces the text when the player opens it.
    _help = dto->Help;
    SetIcon(dto->Icon);
    SetShowPlayerPref(dto->ShowPlayerPref);
    _buttonRouteToStore = dto->ButtonRouteToStore;
    // Only ever switches the help on. A prompt without help relies on SetData having switched it
    // off first.
    if (!_help.empty()) SetShouldShowHelp(true);
}

void GameboardContextualPromptViewModel::SetTitle(std::string value)
{
    _title = std::move(value);
    RaisePropertyChanged("Title", _title);
}

void GameboardContextualPromptViewModel::SetMessage(std::string value)
{
    _message = std::move(value);
    RaisePropertyChanged("Message", _message);
}

void GameboardContextualPromptViewModel::SetActionLabel(std::string value)
{
    _actionLabel = std::move(value);
    RaisePropertyChanged("ActionLabel", _actionLabel);
}

// An empty image is not announced itself; only ShowImage changes. Going from a prompt with a
// picture to one without raises ShowImage as false, and two pictured prompts in a row raise only
// Image.
void GameboardContextualPromptViewModel::SetImage(SpritePtr value)
{
    _image = std::move(value);
    if (_image) RaisePropertyChanged("Image", Engine::Value::BoxShared(_image));
    if (const bool show = _image != nullptr; show != _showImage) {
        _showImage = show;
        RaisePropertyChanged("ShowImage", show);
    }
}

void GameboardContextualPromptViewModel::SetIcon(SpritePtr value)
{
    // A prompt without an icon clears the one a previous prompt showed.
    _icon = std::move(value);
    if (_icon) RaisePropertyChanged("Icon", Engine::Value::BoxShared(_icon));
    if (const bool show = _icon != nullptr; show != _showIcon) {
        _showIcon = show;
        RaisePropertyChanged("ShowIcon", show);
    }
}

void GameboardContextualPromptViewModel::SetPlayerPrefKey(std::string value)
{
    _playerPref = std::move(value);
    // An empty key is kept but not announced, and Dismiss then stores nothing.
    if (!_playerPref.empty()) RaisePropertyChanged("PlayerPref", _playerPref);
}

void GameboardContextualPromptViewModel::SetShowPlayerPref(bool value)
{
    if (value == _showPlayerPref) return;
    _showPlayerPref = value;
    RaisePropertyChanged("ShowPlayerPref", value);
}

// Unlike the setters around it, this one announces every call, even when the value is unchanged. A
// prompt with help therefore raises false from SetData and then true from Init.
void GameboardContextualPromptViewModel::SetShouldShowHelp(bool value)
{
    _shouldShowHelp = value;
    RaisePropertyChanged("ShouldShowHelp", value);
}

void GameboardContextualPromptViewModel::SetShowHelp(bool value)
{
    if (value == _showHelp) return;
    _showHelp = value;
    RaisePropertyChanged("ShowHelp", value);
}

void GameboardContextualPromptViewModel::SetNeverShowAgain(bool value)
{
    if (value == _neverShowAgain) return;
    _neverShowAgain = value;
    RaisePropertyChanged("NeverShowAgain", value);
}

void GameboardContextualPromptViewModel::ToggleEnableHelp()
{
    SetShowHelp(!_showHelp);
    // The text is sent only on opening; on closing, the ShowHelp change is enough.
    if (_showHelp) RaisePropertyChanged("Help", _help);
}

void GameboardContextualPromptViewModel::ToggleShouldNotShowAgain() { SetNeverShowAgain(!_neverShowAgain); }

// The store popup is requested first and the dialog then closes. Without an inventory service the
// popup is skipped, but the dialog still closes.
void GameboardContextualPromptViewModel::OnClose()
{
    if (_buttonRouteToStore)
        if (IGameplayInventory* store = FindService<IGameplayInventory>()) store->ShowStorefrontPopup("BonusRollStore");
    Dismiss();
}

void GameboardContextualPromptViewModel::Dismiss()
{
    TransitionOut(false);
    // A prompt without the never-show-again choice is stored on its first dismissal, as with
    // FreeBonusRoll. One that offers it, such as HoldYourDice, is stored only if the player ticked
    // it. With no current world nothing is stored, yet the events below still go out.
    if ((!_showPlayerPref || _neverShowAgain) && !_playerPref.empty())
        if (Engine::PlayerPrefs* prefs = WorldPrefs()) {
            prefs->SetInt(_playerPref, 1);
            // Saved at once, so the choice does not depend on a later save.
            prefs->Save();
        }
    // Raised for every kind of prompt: the modal state ends and both highlights go off, whether or
    // not this prompt had lit one.
    KivoGUI::ModalActiveEvent modal;
    modal.IsActive = false;
    DomainEvents::Raise(modal);
    DomainEvents::Raise(E::HighlightCellTurnOffEvent());
    DomainEvents::Raise(E::HighlightScoreTipsOffEvent());
}

}  // namespace Zidavo::Client
