/*
 * Feeds the community event screen with the values it binds to and carries out its buttons.
 * Activation takes the manager's current event and a copy of its content, and the getters work out
 * texts, bars, tiers and images from these two and from the player's inventory each time they are
 * read. Little is stored, so a change reaches the screen only when a property change is raised,
 * which happens after each set-up, when the dice sprites arrive and once a second for the
 * countdown. Set-up runs again whenever the manager announces its events, so it has to stay
 * repeatable. Without an event the getters give empty values, zeros or defaults.
 */
#include "events/community/CommunityEventViewModel.h"

#include "competition/CompetitionSupport.h"
#include "content/commodity/CommodityAssetManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "core/text/StringExtensions.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "events/community/CommunityEventHelpScreen.h"
#include "events/community/CommunityEventLeaderboard.h"
#include "events/community/CommunityEventManager.h"
#include "events/community/CommunityGoals.h"
#include "events/lobby/EventToasts.h"
#include "games/lobby/MainMenuServices.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "services/economy/InventoryService.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// Added to the event's name to form the preference that marks the help as seen: an event named
// "Spring" gives "SpringFtue". Changing it shows the help again to players who have already seen
// it, and two events of the same name share one mark.
constexpr const char* CommunityScreenFtueSuffix = "Ftue";

// The colour's property name: its metadata key but for the four keys that
// name it otherwise.
std::string CommunityScreenColorName(const CommunityEventColors::Entry& entry) {
    std::string name = entry.Key;
    // Differs from the metadata key only in the small "t" of "Subtext"; the bound name has to
    // match letter for letter.
    if (name == "CommunityBubbleSubTextColor") return "CommunityBubbleSubtextColor";
    const std::string press = "LeaderboardButtonPress";
    // The two letters go in right after the prefix, so "LeaderboardButtonPressColor" would become
    // "LeaderboardButtonPressedColor" and the rest of the key stays as it is.
    if (name.rfind(press, 0) == 0) name.insert(press.size(), "ed");
    return name;
}

// Clamps before narrowing because the formatter is given 32 bits: 3000000000 shows as 2147483647,
// where a plain cast would turn it into a negative number.
std::string CommunityScreenThousands(int64_t value) {
    return IntExtensions::ThousandsFormattedString(static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
}

}  // namespace

// Ties the names used by the screen's bindings to getters and commands. The getters run later, on
// the instance being read, so nothing here may depend on a particular event. Renaming a string
// breaks the bindings that use it, without a compile error.
void CommunityEventViewModel::Describe(Engine::ClassBuilder<CommunityEventViewModel>& c) {
    using V = CommunityEventViewModel;
    using N = CommunityEventContentStrings;
    c.Namespace("Zidavo.Client")
        .Property("Name", &V::Name)
        .Property("CountdownText", &V::CountdownText)
        .Property("TopBannerTextImage", [](const V& vm) { return vm.Image(N::TopBannerTextImage); })
        .Property("TopBannerBackgroundImage", [](const V& vm) { return vm.Image(N::TopBannerBackgroundImage); })
        .Property("CommunityEnabledImage", [](const V& vm) { return vm.Image(N::CommunityEnabledImage); })
        .Property("CommunityDisabledImage", [](const V& vm) { return vm.Image(N::CommunityDisabledImage); })
        .Property("HeaderBackgroundTitleImage", [](const V& vm) { return vm.Image(N::HeaderBackgroundTitleImage); })
        .Property("SectionHeaderBackgroundImage", [](const V& vm) { return vm.Image(N::SectionHeaderBackgroundImage); })
        .Property("EventLobbyIcon", [](const V& vm) { return vm.Image(N::EventLobbyIcon); })
        .Property("CommunityEventBubble", [](const V& vm) { return vm.Image(N::CommunityEventBubble); })
        .Property("CommunityEventHollowBubble", [](const V& vm) { return vm.Image(N::CommunityEventHollowBubble); })
        .Property("CommodityKey", &V::CommodityKey)
        .Property("EventCurrencySprite", &V::EventCurrencySprite)
        .Property("PlayerEventCurrency", &V::PlayerEventCurrency)
        .Property("CommunityEventCurrency", &V::CommunityEventCurrency)
        .Property("PlayerCurrencyString", &V::PlayerCurrencyString)
        .Property("PlayerCurrencyNeededString", &V::PlayerCurrencyNeededString)
        .Property("ScratcherCurrencyNeededString", &V::ScratcherCurrencyNeededString)
        .Property("PlayerCurrencyUntilNextReward", &V::PlayerCurrencyUntilNextReward)
        .Property("PlayerCurrencyUntilCommunity", &V::PlayerCurrencyUntilCommunity)
        .Property("PlayerNeededForCommunity", &V::PlayerNeededForCommunity)
        .Property("PersonalGoalMet", &V::PersonalGoalMet)
        .Property("PersonalTierOne", [](const V& vm) { return vm.PersonalTier(0); })
        .Property("PersonalTierTwo", [](const V& vm) { return vm.PersonalTier(1); })
        .Property("PersonalTierThree", [](const V& vm) { return vm.PersonalTier(2); })
        .Property("PersonalTierFour", [](const V& vm) { return vm.PersonalTier(3); })
        .Property("PersonalTierFive", [](const V& vm) { return vm.PersonalTier(4); })
        .Property("PersonalTierSix", [](const V& vm) { return vm.PersonalTier(5); })
        .Property("PlayerPercentage", &V::PlayerPercentage)
        .Property("ScratcherPercentage", &V::ScratcherPercentage)
        .Property("CommunityPercentage", &V::CommunityPercentage)
        .Property("CommunityGoalText", &V::CommunityGoalText)
        .Property("CommunityCompletionText", &V::CommunityCompletionText)
        .Method("ClickBackButton", &V::ClickBackButton)
        .Method("EnterLeaderboards", &V::EnterLeaderboards)
        .Method("ShowHelp", &V::ShowHelp)
        .Method("NextPage", &V::NextPage)
        .Method("PreviousPage", &V::PreviousPage)
        .Method("OnLoaded", &V::OnLoaded);
    // Each bound name written out, so that a search for it finds it here.
    struct TierNames {
        const char* tier;
        const char* currency;
        const char* goal;
        const char* reward;
        const char* reached;
    };
    // Ordered by place: entry 0 serves place 1, the number that Tier() expects.
    static constexpr TierNames Tiers[] = {
        {"TierOne", "CommunityTierOneCurrency", "CommunityTierOneGoal", "CommunityTierOneReward", "CommunityTierOneReached"},
        {"TierTwo", "CommunityTierTwoCurrency", "CommunityTierTwoGoal", "CommunityTierTwoReward", "CommunityTierTwoReached"},
        {"TierThree", "CommunityTierThreeCurrency", "CommunityTierThreeGoal", "CommunityTierThreeReward",
         "CommunityTierThreeReached"},
    };
    for (int place = 1; place <= 3; ++place) {
        const TierNames& names = Tiers[place - 1];
        // The place is captured by value because the getter outlives this loop; a reference would
        // dangle. An empty place gives an empty value, so BoxShared is not handed a null tier.
        c.Property(names.tier, [place](const V& vm) { return vm.Tier(place) ? Engine::Value::BoxShared(vm.Tier(place)) : Engine::Value{}; })
            .Property(names.currency, [place](const V& vm) { return vm.CommunityTierCurrency(place); })
            .Property(names.goal, [place](const V& vm) { return vm.CommunityTierGoal(place); })
            .Property(names.reward, [place](const V& vm) { return vm.CommunityTierReward(place); })
            .Property(names.reached, [place](const V& vm) { return vm.CommunityTierReached(place); });
    }
    static constexpr const char* DiceImages[] = {"OneDiceImage",  "TwoDiceImage",  "ThreeDiceImage",
                                                 "FourDiceImage", "FiveDiceImage", "SixDiceImage"};
    for (int face = 1; face <= 6; ++face)
        c.Property(DiceImages[face - 1], [face](const V& vm) { return vm.DiceImage(face); });
    for (const auto& entry : CommunityEventColors::Entries()) {
        const auto* held = &entry;
        // The getter keeps a pointer to the entry, not a copy, so the list behind Entries() has to
        // stay in place for as long as the described properties are in use.
        c.Property(CommunityScreenColorName(entry), [held](const V& vm) { return vm.Color(*held); });
    }
}

// ---- life ----

void CommunityEventViewModel::OnLoaded() {
    // The flag keeps a repeated OnLoaded from registering twice and tells OnTeardown whether there
    // is a registration to take back. The name set below is the one under which the screen can be
    // looked up among the views.
    if (!_registered) CommonServiceFactory::Register<CommunityEventViewModel>(*this);
    _registered = true;
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(CommunityEventManager::CommunityEventView, this);
}

void CommunityEventViewModel::OnTeardown() {
    // The subscription is let go first, so that an announcement by the manager does not set up a
    // screen that is being taken down. The base class comes last, once this class has undone its
    // own registration.
    _onManager = {};
    if (_registered) CommonServiceFactory::Unregister<CommunityEventViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// May be null, for instance when no manager was found on activation, so callers test the result.
CommunityEventManager* CommunityEventViewModel::Manager() const { return _eventManager.Get(); }

void CommunityEventViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    // The screen can be hidden by the time its transition ends; the lesson check is then skipped.
    if (!IsActiveAndEnabled()) return;
    if (auto* lessons = FindService<IMenuLessons>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::CommunityEvent, false);
}

// The order matters: the event has to be set up before the toast, which reads it, and the
// countdown starts once there is an event to count down to.
void CommunityEventViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Looked up again on a later activation if the manager was not there the first time.
    if (!_eventManager) _eventManager = Engine::Ref<CommunityEventManager>(FindService<CommunityEventManager>());
    // The manager's art arriving sets the event up again (one listener for the screen's life).
    if (auto* manager = Manager(); manager && !_listening) {
        _listening = true;
        // The handler holds a reference to the screen that it tests before use, since the manager
        // can outlive the screen. Other property names of the manager are ignored.
        _onManager = manager->ListenOnPropertyChanged([self = Engine::Ref<CommunityEventViewModel>(this)](const std::string& name) {
            if (self && name == "CommunityEvents") self->IntializeEvent();
        });
    }
    IntializeEvent();
    ShowThresholdRewardToast();
    // [dc:community-countdown-per-second] The countdown shows whole seconds:
    // it is announced once a second, not every frame.
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _countdown, CountdownRoutine());
}

// Announces the text at once, then after each second's wait. The loop ends by itself when it wakes
// to find the screen hidden, and the next activation starts it again; restarting through the
// stored handle keeps two countdowns from running side by side.
Engine::Routine CommunityEventViewModel::CountdownRoutine() {
    while (GetGameObject().ActiveInHierarchy()) {
        RaisePropertyChanged("CountdownText", CountdownText());
        co_await Engine::WaitSeconds(1.0);
    }
}

// Runs on activation and on each "CommunityEvents" announcement. If there is no manager, the event
// held from before stays; if the manager has no current event, event and content are both dropped
// so that nothing of the old one stays bound.
void CommunityEventViewModel::IntializeEvent() {
    if (auto* manager = Manager()) _event = manager->CurrentEvent();
    if (!_event) {
        _content = nullptr;
        RaiseAllPropertiesChanged();
        return;
    }
    const std::string key = _event->Key.value_or("");
    const auto* content = Manager() ? Manager()->GetEventContent(key) : nullptr;
    if (content) {
        // A copy, because the colours are worked out on it while the manager's content is only
        // lent as const. It also stays valid when the manager drops its own entry, as on a
        // sign-out. Defaults are set first so that the event's colours have the last word.
        auto copy = std::make_shared<CommunityEventContent>(*content);
        copy->EventColors.SetDefaultColors();
        copy->EventColors.SetEventColors();
        _content = std::move(copy);
    } else {
        // Until the content is there, images are empty and colours fall back to their defaults; a
        // later announcement runs this method again and can fill them in.
        _content = nullptr;
    }
    // The die, the help screen and the first-time help only while the screen is shown. [dc:community-help-when-shown]
    if (!GetGameObject().ActiveInHierarchy()) return RaiseAllPropertiesChanged();
    // The completion die: the first reward of the category "VanityDice".
    const auto& goal = _event->CommunityGoalConfig;
    if (goal && goal->CompletionRewards)
        for (const auto& reward : *goal->CompletionRewards) {
            // A missing reward is passed over, and one without a category counts as no match.
            if (!reward || reward->CategoryKey.value_or("") != "VanityDice") continue;
            if (auto* assets = FindService<CommodityAssetManager>()) {
                // Numbers the load so that a late reply can be told apart: if load 1 answers after
                // load 2 has started, the callback finds 1 against 2 and drops it, leaving the
                // faces to the newer load.
                const uint64_t load = ++_diceLoad;
                StartRoutine(assets->GetCommunityDice(reward->CommodityKey().value_or(""),
                                                      [self = Engine::Ref<CommunityEventViewModel>(this), load](auto sprites) {
                                                          if (!self || self->_diceLoad != load || !sprites) return;
                                                          // All six faces are written, so a shorter list
                                                          // leaves no old faces behind: with four sprites,
                                                          // faces five and six become empty. A reply without
                                                          // sprites has returned above and leaves the images
                                                          // as they were.
                                                          for (size_t i = 0; i < self->_diceImages.size(); ++i)
                                                              self->_diceImages[i] = i < sprites->size() && (*sprites)[i]
                                                                                         ? Engine::Value::BoxShared((*sprites)[i])
                                                                                         : Engine::Value{};
                                                          self->RaiseAllPropertiesChanged();
                                                      }));
            }
            break;
        }
    // The help screen shares this screen's copy of the content, colours already set, and is given
    // it before the help can be pushed below. Without content it keeps what it had.
    if (auto* help = FindService<CommunityEventHelpScreenViewModel>())
        if (_content) help->UpdateCommunityEventData(_event, _content);
    if (auto* prefs = Engine::World::Current() ? &Engine::World::Current()->GetPrefs() : nullptr)
        // The help comes over the screen once the screen is on top.
        if (!prefs->HasKey(_event->Name.value_or("") + CommunityScreenFtueSuffix))
            Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _helpWhenOnTop, ShowHelpWhenOnTop());
    // Raised last, so that the bindings read the new event and content together.
    RaiseAllPropertiesChanged();
}

// Waits until this screen is the top of the stack and no transition is running, then marks the
// help as seen and pushes it. A new set-up during the wait restarts the routine, so only one wait
// is pending.
Engine::Routine CommunityEventViewModel::ShowHelpWhenOnTop() {
    auto onTop = Engine::WaitUntil([this] {
        auto* stack = FindService<KivoGUI::RootViewStack>();
        return stack && stack->Current() == this && !IsTransitioningInHierarchy();
    });
    co_await onTop;
    // Marked as the pages are shown: a screen left before it came on top shows them the next time.
    auto* prefs = Engine::World::Current() ? &Engine::World::Current()->GetPrefs() : nullptr;
    // The key is built after the wait, not before, because the event can change in the meantime;
    // the mark is then checked again for the event now shown.
    const std::string seen = (_event ? _event->Name.value_or("") : std::string()) + CommunityScreenFtueSuffix;
    if (!prefs || prefs->HasKey(seen)) co_return;
    // Only the presence of the key is tested here, not the text stored under it.
    prefs->SetString(seen, "Viewed");
    ShowHelp();
}

// Compares the amount last seen with the amount held now and announces the reward of the highest
// threshold passed in between. With thresholds at 100, 250 and 450, going from 90 to 460 raises
// the count from 0 to 3 and toasts the third reward only, not the first two.
void CommunityEventViewModel::ShowThresholdRewardToast() {
    auto* manager = Manager();
    if (!_event || !_event->PersonalGoalConfig || !manager) return;
    const std::string key = _event->Key.value_or("");
    const int32_t last = manager->GetLastSeenPersonalProgress(key);
    const int32_t now = PlayerEventCurrency();
    // Stored after the old value is read and before the returns below, so the same growth is not
    // announced twice. A lower amount is stored too, and later growth is measured from there.
    manager->SetLastSeenPersonalProgress(key, now);
    if (now <= last) return;
    const auto& goal = *_event->PersonalGoalConfig;
    const int32_t before = PersonalGoalModelExtensions::GetBenchMarksPassed(goal, last);
    const int32_t after = PersonalGoalModelExtensions::GetBenchMarksPassed(goal, now);
    // The count can run past the list of rewards; there is then nothing to announce.
    if (after <= before || !goal.ThresholdRewards || static_cast<int32_t>(goal.ThresholdRewards->size()) < after) return;
    // The count starts at 1 and the list at 0, so the third threshold's reward is at index 2.
    const auto& reward = (*goal.ThresholdRewards)[static_cast<size_t>(after - 1)];
    if (!reward || reward->Quantity() <= 0) return;
    Duvevoze::Common::RewardModel prize;
    prize.SetCommodityKey(reward->CommodityKey());
    prize.SetQuantity(reward->Quantity());
    if (auto* toaster = FindService<ToasterManager>()) toaster->Enqueue({std::make_shared<EventRewardToast>(*_event, prize)});
}

// ---- commands ----

void CommunityEventViewModel::ClickBackButton() {
    RaiseTrigger("HeaderButton");
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

// The board is looked up by its view name. If the views, the board or the stack are missing, the
// button does nothing.
void CommunityEventViewModel::EnterLeaderboards() {
    auto* views = FindService<KivoGUI::Views>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (auto* board = views ? views->GetNamed(CommunityEventLeaderboardViewModel::ViewName) : nullptr; board && stack)
        stack->Push(board, /*isIsolated=*/false, /*allowBack=*/true);
}

// Serves both the help button and the first-time help. It shows whatever event data the last
// set-up handed to the help screen.
void CommunityEventViewModel::ShowHelp() {
    auto* help = FindService<CommunityEventHelpScreenViewModel>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (help && stack) stack->Push(help, /*isIsolated=*/true, /*allowBack=*/true);
}

void CommunityEventViewModel::NextPage() {
    if (scrollRect) scrollRect->NextPage();
}

void CommunityEventViewModel::PreviousPage() {
    if (scrollRect) scrollRect->PreviousPage();
}

// ---- what it shows ----

std::string CommunityEventViewModel::Name() const { return _event ? _event->Name.value_or("") : std::string(); }

// Measured against the server's time, so a wrong device clock does not shift the countdown. Past
// the end date the difference is negative and goes to FriendlyText as it is.
Engine::Value CommunityEventViewModel::CountdownText() const {
    if (!_event) return {};
    return Engine::Value(Filled("CommunityEventEnds", "Current Event Ends: {0}",
                                {TimeSpanExtensions::FriendlyText(_event->EndDate - ApproximateServerTime())}));
}

// Gives an empty value in three cases: no content yet, a name the content lacks, and a name whose
// image is null.
Engine::Value CommunityEventViewModel::Image(std::string_view contentName) const {
    if (!_content) return {};
    const auto found = _content->Content.find(std::string(contentName));
    return found != _content->Content.end() && found->second ? Engine::Value::BoxShared(found->second) : Engine::Value{};
}

std::string CommunityEventViewModel::CommodityKey() const { return _event ? _event->CommodityKey.value_or("") : std::string(); }

std::string CommunityEventViewModel::EventCurrencySprite() const { return _event ? Competition::CommodityIcon(_event->CommodityKey) : std::string(); }

// Read from the inventory on each call, and the base of the personal figures below. No inventory
// or no currency key counts as 0, so those figures then read as if nothing had been earned.
int32_t CommunityEventViewModel::PlayerEventCurrency() const {
    const auto inventory = Duvevoze::Client::Services::InventoryService::Instance().Inventory();
    const std::string key = CommodityKey();
    return inventory && !key.empty() ? inventory->GetQuantity(key) : 0;
}

Engine::Value CommunityEventViewModel::PlayerCurrencyString() const {
    if (!_event) return {};
    return Engine::Value(std::to_string(PlayerEventCurrency()) + EventCurrencySprite());
}

// Names the whole qualifying threshold, not what is left of it, so the text does not change as the
// player earns.
Engine::Value CommunityEventViewModel::PlayerCurrencyNeededString() const {
    if (!_event || !_event->PersonalGoalConfig) return {};
    return Engine::Value(Filled("PlayerNeededString", "{0}{1} to qualify for rewards!",
                                {std::to_string(PersonalGoalModelExtensions::GetThresholdCurrency(*_event->PersonalGoalConfig)), EventCurrencySprite()}));
}

Engine::Value CommunityEventViewModel::ScratcherCurrencyNeededString() const {
    if (!_event || !_event->PersonalGoalConfig) return {};
    // The three "~" marks stand for the three arguments in order: amount, currency icon, scratcher
    // icon. With 40 to go the text reads 40, the icon, "left to earn 1" and the scratcher icon.
    const std::string format = Localized("ScratcherNeededString", "~~ left to earn 1~");
    return Engine::Value(StringExtensions::LeanFormat(format, std::to_string(PlayerCurrencyUntilNextReward()), EventCurrencySprite(),
                                                      Competition::CommodityIcon(std::string("Scratcher"))));
}

int32_t CommunityEventViewModel::PlayerCurrencyUntilNextReward() const {
    if (!_event || !_event->PersonalGoalConfig) return 0;
    return PersonalGoalModelExtensions::GetUntilNextReward(*_event->PersonalGoalConfig, PlayerEventCurrency());
}

int32_t CommunityEventViewModel::PlayerCurrencyUntilCommunity() const {
    if (!_event || !_event->PersonalGoalConfig) return 0;
    // Subtracted in 64 bits, since two 32-bit amounts can differ by more than 32 bits hold. A
    // threshold of 100 with 60 held gives 40; with 460 held it gives -360, as the result is not
    // cut off at 0.
    return static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{PersonalGoalModelExtensions::GetThresholdCurrency(*_event->PersonalGoalConfig)} - PlayerEventCurrency(), INT32_MIN, INT32_MAX));
}

Engine::Value CommunityEventViewModel::PlayerNeededForCommunity() const {
    if (!_event) return {};
    return Engine::Value(Filled("PlayerNeedsForCommunity", "Earn {0}{1} more to qualify for:",
                                {CommunityScreenThousands(PlayerCurrencyUntilCommunity()), EventCurrencySprite()}));
}

// Reaching the threshold exactly is enough, the same test by which CommunityEventProgress::Player
// puts the personal bar at 0.95.
bool CommunityEventViewModel::PersonalGoalMet() const {
    return _event && _event->PersonalGoalConfig &&
           PlayerEventCurrency() >= PersonalGoalModelExtensions::GetThresholdCurrency(*_event->PersonalGoalConfig);
}

// The argument is the number of thresholds that must be exceeded, so the first tier asks with 0
// and the sixth with 5. With thresholds at 100, 250 and 450, an amount of 460 has passed three and
// lights tiers one to three.
bool CommunityEventViewModel::PersonalTier(int count) const {
    return _event && _event->PersonalGoalConfig &&
           PersonalGoalModelExtensions::GetBenchMarksPassed(*_event->PersonalGoalConfig, PlayerEventCurrency()) > count;
}

double CommunityEventViewModel::PlayerPercentage() const {
    // The same value as the lowest the personal bar can take, so a missing goal looks like no
    // progress.
    if (!_event || !_event->PersonalGoalConfig) return 0.05;
    return CommunityEventProgress::Player(*_event->PersonalGoalConfig, PlayerEventCurrency());
}

double CommunityEventViewModel::ScratcherPercentage() const {
    if (!_event || !_event->PersonalGoalConfig) return 0;
    return CommunityEventProgress::Scratcher(*_event->PersonalGoalConfig, PlayerEventCurrency());
}

// Uses the community total carried by the event, not the player's own amount, so it moves only
// when the event is replaced or updated.
double CommunityEventViewModel::CommunityPercentage() const {
    if (!_event || !_event->CommunityGoalConfig) return 0;
    return CommunityEventProgress::Community(*_event->CommunityGoalConfig, _event->CommunityEventCurrency);
}

Engine::Value CommunityEventViewModel::CommunityGoalText() const {
    return _event && _event->CommunityGoalConfig ? Competition::TextValue(_event->CommunityGoalConfig->Title) : Engine::Value{};
}

// Works out the window anew on each call, so a place can stand for another tier as the total
// grows. With tiers at 100, 200, 300 and 400, a total of 50 gives nothing, 100, 200; 150 gives
// 100, 200, 300; from 200 on it stays at 200, 300, 400. Callers have to expect null.
CommunityEventViewModel::TierPtr CommunityEventViewModel::Tier(int place) const {
    if (!_event || !_event->CommunityGoalConfig) return nullptr;
    const auto window = CommunityEventProgress::Tiers(*_event->CommunityGoalConfig, _event->CommunityEventCurrency);
    return place == 1 ? window.One : place == 2 ? window.Two : place == 3 ? window.Three : nullptr;
}

int32_t CommunityEventViewModel::CommunityTierCurrency(int place) const {
    const auto tier = Tier(place);
    return tier ? tier->EventCurrencyQuantity : 0;
}

// Tests for the goal, not the tier: an empty place shows 0 with the icon, which fits the community
// bar measuring from 0 below the first tier.
Engine::Value CommunityEventViewModel::CommunityTierGoal(int place) const {
    if (!_event || !_event->CommunityGoalConfig) return {};
    return Engine::Value(CommunityScreenThousands(CommunityTierCurrency(place)) + EventCurrencySprite());
}

Engine::Value CommunityEventViewModel::CommunityTierReward(int place) const {
    const auto tier = Tier(place);
    if (!tier) return {};
    std::string text;
    if (tier->Rewards)
        for (const auto& reward : *tier->Rewards) {
            if (!reward) continue;
            // The plus goes in only once there is text before it, so a skipped reward leaves no
            // stray sign. Two rewards give the first, a line with "+", then the second.
            if (!text.empty()) text += "\n+\n";
            text += CommunityScreenThousands(reward->Quantity()) + Competition::CommodityIcon(reward->CommodityKey());
        }
    // A tier without rewards gives an empty text, while an empty place has already returned an
    // empty value.
    return Engine::Value(text);
}

bool CommunityEventViewModel::CommunityTierReached(int place) const {
    const auto tier = Tier(place);
    // The total has to exceed the tier's quantity: at a tier of 200, 201 counts and 200 does not.
    // The event needs no test of its own, as Tier() gives null without one.
    return tier && _event->CommunityEventCurrency > tier->EventCurrencyQuantity;
}

Engine::Value CommunityEventViewModel::CommunityCompletionText() const {
    if (!_event || !_event->CommunityGoalConfig) return {};
    const auto last = CommunityGoalModelExtensions::GetLastTier(*_event->CommunityGoalConfig);
    // Takes the amount from the goal's last tier, whatever the window shows; a goal with no last
    // tier reads 0.
    return Engine::Value(Filled("CommunityCompletionv2", "Completion reward becomes available \nwhen Community collects {0}{1}",
                                {CommunityScreenThousands(last ? last->EventCurrencyQuantity : 0), EventCurrencySprite()}));
}

// Faces count from 1, the array from 0. A face outside 1 to 6 is empty, and so is one whose sprite
// has not been loaded.
Engine::Value CommunityEventViewModel::DiceImage(int face) const {
    return face >= 1 && face <= 6 ? _diceImages[static_cast<size_t>(face - 1)] : Engine::Value{};
}

// With content, the colour comes from this screen's own copy, where defaults and event colours are
// already merged; without it, from the entry's default.
Engine::Color CommunityEventViewModel::Color(const CommunityEventColors::Entry& entry) const {
    return _content ? _content->EventColors.Get(entry) : entry.Default;
}

// Registers the main screen together with its help screen, leaderboard and leaderboard cell, all
// in the group "Events", so one call covers the four.
void RegisterCommunityEventScreenTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<CommunityEventViewModel>("Events");
    types.Register<CommunityEventHelpScreenViewModel>("Events");
    types.Register<CommunityEventLeaderboardViewModel>("Events");
    types.Register<CommunityEventLeaderboardCellViewModel>("Events");
}

}  // namespace Zidavo::Client
