/*
 * Shows one record of the lobby's column at a time and is bound again whenever it gets another.
 * SetData clears what the former record left, then has a milestone's texts and icon built by
 * SetUpReward. Icons may arrive later, so each request carries the number of the binding it was
 * made for, and an answer for an older number does not change the picture. Whether a reward is
 * granted or glows is not stored but worked out from the manager's score on each read. Opening the
 * details hands the record to one of two screens and puts that on the navigation stack.
 */
#include "events/treeclimb/TreeClimbLobbyCells.h"

#include <array>
#include <charconv>

#include "content/dlc/DownloadableContentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/text/StringExtensions.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "events/treeclimb/TreeClimbVanityDiceRewardInfos.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityDefinitions.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityDefinitions;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::TimeSpan;

namespace {

constexpr const char* TreeClimbCellMazeCurrency = "Maze.Currency";

// The invariant culture's shortest text of a number ("1.5", "20", "250").
std::string TreeClimbCellShortest(float value) {
    // A float's shortest text takes far fewer than 32 characters, so the conversion cannot run out
    // of room and its error code is not read.
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), written.ptr);
}

}  // namespace

void TreeClimbLobbyCellViewModel::Describe(Engine::ClassBuilder<TreeClimbLobbyCellViewModel>& c) {
    using Self = TreeClimbLobbyCellViewModel;
    // Texts and sprite are read as SetData or a late icon last left them; a read starts no load.
    // Of the two commands, TapShowMilestoneInfos does nothing during a climb, while
    // ShowMilestoneInfos opens the details even then.
    c.Namespace("Zidavo.Client")
        .Property("IsMilestone", &Self::IsMilestone)
        .Property("IsPadding", &Self::IsPadding)
        .Property("IsEndGoal", &Self::IsEndGoal)
        .Property("IsFixedMilestone", &Self::IsFixedMilestone)
        .Property("IsTimedMilestone", &Self::IsTimedMilestone)
        .Property("IsMe", &Self::IsMe)
        .Property("IsGlowing", &Self::IsGlowing)
        .Property("IsRewardGranted", &Self::IsRewardGranted)
        .Property("IsTimedRewardPadding", &Self::IsTimedRewardPadding)
        .Property("IsDataReady", &Self::IsDataReady)
        .Property("Index", &Self::Index)
        .Property("ScoreInt", &Self::ScoreInt)
        .Property("Score", &Self::Score)
        .Property("AnchorLeft", &Self::AnchorLeft)
        .Property("CaretPosition", &Self::CaretPosition)
        .Property("OrnamentColor", &Self::OrnamentColor)
        .Property("PointsText", [](const Self& vm) { return vm._pointsText; })
        .Property("RewardText", [](const Self& vm) { return vm._rewardText; })
        .Property("RewardSprite", [](const Self& vm) { return vm._rewardSprite; })
        .Property("TimedRewardTimeLeft", &Self::TimedRewardTimeLeft)
        .Method("ShowMilestoneInfos", [](Self& vm) { vm.OpenMilestoneInfos(); })
        .Method("TapShowMilestoneInfos", &Self::TapShowMilestoneInfos);
}

void RegisterTreeClimbLobbyCellTypes() { Engine::TypeRegistry::Instance().Register<TreeClimbLobbyCellViewModel>("Events"); }

TreeClimbStaticData* TreeClimbLobbyCellViewModel::StaticData() const { return _tcStaticData.Get(); }
TreeClimbManager* TreeClimbLobbyCellViewModel::Manager() const { return _tcManager.Get(); }

void TreeClimbLobbyCellViewModel::SetData(const Engine::Value& data) {
    ScrollableLobbyCellViewModel::SetData(data);
    const auto model = data.TryAs<std::shared_ptr<TreeClimbLobbyCellModel>>();
    // A value of another type leaves the cell without a record instead of keeping the old one.
    _data = model ? *model : nullptr;
    // Raised before any icon is requested. If a record bound as 4 asks for a picture and the cell
    // is bound again as 5, the late answer finds 4 against 5 and is dropped.
    ++_binding;
    _pointsText.clear();
    _rewardText.clear();
    _rewardSprite = Engine::Value{};
    // Looked up on each binding, so artwork that was not registered at first is found the next
    // time the cell is bound.
    _tcStaticData = FindService<TreeClimbStaticData>();
    TreeClimbManager* manager = FindService<TreeClimbManager>();
    // Scrolling binds cells often; the subscription is renewed only when the manager is another
    // one or none is held. The climbing flag is left alone, because it belongs to the lobby and
    // not to the record.
    if (manager != _tcManager.Get() || !_onManager) {
        _tcManager = manager;
        _onManager = manager ? manager->ListenOnPropertyChanged(
                                   [self = Engine::Ref<TreeClimbLobbyCellViewModel>(this)](const std::string& name) {
                                       if (!self) return;
                                       if (name == "TreeClimbBeginClimbing") self->_isLobbyClimbing = true;
                                       else if (name == "TreeClimbEndClimbing") self->_isLobbyClimbing = false;
                                   })
                             : Engine::Subscription{};
    }
    for (const char* name : {"IsMilestone", "IsPadding", "IsEndGoal", "IsFixedMilestone", "IsTimedMilestone", "IsMe", "IsGlowing"})
        RaisePropertyChanged(name);
    // SetUpReward reads the record without a null test, so it is reached only past this line. The
    // reward properties are raised after it, when their values are in place.
    if (!IsMilestone()) return;
    SetUpReward();
    for (const char* name : {"IsRewardGranted", "CaretPosition", "RewardSprite", "RewardText", "PointsText"})
        RaisePropertyChanged(name);
}

// Only the first reward line supplies the icon and the quantity, however many the milestone
// grants. The points text is made in either case.
void TreeClimbLobbyCellViewModel::SetUpReward() {
    const TreeClimbLobbyCellModel& cell = *_data;
    const RecordModel::List<Ptr<Duvevoze::Common::LineItemAdjustmentDto>>* rewards = nullptr;
    if (cell.Type == CellType::TimedMilestone && cell.TimedReward) rewards = &cell.TimedReward->Rewards;
    else if (cell.Type == CellType::FixedMilestone && cell.FixedReward) rewards = &cell.FixedReward->Rewards;
    // A missing reward, a list that is null, an empty list and a null first line all end as null
    // here, and so as the mystery picture.
    const Ptr<Duvevoze::Common::LineItemAdjustmentDto> first =
        rewards && *rewards && !(*rewards)->empty() ? (*rewards)->front() : nullptr;
    std::string key;
    float quantity = 0.0f;
    if (first) {
        key = first->CommodityKey().value_or("");
        quantity = static_cast<float>(first->Quantity());
        LoadRewardIcon(key);
    } else {
        // No reward line: a mystery, whose contents stay unknown until reached.
        TreeClimbStaticData* art = StaticData();
        _rewardSprite = art ? art->MysteryReward() : Engine::Value{};
    }
    _pointsText = StringExtensions::FillPlaces(
        TreeClimbLocalized("TreeClimbScore", "{0}{1}",
                           "Scores shown in tree climb to display a number for the score, and the commodity next to it"),
        {std::to_string(cell.Score), TreeClimbInlineSprite(TreeClimbManager::PointsCommodity)});
    // Vanity items show no quantity, nor does a mystery, whose key is empty. For another commodity
    // 1500 becomes "x1.5k".
    const bool vanity = CommodityDefinitions::IsVanityDie(key) || CommodityDefinitions::IsVanityFrame(key);
    _rewardText = key.empty() || vanity ? std::string() : StringExtensions::FillPlaces("x{0}", {FormatQuantity(quantity)});
}

// 999 stays "999", 1000 becomes "1k" and 2500 becomes "2.5k".
std::string TreeClimbLobbyCellViewModel::FormatQuantity(float quantity) {
    if (quantity >= 1000.0f) return TreeClimbCellShortest(quantity / 1000.0f) + "k";
    return TreeClimbCellShortest(quantity);
}

// Sets the sprite at once where the picture is at hand; the maze currency and vanity items may
// have to be fetched, and then raise RewardSprite themselves when it arrives. Until then the
// sprite is the empty value from SetData.
void TreeClimbLobbyCellViewModel::LoadRewardIcon(const std::string& commodityKey) {
    if (commodityKey == TreeClimbCellMazeCurrency && !_mazeCurrencyIcon) {
        auto* maze = FindService<IMazeAssets>();
        if (maze == nullptr || _mazeAssetsAsked) return;
        // Marked before the call, so this cell asks for the maze artwork only once.
        _mazeAssetsAsked = true;
        const uint64_t binding = _binding;
        maze->GetMazePervasiveAssets(
            [self = Engine::Ref<TreeClimbLobbyCellViewModel>(this), binding, commodityKey](const Engine::Value& icon) {
                if (!self) return;
                // Kept even when the cell has moved on, since the picture belongs to the currency
                // and serves a later record too.
                self->_mazeCurrencyIcon = icon;
                if (self->_binding != binding) return;  // the cell shows another record now
                // The second pass finds the icon stored, skips the request and assigns the sprite.
                // The raise that follows is needed because the one in SetData may already have
                // run.
                self->LoadRewardIcon(commodityKey);
                self->RaisePropertyChanged("RewardSprite");
            });
        return;
    }
    if (CommodityDefinitions::IsVanityDie(commodityKey) || CommodityDefinitions::IsVanityFrame(commodityKey)) {
        LoadItem(commodityKey);
        return;
    }
    TreeClimbStaticData* art = StaticData();
    // Without the static artwork the first two give an empty value. The maze branch can read its
    // icon directly, as the block at the top has returned whenever there is none.
    if (commodityKey == "BonusRoll") _rewardSprite = art ? art->BonusRollFixedReward() : Engine::Value{};
    else if (commodityKey == "ZizizevEdud") _rewardSprite = art ? art->DiamondFixedReward() : Engine::Value{};
    else if (commodityKey == TreeClimbCellMazeCurrency) _rewardSprite = *_mazeCurrencyIcon;
    else if (auto* images = FindService<StaticImages>()) _rewardSprite = images->CommodityImageSprite(commodityKey, false, false);
}

// A missing service, manifest item or thumbnail address ends the load quietly, with the sprite
// left empty.
void TreeClimbLobbyCellViewModel::LoadItem(const std::string& commodityKey) {
    auto* content = FindService<DownloadableContentManager>();
    auto* textures = FindService<TextureManager>();
    const auto item = content ? content->GetContentManifestItem(commodityKey) : nullptr;
    const std::string address = item ? item->ThumbnailLargeUrl.value_or("") : "";
    if (address.empty() || textures == nullptr) return;
    textures->GetSpriteAsync(address, [self = Engine::Ref<TreeClimbLobbyCellViewModel>(this),
                                       binding = _binding](TextureManager::Sprite sprite) {
        // The cell may have gone, may show another record, or the load may have brought nothing;
        // in each case the present sprite stays.
        if (!self || self->_binding != binding || !sprite) return;
        self->_rewardSprite = Engine::Value::BoxShared(std::move(sprite));
        self->RaisePropertyChanged("RewardSprite");
    });
}

// Only an exact match glows. For a milestone at 100, a score of 99 gives neither state, 100 gives
// glowing and granted, and 120 gives granted alone.
bool TreeClimbLobbyCellViewModel::IsGlowing() const {
    const TreeClimbManager* manager = Manager();
    return _data && manager && manager->CurrentScore() == _data->Score;
}

bool TreeClimbLobbyCellViewModel::IsRewardGranted() const {
    const TreeClimbManager* manager = Manager();
    // The test for a current tree keeps a milestone from counting as granted while there is no
    // climb at all, whatever the score reads.
    return _data && manager && manager->HasCurrentTreeClimb() && manager->CurrentScore() >= _data->Score;
}

// True for the plain cells between milestones, the end goal left out, as long as the manager has
// an active timed reward.
bool TreeClimbLobbyCellViewModel::IsTimedRewardPadding() const {
    const TreeClimbManager* manager = Manager();
    return _data && !_data->IsMilestone() && _data->Type != CellType::EndGoal && manager &&
           manager->GetActiveTimedReward() != nullptr;
}

std::string TreeClimbLobbyCellViewModel::Score() const {
    return StringExtensions::FillPlaces(
        TreeClimbLocalized("WeeklyChallengeScore", "{0} pts", "Scores shown in the weekly challenge lobby."),
        {std::to_string(ScoreInt())});
}

std::string TreeClimbLobbyCellViewModel::TimedRewardTimeLeft() const {
    // A timed milestone whose reward has no expiration shows an empty text instead of a count.
    if (!IsTimedMilestone() || !_data->TimedReward || !_data->TimedReward->Expiration) return "";
    TimeSpan left = *_data->TimedReward->Expiration - TreeClimbServerNow();
    // After the expiration the count stays at zero rather than turning negative. With 2 days, 1
    // hour, 5 minutes and 7 seconds left, the places get 49, 5 and 7.
    if (left < TimeSpan::Zero()) left = TimeSpan::Zero();
    // The hours place holds every whole hour left: no days are shown. [dc:treeclimb-total-hours]
    const int totalHours = static_cast<int>(left.TotalHours());
    return StringExtensions::LeanFormat(TreeClimbLocalized("WeeklyChallengeTimeLeftNoDays", "~h ~m ~s"), totalHours,
                                        left.Minutes(), left.Seconds());
}

void TreeClimbLobbyCellViewModel::RaiseDataReadyPropertyChanged() { RaisePropertyChanged("IsDataReady"); }

void TreeClimbLobbyCellViewModel::TapShowMilestoneInfos() {
    if (_isLobbyClimbing) return;
    ShowMilestoneInfos();
}

// Picks the details screen by the first reward's key, fills it, then pushes it. Shown means it is
// in the stack, Busy that it is still on its way out and may be asked for again, and NoScreen that
// it could not be shown.
TreeClimbLobbyCellViewModel::InfosOpening TreeClimbLobbyCellViewModel::OpenMilestoneInfos() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* views = FindService<KivoGUI::Views>();
    if (!_data || stack == nullptr || views == nullptr) return InfosOpening::NoScreen;
    TreeClimbManager* manager = Manager();
    const int32_t currentScore = manager ? manager->CurrentScore() : 0;
    const TreeClimbLobbyCellModel& cell = *_data;
    const TreeClimbRewardInfosViewModel::RewardList* rewards = nullptr;
    if (cell.Type == CellType::FixedMilestone && cell.FixedReward && cell.FixedReward->Rewards)
        rewards = &cell.FixedReward->Rewards;
    else if (cell.Type == CellType::TimedMilestone && cell.TimedReward) {
        rewards = &cell.TimedReward->Rewards;
        // Reached during the climb: the player has now been shown it. The mark
        // goes through the service, which keys it by the player and refuses a
        // key that cannot name a preference. [dc:treeclimb-seen-mark-key]
        if (_isLobbyClimbing && manager) manager->MarkTimedRewardSeen(*cell.TimedReward);
    }
    const bool hasRewards = rewards && *rewards && !(*rewards)->empty();
    const std::string key = hasRewards && (*rewards)->front() ? (*rewards)->front()->CommodityKey().value_or("") : "";

    auto* general = dynamic_cast<TreeClimbRewardInfosViewModel*>(views->GetNamed(TreeClimbRewardInfosViewModel::ViewName));
    auto* vanity = dynamic_cast<TreeClimbVanityDiceRewardInfosViewModel*>(
        views->GetNamed(TreeClimbVanityDiceRewardInfosViewModel::ViewName));
    KivoGUI::ViewModel* destination = nullptr;
    KivoGUI::ViewModel* other = nullptr;
    const bool timed = cell.Type == CellType::TimedMilestone;
    // Vanity dice go to their own screen. Everything else, a milestone without rewards included,
    // goes to the general one.
    if (hasRewards && key.find(VanityItemManager::VanityDiceDomain) != std::string::npos) {
        destination = vanity;
        other = general;
        // Having rewards on a timed cell means the list came from TimedReward, so that is set; the
        // same holds for FixedReward on the next line.
        if (vanity && timed) vanity->SetTimedRewardData(*cell.TimedReward, currentScore);
        else if (vanity) vanity->SetFixedRewardData(*cell.FixedReward, currentScore);
    } else {
        destination = general;
        other = vanity;
        if (general) {
            // Stands in for a mystery's contents, so the screen still gets the milestone's score
            // and expiration with an empty list.
            static const TreeClimbRewardInfosViewModel::RewardList none;
            general->SetRewardData(hasRewards ? *rewards : none, currentScore, cell.Score, timed,
                                   timed && cell.TimedReward ? cell.TimedReward->Expiration : std::nullopt);
        }
    }
    if (destination == nullptr) {
        TreeClimbLog(LogLevel::Warn, "No reward details screen to show the milestone of " + std::to_string(cell.Score));
        return InfosOpening::NoScreen;
    }
    KivoGUI::ViewModel* current = stack->Current();
    if (current == destination) return InfosOpening::Shown;  // it shows the new data in place
    // The other details screen is taken off first, so going from one kind of milestone to the
    // other does not pile them up.
    if (other && current == other) stack->Pop(nullptr);
    stack->Push(destination, /*isIsolated=*/true, /*allowBack=*/true);
    // The outcome of the push is read from the stack itself, since the stack may have refused the
    // screen.
    if (stack->IsViewInStack(destination)) return InfosOpening::Shown;
    // The stack refuses a screen still on its way out.
    return destination->IsTransitioning() ? InfosOpening::Busy : InfosOpening::NoScreen;
}

void TreeClimbLobbyCellViewModel::OnTeardown() {
    // Ended before the base teardown, so a climb notice no longer reaches the cell.
    _onManager = {};
    ScrollableLobbyCellViewModel::OnTeardown();
}

}  // namespace Zidavo::Client
