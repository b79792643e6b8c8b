/*
 * Shows the day's goals in three cooperating view models: a module with a fixed number of goal
 * cards and a tooltip, a cell for one daily award with a countdown, and a two-way tab choice. When
 * activated, the module asks the awards manager for a refresh, waits for its lists and then fits
 * its cards to them. A tapped goal arrives as a domain event and fills the tooltip. Clicking the
 * daily award cell leads to the awards screen's list.
 */
#include "progress/menu/DailyGoalsModuleViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/BoxedLists.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "progress/awards/AwardsManager.h"
#include "progress/menu/AwardPictures.h"
#include "progress/menu/AwardSections.h"
#include "progress/menu/AwardsCellViewModel.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "progress/menu/DailyGoalTappedEvent.h"
#include "progress/records/AchievementMetadata.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace Zidavo::Client {

using namespace Duvevoze::Common;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::DomainEvents;

namespace {

AwardsManager* GoalsAwards() { return FindService<AwardsManager>(); }

}  // namespace

void DailyGoalsModuleViewModel::Describe(Engine::ClassBuilder<DailyGoalsModuleViewModel>& c) {
    using V = DailyGoalsModuleViewModel;
    c.Namespace("Zidavo.Client")
        .Property("CurrentlyActiveDailyGoalDescription", &V::CurrentlyActiveDailyGoalDescription,
                  [](V& vm, const std::string& text) { vm.SetCurrentlyActiveDailyGoalDescription(text); })
        .Property("DailyGoalsList", [](const V& vm) { return Engine::BoxEach(vm.DailyGoalsList()); })
        .Property("TooltipVisible", &V::TooltipVisible, &V::SetTooltipVisible);
}

void DailyGoalsModuleViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    // The handler can outlive the module, so it goes through a reference that turns null on
    // destruction. The text is set before the tooltip is shown, so the tooltip does not open with
    // the previous goal's description.
    _goalTapped = DomainEvents::Subscribe<DailyGoalTappedEvent>([self = Engine::Ref<DailyGoalsModuleViewModel>(this)](const DailyGoalTappedEvent& e) {
        if (!self || !e.achievement) return;
        self->SetCurrentlyActiveDailyGoalDescription(AwardsRichTextSafe(e.achievement->Description().value_or("")));
        self->SetTooltipVisible(true);
    });
    StartRoutine(Setup(Engine::Ref<DailyGoalsModuleViewModel>(this)));
}

Engine::Routine DailyGoalsModuleViewModel::Setup(Engine::Ref<DailyGoalsModuleViewModel> self) {
    if (auto* awards = GoalsAwards()) awards->UpdateAwards(true);
    // Destruction of the module ends the wait as well, hence the check of self right after it.
    auto populated = Engine::WaitWhile([self] { return self && !(GoalsAwards() && GoalsAwards()->AwardsPopulated()); });
    co_await populated;
    if (!self) co_return;
    self->SyncGoalCards();
    self->RaisePropertyChanged("DailyGoalsList");
}

// Cards are matched by position, not by title: surplus ones are destroyed from the back, the rest
// are reused and missing ones are appended. With one card and three goals, card 0 is reused and
// cards 1 and 2 are created.
void DailyGoalsModuleViewModel::SyncGoalCards() {
    const auto cards = DailyGoalsList();
    while (_cards.size() > cards.size()) {
        if (_cards.back()) _cards.back()->GetGameObject().Destroy();
        _cards.pop_back();
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Each pass adds at most one card, so the index can reach the size but not pass it.
        if (i == _cards.size()) _cards.emplace_back(&AwardsCellViewModel::CreateRow(GetGameObject()));
        if (_cards[i]) _cards[i]->SetAchievement(cards[i]);
    }
}

std::vector<AwardsCellViewModel*> DailyGoalsModuleViewModel::GoalCards() const {
    std::vector<AwardsCellViewModel*> cells;
    for (const auto& card : _cards)
        if (card) cells.push_back(card.Get());
    return cells;
}

std::vector<DailyGoalsModuleViewModel::RecordPtr> DailyGoalsModuleViewModel::DailyGoalsList() const {
    auto* awards = GoalsAwards();
    // An unpopulated manager gives no cards at all, not a row of placeholders.
    if (!awards || !awards->AwardsPopulated()) return {};
    return Cards(awards->ShowableAwardsList(), numDailyGoalsCardSlots);
}

// Takes at most the first two showable awards and fills the remaining slots with dummy records.
// Three slots and five awards give two goals and one placeholder; one slot gives one goal and no
// placeholder. The size is compared as a signed number, so zero or negative slots give an empty
// list.
std::vector<DailyGoalsModuleViewModel::RecordPtr> DailyGoalsModuleViewModel::Cards(const std::vector<RecordPtr>& showable, int slots) {
    // [dc:daily-goals-slot-cap] Never more cards than the module has slots.
    std::vector<RecordPtr> goals;
    for (std::size_t i = 0; i < showable.size() && i < 2 && static_cast<int>(goals.size()) < slots; ++i) goals.push_back(showable[i]);
    while (static_cast<int>(goals.size()) < slots) {
        // Placeholders are made anew on each call, so two calls do not return the same dummy
        // records.
        auto placeholder = RecordModel::Make<AchievementWithProgress>();
        AchievementWithProgressExtensions::SetIsDummy(placeholder, true);
        goals.push_back(placeholder);
    }
    return goals;
}

void DailyGoalsModuleViewModel::SetCurrentlyActiveDailyGoalDescription(std::string text) {
    _currentlyActiveDailyGoalDescription = std::move(text);
    RaisePropertyChanged("CurrentlyActiveDailyGoalDescription", _currentlyActiveDailyGoalDescription);
}

void DailyGoalsModuleViewModel::SetTooltipVisible(bool visible) {
    _tooltipVisible = visible;
    RaisePropertyChanged("TooltipVisible", visible);
}

void DailyAwardCellViewModel::Describe(Engine::ClassBuilder<DailyAwardCellViewModel>& c) {
    using V = DailyAwardCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Image", &V::Image)
        .Property("Title", &V::Title)
        .Property("ShowProgress", &V::ShowProgress)
        .Property("Description", [](const V& v) { return v.Description() ? Engine::Value(*v.Description()) : Engine::Value(); })
        .Property("EndTimer", [](const V& v) { return v.EndTimer() ? Engine::Value(*v.EndTimer()) : Engine::Value(); })
        .Method("ClickDailyAwardCell", &V::ClickDailyAwardCell);
}

void DailyAwardCellViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    // Data that is not an award record clears the cell: title empty, no description and no timer.
    const auto boxed = data.TryAs<RecordPtr>();
    SetAward(boxed ? *boxed : nullptr);
}

void DailyAwardCellViewModel::SetAward(RecordPtr award) {
    _dailyAward = std::move(award);
    _awardIcon = AwardPictures::DailyAwardIcon();
    // Without the palette entry the colour already held stays in use.
    if (const auto color = ActiveColorDatabase::Color(GetWorld(), "BVThemeColorXpQuantity")) progressColor = *color;
    RestartTimer();
    RaiseAllPropertiesChanged();
}

void DailyAwardCellViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    RestartTimer();
}

void DailyAwardCellViewModel::RestartTimer() {
    // The running countdown is stopped first, because both new data and activation come through
    // here and two loops would otherwise tick side by side.
    if (_updateTimerRoutine) StopRoutine(_updateTimerRoutine);
    // An inactive cell starts no countdown; its next activation does.
    if (GetGameObject().ActiveInHierarchy()) _updateTimerRoutine = StartRoutine(UpdateTimer());
}

Engine::Routine DailyAwardCellViewModel::UpdateTimer() {
    while (GetGameObject().ActiveInHierarchy()) {
        // The wait comes before the notice because the current text has already been announced
        // when the award was set. After that the remaining time is announced about once a second
        // for as long as the object is active.
        co_await Engine::WaitSeconds(1.0);
        RaisePropertyChanged("EndTimer", EndTimer().value_or(""));
    }
}

std::string DailyAwardCellViewModel::Title() const {
    if (!_dailyAward) return "";
    const std::string title = AwardsRichTextSafe(_dailyAward->Title().value_or(""));
    if (!ShowProgress()) return title;
    // The count is coloured separately from the title: progress 3 of 10 adds "(3/10)" in the
    // progress colour.
    return title + CommodityStringHelper::ColorString("(" + std::to_string(_dailyAward->MetricProgress) + "/" +
                                                          std::to_string(_dailyAward->MetricQuantity()) + ")",
                                                      progressColor);
}

bool DailyAwardCellViewModel::ShowProgress() const {
    // A completed award shows its title alone, even if the record itself asks for progress.
    return _dailyAward && _dailyAward->Status != AchievementStatus::Complete && _dailyAward->ShowProgress();
}

std::optional<std::string> DailyAwardCellViewModel::Description() const {
    if (!_dailyAward) return std::nullopt;
    return AwardsRichTextSafe(_dailyAward->Description().value_or(""));
}

std::optional<std::string> DailyAwardCellViewModel::EndTimer() const {
    // An award without an end date has no timer text, and the ticking loop then announces an empty
    // string.
    if (!_dailyAward || !_dailyAward->ValidTo()) return std::nullopt;
    // Time left is the end date minus the estimated server time, so the countdown follows the
    // server's clock.
    return AwardsFormat(AwardsText("CellEndTimer", "Ends in: {0}", "Timer shown on event cell"),
                        TimeSpanExtensions::FriendlyText(*_dailyAward->ValidTo() - ApproximateServerTime()));
}

void DailyAwardCellViewModel::ClickDailyAwardCell() {
    // The trigger is raised before the service checks, so it fires even when there is no screen to
    // open.
    RaiseTrigger("DailyAwardButton");
    if (!CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>() || !CommonServiceFactory::ServiceExists<AwardsMenuViewModel>())
        return;
    auto& menu = CommonServiceFactory::GetService<AwardsMenuViewModel>();
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    // The menu is pushed only when it is not already on top, which avoids stacking it twice. The
    // state is set in both cases, so a click also switches an open menu to its awards list.
    if (stack.Current() != &menu) stack.Push(&menu, false, true);
    menu.SetMenuState(static_cast<int>(AwardsMenuViewModel::AwardMenuState::Awards));
}

void GoalsViewModel::Describe(Engine::ClassBuilder<GoalsViewModel>& c) {
    using V = GoalsViewModel;
    c.Namespace("Zidavo.Client")
        .Property("ActiveTab", [](const V& vm) { return static_cast<int>(vm.ActiveTab()); },
                  [](V& vm, int tab) { vm.SetActiveTab(static_cast<V::GoalTabs>(tab)); })
        .Method("ShowAchievements", &V::ShowAchievements)
        .Method("ShowGeneral", &V::ShowGeneral);
}

void GoalsViewModel::OnFirstFrame() {
    KivoGUI::ViewModel::OnFirstFrame();
    // Going through the setter raises the notice, so bound views show the general tab from the
    // first frame.
    SetActiveTab(GoalTabs::General);
}

void GoalsViewModel::SetActiveTab(GoalTabs tab) {
    _activeTab = tab;
    RaisePropertyChanged("ActiveTab", static_cast<int>(tab));
}

}  // namespace Zidavo::Client
