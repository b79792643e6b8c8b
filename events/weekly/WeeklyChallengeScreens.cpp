// The weekly challenge's menu entry, its popups and its reward screen.
#include "events/weekly/WeeklyChallengeScreens.h"

#include <algorithm>
#include <cctype>

#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/CompositeFormat.h"
#include "engine/World.h"
#include "events/lobby/EventManagerSupport.h"
#include "events/weekly/VerticalGlueElement.h"
#include "events/weekly/WeeklyChallengeLobbyScroller.h"
#include "events/weekly/WeeklyChallengePictures.h"
#include "events/weekly/WeeklyChallengeStaticImages.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "services/features/FeatureService.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/text/IntExtensions.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Modules::Localization::LocalizationManager;

namespace {

// Looks a text up by key with the English as its default, and falls back to the English itself if
// the lookup returns null. The optional comment describes the text for the string table and does
// not affect the result here.
std::string Localized(const char* key, const char* english, const char* comment = nullptr) {
    const std::string* text =
        LocalizationManager::GetString(key, std::string(english), comment ? RecordModel::Text(comment) : std::nullopt);
    return text ? *text : std::string(english);
}

template <class... Args>
std::string Filled(const std::string& format, const Args&... args) {
    // A translated format may hold a placeholder that the arguments don't satisfy, and Format then
    // throws. The unfilled text is returned in that case, so the property getters that call this
    // don't throw while a view is reading them. Normally "{0} pts" with 120 gives "120 pts".
    try {
        return Duvevoze::Common::Format(format, args...);
    } catch (...) {
        return format;
    }
}

std::string ScoreText(int score) {
    return Filled(Localized("WeeklyChallengeScore", "{0} pts", "Scores shown in the weekly challenge lobby."), score);
}

// Null when no view stack is registered, which is why the callers test the result before pushing
// or popping.
KivoGUI::RootViewStack* Stack() { return FindService<KivoGUI::RootViewStack>(); }

// Empty unless SetLocalClock has given a clock. UpdateWarningDate uses the approximate server time
// while it is empty.
std::function<DateTime()>& LocalClock() {
    static std::function<DateTime()> clock;
    return clock;
}

using DiceCommodity = Duvevoze::Zidavo::Common::DiceCommodityDto;

// Returns null for an empty key and while the commodity manifest isn't there, so callers treat an
// unknown commodity and an unloaded manifest alike and fall back to their own defaults.
std::shared_ptr<DiceCommodity> Commodity(const std::string& key) {
    if (key.empty()) return nullptr;
    const auto manifest = Duvevoze::Client::Services::CommodityService<DiceCommodity>::Instance().CommodityManifest();
    return manifest ? manifest->GetCommodity(key) : nullptr;
}

// An empty string stands for a missing manager, challenge, featured item or key alike. Callers
// need a single empty test before they look up or fetch the featured dice.
std::string FeaturedKey(const WeeklyChallengeManager* manager) {
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    return challenge && challenge->FeaturedItem ? challenge->FeaturedItem->CommodityKey.value_or("") : std::string();
}

// The manager's current challenge as the screens' "Challenge" binds it (none without one).
Engine::Value WeeklyChallengeValue(const Engine::Ref<WeeklyChallengeManager>& manager) {
    const auto* held = manager.Get();
    return held && held->CurrentChallenge() ? Engine::Value::BoxShared(held->CurrentChallenge()) : Engine::Value{};
}

// Holds the weekly challenge manager once it exists (kept when one is held).
void TakeManager(Engine::Ref<WeeklyChallengeManager>& held) {
    if (held) return;
    if (auto* manager = FindService<WeeklyChallengeManager>()) held = Engine::Ref<WeeklyChallengeManager>(manager);
}

// A popup's load message: it joins the registry under its own type, once (the
// popup is loaded with the lobby and reused), and takes the manager.
template <class Popup>
void JoinRegistryAndTakeManager(Popup& popup, bool& registered, Engine::Ref<WeeklyChallengeManager>& manager) {
    // The flag belongs to the popup and is also what its teardown checks before unregistering. A
    // repeated load message leaves the registration alone but still takes the manager if none is
    // held yet.
    if (!registered) {
        registered = true;
        CommonServiceFactory::Register<Popup>(popup);
    }
    TakeManager(manager);
}

// The lambda takes an unsigned char because toupper is undefined for negative values, which plain
// char can give for bytes above 127. It works byte by byte, so it changes letters of one byte and
// not those that UTF-8 spreads over several.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::toupper(ch); });
    return text;
}

// Replaces the ownership check and the refreshes that follow a goal reward. Each function in it is
// tested separately, so a port that sets one of them leaves the others to the services.
std::optional<WeeklyChallengeProgressRewardViewModel::Refreshes>& RefreshPort() {
    static std::optional<WeeklyChallengeProgressRewardViewModel::Refreshes> refreshes;
    return refreshes;
}

}  // namespace

// ---- the menu entry ----

void WeeklyChallengeInstantiateIfFeature::Describe(Engine::ClassBuilder<WeeklyChallengeInstantiateIfFeature>& c) {
    c.Namespace("Zidavo.Client");
}

void WeeklyChallengeInstantiateIfFeature::Instantiate() {
    // Nothing is started without the feature. The flag is read on each call, so a later call can
    // still make the entry once the feature is on.
    if (!Duvevoze::Client::Services::FeatureService::Instance().HasFeature(featureName)) return;
    // One entry while a challenge is available: a later call leaves the one made alone.
    if (_entry) return;
    // The position driver stays off until MakeEntry has an entry to show, so nothing is positioned
    // for a challenge that may not exist.
    if (Engine::GameObject* driver = _wcPositionDriver.Get()) driver->SetActive(false);
    // A second routine would wait beside the first and repeat its work, so a wait in progress is
    // left to finish.
    if (_waiting.IsRunning()) return;
    _waiting = StartRoutine(WaitForManager());
}

Engine::Routine WeeklyChallengeInstantiateIfFeature::WaitForManager() {
    // The manager is made by the same features update that calls this.
    // [dc:weekly-entry-waits-manager]
    auto exists = Engine::WaitUntil([] { return FindService<WeeklyChallengeManager>() != nullptr; });
    co_await exists;
    WeeklyChallengeManager* manager = FindService<WeeklyChallengeManager>();
    _wcManager = Engine::Ref<WeeklyChallengeManager>(manager);
    // The challenge is checked before listening, because a manager that already has one may have
    // announced it earlier, and waiting for that announcement would then leave the menu without
    // its entry.
    if (manager->CurrentChallenge()) co_return MakeEntry();
    const Engine::Ref<WeeklyChallengeInstantiateIfFeature> self(this);
    // The handler holds a Ref and tests it when called, since the manager can outlive this
    // component. Assigning _onManager keeps the subscription until MakeEntry or OnTeardown clears
    // it.
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (self) self->InstantiateOnPropertyChanged(name);
    });
}

// Reached only by the path on which the manager had no challenge at first. Other property names
// are ignored.
void WeeklyChallengeInstantiateIfFeature::InstantiateOnPropertyChanged(const std::string& propertyName) {
    if (propertyName == "WeeklyChallengeReady") {
        MakeEntry();
    } else if (propertyName == "WeeklyChallengeNoChallengeAvailable") {
        if (Engine::GameObject* driver = _wcPositionDriver.Get()) driver->SetActive(false);
        // Stays listening: the next refresh may bring a challenge. [dc:weekly-entry-keeps-listening]
    }
}

// Both the routine and the property handler end here, so the test of _entry is what keeps a second
// announcement from making a second set of objects.
void WeeklyChallengeInstantiateIfFeature::MakeEntry() {
    if (_entry) return;
    for (const TemplateResource& entry : FeatureTemplates()) {
        // Leaving the method here skips the end of the subscription below, so while _entry is
        // still unset a later ready announcement runs the method again.
        if (!GetWorld().HasTemplate(entry.templatePath)) {
            GetWorld().GetConsole().LogError("WeeklyChallengeInstantiateIfFeature: no template at " + entry.templatePath);
            return;
        }
        Engine::GameObject* made = GetWorld().Instantiate(entry.templatePath, &GetGameObject());
        if (!made) return;
        made->SetParent(&GetGameObject(), false);
        // The first object made stands for the whole set. Later templates in the loop don't
        // replace it.
        if (!_entry) _entry = Engine::Ref<Engine::GameObject>(made);
        if (Engine::GameObject* driver = _wcPositionDriver.Get()) driver->SetActive(true);
        // A negative index is raised to 0 before the cast, because -1 converted to an unsigned
        // size would become a huge sibling position.
        if (entry.SetChildIndex) made->SetSiblingIndex(static_cast<std::size_t>(std::max(0, entry.ChildIndex)));
    }
    // With the entry made there is nothing left to wait for, so the manager's announcements are no
    // longer followed.
    _onManager = {};
}

// The subscription goes before the base teardown, so no announcement from the manager arrives at a
// component that is partly taken down.
void WeeklyChallengeInstantiateIfFeature::OnTeardown() {
    _onManager = {};
    InstantiateIfFeature::OnTeardown();
}

void WeeklyChallengeButtonViewModel::Describe(Engine::ClassBuilder<WeeklyChallengeButtonViewModel>& c) {
    using Self = WeeklyChallengeButtonViewModel;
    // These strings are the names that views bind to and that RaisePropertyChanged announces.
    // Renaming one here without its announcements would leave a bound view showing an old value.
    c.Namespace("Zidavo.Client")
        .Property("WeeklyChallengeReady", [](const Self& vm) { return vm._weeklyChallengeReady; })
        .Property("WeeklyChallengeLobbyReady", [](const Self& vm) { return vm._weeklyChallengeLobbyReady; })
        .Property("WeeklyChallengeCompleted", &Self::WeeklyChallengeCompleted)
        .Property("WeeklyScoreProgressFormatted", &Self::WeeklyScoreProgressFormatted)
        .Property("WeeklyScoreProgress", &Self::WeeklyScoreProgress)
        .Property("WeeklyChallengeIncentiveText", &Self::WeeklyChallengeIncentiveText)
        .Property("WeeklyChallengeTimeLeft", &Self::WeeklyChallengeTimeLeft)
        .Property("Challenge", [](const Self& vm) { return WeeklyChallengeValue(vm._weeklyChallengeManager); })
        .Property("WeeklyChallengeTimeLeftTextColor", &Self::WeeklyChallengeTimeLeftTextColor)
        .Property("WeeklyChallengeClockTimerColor", &Self::WeeklyChallengeClockTimerColor)
        .Property("DiceReward", &Self::DiceReward)
        .Property("VanityItemLoaded", &Self::VanityItemLoaded)
        .Property("Title", &Self::Title)
        .Property("ShowSubtitle", [](const Self&) { return ShowSubtitle(); });
}

bool WeeklyChallengeButtonViewModel::ShowSubtitle() { return LocalizationManager::CurrentLanguageCode() != "en"; }

void WeeklyChallengeButtonViewModel::SetLocalClock(std::function<DateTime()> clock) { LocalClock() = std::move(clock); }

// Sets the starting state, computes the score and only then announces WeeklyChallengeReady, so a
// view that reacts to the announcement already reads the right completion state. The subscription
// to the manager follows, for later changes.
void WeeklyChallengeButtonViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    _weeklyChallengeTimeLeftTextColor = {0, 0, 0, 1};
    _weeklyChallengeClockTimerColor = {0, 0, 0, 1};
    _weeklyChallengeCompleted = false;
    _weeklyChallengeLobbyReady = true;
    _vanityItemLoaded = false;
    if (auto* manager = FindService<WeeklyChallengeManager>()) _weeklyChallengeManager = Engine::Ref<WeeklyChallengeManager>(manager);
    SetChallengeScore();
    _weeklyChallengeReady = true;
    // The routine is handed to the application and can resume after this button is gone, so it
    // gets a Ref to the button and tests it after waiting.
    KivoGUI::KivoApplication::StartApplicationRoutine(SetChallengeRewardDice(Engine::Ref<WeeklyChallengeButtonViewModel>(this)));
    RaisePropertyChanged("WeeklyChallengeReady", true);
    if (WeeklyChallengeManager* manager = _weeklyChallengeManager.Get()) {
        const Engine::Ref<WeeklyChallengeButtonViewModel> self(this);
        _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
            if (!self) return;
            // Any change to the challenge or its score recomputes the completion state. The time
            // tick does not touch the score; it refreshes the remaining time and checks whether
            // the warning date has come.
            if (name == "WeeklyChallengeUpdate" || name == "WeeklyChallengeScoreUpdate" || name == "WeeklyChallengeReady")
                self->SetChallengeScore();
            else if (name == "WeeklyChallengeTimeLeftUpdate") {
                self->RaisePropertyChanged("WeeklyChallengeTimeLeft", self->WeeklyChallengeTimeLeft());
                self->UpdateWarningDate();
            }
        });
    }
    RaisePropertyChanged("WeeklyChallengeLobbyReady", true);
}

Engine::Routine WeeklyChallengeButtonViewModel::SetChallengeRewardDice(Engine::Ref<WeeklyChallengeButtonViewModel> self) {
    // The condition is also true once the button is gone, so the wait ends instead of being polled
    // for ever, and the test after it leaves the routine. Otherwise it needs both a featured key
    // and the downloaded content. The table is fetched again on each poll, so one set in the
    // meantime is used.
    auto ready = Engine::WaitUntil([self] {
        if (!self) return true;
        const auto contentReady = WeeklyChallengePictures::Get().ContentReady;
        return !FeaturedKey(self->_weeklyChallengeManager.Get()).empty() && contentReady && contentReady();
    });
    co_await ready;
    if (!self) co_return;
    WeeklyChallengePictures::Get().FetchDiceThumbnail(FeaturedKey(self->_weeklyChallengeManager.Get()), [self](Engine::Value thumbnail) {
        if (!self) return;
        // The picture is stored and announced before VanityItemLoaded, so a view that reveals the
        // dice on that flag already has its sprite. The flag means that the fetch has answered,
        // which includes an answer without a picture.
        self->_diceReward = std::move(thumbnail);
        self->RaisePropertyChanged("DiceReward", self->_diceReward);
        self->_vanityItemLoaded = true;
        self->RaisePropertyChanged("VanityItemLoaded", true);
    });
}

void WeeklyChallengeButtonViewModel::OnTeardown() {
    _onManager = {};
    ViewModel::OnTeardown();
}

std::string WeeklyChallengeButtonViewModel::WeeklyScoreProgressFormatted() const {
    const auto* manager = _weeklyChallengeManager.Get();
    return manager ? manager->CurrentChallengeFormattedProgress() : "";
}

float WeeklyChallengeButtonViewModel::WeeklyScoreProgress() const {
    const auto* manager = _weeklyChallengeManager.Get();
    return manager ? manager->CurrentChallengeProgress() : 0.0f;
}

// Promises a prize while at least one milestone lies strictly above the current score. With
// milestones at 100 and 500, a score of 300 still has 500 ahead, while a score of 500 has none
// left and gets the other text.
std::string WeeklyChallengeButtonViewModel::WeeklyChallengeIncentiveText() const {
    const auto* manager = _weeklyChallengeManager.Get();
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    if (!challenge) return "";
    bool prizeLeft = false;
    if (challenge->Milestones)
        for (const auto& milestone : *challenge->Milestones)
            if (milestone && milestone->Score > manager->RealTimeScore()) prizeLeft = true;
    return prizeLeft ? Localized("WeeklyChallengeKeepPlayingPrize", "Keep playing for a mega prize!")
                     : Localized("WeeklyChallengeKeepRolling", "Keep rolling!");
}

std::string WeeklyChallengeButtonViewModel::WeeklyChallengeTimeLeft() const {
    const auto* manager = _weeklyChallengeManager.Get();
    return manager ? manager->CurrentChallengeTimeLeft() : "";
}

std::string WeeklyChallengeButtonViewModel::Title() const { return Localized("WeeklyChallengeTitle", "Weekly Challenge"); }

// Recomputes the completion state and announces only what belongs to it: the progress while the
// goal is ahead, the incentive text and the completed flag once it is reached. Without a challenge
// the last state is kept.
void WeeklyChallengeButtonViewModel::SetChallengeScore() {
    const auto* manager = _weeklyChallengeManager.Get();
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    if (!challenge) return;
    // Reaching the goal exactly counts as completed, so with a goal of 1000 a score of 999 is
    // still in progress and 1000 is done.
    _weeklyChallengeCompleted = manager->RealTimeScore() >= challenge->Goal;
    if (!_weeklyChallengeCompleted) {
        RaisePropertyChanged("WeeklyScoreProgressFormatted", WeeklyScoreProgressFormatted());
        RaisePropertyChanged("WeeklyScoreProgress", WeeklyScoreProgress());
    } else {
        UpdateWeeklyChallengeCompletedIncentiveText();
        RaisePropertyChanged("WeeklyChallengeCompleted", true);
    }
}

void WeeklyChallengeButtonViewModel::UpdateWeeklyChallengeCompletedIncentiveText() {
    RaisePropertyChanged("WeeklyChallengeIncentiveText", WeeklyChallengeIncentiveText());
}

// Called on each time tick from the manager. A challenge without a warning date keeps the black
// that OnFirstFrame set.
void WeeklyChallengeButtonViewModel::UpdateWarningDate() {
    const auto* manager = _weeklyChallengeManager.Get();
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    if (!challenge || !challenge->WarningDate) return;
    // The warning date is the server's: compared with the server's time, the
    // red given in the 0 to 1 range. [dc:weekly-warning-colour]
    const DateTime now = LocalClock() ? LocalClock()() : ApproximateServerTime();
    // The warning begins at the date itself: only a time strictly before it returns here. From
    // then on each tick sets and announces the red again, and nothing in this method turns it back
    // to black.
    if (now < *challenge->WarningDate) return;
    _warning = true;
    _weeklyChallengeTimeLeftTextColor = {1, 0, 0, 1};
    _weeklyChallengeClockTimerColor = {1, 0, 0, 1};
    RaisePropertyChanged("WeeklyChallengeTimeLeftTextColor");
    RaisePropertyChanged("WeeklyChallengeClockTimerColor");
}

// ---- the weekly prize popup ----

void WeeklyChallengeInfosViewModel::Describe(Engine::ClassBuilder<WeeklyChallengeInfosViewModel>& c) {
    using Self = WeeklyChallengeInfosViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Challenge", [](const Self& vm) { return WeeklyChallengeValue(vm._weeklyChallengeManager); })
        .Property("WeeklyChallengeCompleted", &Self::WeeklyChallengeCompleted)
        .Property("WeeklyScoreProgressFormatted", &Self::WeeklyScoreProgressFormatted)
        .Property("WeeklyScoreProgress", &Self::WeeklyScoreProgress)
        .Property("WeeklyChallengeTimeLeft", &Self::WeeklyChallengeTimeLeft)
        .Property("WeeklyChallengeTimeLeftTextColor", [](const Self& vm) { return vm._weeklyChallengeTimeLeftTextColor; })
        .Property("WeeklyChallengeClockTimerColor", [](const Self& vm) { return vm._weeklyChallengeClockTimerColor; })
        .Property("DiceName", &Self::DiceName)
        .Property("Dicename", &Self::ManifestDiceName)
        .Property("GoalString", &Self::GoalString)
        .Property("HeaderTitle", &Self::HeaderTitle)
        .Property("Rarity", &Self::Rarity)
        .Property("Rarity1", [](const Self& vm) { return vm._rarity1; })
        .Property("Rarity2", [](const Self& vm) { return vm._rarity2; })
        .Property("Rarity3", [](const Self& vm) { return vm._rarity3; })
        .Property("UnlockText", &Self::UnlockText)
        .Property("Face1", [](const Self& vm) { return vm.Face(0); })
        .Property("Face2", [](const Self& vm) { return vm.Face(1); })
        .Property("Face3", [](const Self& vm) { return vm.Face(2); })
        .Property("Face4", [](const Self& vm) { return vm.Face(3); })
        .Property("Face5", [](const Self& vm) { return vm.Face(4); })
        .Property("Face6", [](const Self& vm) { return vm.Face(5); })
        .Method("HidePopup", &Self::HidePopup)
        .Method("OnLoaded", &Self::OnLoaded);
}

// The load message comes when the popup is created, not when it is shown. It clears what the
// getters read, and Start or a later OnActivated fills it in again.
void WeeklyChallengeInfosViewModel::OnLoaded() {
    JoinRegistryAndTakeManager(*this, _registered, _weeklyChallengeManager);
    _weeklyChallengeTimeLeftTextColor = {0, 0, 0, 1};
    _weeklyChallengeClockTimerColor = {0, 0, 0, 1};
    _weeklyChallengeCompleted = false;
    _faces.clear();
    _diceName.clear();
}

// The first filling belongs to Start. An activation that comes before it finds _started false and
// does nothing.
void WeeklyChallengeInfosViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    Start();
}

void WeeklyChallengeInfosViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Each showing reads the challenge again (the popup is reused).
    // [dc:weekly-infos-reread]
    if (_started) {
        SetChallengeScore();
        SetRewardDice();
        SetDiceName();
        SetRarity();
        SetUnlockText();
    }
}

void WeeklyChallengeInfosViewModel::Start() {
    TakeManager(_weeklyChallengeManager);
    WeeklyChallengeManager* manager = _weeklyChallengeManager.Get();
    // _started is set only past this point, so the refresh in OnActivated runs only after a
    // challenge has once been found.
    if (!manager || !manager->CurrentChallenge()) return;
    _started = true;
    const Engine::Ref<WeeklyChallengeInfosViewModel> self(this);
    // The time left and the challenge are followed while the popup exists, also between showings.
    // The handler tests its Ref because the manager may outlive the popup.
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (!self) return;
        if (name == "WeeklyChallengeTimeLeftUpdate") self->RaisePropertyChanged("WeeklyChallengeTimeLeft", self->WeeklyChallengeTimeLeft());
        else if (name == "WeeklyChallengeUpdate") self->SetChallengeScore();
    });
    // The order matters for the last step: SetUnlockText reads the completed flag that
    // SetChallengeScore sets and the name that SetDiceName stores. Run earlier, it would describe
    // the previous state or leave the dice unnamed. OnActivated keeps the same order.
    SetChallengeScore();
    SetRewardDice();
    SetDiceName();
    SetRarity();
    SetUnlockText();
}

// Asks for the faces of the featured dice and announces them when they arrive. Without a featured
// item the faces already held stay as they are.
void WeeklyChallengeInfosViewModel::SetRewardDice() {
    const std::string key = FeaturedKey(_weeklyChallengeManager.Get());
    if (key.empty()) return;
    // Numbers the requests so that only the latest may answer. If the popup is shown twice
    // quickly, the requests are 1 and 2, and a late answer to 1 is dropped because _facesAsked is
    // already 2.
    const uint64_t asked = ++_facesAsked;
    WeeklyChallengePictures::Get().FetchDiceFaces(
        key, [self = Engine::Ref<WeeklyChallengeInfosViewModel>(this), asked](std::vector<Engine::Value> faces) {
            if (!self || self->_facesAsked != asked) return;
            // There are six face properties, so further sprites are cut off before they are
            // stored. With fewer than six, only the faces present are announced.
            if (faces.size() > 6) faces.resize(6);
            self->_faces = std::move(faces);
            for (std::size_t i = 0; i < self->_faces.size(); ++i)
                self->RaisePropertyChanged("Face" + std::to_string(i + 1), self->_faces[i]);
        });
}

void WeeklyChallengeInfosViewModel::OnDeactivated() {
    // The flag is static and shared with the lobby's cells and the milestone popup. Clearing it
    // here also covers a popup that goes away without HidePopup being called.
    WeeklyChallengeLobbyCellViewModel::MilestonePressed = false;
    ViewModel::OnDeactivated();
}

// Unregistering depends on the flag, since a popup that never got its load message was never
// registered.
void WeeklyChallengeInfosViewModel::OnTeardown() {
    _onManager = {};
    if (_registered) CommonServiceFactory::Unregister<WeeklyChallengeInfosViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

std::string WeeklyChallengeInfosViewModel::WeeklyScoreProgressFormatted() const {
    const auto* manager = _weeklyChallengeManager.Get();
    return manager ? manager->CurrentChallengeFormattedProgress() : "";
}

std::string WeeklyChallengeInfosViewModel::WeeklyChallengeTimeLeft() const {
    const auto* manager = _weeklyChallengeManager.Get();
    return manager ? manager->CurrentChallengeTimeLeft() : "";
}

// The goal goes through the same score text as the lobby uses, so a goal of 1000 reads "1000 pts"
// in English. It is empty without a challenge.
std::string WeeklyChallengeInfosViewModel::GoalString() const {
    const auto* manager = _weeklyChallengeManager.Get();
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    return challenge ? Filled(Localized("WeeklyChallengeScore", "{0} pts"), challenge->Goal) : "";
}

std::string WeeklyChallengeInfosViewModel::HeaderTitle() const { return Localized("WeeklyPrize", "Weekly Prize"); }

// Gives 0 when the commodity or its rarity isn't known, which is also below the threshold of each
// rarity flag that SetRarity sets.
int WeeklyChallengeInfosViewModel::Rarity() const {
    const auto commodity = Commodity(FeaturedKey(_weeklyChallengeManager.Get()));
    return commodity && commodity->StoreRarity ? *commodity->StoreRarity : 0;
}

// Follows the same completion rule as the menu button, but keeps its own flag, which SetUnlockText
// later reads to choose its text.
void WeeklyChallengeInfosViewModel::SetChallengeScore() {
    const auto* manager = _weeklyChallengeManager.Get();
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    if (!challenge) return;
    _weeklyChallengeCompleted = manager->RealTimeScore() >= challenge->Goal;
    if (!_weeklyChallengeCompleted) {
        RaisePropertyChanged("WeeklyScoreProgressFormatted", WeeklyScoreProgressFormatted());
        RaisePropertyChanged("WeeklyScoreProgress", manager->CurrentChallengeProgress());
    } else {
        RaisePropertyChanged("WeeklyChallengeCompleted", true);
    }
}

float WeeklyChallengeInfosViewModel::WeeklyScoreProgress() const {
    const auto* manager = _weeklyChallengeManager.Get();
    return manager ? manager->CurrentChallengeProgress() : 0.0f;
}

std::string WeeklyChallengeInfosViewModel::ManifestDiceName() const {
    const auto commodity = Commodity(FeaturedKey(_weeklyChallengeManager.Get()));
    return commodity ? commodity->Name.value_or("") : std::string();
}

// The name is stored as well as announced because SetUnlockText puts it into the congratulation.
// The announced name is spelled as Describe binds it to the manifest's name.
void WeeklyChallengeInfosViewModel::SetDiceName() {
    _diceName = ManifestDiceName();
    RaisePropertyChanged("Dicename", _diceName);
}

void WeeklyChallengeInfosViewModel::SetRarity() {
    const auto commodity = Commodity(FeaturedKey(_weeklyChallengeManager.Get()));
    if (!commodity || !commodity->StoreRarity) return;
    const int rarity = *commodity->StoreRarity;
    // The first two flags build up with the rarity while the third needs exactly 3. A rarity of 2
    // gives true, true, false, and a rarity of 0 gives none.
    _rarity1 = rarity > 0;
    _rarity2 = rarity > 1;
    _rarity3 = rarity == 3;
    RaisePropertyChanged("Rarity1", _rarity1);
    RaisePropertyChanged("Rarity2", _rarity2);
    RaisePropertyChanged("Rarity3", _rarity3);
}

// Congratulates by dice name once the goal is reached, and otherwise states the goal. The goal is
// turned into plain digits first, so 1000 goes into the text as "1000".
void WeeklyChallengeInfosViewModel::SetUnlockText() {
    const auto* manager = _weeklyChallengeManager.Get();
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    if (!challenge) return;
    _unlockText = _weeklyChallengeCompleted
                      ? Filled(Localized("WcGoalUnlocked", "Congrats! You have unlocked the {0} dice. Check it out in your Varo Collection."), _diceName)
                      : Filled(Localized("WeeklyChallengeUnlockText", "Reach {0} points to unlock this dice!"),
                               std::to_string(challenge->Goal));
    RaisePropertyChanged("UnlockText", _unlockText);
}

void WeeklyChallengeInfosViewModel::HidePopup() {
    auto* stack = Stack();
    // Popping takes whatever is on top of the stack, so the popup first makes sure that this is
    // itself. Otherwise it would close a view opened over it.
    if (stack && stack->Current() == this) stack->Pop(nullptr);
    WeeklyChallengeLobbyCellViewModel::MilestonePressed = false;
}

// ---- the milestone prize popup ----

void WeeklyChallengeMilestoneInfosViewModel::Describe(Engine::ClassBuilder<WeeklyChallengeMilestoneInfosViewModel>& c) {
    using Self = WeeklyChallengeMilestoneInfosViewModel;
    // IsEnabled is read from the object each time instead of being stored, so it follows the
    // popup's real activity in the scene.
    c.Namespace("Zidavo.Client")
        .Property("Challenge", [](const Self& vm) { return WeeklyChallengeValue(vm._weeklyChallengeManager); })
        .Property("HeaderTitle", &Self::HeaderTitle)
        .Property("PrizeTitle", &Self::PrizeTitle)
        .Property("UnlockText", &Self::UnlockText)
        .Property("IsMegaBox", &Self::IsMegaBox)
        .Property("IsPrizeGranted", &Self::IsPrizeGranted)
        .Property("Layout1", [](const Self& vm) { return vm._layout[0]; })
        .Property("Layout2", [](const Self& vm) { return vm._layout[1]; })
        .Property("Layout3", [](const Self& vm) { return vm._layout[2]; })
        .Property("Layout4", [](const Self& vm) { return vm._layout[3]; })
        .Property("PlaceholderLayout1", [](const Self& vm) { return vm._placeholderLayout[0]; })
        .Property("PlaceholderLayout2", [](const Self& vm) { return vm._placeholderLayout[1]; })
        .Property("PlaceholderLayout3", [](const Self& vm) { return vm._placeholderLayout[2]; })
        .Property("PlaceholderLayout4", [](const Self& vm) { return vm._placeholderLayout[3]; })
        // The flags' changes are announced under these names as well: bound
        // too, they reach a view. [dc:weekly-placeholder-layout-names]
        .Property("PlaceHolderLayout1", [](const Self& vm) { return vm._placeholderLayout[0]; })
        .Property("PlaceHolderLayout2", [](const Self& vm) { return vm._placeholderLayout[1]; })
        .Property("PlaceHolderLayout3", [](const Self& vm) { return vm._placeholderLayout[2]; })
        .Property("PlaceHolderLayout4", [](const Self& vm) { return vm._placeholderLayout[3]; })
        .Property("IsEnabled", [](const Self& vm) { return vm.GetGameObject().ActiveInHierarchy(); })
        .Method("HidePopup", &Self::HidePopup)
        .Method("DisableGrantedLayouts", &Self::DisableGrantedLayouts)
        .Method("OnLoaded", &Self::OnLoaded);
}

// The content layouts all start as on, and SetScore turns them off before choosing one. No
// milestone is held yet, so the title and unlock text are empty until a score is given.
void WeeklyChallengeMilestoneInfosViewModel::OnLoaded() {
    JoinRegistryAndTakeManager(*this, _registered, _weeklyChallengeManager);
    _milestone = nullptr;
    _prizeBox.clear();
    _isPrizeGranted = false;
    std::fill(std::begin(_layout), std::end(_layout), true);
}

void WeeklyChallengeMilestoneInfosViewModel::OnDeactivated() {
    WeeklyChallengeLobbyCellViewModel::MilestonePressed = false;
    ViewModel::OnDeactivated();
}

void WeeklyChallengeMilestoneInfosViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<WeeklyChallengeMilestoneInfosViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// Prepares the popup for the milestone at this score and is the step that gives it its content. It
// clears what the last milestone left, reads either the granted box or the expected prizes,
// announces the flags and texts, and then fills the slots.
void WeeklyChallengeMilestoneInfosViewModel::SetScore(int32_t score) {
    TakeManager(_weeklyChallengeManager);
    WeeklyChallengeManager* manager = _weeklyChallengeManager.Get();
    // Both sets of flags are cleared before anything is read, because the popup is reused and a
    // layout left on from the last milestone would show beside the new one.
    std::fill(std::begin(_layout), std::end(_layout), false);
    std::fill(std::begin(_placeholderLayout), std::end(_placeholderLayout), false);
    _score = score;
    _prizeBox.clear();
    _prizeCategory.clear();
    _isPrizeGranted = false;
    // A score that is no milestone's shows nothing granted and no placeholders. [dc:weekly-missing-challenge]
    _milestone = manager ? manager->GetMilestone(score) : nullptr;
    // A milestone can only come from a manager, so manager is not null in either branch. A box id
    // means the prize was given out; without one, the popup shows what kinds of prize to expect.
    if (_milestone && _milestone->PrizeBoxId) {
        // If the box's contents can't be found, the milestone stays not granted and the
        // placeholder branch isn't taken either, so the popup reads as locked with no placeholder
        // layout on.
        if (auto contents = manager->GetMilestonePrizeBoxContent(*_milestone->PrizeBoxId)) {
            _isPrizeGranted = true;
            _prizeBox = std::move(*contents);
        }
    } else if (_milestone) {
        _prizeCategory = manager->GetMilestonePrizeBoxPlaceHolderModels(_milestone);
        // There are layouts for one to four: more than four show four. [dc:weekly-missing-challenge]
        if (_prizeCategory.size() > 4) _prizeCategory.resize(4);
        // Turns on the one layout with as many slots as there are prizes. Three prizes match at k
        // = 2, which is the third layout, and an empty list matches none.
        for (std::size_t k = 0; k < 4; ++k) _placeholderLayout[k] = _prizeCategory.size() == k + 1;
    }
    // Announced for every milestone: the popup is reused, and a granted box
    // opened after a locked one must not keep the locked one's loot on show.
    // [dc:weekly-placeholders-cleared]
    for (int k = 1; k <= 4; ++k) {
        RaisePropertyChanged("PlaceHolderLayout" + std::to_string(k), _placeholderLayout[k - 1]);
        RaisePropertyChanged("PlaceholderLayout" + std::to_string(k), _placeholderLayout[k - 1]);
    }
    // These are computed from _milestone, _score and _isPrizeGranted, so they are announced only
    // after those have their new values.
    for (const char* name : {"PrizeTitle", "UnlockText", "IsMegaBox", "IsPrizeGranted"}) RaisePropertyChanged(name);
    // The content layouts are still off here. For a granted box, FillContents chooses one and
    // announces the flags again.
    for (int k = 1; k <= 4; ++k) RaisePropertyChanged("Layout" + std::to_string(k), _layout[k - 1]);
    if (_isPrizeGranted) FillContents();
    else FillPlaceholders();
    RaisePropertyChanged("HeaderTitle", HeaderTitle());
}

namespace {

template <class View>
std::vector<View*> ViewsOf(const std::vector<Engine::Ref<Engine::GameObject>>& layouts, std::size_t count) {
    // The count is both the number of slots wanted and the one-based place of the layout in the
    // list, so three slots are read from layouts[2]. No prizes, a list that is too short or a
    // layout that is gone gives no views, and the callers' loops then do nothing.
    if (count == 0 || count > layouts.size() || !layouts[count - 1]) return {};
    return layouts[count - 1]->GetComponentsInChildren<View>(true);
}

}  // namespace

void WeeklyChallengeMilestoneInfosViewModel::FillPlaceholders() {
    const auto views = ViewsOf<WeeklyChallengeMilestonePrizePlaceholderViewModel>(PrizeBoxPlaceholderLayout, _prizeCategory.size());
    // Stops at the shorter of the two lists, so a layout with fewer slots than prizes isn't
    // overrun.
    for (std::size_t i = 0; i < views.size() && i < _prizeCategory.size(); ++i) views[i]->SetPlaceholder(_prizeCategory[i]);
}

void WeeklyChallengeMilestoneInfosViewModel::FillContents() {
    // There are layouts for one to four: more than four show four. [dc:weekly-missing-challenge]
    if (_prizeBox.size() > 4) _prizeBox.resize(4);
    for (std::size_t k = 0; k < 4; ++k) _layout[k] = _prizeBox.size() == k + 1;
    for (int k = 1; k <= 4; ++k) RaisePropertyChanged("Layout" + std::to_string(k), _layout[k - 1]);
    const auto views = ViewsOf<WeeklyChallengeMilestonePrizeContentViewModel>(PrizeBoxLayout, _prizeBox.size());
    // Without a vanity item the marked slot is an ordinary one, and the contents fill the slots in
    // order.
    if (!WeeklyChallengeManager::DoesPrizeBoxContainVanityItem(_prizeBox)) {
        for (std::size_t i = 0; i < views.size() && i < _prizeBox.size(); ++i) views[i]->SetContent(_prizeBox[i]);
        return;
    }
    // The vanity item goes to the slot kept for it (the last one marked), the
    // other contents to the other slots in order.
    WeeklyChallengeMilestonePrizeContentViewModel* vanitySlot = nullptr;
    for (auto* view : views)
        if (view->isVanityHolder) vanitySlot = view;
    std::size_t vanityIndex = 0;
    // The search runs to the end, so with more than one vanity item the last takes the marked slot
    // and the earlier ones are placed like ordinary contents.
    for (std::size_t i = 0; i < _prizeBox.size(); ++i)
        if (WeeklyChallengeManager::IsPrizeVanityItem(_prizeBox[i])) vanityIndex = i;
    if (vanitySlot) vanitySlot->SetContent(_prizeBox[vanityIndex]);
    std::size_t plain = 0;
    // Walks the slots and the contents side by side, skipping the marked slot in one and the
    // vanity item in the other. With contents A, vanity, B and the third slot marked, the first
    // slot takes index 0 (A), the counter then steps over index 1, and the second slot takes index
    // 2 (B).
    for (auto* view : views) {
        if (view == vanitySlot) continue;
        if (plain == vanityIndex) ++plain;
        if (plain >= _prizeBox.size()) break;
        view->SetContent(_prizeBox[plain++]);
    }
}

std::vector<WeeklyChallengeMilestonePrizeContentViewModel*> WeeklyChallengeMilestoneInfosViewModel::ShownContentViews() const {
    // Zero means that no layout is on, which gives an empty list. Otherwise the number is the
    // layout's one-based place, as ViewsOf expects.
    const int shown = ShownLayout();
    return shown ? ViewsOf<WeeklyChallengeMilestonePrizeContentViewModel>(PrizeBoxLayout, static_cast<std::size_t>(shown))
                 : std::vector<WeeklyChallengeMilestonePrizeContentViewModel*>{};
}

std::vector<WeeklyChallengeMilestonePrizePlaceholderViewModel*> WeeklyChallengeMilestoneInfosViewModel::ShownPlaceholderViews() const {
    const int shown = ShownPlaceholderLayout();
    return shown ? ViewsOf<WeeklyChallengeMilestonePrizePlaceholderViewModel>(PrizeBoxPlaceholderLayout, static_cast<std::size_t>(shown))
                 : std::vector<WeeklyChallengeMilestonePrizePlaceholderViewModel*>{};
}

// Builds the layouts in code: four for contents and four for placeholders, with one to four slots
// each, so ten slots of either kind. Every object is created under the popup's own object.
void AddMilestonePrizeLayouts(WeeklyChallengeMilestoneInfosViewModel& popup) {
    Engine::GameObject& root = popup.GetGameObject();
    Engine::World& world = root.GetWorld();
    for (int n = 1; n <= 4; ++n) {
        auto& layout = world.CreateObject("PrizeBoxLayout" + std::to_string(n), &root);
        for (int i = 0; i < n; ++i)
            world.CreateObject("PrizeContent" + std::to_string(i + 1), &layout)
                .AddComponent<WeeklyChallengeMilestonePrizeContentViewModel>()
                .isVanityHolder = i == n - 1;
        // Layouts are appended in order of their slot count, which is the order ViewsOf relies on.
        // Both lists must therefore be empty beforehand, or a count would pick the wrong layout.
        popup.PrizeBoxLayout.emplace_back(&layout);
        auto& placeholders = world.CreateObject("PrizeBoxPlaceholderLayout" + std::to_string(n), &root);
        for (int i = 0; i < n; ++i)
            world.CreateObject("PrizePlaceholder" + std::to_string(i + 1), &placeholders)
                .AddComponent<WeeklyChallengeMilestonePrizePlaceholderViewModel>();
        popup.PrizeBoxPlaceholderLayout.emplace_back(&placeholders);
    }
}

// ---- the milestone popup's contents and placeholders ----

void WeeklyChallengeMilestonePrizeContentViewModel::Describe(
    Engine::ClassBuilder<WeeklyChallengeMilestonePrizeContentViewModel>& c) {
    using Self = WeeklyChallengeMilestonePrizeContentViewModel;
    c.Namespace("Zidavo.Client")
        .Property("PrizeImage", [](const Self& vm) { return vm._prizeImage; })
        .Property("PrizeQuantity", [](const Self& vm) { return vm._prizeQuantity; });
}

// Takes a shared content model and passes on what it points to. Other data, and a null model, go
// to the base class without touching the picture or the quantity.
void WeeklyChallengeMilestonePrizeContentViewModel::SetData(const Engine::Value& data) {
    if (const auto model = data.TryAs<std::shared_ptr<WeeklyChallengeMilestonePrizeContentModel>>(); model && *model)
        return SetContent(**model);
    ViewModel::SetData(data);
}

void WeeklyChallengeMilestonePrizeContentViewModel::SetContent(const WeeklyChallengeMilestonePrizeContentModel& content) {
    // The base method is called by its qualified name, so the call goes straight to it and does
    // not come back through this class's own SetData.
    ViewModel::SetData(Engine::Value::Box(content));
    _data = content;
    // Counts what this view has been bound to. It goes up even when the sprite is at hand, so a
    // thumbnail still loading for the previous content is dropped instead of replacing the new
    // picture.
    const uint64_t binding = ++_binding;
    const auto pictures = WeeklyChallengePictures::Get();
    _prizeImage = pictures.PackedSprite(content.CommodityKey);
    _prizeQuantity = std::to_string(content.quantity);
    // The packed sprite is available at once, so picture and quantity are announced together. On
    // the other path both wait for the thumbnail, so the new quantity isn't announced beside the
    // old picture.
    if (!_prizeImage.IsNull()) {
        RaisePropertyChanged("PrizeImage", _prizeImage);
        RaisePropertyChanged("PrizeQuantity", _prizeQuantity);
        return;
    }
    // A key the holder has no sprite for is a vanity item: its dice thumbnail.
    pictures.FetchDiceThumbnail(content.CommodityKey, [self = Engine::Ref<WeeklyChallengeMilestonePrizeContentViewModel>(this),
                                                       binding](Engine::Value thumbnail) {
        if (!self || self->_binding != binding) return;
        self->_prizeImage = std::move(thumbnail);
        self->RaisePropertyChanged("PrizeImage", self->_prizeImage);
        self->RaisePropertyChanged("PrizeQuantity", self->_prizeQuantity);
    });
}

void WeeklyChallengeMilestonePrizePlaceholderViewModel::Describe(
    Engine::ClassBuilder<WeeklyChallengeMilestonePrizePlaceholderViewModel>& c) {
    using Self = WeeklyChallengeMilestonePrizePlaceholderViewModel;
    c.Namespace("Zidavo.Client")
        .Property("PrizeImage", [](const Self& vm) { return vm._prizeImage; })
        .Property("PrizeQuantity", [](const Self& vm) { return vm._prizeQuantity; })
        .Property("PrizeOverlay", [](const Self& vm) { return vm._prizeOverlay; })
        .Property("IsMysteryDice", &Self::IsMysteryDice)
        .Property("ShowModifier", &Self::ShowModifier);
}

void WeeklyChallengeMilestonePrizePlaceholderViewModel::SetData(const Engine::Value& data) {
    // Works like the content view's SetData: a shared placeholder model is unpacked, and anything
    // else is left to the base class.
    if (const auto model = data.TryAs<std::shared_ptr<WeeklyChallengeMilestonePrizePlaceholderModel>>(); model && *model)
        return SetPlaceholder(**model);
    ViewModel::SetData(data);
}

// Shows the kind of prize a locked milestone will give. The image comes at once from the packed
// sprites, while the overlay is downloaded and may arrive after the view has been bound to
// something else.
void WeeklyChallengeMilestonePrizePlaceholderViewModel::SetPlaceholder(const WeeklyChallengeMilestonePrizePlaceholderModel& placeholder) {
    ViewModel::SetData(Engine::Value::Box(placeholder));
    _data = placeholder;
    const uint64_t binding = ++_binding;
    const auto pictures = WeeklyChallengePictures::Get();
    _prizeQuantity = placeholder.quantity;
    _prizeImage = pictures.PackedSprite(placeholder.CommodityKey);
    // A key without a packed sprite marks the prize as a mystery dice. No thumbnail is fetched for
    // it, unlike in the content view, and its image and quantity aren't announced.
    _isMysteryDice = _prizeImage.IsNull();
    if (!_isMysteryDice) {
        RaisePropertyChanged("PrizeImage", _prizeImage);
        RaisePropertyChanged("PrizeQuantity", _prizeQuantity);
    }
    // The old overlay is dropped before the new one is asked for, so a reused view doesn't keep
    // the overlay of its previous prize.
    _prizeOverlay = {};
    if (!placeholder.OverlayPath || placeholder.OverlayPath->empty()) {
        _showModifier = false;
        RaisePropertyChanged("ShowModifier", _showModifier);
        return;
    }
    pictures.FetchPicture(*placeholder.OverlayPath, [self = Engine::Ref<WeeklyChallengeMilestonePrizePlaceholderViewModel>(this),
                                                     binding](Engine::Value overlay) {
        if (!self || self->_binding != binding) return;
        // The overlay is announced before ShowModifier, so a view that reveals it on the flag
        // already has the picture.
        self->_prizeOverlay = std::move(overlay);
        self->RaisePropertyChanged("PrizeOverlay", self->_prizeOverlay);
        self->_showModifier = true;
        self->RaisePropertyChanged("ShowModifier", self->_showModifier);
    });
}

// Turns the flags into a one-based layout number, with 0 for none. SetScore and FillContents leave
// at most one flag on; straight after OnLoaded all four are on and this gives 1.
int WeeklyChallengeMilestoneInfosViewModel::ShownLayout() const {
    for (int k = 0; k < 4; ++k)
        if (_layout[k]) return k + 1;
    return 0;
}

int WeeklyChallengeMilestoneInfosViewModel::ShownPlaceholderLayout() const {
    for (int k = 0; k < 4; ++k)
        if (_placeholderLayout[k]) return k + 1;
    return 0;
}

std::string WeeklyChallengeMilestoneInfosViewModel::HeaderTitle() const {
    return Localized("MilestonePrize", "Milestone Prize");
}

// Milestones strictly above the goal give mega boxes. With a goal of 1000, the milestone at 1000
// is an ordinary box and the one at 1250 is a mega box.
bool WeeklyChallengeMilestoneInfosViewModel::IsMegaBox() const {
    const auto* manager = _weeklyChallengeManager.Get();
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    return challenge && _score > challenge->Goal;
}

// An empty title means that no milestone is held. Otherwise being locked comes first, and the kind
// of box matters only once it has been granted.
std::string WeeklyChallengeMilestoneInfosViewModel::PrizeTitle() const {
    if (!_milestone) return "";
    if (!_isPrizeGranted) return Localized("WeeklyChallengeLocked", "Locked");
    return IsMegaBox() ? Localized("WeeklyChallengeUnlockMega", "You've unlocked a mega box!")
                       : Localized("WeeklyChallengeUnlockPrize", "You've unlocked a prize box!");
}

// Chooses among four texts by two questions: whether the box is a mega box and whether it was
// granted. The score goes in as plain digits inside bold tags, so the view must render rich text
// for it to look right.
std::string WeeklyChallengeMilestoneInfosViewModel::UnlockText() const {
    if (!_milestone) return "";
    const bool mega = IsMegaBox();
    const std::string format =
        mega ? (_isPrizeGranted ? Localized("WeeklyChallengeMilestoneReachedTextMega", "You reached {0} and won a mega box!")
                                : Localized("WeeklyChallengeMilestoneUnlockTextMega", "Reach {0} to win a mega box!"))
             : (_isPrizeGranted ? Localized("WeeklyChallengeMilestoneReachedText", "You reached {0} and won a prize box!")
                                : Localized("WeeklyChallengeMilestoneUnlockText", "Reach {0} to win a prize box!"));
    return Filled(format, "<b>" + std::to_string(_score) + "</b>");
}

void WeeklyChallengeMilestoneInfosViewModel::HidePopup() {
    auto* stack = Stack();
    // The popup closes only if it is on top of the stack, but the shared pressed flag is cleared
    // in either case.
    if (stack && stack->Current() == this) stack->Pop(nullptr);
    WeeklyChallengeLobbyCellViewModel::MilestonePressed = false;
}

// Turns the flags off without changing the milestone or its contents, so ShownLayout gives 0 until
// SetScore or OnLoaded runs again.
void WeeklyChallengeMilestoneInfosViewModel::DisableGrantedLayouts() {
    std::fill(std::begin(_layout), std::end(_layout), false);
}

// ---- the reward screen ----

std::string WeeklyPrizeLine(const Duvevoze::Common::PrizeBoxes::PrizeBoxDto& prizeBox) {
    if (!prizeBox.Contents) return "";
    std::string line;
    int shown = 0;
    for (const auto& content : *prizeBox.Contents) {
        if (!content) continue;
        // Empty entries are skipped before the count, so four real contents are shown and the
        // fifth ends the loop.
        if (shown++ == 4) break;
        const std::string key = content->CommodityKey.value_or("");
        const std::string sprite = Duvevoze::Client::Services::CommodityStringHelper::GetSprite(key).value_or("");
        // Vanity dice and frames are recognised by a part of their key. They show only their
        // sprite text, while other contents put the quantity before it, so 50 of something reads
        // as 50 followed directly by its sprite.
        const bool vanity = key.find("VanityDice") != std::string::npos || key.find("VanityFrames") != std::string::npos;
        const std::string item = vanity ? sprite : IntExtensions::ThousandsFormattedString(content->Quantity) + sprite;
        // The separator is added only when the line already has something in it, so the line
        // neither starts nor ends with a plus sign.
        line += (line.empty() ? "" : " + ") + item;
    }
    return line;
}

void WeeklyChallengeProgressRewardViewModel::Describe(Engine::ClassBuilder<WeeklyChallengeProgressRewardViewModel>& c) {
    using Self = WeeklyChallengeProgressRewardViewModel;
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &Self::HeaderTitle)
        .Property("PrizeTitle", &Self::PrizeTitle)
        .Property("PrizeLine", &Self::PrizeLine)
        .Property("MilestoneScore", &Self::MilestoneScore)
        .Property("PlayerScore", &Self::PlayerScore)
        .Property("PlayerName", &Self::PlayerName)
        .Property("PlayerRankSprite", &Self::PlayerRankSprite)
        .Property("PlayerPicture", &Self::PlayerPicture)
        .Property("PlayerVanityFrame", [](const Self& vm) { return vm._playerVanityFrame; })
        .Property("DiceReward", [](const Self& vm) { return vm._diceReward; })
        .Property("IsMegabox", &Self::IsMegabox)
        .Property("IsGoalReachedReward", &Self::IsGoalReachedReward)
        .Property("EnablePrizeLayout", &Self::EnablePrizeLayout)
        .Property("EnableGotItButton", &Self::EnableGotItButton)
        .Method("ShowWeeklyChallengePrizes", &Self::ShowWeeklyChallengePrizes)
        .Method("HidePopup", &Self::HidePopup)
        .Method("OnLoaded", &Self::OnLoaded);
}

// An empty optional removes the port and brings the client's services back for the ownership check
// and the refreshes.
void WeeklyChallengeProgressRewardViewModel::SetRefreshes(std::optional<Refreshes> refreshes) {
    RefreshPort() = std::move(refreshes);
}

void WeeklyChallengeProgressRewardViewModel::OnLoaded() {
    // A second load message must stop here, since subscribing again would make each reward run its
    // handler twice.
    if (_registered) return;
    _registered = true;
    CommonServiceFactory::Register<WeeklyChallengeProgressRewardViewModel>(*this);
    if (auto* manager = FindService<WeeklyChallengeManager>()) _manager = Engine::Ref<WeeklyChallengeManager>(manager);
    _isGoalReachedReward = false;
    const Engine::Ref<WeeklyChallengeProgressRewardViewModel> self(this);
    // The screen listens from its load on and not from its first showing, because these events are
    // what make it show itself. The handlers test their Ref in case the screen is gone.
    _handlers.push_back(DomainEvents::Subscribe<Duvevoze::Common::WeeklyChallengeRewardReceivedEvent>(
        [self](const Duvevoze::Common::WeeklyChallengeRewardReceivedEvent& reward) {
            if (self) self->MilestoneReward(reward);
        }));
    _handlers.push_back(DomainEvents::Subscribe<Duvevoze::Common::WeeklyChallengeGoalEarnedEvent>(
        [self](const Duvevoze::Common::WeeklyChallengeGoalEarnedEvent&) {
            if (self) self->GoalReward();
        }));
}

void WeeklyChallengeProgressRewardViewModel::OnTeardown() {
    // The subscriptions go first, so a reward raised during teardown can't push a screen that is
    // being taken down.
    _handlers.clear();
    if (_registered) CommonServiceFactory::Unregister<WeeklyChallengeProgressRewardViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// Pictures and rank are read anew each time the screen is shown, since both can have changed since
// the last reward.
void WeeklyChallengeProgressRewardViewModel::OnActivated() {
    ViewModel::OnActivated();
    LoadPlayerImages();
    ComputeRank();
}

void WeeklyChallengeProgressRewardViewModel::LoadPlayerImages() {
    const auto pictures = WeeklyChallengePictures::Get();
    // Numbers the showings. The callbacks below compare it, so a frame or picture asked for in an
    // earlier showing is dropped when it arrives in a later one.
    const uint64_t showing = ++_showing;
    const Engine::Ref<WeeklyChallengeProgressRewardViewModel> self(this);
    // The default frame is announced at once, so the picture has a frame while the equipped one is
    // looked up and loaded.
    _playerVanityFrame = pictures.DefaultVanityFrame();
    RaisePropertyChanged("PlayerVanityFrame", _playerVanityFrame);
    // Copied out so that the callback can hold it: the table is a local that is gone by the time a
    // late key arrives.
    auto fetchFrame = pictures.FetchFrame;
    pictures.FetchEquippedFrameKey([self, showing, fetchFrame](std::string key) {
        if (!self || self->_showing != showing) return;
        fetchFrame(key, [self, showing](Engine::Value frame) {
            if (!self || self->_showing != showing) return;
            self->_playerVanityFrame = std::move(frame);
            self->RaisePropertyChanged("PlayerVanityFrame", self->_playerVanityFrame);
        });
    });
    const std::string url = pictures.PlayerPictureUrl();
    // Without an address no download starts, and PlayerPicture goes on choosing among the pictures
    // it has.
    if (url.empty()) return;
    pictures.FetchPicture(url, [self, showing](Engine::Value picture) {
        if (!self || self->_showing != showing) return;
        self->_playerPicture = std::move(picture);
        self->RaisePropertyChanged("PlayerPicture", self->PlayerPicture());
    });
}

Engine::Value WeeklyChallengeProgressRewardViewModel::PlayerPicture() const {
    const auto pictures = WeeklyChallengePictures::Get();
    // The temporary picture wins over the downloaded one, and the default for the player's id
    // comes last. The choice is made on each read, so a temporary picture set later is used at the
    // next read without a new download.
    if (Engine::Value temporary = pictures.TemporaryProfilePicture(); !temporary.IsNull()) return temporary;
    if (!_playerPicture.IsNull()) return _playerPicture;
    return pictures.DefaultProfilePicture(pictures.PlayerId());
}

void WeeklyChallengeProgressRewardViewModel::FindManager() {
    if (!_manager)
        if (auto* manager = FindService<WeeklyChallengeManager>()) _manager = Engine::Ref<WeeklyChallengeManager>(manager);
}

void WeeklyChallengeProgressRewardViewModel::ComputeRank() {
    FindManager();
    const WeeklyChallengeManager* manager = _manager.Get();
    if (!manager) return;
    // The player's own score is always in the list, so the search below always finds it, even when
    // there are no buddies.
    std::vector<int> scores{manager->RealTimeScore()};
    if (const auto& buddies = manager->CurrentChallengeBuddies())
        for (const auto& buddy : *buddies)
            if (buddy) scores.push_back(buddy->Progress);
    std::sort(scores.begin(), scores.end(), std::greater<>());
    // The place counts from 0, and a tie takes the better place. With an own score of 300 and
    // buddies at 500, 300 and 100, the sorted list is 500, 300, 300, 100 and the first match is at
    // 1, which is second place.
    _playerPlace = static_cast<int>(std::find(scores.begin(), scores.end(), manager->RealTimeScore()) - scores.begin());
    // An earlier badge routine may still be waiting for its images. It is stopped so that a single
    // routine sets the badge.
    if (_rankBadge.IsRunning()) StopRoutine(_rankBadge);
    _rankBadge = StartRoutine(ShowRankBadge());
}

Engine::Routine WeeklyChallengeProgressRewardViewModel::ShowRankBadge() {
    auto holder = Engine::WaitUntil([] { return FindService<WeeklyChallengeStaticImages>() != nullptr; });
    co_await holder;
    const auto* images = FindService<WeeklyChallengeStaticImages>();
    // Only the first three places, 0 to 2, have a badge. Other places set a null value, which also
    // removes the badge of an earlier showing.
    _playerRankSprite = _playerPlace <= 2 ? images->GetWeeklyChallengeRank(_playerPlace) : Engine::Value();
    RaisePropertyChanged("PlayerRankSprite", _playerRankSprite);
}

// Stores the reward, announces what depends on it and then pushes the screen, so the views have
// the new values before they appear.
void WeeklyChallengeProgressRewardViewModel::MilestoneReward(const Duvevoze::Common::WeeklyChallengeRewardReceivedEvent& reward) {
    // The manager announcing the reward may have come after the scene's load.
    FindManager();
    _isGoalReachedReward = false;
    _isMegaBox = reward.IsMegaBox;
    // With a box to open, the prizes and the button start hidden and come on when the box's
    // animation reports its end. Without one there is no animation to wait for, so the button is
    // shown at once.
    if (reward.PrizeBox) {
        _prizeBox = reward.PrizeBox;
        _milestoneScore = reward.MilestoneScore;
        RaisePropertyChanged("PrizeLine", PrizeLine());
        RaisePropertyChanged("MilestoneScore", MilestoneScore());
        ShowWeeklyChallengePrizes(false);
    } else {
        ShowGotItButton(true);
    }
    for (const char* name : {"HeaderTitle", "PrizeTitle", "PlayerScore", "PlayerName", "IsGoalReachedReward", "IsMegabox"})
        RaisePropertyChanged(name);
    PushSelf();
}

// Shows the screen for the goal's dice, then loads its thumbnail and, if the dice isn't among the
// unlocked ones yet, refreshes the inventory. The screen doesn't wait for either of them.
void WeeklyChallengeProgressRewardViewModel::GoalReward() {
    FindManager();
    _isGoalReachedReward = true;
    for (const char* name : {"HeaderTitle", "PrizeTitle", "PlayerScore", "PlayerName", "IsGoalReachedReward", "IsMegabox"})
        RaisePropertyChanged(name);
    PushSelf();
    ShowGotItButton(true);
    const std::string key = FeaturedKey(_manager.Get());
    // Both the thumbnail and the ownership check need the key, so without a featured item the
    // screen is shown and nothing more is done.
    if (key.empty()) return;
    WeeklyChallengePictures::Get().FetchDiceThumbnail(key, [self = Engine::Ref<WeeklyChallengeProgressRewardViewModel>(this)](
                                                               Engine::Value thumbnail) {
        if (!self) return;
        self->_diceReward = std::move(thumbnail);
        self->RaisePropertyChanged("DiceReward", self->_diceReward);
    });
    const auto& port = RefreshPort();
    // Asks the port if it can answer, and otherwise looks for the key among the unlocked vanity
    // dice. With no vanity manager or no list the dice counts as not owned, so the inventory is
    // refreshed.
    const bool owned = port && port->OwnsVanityDice ? port->OwnsVanityDice(key) : [&key] {
        const auto* vanity = FindService<VanityItemManager>();
        const auto unlocked = vanity ? vanity->GetUnlockedVanityItemsList("VanityDice") : nullptr;
        return unlocked && std::any_of(unlocked->begin(), unlocked->end(),
                                       [&key](const auto& item) { return item && item->CommodityKey() == key; });
    }();
    if (owned) return;
    // Runs when the inventory refresh ends. Success goes on to reload the vanity items, as the new
    // dice is in the inventory by then, and failure raises an alert. It captures nothing and reads
    // the port again when it runs, so it doesn't depend on this screen still being there.
    auto done = [](bool ok) {
        if (ok) {
            if (RefreshPort() && RefreshPort()->UpdateVanityItems) RefreshPort()->UpdateVanityItems();
            else if (auto* vanity = FindService<VanityItemManager>()) vanity->UpdateVanityItems();
            return;
        }
        KivoGUI::AlertEvent alert;
        alert.Title = Localized("InventoryRefreshError", "Sorry!",
                                "Shown as the title of a popup message when there's an error refreshing the player's inventory");
        alert.Message = Localized("InventoryRefreshErrorMessage",
                                  "We ran into an error while updating your account. Please try again in a moment.",
                                  "Shown as the body of a popup message when there's an error refreshing the player's inventory");
        DomainEvents::Raise(alert);
    };
    // The port's refresh takes the place of the network request and gets the same completion
    // function, so both ways go through the same steps afterwards.
    if (port && port->UpdateInventory) return port->UpdateInventory(done);
    using Duvevoze::Client::Services::InventoryService;
    QueueEventRequest(InventoryService::Instance().UpdateInventory(
        [done](const InventoryService::ErrorPtr& error) { done(!error); },
        Duvevoze::Client::Services::NetworkRequestPriority::High));
}

void WeeklyChallengeProgressRewardViewModel::PushSelf() {
    if (auto* stack = Stack()) stack->Push(this, true, true);
}

// The card screen's winning title, read as the string table holds it: this
// screen gives it no English of its own.
std::string WeeklyChallengeProgressRewardViewModel::HeaderTitle() const {
    // Null when the table has no such text, and the title is then empty.
    const std::string* text = LocalizationManager::GetString("ScratcherWinTitle");
    return text ? *text : std::string();
}

std::string WeeklyChallengeProgressRewardViewModel::PrizeTitle() const {
    // The goal is tested first, because _isMegaBox can still hold the value of an earlier
    // milestone reward: GoalReward doesn't reset it.
    if (_isGoalReachedReward) {
        const auto commodity = Commodity(FeaturedKey(_manager.Get()));
        return Filled(Localized("WcGoalUnlocked", "Congrats! You have unlocked the {0} dice. Check it out in your Varo Collection.",
                                "Subtitle on the dialog when you obtain the wc goal reward"),
                      commodity ? commodity->Name.value_or("") : std::string());
    }
    if (_isMegaBox)
        return Upper(Localized("WeeklyChallengeUnlockMega", "You've unlocked a mega box!",
                               "This message is shown when a user get a mega box for a completed milestone."));
    return Upper(Localized("WeeklyChallengeUnlockPrize", "You've unlocked a prize box!",
                           "This message is shown when a user get a prize box for a completed milestone."));
}

std::string WeeklyChallengeProgressRewardViewModel::PrizeLine() const { return _prizeBox ? WeeklyPrizeLine(*_prizeBox) : ""; }

std::string WeeklyChallengeProgressRewardViewModel::MilestoneScore() const {
    // Empty until a milestone reward has brought a box, since _milestoneScore is set together with
    // it.
    return _manager && _prizeBox ? ScoreText(_milestoneScore) : "";
}

std::string WeeklyChallengeProgressRewardViewModel::PlayerScore() const {
    const auto* manager = _manager.Get();
    return manager && manager->CurrentChallenge() ? ScoreText(manager->RealTimeScore()) : "";
}

std::string WeeklyChallengeProgressRewardViewModel::PlayerName() const {
    // The first call gets the source function, which may be empty, and the second pair of brackets
    // calls it. Testing it first avoids the exception that calling an empty function throws.
    return LobbyPlayerSources::Player() ? LobbyPlayerSources::Player()().Name : std::string();
}

// Switches the prizes and the button together. MilestoneReward calls it with false, and the prize
// box's animation reaches it by name with true, so the method name here, in Describe and in that
// message must stay the same.
void WeeklyChallengeProgressRewardViewModel::ShowWeeklyChallengePrizes(bool show) {
    _enablePrizeLayout = show;
    RaisePropertyChanged("EnablePrizeLayout", show);
    ShowGotItButton(show);
}

void WeeklyChallengeProgressRewardViewModel::ShowGotItButton(bool show) {
    _enableGotItButton = show;
    RaisePropertyChanged("EnableGotItButton", show);
}

void WeeklyChallengeProgressRewardViewModel::HidePopup() {
    auto* stack = Stack();
    // On top of the stack the screen is popped as usual. If it is active but covered by another
    // view, popping would close that view, so it is removed by itself and plays its own way out. A
    // screen that isn't showing does nothing.
    if (stack && stack->Current() == this) {
        stack->Pop(nullptr);
    } else if (stack && GetGameObject().ActiveInHierarchy()) {
        stack->Remove(this, false);
        TransitionOut(false);
    } else {
        return;
    }
    // The prize line and milestone score are announced again after closing, so the bound views
    // read them once more.
    RaisePropertyChanged("PrizeLine", PrizeLine());
    RaisePropertyChanged("MilestoneScore", MilestoneScore());
}

void WeeklyChallengeProgressRewardPrizeBoxViewModel::Describe(
    Engine::ClassBuilder<WeeklyChallengeProgressRewardPrizeBoxViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Method("RewardPrizeBoxAnimationCompleted", &WeeklyChallengeProgressRewardPrizeBoxViewModel::RewardPrizeBoxAnimationCompleted);
}

void WeeklyChallengeProgressRewardPrizeBoxViewModel::RewardPrizeBoxAnimationCompleted() {
    // The message climbs from the prize box to the reward screen above it, so this component needs
    // no reference to the screen. Without a receiver it does nothing, which lets the box be used
    // elsewhere.
    GetGameObject().SendMessageUpwards("ShowWeeklyChallengePrizes", Engine::Value(true),
                                       Engine::SendMessageOptions::DontRequireReceiver);
}

// Makes the component types of these screens known to the engine's registry under one group name.
// It has to run before anything asks the registry for one of them.
void RegisterWeeklyChallengeScreenTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<WeeklyChallengeInstantiateIfFeature>("Events");
    types.Register<WeeklyChallengeButtonViewModel>("Events");
    types.Register<WeeklyChallengeLobbyViewModel>("Events");
    types.Register<WeeklyChallengeLobbyCellViewModel>("Events");
    types.Register<WeeklyChallengeInfosViewModel>("Events");
    types.Register<WeeklyChallengeMilestoneInfosViewModel>("Events");
    types.Register<WeeklyChallengeMilestonePrizeContentViewModel>("Events");
    types.Register<WeeklyChallengeMilestonePrizePlaceholderViewModel>("Events");
    types.Register<WeeklyChallengeProgressRewardViewModel>("Events");
    types.Register<WeeklyChallengeProgressRewardPrizeBoxViewModel>("Events");
    types.Register<WeeklyChallengeStaticImages>("Events");
    types.Register<VerticalGlueElement>("Events");
    types.Register<WeeklyChallengeLobbyScroller>("Events");
}

}  // namespace Zidavo::Client
