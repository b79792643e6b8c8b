/*
 * Drives the popup that presents a single tree climb reward, and provides the artwork and ornament
 * data it draws on through the service registry. A caller hands over a reward with SetRewardData,
 * which settles its type, starts the picture loading and notifies the bindings; the header, unlock
 * and quantity texts are then worked out from that state when read. Pictures may arrive later
 * through callbacks, so those check that their result still suits the reward on show. The
 * countdown of a timed reward is a routine started on activation, or by SetRewardData if the popup
 * is already active, and there is at most one at a time.
 */
#include "events/treeclimb/TreeClimbRewardInfos.h"

#include "content/dlc/DownloadableContentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityDefinitions.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityDefinitions;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;

namespace {

constexpr const char* TreeClimbMazeCurrency = "Maze.Currency";

}  // namespace

// ---- the static data ----

void TreeClimbStaticData::Describe(Engine::ClassBuilder<TreeClimbStaticData>& c) {
    using Self = TreeClimbStaticData;
    c.Namespace("Zidavo.Client")
        .Field("_treeClimbOrnamentColors", &Self::_treeClimbOrnamentColors)
        .Field("_treeClimbOrnamentPosition", &Self::_treeClimbOrnamentPosition)
        .Property("BonusRollFixedReward", &Self::BonusRollFixedReward)
        .Property("DiamondFixedReward", &Self::DiamondFixedReward)
        .Property("MysteryReward", &Self::MysteryReward)
        .Property("TimedReward", &Self::TimedReward)
        .Property("TopBannerSprite", &Self::TopBannerSprite)
        .Property("TimedRewardBannerSprite", &Self::TimedRewardBannerSprite);
}

void TreeClimbStaticData::OnCreated() {
    Engine::Component::OnCreated();
    // Registered once the base has been created and removed before the base is torn down, so
    // lookups find the component only between those two points.
    CommonServiceFactory::Register<TreeClimbStaticData>(*this);
}

void TreeClimbStaticData::OnTeardown() {
    CommonServiceFactory::Unregister<TreeClimbStaticData>(*this);
    Engine::Component::OnTeardown();
}

// An index outside the list yields a colour of four zeros instead of reading past the end: with
// five colours, both -1 and 5 get it.
Engine::Color TreeClimbStaticData::GetTreeClimbOrnamentColors(int index) const {
    if (index < 0 || index >= GetTreeClimbOrnamentColorsCount()) return Engine::Color{0, 0, 0, 0};
    return _treeClimbOrnamentColors[static_cast<size_t>(index)];
}

// An index out of range gives 0, which a caller cannot tell from a stored position of 0.
float TreeClimbStaticData::GetTreeClimbOrnamentPositions(int index) const {
    if (index < 0 || index >= GetTreeClimbOrnamentPositionCount()) return 0.0f;
    return _treeClimbOrnamentPosition[static_cast<size_t>(index)];
}

// ---- the reward popup ----

void TreeClimbRewardInfosViewModel::Describe(Engine::ClassBuilder<TreeClimbRewardInfosViewModel>& c) {
    using Self = TreeClimbRewardInfosViewModel;
    // RewardImage and TimeLeftText are also raised by name further down, so renaming either
    // property means changing those strings too.
    c.Namespace("Zidavo.Client")
        .Property("Type", [](const Self& vm) { return static_cast<int>(vm.Type()); })
        .Property("IsRewardGranted", &Self::IsRewardGranted)
        .Property("RewardImage", &Self::RewardImage)
        .Property("TimeLeftText", &Self::TimeLeftText)
        .Property("ShowTimeLeft", &Self::ShowTimeLeft)
        .Property("HeaderTitle", &Self::HeaderTitle)
        .Property("UnlockText", &Self::UnlockText)
        .Property("QuantityText", &Self::QuantityText)
        .Method("HidePopup", &Self::HidePopup)
        .Method("OnLoaded", &Self::OnLoaded);
}

void RegisterTreeClimbRewardInfosTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<TreeClimbStaticData>("Events");
    types.Register<TreeClimbRewardInfosViewModel>("Events");
}

void TreeClimbRewardInfosViewModel::OnLoaded() {
    // Stores the view model under its name so that other code can fetch it from the views by that
    // name.
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(ViewName, this);
}

// Call this before showing the popup, or while it shows to swap the reward. Only the first line of
// the list is presented.
void TreeClimbRewardInfosViewModel::SetRewardData(const RewardList& rewardList, int32_t currentScore, int32_t rewardScore,
                                                  bool isTimed, std::optional<DateTime> expiration) {
    const bool hasReward = rewardList && !rewardList->empty() && rewardList->front();
    if (!hasReward) {
        // A missing list, an empty one or a null first line all become a mystery, even when
        // isTimed is set. The previous expiration is left in place, which does no harm because
        // RestartTimeLeft looks at it only for the timed type.
        _type = TreeClimbRewardType::Mystery;
        _reward = nullptr;
    } else {
        _currentTimedRewardExpiration = expiration;
        _type = isTimed ? TreeClimbRewardType::Timed : TreeClimbRewardType::Fixed;
        _reward = rewardList->front();
    }
    _unlockScore = rewardScore;
    // An equal score counts as reached: 100 of 100 is granted, 99 is not.
    _isRewardGranted = currentScore >= rewardScore;
    // The old picture is dropped first, so a slow or failed load shows nothing rather than the
    // previous reward's image.
    _rewardImage = {};
    // Must go up before LoadImage, which captures the number for its sprite callback.
    ++_filling;
    LoadImage();
    RaiseAllPropertiesChanged();
    // A popup already showing counts the new reward's time down.
    if (IsActiveAndEnabled()) RestartTimeLeft();
}

// Chooses the picture from the type and commodity. Some are ready at once, while the maze icon and
// vanity frames may arrive by callback, which then raises RewardImage itself because
// SetRewardData's own notification may already have gone out.
void TreeClimbRewardInfosViewModel::LoadImage() {
    auto* art = FindService<TreeClimbStaticData>();
    if (_type != TreeClimbRewardType::Fixed && _type != TreeClimbRewardType::Timed) {
        _rewardImage = art ? art->MysteryReward() : Engine::Value{};
        return;
    }
    const std::string key = _reward ? _reward->CommodityKey().value_or("") : "";
    const Engine::Ref<TreeClimbRewardInfosViewModel> self(this);
    const uint64_t filling = _filling;
    if (key == TreeClimbMazeCurrency && !_mazeCurrencyIcon) {
        auto* maze = FindService<IMazeAssets>();
        // Without the maze service nothing is marked as asked, so a later reward can try again.
        // Once asked, further calls return here and rely on the one callback to fill in the
        // picture.
        if (!maze || _mazeAssetsAsked) return;
        _mazeAssetsAsked = true;
        maze->GetMazePervasiveAssets([self](const Engine::Value& icon) {
            if (!self) return;
            // Keeping the icon before calling LoadImage again is what carries that second pass
            // beyond this branch to the assignment at the end of the method.
            self->_mazeCurrencyIcon = icon;
            // The choice runs again for the reward shown now: one set while
            // the art was on its way is pictured too.
            const std::string shown = self->_reward ? self->_reward->CommodityKey().value_or("") : "";
            if (shown != TreeClimbMazeCurrency) return;
            self->LoadImage();
            self->RaisePropertyChanged("RewardImage", self->_rewardImage);
        });
        return;
    }
    if (CommodityDefinitions::IsVanityFrame(key)) {
        auto* content = FindService<DownloadableContentManager>();
        auto* textures = FindService<TextureManager>();
        const auto item = content ? content->GetContentManifestItem(key) : nullptr;
        const std::string address = item ? item->ThumbnailLargeUrl.value_or("") : "";
        // Without a manifest entry, a thumbnail address or the texture service, the picture stays
        // empty.
        if (address.empty() || !textures) return;
        textures->GetSpriteAsync(address, [self, filling](TextureManager::Sprite sprite) {
            // If reward A was filled as number 1 and reward B as number 2 before A's sprite
            // arrived, the sprite carries 1, no longer matches and is dropped instead of covering
            // B's picture.
            if (!self || self->_filling != filling || !sprite) return;
            self->_rewardImage = Engine::Value::BoxShared(std::move(sprite));
            self->RaisePropertyChanged("RewardImage", self->_rewardImage);
        });
        return;
    }
    if (key == "BonusRoll") _rewardImage = art ? art->BonusRollFixedReward() : Engine::Value{};
    else if (key == "ZizizevEdud") _rewardImage = art ? art->DiamondFixedReward() : Engine::Value{};
    else if (key == TreeClimbMazeCurrency) _rewardImage = *_mazeCurrencyIcon;
    else if (auto* images = FindService<StaticImages>()) _rewardImage = images->CommodityImageSprite(key, false, false);
}

std::string TreeClimbRewardInfosViewModel::HeaderTitle() const {
    switch (_type) {
    case TreeClimbRewardType::Fixed:
        return TreeClimbLocalized("TreeClimbRewardInfosFixedRewardHeader", "PRIZE",
                                  "Header for the Tree Climb Reward Infos Page when reward type is fixed");
    case TreeClimbRewardType::Mystery:
        return TreeClimbLocalized("TreeClimbRewardInfosMysteryRewardHeader", "MYSTERY REWARD",
                                  "Header for the Tree Climb Reward Infos Page when reward type is mystery");
    case TreeClimbRewardType::Timed:
        return TreeClimbLocalized("TreeClimbRewardInfosTimedRewardHeader", "TIME-LIMITED REWARD",
                                  "Header for the Tree Climb Reward Infos Page when reward type is timed");
    default: return "";
    }
}

std::string TreeClimbRewardInfosViewModel::UnlockText() const {
    if (_type == TreeClimbRewardType::Invalid) return "";
    if (_isRewardGranted)
        return TreeClimbLocalized("TreeClimbRewardInfosUnlockGrantedDesc", "You earned a reward",
                                  "Description shown above reward quantity if the reward has been granted");
    // The score and its sprite are joined first and then put into the sentence as one piece, so a
    // translation has a single place to position. For a score of 250, "Reach {0} to earn:" gets
    // "250" followed by the points sprite.
    const std::string points = StringExtensions::FillPlaces(
        "{0}{1}", {std::to_string(_unlockScore), TreeClimbInlineSprite(TreeClimbManager::PointsCommodity)});
    return StringExtensions::FillPlaces(TreeClimbLocalized("TreeClimbRewardInfosUnlockNotGrantedDesc", "Reach {0} to earn:",
                                                           "Description shown above reward quantity if the reward has not been granted"),
                                        {points});
}

std::string TreeClimbRewardInfosViewModel::QuantityText() const {
    if (_type == TreeClimbRewardType::Invalid) return "";
    if (_type == TreeClimbRewardType::Mystery && !_isRewardGranted)
        return TreeClimbLocalized("TreeClimbRewardInfosMysteryRewardQuantityDesc", "?",
                                  "Description shown below the unlock text if the reward is a mystery and has not been granted");
    // A mystery reached has no line to show.
    if (!_reward) return "";
    // A quantity of 50 reads as "50" followed directly by the commodity's inline sprite.
    return StringExtensions::FillPlaces(
        "{0}{1}", {std::to_string(_reward->Quantity()), TreeClimbInlineSprite(_reward->CommodityKey().value_or(""))});
}

void TreeClimbRewardInfosViewModel::HidePopup() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Acts only while this popup is on top, so a second call after it has closed cannot pop the
    // view beneath it.
    if (!stack || stack->Current() != this) return;
    stack->Pop(nullptr);
    // The manager is told after the pop, so its listeners run once the popup has been taken off
    // the stack.
    if (auto* manager = FindService<TreeClimbManager>()) manager->RaiseRewardInfosClosedEvent();
}

void TreeClimbRewardInfosViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    // SetRewardData does not start the countdown while the popup is inactive, so it begins here.
    RestartTimeLeft();
}

void TreeClimbRewardInfosViewModel::RestartTimeLeft() {
    // The running countdown writes to the same text, so it is stopped before the text is cleared.
    // Rewards that are not timed, or have no expiration, are then left with an empty text.
    StopRoutine(_timeLeftRoutine);
    _timeLeftTxt.clear();
    if (_type == TreeClimbRewardType::Timed && _currentTimedRewardExpiration)
        _timeLeftRoutine = StartRoutine(TreeClimbRewardTimeLeft(*this, _timeLeftTxt, *_currentTimedRewardExpiration));
}

// The routine keeps references to the screen and the text across its waits, so both must outlive
// it. The expiration is a copy, so a reward set later does not alter a countdown already running.
Engine::Routine TreeClimbRewardTimeLeft(KivoGUI::ViewModel& screen, std::string& text, DateTime expiration) {
    const std::string hours = TreeClimbLocalized("TreeClimbRewardInfosTimeLeftInHoursDesc", "~h ~m ~s left");
    const std::string minutes = TreeClimbLocalized("TreeClimbRewardInfosTimeLeftInMinutesDesc", "~m ~s left");
    const std::string seconds = TreeClimbLocalized("TreeClimbRewardInfosTimeLeftInSecondsDesc", "~s left");
    // An expiration already past skips the loop, and the text stays as the caller left it.
    while (TreeClimbServerNow() < expiration) {
        const TimeSpan left = expiration - TreeClimbServerNow();
        // The hours place holds every whole hour left: no days are shown. [dc:treeclimb-total-hours]
        const int totalHours = static_cast<int>(left.TotalHours());
        // With 1 day, 2 hours, 5 minutes and 9 seconds left, the values are 26, 5 and 9. At 59
        // minutes 30 seconds the total is below one hour, so the minutes form gets 59 and 30, and
        // at 45 seconds only the seconds form is used.
        if (totalHours >= 1) StringExtensions::LeanFormat(text, hours, {totalHours, left.Minutes(), left.Seconds()});
        else if (left.Minutes() >= 1) StringExtensions::LeanFormat(text, minutes, {left.Minutes(), left.Seconds()});
        else StringExtensions::LeanFormat(text, seconds, {left.Seconds()});
        screen.RaisePropertyChanged("TimeLeftText", text);
        // Each pass reads the server time afresh instead of counting down a number, so a late
        // wake-up does not add up to a wrong display.
        co_await Engine::WaitSeconds(1.0);
    }
}

}  // namespace Zidavo::Client
