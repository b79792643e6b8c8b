#pragma once
// The contextual prompts: short teaching dialogs shown at fixed moments of
// play (re-rolling without holding dice, playing with rolls left, scoring
// only the number section, a misplaced five of a kind, the bonus roll, the
// restart-turn reward, the score tips). ContextualPromptsManager decides when
// one is due and announces it with GameboardContextualPromptEvent; the board's
// popups host shows it in GameboardContextualPromptViewModel, which writes the
// seen or never-show-again preference when the player closes it.
//
// All state lives in the player preferences, so it survives restarts; the
// counters are global, not per game. The roll and submit checks are the
// board's synchronous gates (IContextualPrompts): a raised prompt stops the
// action and the player repeats it after closing the dialog.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IContextualPrompts.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine {
class PlayerPrefs;
}

namespace Zidavo::Client {

class Gameboard;

// The content of one prompt dialog.
struct DialogDto {
    std::string Title;
    std::string Message;
    SpritePtr Image;  // large picture in the body; none when null
    SpritePtr Icon;   // small character picture; none when null
    std::string Help;  // text behind the help toggle; none when empty
    std::string PlayerPref;  // integer preference set to 1 when the dialog is closed
    std::string ActionLabel;
    // True: a never-show-again toggle is offered and PlayerPref is written
    // only when it is on. False: closing always writes it (a one-time prompt).
    bool ShowPlayerPref = false;
    bool ButtonRouteToStore = false;  // the button also opens the bonus-roll store

    DialogDto() = default;
    DialogDto(std::string title, std::string message, std::string actionLabel, std::string help,
              std::string playerPref, SpritePtr image, SpritePtr icon, bool showPlayerPref, bool buttonRouteToStore)
        : Title(std::move(title)), Message(std::move(message)), Image(std::move(image)), Icon(std::move(icon)),
          Help(std::move(help)), PlayerPref(std::move(playerPref)), ActionLabel(std::move(actionLabel)),
          ShowPlayerPref(showPlayerPref), ButtonRouteToStore(buttonRouteToStore)
    {
    }
};

struct GameboardContextualPromptEvent : Duvevoze::Common::IDomainEvent {
    // Only selects how the popups host presents the dialog.
    enum class ContextualPromptType : int32_t { Default = 0, BonusRoll = 1, RightSection = 2, ScoreTips = 3, MisplacedVuzezuv = 4 };
    std::shared_ptr<const Zidavo::Client::DialogDto> DialogDto;
    ContextualPromptType PromptType = ContextualPromptType::Default;
};

class ContextualPromptsManager : public PropertyNotifyingComponent, public IContextualPrompts {
    ENGINE_CLASS(ContextualPromptsManager, PropertyNotifyingComponent)
public:
    static void Describe(Engine::ClassBuilder<ContextualPromptsManager>& c);

    // The preference keys.
    static constexpr const char* HasNotHeldAnyDiceCheck = "HasNotHeldAnyDiceRollsCheck";
    static constexpr const char* DoNotShowHeldAllDicePopUp = "StopShowingHasNotHeldAllDicePopUp";
    static constexpr const char* HasNotUsedAllRollsCheck = "HasNotUsedAllRollsCheck";
    static constexpr const char* DoNotShowUsedAllRollsPopUp = "StopShowingHasNotUsedAllRollsPopUp";
    static constexpr const char* DoNotShowRightSectionPopUp = "StopShowRightSection";
    static constexpr const char* HasShownRightSectionPopUp = "RightSectionShown";
    static constexpr const char* MisplacementOfVuzezuvKey = "MisplacementofVuzezuv";
    static constexpr const char* DoNotShowScoreTipsPrompt = "StopShowingScoreTipsPrompt";
    static constexpr const char* HasClickedOnScoreTips = "ClickedOnScoreTips";
    static constexpr const char* HasShownWeeklyScoreTipsPrompt = "WeeklyScoreTipsShown";
    static constexpr const char* TripleReplayNUXCompleteKey = "TripleReplayRewardShown";
    static constexpr const char* DMSGameboardNUXCompleteKey = "DMSGameboardNUXComplete";
    static constexpr const char* CachedTurnsMadeKey = "ContextualPromptsManager.CachedTurnsMade";
    // The new-user experience's two bonus-roll keys.
    static constexpr const char* BonusRollNUXCompleteKey = "BonusRollNUXComplete";
    static constexpr const char* PostBonusRollNUXCompleteKey = "PostBonusRollNUXComplete";
    // The count at which the two counters fire.
    static constexpr int Limit = 2;

    bool CheckForRollingWithoutHoldingDice() override;
    bool CheckForSubmitTurnContextualPrompts() override;
    bool ShouldShowScoreTipsPrompt() const override;
    bool ShouldIncrementCachedTurns() const;
    int CachedTurnsMade() const;
    int NumberOfTurnsOfLessThanThreeRolls() const;
    int NumberOfRollsWithoutHoldingDice() const;
    // The board cache's current board; null when there is none.
    Gameboard* CurrentBoard() const;

    void CheckForScoreTipsPrompt(bool isWeeklyPrompt);
    void OnShowScoreTipsPrompt(bool isWeeklyPrompt);
    // Switches off the teaching prompts of the new-user guidance (the
    // bonus-roll, restart-turn and score-tips prompts stay on).
    void NoNewUserExperience();
    bool CheckForFirstDMSGame() const;
    void SeenFirstDMSGamePopUp();

    void HandleDiceFinishedRolling();
    void HandleTripleReplayFinished(int quantity, const std::string& commodityKey);
    void HandlePlayedTurn();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::PlayerPrefs& Prefs() const;
    int Pref(const char* key) const;
    void SetPref(const char* key, int value);

    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
    bool _registered = false;
};

// The nine prompts, as they are raised.
namespace ContextualPrompts {
using Type = GameboardContextualPromptEvent::ContextualPromptType;
void Raise(Type type, DialogDto dto);
DialogDto HoldYourDice();
DialogDto RollThreeTimes();
DialogDto RightSection();
DialogDto MisplacedVuzezuv();
DialogDto FreeBonusRoll();
DialogDto BonusRollUsed();
DialogDto RestartTurnReward(int quantity, const std::string& commodityKey);
DialogDto WeeklyScoreTips();
DialogDto ScoreTipsTurnedOff();
}  // namespace ContextualPrompts

// The prompt dialog: the record's texts and pictures, the help and
// never-show-again toggles; closing it writes the preference and drops the
// modal dimming and the highlights.
class GameboardContextualPromptViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(GameboardContextualPromptViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<GameboardContextualPromptViewModel>& c);

    // Data other than a boxed DialogDto (shared or by value) is the caller's fault and throws.
    void SetData(const Engine::Value& data) override;
    void Init(const std::shared_ptr<const DialogDto>& dto);

    void ToggleEnableHelp();
    void ToggleShouldNotShowAgain();
    void OnClose();
    void Dismiss();

    const std::string& Title() const { return _title; }
    const std::string& Message() const { return _message; }
    const std::string& ActionLabel() const { return _actionLabel; }
    const SpritePtr& Image() const { return _image; }
    const SpritePtr& Icon() const { return _icon; }
    bool ShowImage() const { return _showImage; }
    bool ShowIcon() const { return _showIcon; }
    const std::string& PlayerPref() const { return _playerPref; }
    bool ShowPlayerPref() const { return _showPlayerPref; }
    const std::string& Help() const { return _help; }
    bool ShouldShowHelp() const { return _shouldShowHelp; }
    bool ShowHelp() const { return _showHelp; }
    bool NeverShowAgain() const { return _neverShowAgain; }
    bool ButtonRouteToStore() const { return _buttonRouteToStore; }

protected:
    void OnFirstFrame() override;

private:
    void SetTitle(std::string value);
    void SetMessage(std::string value);
    void SetActionLabel(std::string value);
    void SetImage(SpritePtr value);
    void SetIcon(SpritePtr value);
    void SetPlayerPrefKey(std::string value);
    void SetShowPlayerPref(bool value);
    void SetShowHelp(bool value);
    void SetNeverShowAgain(bool value);
    void SetShouldShowHelp(bool value);

    std::string _title;
    std::string _message;
    std::string _actionLabel;
    SpritePtr _image;
    SpritePtr _icon;
    bool _showImage = false;
    bool _showIcon = false;
    std::string _playerPref;
    bool _showPlayerPref = false;
    std::string _help;
    bool _shouldShowHelp = false;
    bool _showHelp = false;
    bool _neverShowAgain = false;
    bool _buttonRouteToStore = false;
};

// Registers the manager with the engine's types as a registered singleton.
void RegisterContextualPromptsType();

}  // namespace Zidavo::Client
