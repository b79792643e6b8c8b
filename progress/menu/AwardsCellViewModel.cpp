/*
 * Backs one award cell: it holds a single achievement record and works out texts, numbers and
 * icons from it when the view reads them. SetData unboxes the record and passes it to
 * SetAchievement, which resets the per-achievement flags, looks up the icon group, starts the
 * countdown and announces the properties. ClaimAward sets _hasClaimed at once, hands the record to
 * AwardsManager and raises an event; the listener made in OnCreated clears that flag when the
 * manager lists the id among its failed claims. The maze currency icon comes through a callback
 * and is kept in mutable fields, because the getters that fetch it are const.
 */
#include "progress/menu/AwardsCellViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "progress/MazeIconPorts.h"

#include <algorithm>
#include <memory>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "progress/awards/AwardsManager.h"
#include "progress/menu/AwardSections.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "progress/menu/DailyGoalTappedEvent.h"
#include "records/progress/AwardEvents.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "progress/menu/AwardPictures.h"
#include "engine/World.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace Zidavo::Client {

using namespace Duvevoze::Common;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::DomainEvents;

namespace {

// Looked up afresh at each use and null while no manager is registered, so callers test the
// result.
AwardsManager* Manager() { return FindService<AwardsManager>(); }

}  // namespace

// The strings given here are what views bind to and what RaisePropertyChanged must repeat exactly;
// the "ClaimAward" method name is also the one CreateRow gives the button. Optional values become
// an empty Engine::Value, which lets a view tell "no achievement" from status 0.
void AwardsCellViewModel::Describe(Engine::ClassBuilder<AwardsCellViewModel>& c) {
    using V = AwardsCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("IsDummyAchievement", &V::IsDummyAchievement)
        .Property("Claimable", &V::Claimable)
        .Property("Status", [](const V& v) { return v.Status() ? Engine::Value(static_cast<int>(*v.Status())) : Engine::Value(); })
        .Property("AchievementImage", &V::AchievementImage)
        .Property("AchievementTitle", &V::AchievementTitle)
        .Property("AchievementTitleText", &V::AchievementTitleText)
        .Property("ShowProgress", &V::ShowProgress)
        .Property("ProgressAmount", &V::ProgressAmount)
        .Property("MaximumProgressNeeded", &V::MaximumProgressNeeded)
        // Writable for the slider it drives; what the view writes back is not kept.
        .Property("AchievementProgress", &V::AchievementProgress, [](V&, float) {})
        .Property("AchievementDescription", &V::AchievementDescription)
        .Property("EndTimerText", [](const V& v) { return v.EndTimerText() ? Engine::Value(*v.EndTimerText()) : Engine::Value(); })
        .Property("ShowTimer", &V::ShowTimer)
        .Property("CommodityRewardQuantity", &V::CommodityRewardQuantity)
        .Property("CommodityTextString", &V::CommodityTextString)
        .Property("CommoditySprite", &V::CommoditySprite)
        .Method("ClaimAward", &V::ClaimAward)
        .Method("DailyGoalTapped", &V::DailyGoalTapped)
        .Method("FinishedAnimation", &V::FinishedAnimation);
}

// The button is a child of the row, which is where ClaimButton searches for it. Its binding
// reaches the cell by method name, so renaming ClaimAward in Describe means changing the string
// here too.
AwardsCellViewModel& AwardsCellViewModel::CreateRow(Engine::GameObject& parent) {
    Engine::World& world = parent.GetWorld();
    Engine::GameObject& row = world.CreateObject("AwardCell", &parent);
    auto& cell = row.AddComponent<AwardsCellViewModel>();
    world.CreateObject("ClaimButton", &row).AddComponent<KivoGUI::ClaimTapBinding>().methodName = "ClaimAward";
    return cell;
}

KivoGUI::ClaimTapBinding* AwardsCellViewModel::ClaimButton() {
    return GetGameObject().GetComponentInChildren<KivoGUI::ClaimTapBinding>(true);
}

void AwardsCellViewModel::OnCreated() {
    // The listener holds a weak-style Ref and tests it first, since a notification may come after
    // the cell is gone.
    KivoGUI::ViewModel::OnCreated();
    // A claim the server refused twice may be claimed again from its cell.
    if (auto* awards = Manager())
        _claimFailed = awards->ListenOnPropertyChanged([self = Engine::Ref<AwardsCellViewModel>(this)](const std::string& name) {
            if (!self || name != "ClaimFailed" || !self->_achievement) return;
            // The conditional yields a temporary vector, whose life the const reference extends to
            // the end of the lambda. Without a manager it is empty and the search below finds
            // nothing.
            const auto& failed = Manager() ? Manager()->FailedClaimIds() : std::vector<int32_t>{};
            if (std::find(failed.begin(), failed.end(), self->_achievement->Id()) == failed.end()) return;
            // Only the local mark is taken back; Claimable still asks AwardSections::IsClaimable,
            // so the button returns only if the record itself allows a claim.
            self->_hasClaimed = false;
            self->RaisePropertyChanged("Claimable", self->Claimable());
        });
}

void AwardsCellViewModel::OnFirstFrame() {
    KivoGUI::ViewModel::OnFirstFrame();
    // Until this has run, _parentView is empty and UpdateTimer announces nothing.
    _parentView = Engine::Ref<AwardsMenuViewModel>(GetComponentInParent<AwardsMenuViewModel>(true));
}

void AwardsCellViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    // TryAs gives nothing for a value of another type, which ends in the same path as a null
    // record: the cell is cleared rather than left showing its previous achievement.
    const auto boxed = data.TryAs<RecordPtr>();
    SetAchievement(boxed ? *boxed : nullptr);
}

// Takes one of three paths: a real achievement with metadata gets its group and countdown, a dummy
// gets its flag, and null or a record without metadata just refreshes the view. The properties are
// announced on all three, because most getters read _achievement directly.
void AwardsCellViewModel::SetAchievement(RecordPtr achievement) {
    // A pooled cell shown again for another achievement starts afresh. [dc:award-cell-rebinding]
    if (!_achievement || !achievement || _achievement->Id() != achievement->Id()) {
        // The marks survive only when both records carry the same id. A cell claimed for id 7 that
        // receives a fresh record of id 7 keeps _hasClaimed, so a list refresh does not offer the
        // claim again; a record of id 8, or null, clears it.
        _hasClaimed = false;
        _isDummyAchievement = false;
        _hasGroup = false;
    }
    // This must come after the id comparison above, which needs both the old and the new record;
    // the move leaves the parameter unusable.
    _achievement = std::move(achievement);
    if (_achievement && _achievement->Metadata() && !AchievementWithProgressExtensions::GetIsDummy(_achievement)) {
        // When no group is found for a new id, _hasGroup stays false and AchievementImage falls
        // back to the last icon computed.
        if (const auto group = AchievementExtensions::GetAchievementGroupMetaData(*_achievement)) {
            _group = group->AchievementGroup;
            _hasGroup = true;
        }
        if (_achievement->ValidTo()) {
            // The earlier countdown is stopped first, so that a cell set repeatedly does not run
            // several timers at once. An inactive cell starts none, as UpdateTimer would leave its
            // loop straight away.
            if (_updateTimerRoutine) StopRoutine(_updateTimerRoutine);
            if (GetGameObject().ActiveInHierarchy()) _updateTimerRoutine = StartRoutine(UpdateTimer());
        }
        RaiseAllPropertiesChanged();
        return;
    }
    if (_achievement && AchievementWithProgressExtensions::GetIsDummy(_achievement)) {
        _isDummyAchievement = true;
        RaisePropertyChanged("IsDummyAchievement", true);
    }
    RaiseAllPropertiesChanged();
}

// Three conditions must hold: a record is present, its own state allows the claim, and this cell
// has not sent one already. The last covers the time between the tap and the record's update.
bool AwardsCellViewModel::Claimable() const {
    return _achievement && AwardSections::IsClaimable(*_achievement) && !_hasClaimed;
}

std::optional<AchievementStatus> AwardsCellViewModel::Status() const {
    if (!_achievement) return std::nullopt;
    return _achievement->Status;
}

std::string AwardsCellViewModel::AchievementTitle() const {
    return _achievement ? AwardsRichTextSafe(_achievement->Title().value_or("")) : std::string();
}

// The counter follows the title directly: a title "Play hands" with progress 3 of 10 becomes "Play
// hands(3/10)", with only the bracketed part passed through ColorString. A complete achievement,
// or one that shows no progress, gets the bare title.
std::string AwardsCellViewModel::AchievementTitleText() const {
    if (!_achievement) return "";
    const std::string title = AchievementTitle();
    if (!_achievement->ShowProgress() || _achievement->Status == AchievementStatus::Complete) return title;
    // The palette is asked on each read, so the counter takes the colour held at that moment;
    // ProgressColor is used when the key has no entry.
    const Engine::Color color = ActiveColorDatabase::ColorOr(GetWorld(), ProgressColorKey, ProgressColor);
    return title + CommodityStringHelper::ColorString("(" + std::to_string(_achievement->MetricProgress) + "/" +
                                                          std::to_string(_achievement->MetricQuantity()) + ")",
                                                      color);
}

bool AwardsCellViewModel::ShowProgress() const {
    return _achievement && _achievement->Status != AchievementStatus::Complete && _achievement->ShowProgress();
}

int64_t AwardsCellViewModel::ProgressAmount() const { return _achievement ? _achievement->MetricProgress : 0; }

int AwardsCellViewModel::MaximumProgressNeeded() const { return _achievement ? _achievement->MetricQuantity() : 0; }

// A fraction rather than a percentage: progress 3 of 10 gives 0.3. It is 0 whenever ShowProgress
// is false, so a completed achievement reads 0 here, not 1.
float AwardsCellViewModel::AchievementProgress() const {
    if (!ShowProgress()) return 0.0f;
    return static_cast<float>(_achievement->MetricProgress) / static_cast<float>(_achievement->MetricQuantity());
}

std::string AwardsCellViewModel::AchievementDescription() const {
    return _achievement ? AwardsRichTextSafe(_achievement->Description().value_or("")) : std::string();
}

// Both "no end" and "end passed" come out of TimeUntilEnd as an empty string and are turned into
// nullopt here, which is what ShowTimer relies on to hide the timer.
std::optional<std::string> AwardsCellViewModel::EndTimerText() const {
    if (!_achievement) return std::nullopt;
    const std::string left = TimeUntilEnd(_achievement->ValidTo());
    if (left.empty()) return std::nullopt;
    return AwardsFormat(AwardsText("CellEndTimer", "Ends in: {0}", "Timer shown on event cell"), left);
}

std::string AwardsCellViewModel::TimeUntilEnd(const std::optional<DateTime>& endTime) {
    if (!endTime) return "";
    // Measured against the approximate server time rather than the device clock. At exactly zero
    // ticks left the text is already empty.
    const TimeSpan remaining = *endTime - ApproximateServerTime();
    return remaining.Ticks() > 0 ? TimeSpanExtensions::FriendlyText(remaining) : std::string();
}

bool AwardsCellViewModel::ShowTimer() const {
    const auto text = EndTimerText();
    return text && !text->empty();
}

// Only the first reward counts; further ones are ignored by the cell. A null first entry and a
// reward without a key both give the empty string, so callers need just one test.
std::string AwardsCellViewModel::RewardCommodityKey() const {
    if (!_achievement || !_achievement->AchievementRewards || _achievement->AchievementRewards->empty() ||
        !_achievement->AchievementRewards->front())
        return "";
    return _achievement->AchievementRewards->front()->CommodityKey().value_or("");
}

std::string AwardsCellViewModel::CommodityRewardQuantity() const {
    if (!_achievement || !_achievement->AchievementRewards || _achievement->AchievementRewards->empty()) return "0";
    const auto& first = _achievement->AchievementRewards->front();
    // A missing quantity counts as 0, and this test is what makes the dereference of Quantity()
    // below valid.
    if (!first || first->Quantity().value_or(0) <= 0) return "0";
    const std::string text = IntExtensions::ThousandsFormattedString(*first->Quantity());
    // Comparing optionals means a reward without a key is simply unequal to "Stars" and gets plain
    // text.
    if (first->CommodityKey() != std::optional<std::string>("Stars")) return text;
    Engine::Color xp = Engine::Color::Black();
    // The colour belongs to the awards menu, which registers itself as a service when loaded; a
    // cell shown without that menu uses black.
    if (CommonServiceFactory::ServiceExists<AwardsMenuViewModel>()) xp = CommonServiceFactory::GetService<AwardsMenuViewModel>().XpTextColor();
    return CommodityStringHelper::FormatString(CommodityStringHelper::ColorString(text, xp), true, false, false);
}

std::string AwardsCellViewModel::CommodityTextString() const {
    const std::string key = RewardCommodityKey();
    if (key.empty()) return "";
    return CommodityStringHelper::GetSprite(key).value_or("");
}

// The icon is worked out again on each read once a group is known, and the result is remembered
// for reads without a group. With neither group nor achievement the remembered icon is dropped, so
// an emptied cell does not keep showing the previous one.
Engine::Value AwardsCellViewModel::AchievementImage() const {
    if (!_hasGroup) {
        if (!_achievement) _achievementImage = Engine::Value();
        return _achievementImage;
    }
    // This follows the record's status, not _hasClaimed: after a tap the icon stays unclaimed
    // until the record says Complete.
    const bool claimed = _achievement && _achievement->Status == AchievementStatus::Complete;
    const auto scope = _achievement ? _achievement->Scope() : AchievementScope::Default;
    _achievementImage = AwardPictures::AchievementIcon(static_cast<int32_t>(_group), claimed, scope);
    return _achievementImage;
}

Engine::Value AwardsCellViewModel::CommoditySprite() const {
    const std::string key = RewardCommodityKey();
    if (key.empty()) return Engine::Value();
    if (key == "Maze.Currency") return MazeCurrencySprite();
    return AwardPictures::CommodityIcon(key);
}

// Two flags separate "asked" from "arrived". While the request is pending, reads give an empty
// value and do not ask again; after the answer the stored icon is returned, even if it is empty.
Engine::Value AwardsCellViewModel::MazeCurrencySprite() const {
    if (_mazeAssetsArrived) return _mazeCurrencyIcon;
    // A missing service leaves _hasLoadedMazeAssets false, so a later read tries again once the
    // service exists.
    if (_hasLoadedMazeAssets || !CommonServiceFactory::ServiceExists<IProgressMazeIcon>()) return Engine::Value();
    _hasLoadedMazeAssets = true;
    // The art may be at hand already and answer inside the call: the icon is
    // then simply returned, not announced from within this read.
    const auto reading = std::make_shared<bool>(true);
    // The callback changes the cell and raises a property change, which needs a non-const
    // reference although this getter is const.
    const Engine::Ref<AwardsCellViewModel> self(const_cast<AwardsCellViewModel*>(this));
    // If the answer comes inside the call, *reading is still true: the icon is stored and the
    // return below hands it out. If it comes later, *reading is false and CommoditySprite is
    // announced so the view reads it again. The flag is shared because the callback may outlive
    // this function.
    CommonServiceFactory::GetService<IProgressMazeIcon>().GetMazePervasiveAssets([self, reading](const Engine::Value& icon) {
        if (!self) return;
        self->_mazeAssetsArrived = true;
        self->_mazeCurrencyIcon = icon;
        if (!*reading) self->RaisePropertyChanged("CommoditySprite", icon);
    });
    *reading = false;
    return _mazeAssetsArrived ? _mazeCurrencyIcon : Engine::Value();
}

// The mark is set before anything is announced or sent, so a second tap, or one triggered from a
// handler below, returns at the first line and the achievement is recorded once. The raised event
// carries the first reward's key, which is empty when there is none.
void AwardsCellViewModel::ClaimAward() {
    if (!_achievement || _hasClaimed) return;
    _hasClaimed = true;
    RaisePropertyChanged("Claimable", false);
    RaiseTrigger("ClaimAward");
    if (auto* awards = Manager()) awards->RecordAchievementCompletion(_achievement);
    AchievementClaimedEvent claimed;
    claimed.RewardKey = RewardCommodityKey();
    DomainEvents::Raise(claimed);
}

void AwardsCellViewModel::DailyGoalTapped() { DomainEvents::Raise(DailyGoalTappedEvent(_achievement)); }

// Walks from the cell up through its parents to the root, since the object that reacts may be at
// any level above. DontRequireReceiver lets objects without a handler be passed over.
void AwardsCellViewModel::FinishedAnimation() {
    for (Engine::GameObject* object = &GetGameObject(); object; object = object->Parent())
        object->SendMessage("OnSectionCellAnimationComplete", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

// Waits first and announces afterwards, so the first update comes one second after the start.
// While the menu is missing or not visible the loop keeps running but raises nothing; when the
// cell becomes inactive the loop ends.
Engine::Routine AwardsCellViewModel::UpdateTimer() {
    while (GetGameObject().ActiveInHierarchy()) {
        co_await Engine::WaitSeconds(1.0);
        // Past the end the text is nullopt and an empty string is announced, which blanks the
        // timer.
        if (_parentView && _parentView->IsVisible()) RaisePropertyChanged("EndTimerText", EndTimerText().value_or(""));
    }
}

}  // namespace Zidavo::Client
