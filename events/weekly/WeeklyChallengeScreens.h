#pragma once
// The weekly challenge's screens: the main menu's entry (the instantiator
// that makes it once a challenge is ready, and its view model), the climbing
// lobby with its rows, the weekly prize and milestone prize popups, and the
// reward screen that opens by itself when a reward of the week arrives. They
// read WeeklyChallengeManager and follow its notices; the lobby and the
// popups find each other in the service registry and the views registry.
//
//   auto* lobby = WeeklyChallengeLobbyViewModel::Find();
//   if (lobby) KivoApplication::StartApplicationRoutine(lobby->Show());
//
// Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/features/FeatureGatedTemplates.h"
#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "events/weekly/WeeklyChallengeManager.h"
#include "records/events/WeeklyChallengeEvents.h"
#include "records/user/UserRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/scrolling/LobbyScroller.h"

namespace Zidavo::Client {

class WeeklyChallengeStaticImages;

// ---- the main menu's entry ----

class WeeklyChallengeInstantiateIfFeature : public InstantiateIfFeature {
    ENGINE_CLASS(WeeklyChallengeInstantiateIfFeature, InstantiateIfFeature)
public:
    static void Describe(Engine::ClassBuilder<WeeklyChallengeInstantiateIfFeature>& c);
    Engine::Ref<Engine::GameObject> _wcPositionDriver;
    // The entry made, none before.
    Engine::GameObject* Entry() const { return _entry.Get(); }

protected:
    void Instantiate() override;
    void OnTeardown() override;

private:
    Engine::Routine WaitForManager();
    void InstantiateOnPropertyChanged(const std::string& propertyName);
    void MakeEntry();

    Engine::Ref<WeeklyChallengeManager> _wcManager;
    Engine::Ref<Engine::GameObject> _entry;
    Engine::Subscription _onManager;
    Engine::RoutineHandle _waiting;
};

class WeeklyChallengeButtonViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(WeeklyChallengeButtonViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<WeeklyChallengeButtonViewModel>& c);
    // The device's local time the warning date is compared with (the device clock by default).
    static void SetLocalClock(std::function<Duvevoze::Common::DateTime()> clock);

    bool WeeklyChallengeCompleted() const { return _weeklyChallengeCompleted; }
    std::string WeeklyScoreProgressFormatted() const;
    float WeeklyScoreProgress() const;
    std::string WeeklyChallengeIncentiveText() const;
    std::string WeeklyChallengeTimeLeft() const;
    std::string Title() const;
    Engine::Color WeeklyChallengeTimeLeftTextColor() const { return _weeklyChallengeTimeLeftTextColor; }
    Engine::Color WeeklyChallengeClockTimerColor() const { return _weeklyChallengeClockTimerColor; }
    bool IsWarning() const { return _warning; }
    // The thumbnail of the week's featured dice, none until it has arrived.
    const Engine::Value& DiceReward() const { return _diceReward; }
    bool VanityItemLoaded() const { return _vanityItemLoaded; }
    // A language other than English shows the title's subtitle.
    static bool ShowSubtitle();
    void SetChallengeScore();
    void UpdateWarningDate();
    void UpdateWeeklyChallengeCompletedIncentiveText();

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    // Waits for the featured dice and the downloadable content, then fetches
    // the dice's thumbnail; an application routine, the answer dropped when
    // the entry is gone.
    static Engine::Routine SetChallengeRewardDice(Engine::Ref<WeeklyChallengeButtonViewModel> self);

    Engine::Color _weeklyChallengeTimeLeftTextColor{0, 0, 0, 1};
    Engine::Color _weeklyChallengeClockTimerColor{0, 0, 0, 1};
    bool _weeklyChallengeCompleted = false;
    Engine::Ref<WeeklyChallengeManager> _weeklyChallengeManager;
    bool _weeklyChallengeReady = false;
    bool _weeklyChallengeLobbyReady = false;
    Engine::Value _diceReward;
    bool _vanityItemLoaded = false;
    bool _warning = false;
    Engine::Subscription _onManager;
};

// ---- the lobby ----

struct WeeklyChallengeLobbyCellModel : ScrollableLobbyCellModel {
    enum class CellType { Buddy = 0, Milestone = 1, EndGoal = 2, Me = 3 };
    CellType Type = CellType::Buddy;
    Ptr<Duvevoze::Common::UserInfo> Buddy;
    Engine::Value BackgroundTile;
    Engine::Value RainbowTile;
    bool IsRainbow = false;
    Engine::Value Rank;
    int CellRank = 0;

    WeeklyChallengeLobbyCellModel() = default;
    WeeklyChallengeLobbyCellModel(CellType type, int score) : Type(type) { Score = score; }
    WeeklyChallengeLobbyCellModel(CellType type, int score, Ptr<Duvevoze::Common::UserInfo> buddy)
        : Type(type), Buddy(std::move(buddy)) {
        Score = score;
    }
};

class WeeklyChallengeLobbyViewModel : public ScrollableLobbyViewModel<WeeklyChallengeLobbyCellModel> {
    ENGINE_CLASS(WeeklyChallengeLobbyViewModel, ScrollableLobbyViewModelBase)
public:
    static void Describe(Engine::ClassBuilder<WeeklyChallengeLobbyViewModel>& c);
    // The lobby as it stored itself in the views registry, or none.
    static WeeklyChallengeLobbyViewModel* Find();

    const std::vector<WeeklyChallengeLobbyCellModel>& WeeklyChallengeLobbyCellsData() const { return _cells; }
    // The displayed rows as the lobby's collection binding reads them, one
    // boxed model each (boxed anew by each rebuild of the list).
    const std::vector<Engine::Value>& WeeklyChallengeLobbyCellValues() const { return _cellValues; }
    // Each change of the list's scroll position, with its vertical normalized
    // position (1 at the top, 0 at the bottom); the clouds' parallax listens.
    Engine::UI::Signal<float> OnSliderValueChangedCallback;
    std::string GoalProgress() const;
    std::string PlayerScore() const;
    std::string EndGoalScore() const;
    std::string RemainingTime() const;
    int PlayerRank() const { return _playerRank; }
    bool HasTextRank() const { return _playerRank > 3; }
    bool PlayerAnchorLeft() const { return _playerAnchorLeft; }
    bool GoalMet() const;
    bool IsWeeklyChallengeLobbyReady() const;
    bool IsPlayerClimbing() const { return _isPlayerClimbing; }
    void SetIsPlayerClimbing(bool climbing);
    // The caret under the player's row: none while the player's marker climbs.
    Engine::Value Caret() const;
    int PlayerIndex() const { return _playerIndex; }
    void SetPlayerIndex(int index);
    int PreviousPlayerIndex() const { return _previousPlayerIndex; }
    void SetPreviousPlayerIndex(int index);
    bool PlayerHasAdvancedRank() const { return _playerIndex < _previousPlayerIndex; }
    // The signed-in player's picture once fetched (each enabling fetches it
    // again), else the shared lobbies' picture.
    Engine::Value PlayerPicture() const;
    Engine::Value PlayerVanityFrame() const;

    void NavigateBack();
    void ShowHelp();
    void ShowWeeklyChallengeInfos();
    void ShowMilestonePrize(int32_t score);
    void OpenMeStats();
    Engine::Routine Show();
    void UpdateList();
    void InitializeList();
    void SetPlayerIndexByList(const std::vector<WeeklyChallengeLobbyCellModel>& list);
    int GetNumberOfBuddiesPassed() const { return _previousPlayerIndex - _playerIndex; }
    bool CanShowPassedBuddyToast();
    void ResetToastCooldown();
    // The buddy rows between the player's new and previous positions.
    int BuddyRowsPassed() const;
    // The scene's load message: the lobby joins the registries and follows the manager.
    void OnLoaded();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void HandleSegueComplete() override;
    void OnTeardown() override;

private:
    Engine::Routine ListUpdatedCallback();
    void ShowPassedBuddyToast();
    Engine::Routine FollowManager();
    void CopySortedListToDisplayedList(const std::vector<WeeklyChallengeLobbyCellModel>& sorted);
    void FetchPlayerPicture();
    WeeklyChallengeManager* Manager() const { return _manager.Get(); }

    Engine::Ref<WeeklyChallengeManager> _manager;
    Engine::Ref<WeeklyChallengeStaticImages> _images;
    int _playerRank = 0;
    Engine::Value _playerRankSprite;
    int _previousPlayerIndex = -1;
    int _playerIndex = -1;
    bool _playerAnchorLeft = false;
    int _toastCooldownMinutes = 0;
    Duvevoze::Common::DateTime _lastToastTime;
    bool _isPlayerClimbing = false;
    bool _registered = false;
    Engine::Subscription _onManager;
    Duvevoze::Client::Services::DomainEventSubscription _onScrolling;
    Engine::RoutineHandle _listUpdated;
    std::vector<Engine::Value> _cellValues;
    Engine::Value _fetchedPlayerPicture;
    uint64_t _pictureFetch = 0;
    // The scroll view listened to (the template sets it after the screen wakes).
    Engine::Ref<Engine::UI::ScrollRect> _listenedScrollRect;
    Engine::Subscription _onScrollValue;
    void ListenToScrollView();
};

class WeeklyChallengeLobbyCellViewModel : public ScrollableLobbyCellViewModel {
    ENGINE_CLASS(WeeklyChallengeLobbyCellViewModel, ScrollableLobbyCellViewModel)
public:
    static void Describe(Engine::ClassBuilder<WeeklyChallengeLobbyCellViewModel>& c);
    // An info screen has been asked for and is pending (one at a time).
    static bool MilestonePressed;
    // The score of the player's row bound last.
    static int CurrentPlayerScore;

    void SetData(const Engine::Value& data) override;
    void SetModel(const WeeklyChallengeLobbyCellModel& model);
    const WeeklyChallengeLobbyCellModel& Model() const { return _model; }
    int Index() const override { return _model.Index; }
    bool IsMe() const override { return _model.Type == WeeklyChallengeLobbyCellModel::CellType::Me; }
    std::string Score() const;
    std::string BuddyName() const;
    bool IsOpenedBox() const;
    bool IsMegaBox() const;
    bool IsPrizeBox() const;
    void ShowMilestoneInfos();
    void OpenRivalStats();
    const Engine::Value& BuddyPicture() const { return _buddyPicture; }
    const Engine::Value& BuddyVanityFrame() const { return _buddyVanityFrame; }

private:
    void LoadBuddyImages();

    WeeklyChallengeLobbyCellModel _model;
    Engine::Value _buddyPicture;
    Engine::Value _buddyVanityFrame;
    uint64_t _binding = 0;  // a load for an earlier model is dropped
};

// ---- the popups ----

class WeeklyChallengeInfosViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(WeeklyChallengeInfosViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<WeeklyChallengeInfosViewModel>& c);
    bool WeeklyChallengeCompleted() const { return _weeklyChallengeCompleted; }
    std::string WeeklyScoreProgressFormatted() const;
    float WeeklyScoreProgress() const;
    std::string WeeklyChallengeTimeLeft() const;
    std::string DiceName() const { return _diceName; }
    // The featured dice's name as the dice manifest holds it now (empty without a challenge).
    std::string ManifestDiceName() const;
    std::string GoalString() const;
    std::string HeaderTitle() const;
    int Rarity() const;
    std::string UnlockText() const { return _unlockText; }
    // The featured dice's faces as they were last raised (none before they arrive).
    const std::vector<Engine::Value>& Faces() const { return _faces; }
    Engine::Value Face(std::size_t index) const { return index < _faces.size() ? _faces[index] : Engine::Value{}; }
    void HidePopup();
    void OnLoaded();

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    void Start();
    void SetChallengeScore();
    void SetRewardDice();
    void SetDiceName();
    void SetRarity();
    void SetUnlockText();

    // Black for the whole showing: the popup does not follow the warning date.
    Engine::Color _weeklyChallengeTimeLeftTextColor{0, 0, 0, 1};
    Engine::Color _weeklyChallengeClockTimerColor{0, 0, 0, 1};
    bool _weeklyChallengeCompleted = false;
    Engine::Ref<WeeklyChallengeManager> _weeklyChallengeManager;
    bool _rarity1 = false, _rarity2 = false, _rarity3 = false;
    std::string _diceName;
    std::string _unlockText;
    std::vector<Engine::Value> _faces;
    uint64_t _facesAsked = 0;
    bool _registered = false;
    bool _started = false;
    Engine::Subscription _onManager;
};

// One content of a granted milestone box: its picture (the shared holder's
// sprite, else the dice thumbnail) and quantity.
class WeeklyChallengeMilestonePrizeContentViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(WeeklyChallengeMilestonePrizeContentViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<WeeklyChallengeMilestonePrizeContentViewModel>& c);
    // Set with the scene: the slot kept for a vanity item.
    bool isVanityHolder = false;

    void SetData(const Engine::Value& data) override;
    void SetContent(const WeeklyChallengeMilestonePrizeContentModel& content);
    const std::optional<WeeklyChallengeMilestonePrizeContentModel>& Data() const { return _data; }
    const Engine::Value& PrizeImage() const { return _prizeImage; }
    const std::string& PrizeQuantity() const { return _prizeQuantity; }

private:
    std::optional<WeeklyChallengeMilestonePrizeContentModel> _data;
    Engine::Value _prizeImage;
    std::string _prizeQuantity;
    uint64_t _binding = 0;
};

// One possible content of a box not granted yet: its picture or the mystery
// dice, its quantity range, and the overlay picture of the entry when it has one.
class WeeklyChallengeMilestonePrizePlaceholderViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(WeeklyChallengeMilestonePrizePlaceholderViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<WeeklyChallengeMilestonePrizePlaceholderViewModel>& c);

    void SetData(const Engine::Value& data) override;
    void SetPlaceholder(const WeeklyChallengeMilestonePrizePlaceholderModel& placeholder);
    const std::optional<WeeklyChallengeMilestonePrizePlaceholderModel>& Data() const { return _data; }
    const Engine::Value& PrizeImage() const { return _prizeImage; }
    const std::string& PrizeQuantity() const { return _prizeQuantity; }
    const Engine::Value& PrizeOverlay() const { return _prizeOverlay; }
    bool IsMysteryDice() const { return _isMysteryDice; }
    bool ShowModifier() const { return _showModifier; }

private:
    std::optional<WeeklyChallengeMilestonePrizePlaceholderModel> _data;
    Engine::Value _prizeImage;
    std::string _prizeQuantity;
    Engine::Value _prizeOverlay;
    bool _isMysteryDice = false;
    bool _showModifier = false;
    uint64_t _binding = 0;
};

class WeeklyChallengeMilestoneInfosViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(WeeklyChallengeMilestoneInfosViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<WeeklyChallengeMilestoneInfosViewModel>& c);
    void SetScore(int32_t score);
    int32_t Score() const { return _score; }
    std::string HeaderTitle() const;
    std::string PrizeTitle() const;
    std::string UnlockText() const;
    bool IsMegaBox() const;
    bool IsPrizeGranted() const { return _isPrizeGranted; }
    // What the popup shows: the contents of a granted box (at most four), or
    // the placeholders of a box not granted.
    const WeeklyChallengeManager::Texts& Contents() const { return _prizeBox; }
    const WeeklyChallengeManager::Placeholders& Placeholders() const { return _prizeCategory; }
    int ShownLayout() const;
    int ShownPlaceholderLayout() const;
    void HidePopup();
    void DisableGrantedLayouts();
    void OnLoaded();

    // Set with the scene: the layouts for one to four contents and for one to
    // four placeholders, in that order; each holds its views as children.
    std::vector<Engine::Ref<Engine::GameObject>> PrizeBoxLayout;
    std::vector<Engine::Ref<Engine::GameObject>> PrizeBoxPlaceholderLayout;
    // The content views of the shown content layout, in child order (none when none is shown).
    std::vector<WeeklyChallengeMilestonePrizeContentViewModel*> ShownContentViews() const;
    std::vector<WeeklyChallengeMilestonePrizePlaceholderViewModel*> ShownPlaceholderViews() const;

protected:
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    int32_t _score = 0;
    MilestonePtr _milestone;
    WeeklyChallengeManager::Texts _prizeBox;
    Engine::Ref<WeeklyChallengeManager> _weeklyChallengeManager;
    bool _isPrizeGranted = false;
    bool _layout[4] = {true, true, true, true};
    bool _placeholderLayout[4] = {false, false, false, false};
    WeeklyChallengeManager::Placeholders _prizeCategory;
    bool _registered = false;

    void FillPlaceholders();
    void FillContents();
};

// The scene's layouts of the milestone popup: for n = 1 to 4 a content layout
// of n views, its last the vanity slot, and a placeholder layout of n views.
void AddMilestonePrizeLayouts(WeeklyChallengeMilestoneInfosViewModel& popup);

// ---- the reward screen ----

class WeeklyChallengeProgressRewardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(WeeklyChallengeProgressRewardViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<WeeklyChallengeProgressRewardViewModel>& c);
    // The inventory refresh a goal dice the player lacks asks for, and the
    // vanity refresh after it (the economy's by default).
    struct Refreshes {
        std::function<bool(const std::string& commodityKey)> OwnsVanityDice;
        std::function<void(std::function<void(bool ok)>)> UpdateInventory;
        std::function<void()> UpdateVanityItems;
    };
    static void SetRefreshes(std::optional<Refreshes> refreshes);

    std::string HeaderTitle() const;
    std::string PrizeTitle() const;
    std::string PrizeLine() const;
    std::string MilestoneScore() const;
    std::string PlayerScore() const;
    std::string PlayerName() const;
    bool IsMegabox() const { return _isMegaBox; }
    bool IsGoalReachedReward() const { return _isGoalReachedReward; }
    bool EnablePrizeLayout() const { return _enablePrizeLayout; }
    bool EnableGotItButton() const { return _enableGotItButton; }
    // The player's place among the buddies (0 the best), and its badge.
    int PlayerPlace() const { return _playerPlace; }
    const Engine::Value& PlayerRankSprite() const { return _playerRankSprite; }
    // The temporary profile picture when set, else the loaded one, else the default for the player's id.
    Engine::Value PlayerPicture() const;
    const Engine::Value& PlayerVanityFrame() const { return _playerVanityFrame; }
    const Engine::Value& DiceReward() const { return _diceReward; }
    void ShowWeeklyChallengePrizes(bool show);
    void ShowGotItButton(bool show);
    void HidePopup();
    void OnLoaded();

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    void MilestoneReward(const Duvevoze::Common::WeeklyChallengeRewardReceivedEvent& reward);
    void GoalReward();
    void ComputeRank();
    // The badge of the place, once the weekly sprite holder is there.
    Engine::Routine ShowRankBadge();
    void FindManager();
    void LoadPlayerImages();
    void PushSelf();

    Engine::Ref<WeeklyChallengeManager> _manager;
    PrizeBoxPtr _prizeBox;
    int32_t _milestoneScore = 0;
    bool _isMegaBox = false;
    bool _isGoalReachedReward = false;
    bool _enablePrizeLayout = false;
    bool _enableGotItButton = false;
    int _playerPlace = -1;
    Engine::Value _playerRankSprite;
    Engine::Value _playerPicture;
    Engine::Value _playerVanityFrame;
    Engine::Value _diceReward;
    uint64_t _showing = 0;  // pictures asked for at an earlier showing are dropped
    Engine::RoutineHandle _rankBadge;
    bool _registered = false;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;
};

// The box-opening animation's end, told to the reward screen above it.
class WeeklyChallengeProgressRewardPrizeBoxViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(WeeklyChallengeProgressRewardPrizeBoxViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<WeeklyChallengeProgressRewardPrizeBoxViewModel>& c);
    void RewardPrizeBoxAnimationCompleted();
};

// The reward screen's prize line for a box's contents: at most four, each its
// quantity in thousands ("1.5K") and the commodity's sprite tag, joined by " + ".
std::string WeeklyPrizeLine(const Duvevoze::Common::PrizeBoxes::PrizeBoxDto& prizeBox);

void RegisterWeeklyChallengeScreenTypes();

}  // namespace Zidavo::Client
