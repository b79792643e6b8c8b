/*
 * Fills and runs the popup for a dice reward of the tree climb. One of three setters turns the
 * grand prize, a fixed reward or a timed reward into the same few fields through SetRewardData,
 * which announces all properties and asks for the dice faces. The faces load at once when the
 * popup is active, otherwise at its next activation, so the usual order is to set the data first
 * and push the popup afterwards. Each filling has a number, and a face answer that carries an
 * older number is dropped. Leaving the screen clears the reward and raises that number again.
 */
#include "events/treeclimb/TreeClimbVanityDiceRewardInfos.h"

#include "content/commodity/CommodityAssetManager.h"
#include "core/text/StringExtensions.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "gameplay/ports/Registry.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityService;
using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::DiceCommodityDto;
using Duvevoze::Zidavo::Common::TreeClimb::TreeClimbDto;
using Duvevoze::Zidavo::Common::TreeClimb::TreeClimbFixedRewardDto;
using Duvevoze::Zidavo::Common::TreeClimb::TreeClimbTimedRewardDto;

namespace {

using VanityRewardList = RecordModel::List<Ptr<Duvevoze::Common::LineItemAdjustmentDto>>;

// The popup shows one reward, so only the first entry of the list counts. A null or empty list
// gives null, which the readers below turn into an empty name, rarity 0 and no face loading.
Ptr<Duvevoze::Common::LineItemAdjustmentDto> TreeClimbVanityFirstLine(const VanityRewardList& rewards) {
    return rewards && !rewards->empty() ? rewards->front() : nullptr;
}

}  // namespace

void TreeClimbVanityDiceRewardInfosViewModel::Describe(Engine::ClassBuilder<TreeClimbVanityDiceRewardInfosViewModel>& c) {
    using Self = TreeClimbVanityDiceRewardInfosViewModel;
    // The names are the view's binding keys. Face1 to Face6 and ShowFaces are repeated as strings
    // where the faces arrive, so a rename has to be made in both places. Face numbers start at 1
    // for the view and at 0 in Face().
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &Self::HeaderTitle)
        .Property("DiceName", &Self::DiceName)
        .Property("Rarity", &Self::Rarity)
        .Property("UnlockText", &Self::UnlockText)
        // Writable for the view's bar binding; a written value changes nothing.
        .Property("TreeClimbScoreProgress", &Self::TreeClimbScoreProgress, [](Self&, float) {})
        .Property("TreeClimbProgressFormatted", &Self::TreeClimbProgressFormatted)
        .Property("TreeClimbCompleted", &Self::TreeClimbCompleted)
        .Property("Face1", [](const Self& vm) { return vm.Face(0); })
        .Property("Face2", [](const Self& vm) { return vm.Face(1); })
        .Property("Face3", [](const Self& vm) { return vm.Face(2); })
        .Property("Face4", [](const Self& vm) { return vm.Face(3); })
        .Property("Face5", [](const Self& vm) { return vm.Face(4); })
        .Property("Face6", [](const Self& vm) { return vm.Face(5); })
        .Property("ShowFaces", &Self::ShowFaces)
        .Property("ShowTimeLeft", &Self::ShowTimeLeft)
        .Property("TimeLeftText", &Self::TimeLeftText)
        .Method("HidePopup", &Self::HidePopup)
        .Method("OnLoaded", &Self::OnLoaded);
}

void RegisterTreeClimbVanityDiceRewardInfosTypes() {
    Engine::TypeRegistry::Instance().Register<TreeClimbVanityDiceRewardInfosViewModel>("Events");
}

// Starts with twelve null sprites, so the face properties can be read before anything is loaded.
TreeClimbVanityDiceRewardInfosViewModel::TreeClimbVanityDiceRewardInfosViewModel() : _faces(FaceSlots) {}

void TreeClimbVanityDiceRewardInfosViewModel::OnLoaded() {
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(ViewName, this);
}

// ---- the three kinds ----

void TreeClimbVanityDiceRewardInfosViewModel::SetGrandPrizeRewardData(const TreeClimbDto& tree) {
    // Clears the timed reward of an earlier filling, so that its expiration is not kept for a
    // reward without one.
    _currentTimedReward = nullptr;
    // The grand prize takes its granted state from the tree's own Complete flag, where the other
    // two kinds compare scores.
    SetRewardData(TreeClimbRewardType::Grand, TreeClimbVanityFirstLine(tree.CompletionRewards), tree.Complete, tree.Goal,
                  tree.CurrentScore);
}

void TreeClimbVanityDiceRewardInfosViewModel::SetFixedRewardData(const TreeClimbFixedRewardDto& reward, int32_t currentScore) {
    _currentTimedReward = nullptr;
    // Reaching the score exactly already counts as granted: with a reward at 200, a score of 199
    // is locked and 200 is unlocked.
    SetRewardData(TreeClimbRewardType::Fixed, TreeClimbVanityFirstLine(reward.Rewards), currentScore >= reward.Score,
                  reward.Score, currentScore);
}

void TreeClimbVanityDiceRewardInfosViewModel::SetTimedRewardData(const TreeClimbTimedRewardDto& reward, int32_t currentScore) {
    // Keeps its own copy because the countdown reads the expiration later, at activation, when the
    // caller's object may be gone.
    _currentTimedReward = std::make_shared<TreeClimbTimedRewardDto>(reward);
    SetRewardData(TreeClimbRewardType::Timed, TreeClimbVanityFirstLine(reward.Rewards), currentScore >= reward.Score,
                  reward.Score, currentScore);
}

// All fields are written before the properties are raised, since the getters compute their texts
// from them. The load comes last, so that its answer is not wiped by the reset of the faces.
void TreeClimbVanityDiceRewardInfosViewModel::SetRewardData(TreeClimbRewardType type,
                                                             const Ptr<Duvevoze::Common::LineItemAdjustmentDto>& reward,
                                                             bool granted, int32_t unlockScore, int32_t currentScore) {
    _type = type;
    _reward = reward;
    _isRewardGranted = granted;
    _unlockScore = unlockScore;
    _currentScore = currentScore;
    // The faces of an earlier reward are not this one's.
    _faces = Sprites(FaceSlots);
    _showFaces = false;
    // Makes any face answer still under way outdated before the new load takes its own number.
    ++_filling;
    RaiseAllPropertiesChanged();
    LoadFacesNowOrLater();
}

// The load runs as a routine of this object, so it is started only while the popup is active. Data
// set before the push leaves the flag for OnActivated to pick up.
void TreeClimbVanityDiceRewardInfosViewModel::LoadFacesNowOrLater() {
    if (IsActiveAndEnabled()) {
        _loadFacesWhenActive = false;
        LoadRewardDice();
    } else {
        _loadFacesWhenActive = true;
    }
}

void TreeClimbVanityDiceRewardInfosViewModel::LoadRewardDice() {
    if (!_reward) return;
    auto* art = FindService<CommodityAssetManager>();
    if (!art) return TreeClimbLog(Duvevoze::Common::LogLevel::Warn, "No commodity art to load the reward's dice from");
    const Engine::Ref<TreeClimbVanityDiceRewardInfosViewModel> self(this);
    const uint64_t filling = _filling;
    // The answer may come after the popup is gone or filled anew, so the callback holds a Ref and
    // the filling number instead of relying on this. A missing commodity key is asked for as an
    // empty one.
    StartRoutine(art->GetDiceSkinSprite(_reward->CommodityKey().value_or(""), /*isOpponent=*/false,
                                        [self, filling](const CommodityAssetManager::Sprites& faces) {
                                            if (!self || self->_filling != filling) return;
                                            // A copy of the answer: the art's own array is never altered.
                                            self->_faces = faces;
                                            // A shorter answer is padded with null sprites up to
                                            // twelve entries; a longer one is kept as it is.
                                            if (self->_faces.size() < FaceSlots) self->_faces.resize(FaceSlots);
                                            for (const char* name : {"Face1", "Face2", "Face3", "Face4", "Face5", "Face6"})
                                                self->RaisePropertyChanged(name);
                                            // Set after the six faces are announced, so the view
                                            // has its sprites before it is told to show them.
                                            self->_showFaces = true;
                                            self->RaisePropertyChanged("ShowFaces");
                                        }));
}

// ---- what the popup reads ----

std::string TreeClimbVanityDiceRewardInfosViewModel::HeaderTitle() const {
    switch (_type) {
    case TreeClimbRewardType::Fixed:
        return TreeClimbLocalized("TreeClimbRewardInfosFixedRewardHeader", "PRIZE",
                                  "Header for the Tree Climb Reward Infos Page when reward type is fixed");
    case TreeClimbRewardType::Timed:
        return TreeClimbLocalized("TreeClimbRewardInfosTimedRewardHeader", "TIME-LIMITED REWARD",
                                  "Header for the Tree Climb Reward Infos Page when reward type is timed");
    case TreeClimbRewardType::Grand:
        return TreeClimbLocalized("TreeClimbGrandPrizeTitle", "Grand Prize", "The title of tree climb grand prize screen");
    default: return "";
    }
}

// The name comes from the dice manifest and not from the reward. It is empty without a reward,
// without a manifest, or when the manifest does not know the key.
std::string TreeClimbVanityDiceRewardInfosViewModel::DiceName() const {
    if (!_reward) return "";
    const auto manifest = CommodityService<DiceCommodityDto>::Instance().CommodityManifest();
    const auto dice = manifest ? manifest->GetCommodity(_reward->CommodityKey().value_or("")) : nullptr;
    return dice ? dice->Name.value_or("") : "";
}

int32_t TreeClimbVanityDiceRewardInfosViewModel::Rarity() const {
    if (!_reward) return 0;
    const auto manifest = CommodityService<DiceCommodityDto>::Instance().CommodityManifest();
    const auto dice = manifest ? manifest->GetCommodity(_reward->CommodityKey().value_or("")) : nullptr;
    return dice ? dice->StoreRarity.value_or(0) : 0;
}

// A granted reward names the dice; otherwise the text names the score, with the points sprite
// directly behind the number. An unlock score of 500 reads "Reach 500", the sprite, then "to
// unlock this awesome Varo set!".
std::string TreeClimbVanityDiceRewardInfosViewModel::UnlockText() const {
    if (_isRewardGranted)
        return StringExtensions::FillPlaces(
            TreeClimbLocalized("TreeClimbGoalUnlocked",
                               "Congrats! You have unlocked the {0} dice. Check it out in your Varo Collection.",
                               "Subtitle on the dialog when you obtain the tree climb goal reward"),
            {DiceName()});
    return StringExtensions::FillPlaces(
        TreeClimbLocalized("TreeClimbUnlockText", "Reach {0}{1} to unlock this awesome Varo set!",
                           "To be displayed in the tree climb grand prize dialog."),
        {std::to_string(_unlockScore), TreeClimbInlineSprite(TreeClimbManager::PointsCommodity)});
}

float TreeClimbVanityDiceRewardInfosViewModel::TreeClimbScoreProgress() const {
    // Avoids a division by zero: a reward that needs no points shows a full bar.
    if (_unlockScore == 0) return 1.0f;
    // 150 of 200 points gives 0.75. The ratio is not clamped, so 250 of 200 gives 1.25.
    return static_cast<float>(_currentScore) / static_cast<float>(_unlockScore);
}

std::string TreeClimbVanityDiceRewardInfosViewModel::TreeClimbProgressFormatted() const {
    return StringExtensions::FillPlaces(TreeClimbLocalized("TreeClimbScoreProgress", "{0}/{1}{2}", "Tree climb score progress"),
                                        {std::to_string(_currentScore), std::to_string(_unlockScore),
                                         TreeClimbInlineSprite(TreeClimbManager::PointsCommodity)});
}

TreeClimbVanityDiceRewardInfosViewModel::Sprite TreeClimbVanityDiceRewardInfosViewModel::Face(int index) const {
    // Only the first six of the twelve slots, the unselected faces, can be reached here.
    if (index < 0 || index >= 6 || static_cast<std::size_t>(index) >= _faces.size()) return nullptr;
    return _faces[static_cast<std::size_t>(index)];
}

// ---- showing and leaving ----

void TreeClimbVanityDiceRewardInfosViewModel::HidePopup() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Pops only when this popup is on top. Another view that covers it would otherwise be closed
    // in its place, and a second call would raise the closed event again.
    if (!stack || stack->Current() != this) return;
    stack->Pop(nullptr);
    if (auto* manager = FindService<TreeClimbManager>()) manager->RaiseRewardInfosClosedEvent();
}

void TreeClimbVanityDiceRewardInfosViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    _timeLeftTxt.clear();
    // The faces are hidden before the load is started, so an answer that arrives at once is not
    // hidden again.
    _showFaces = false;
    RaisePropertyChanged("ShowFaces");
    if (_loadFacesWhenActive) {
        _loadFacesWhenActive = false;
        LoadRewardDice();
    }
    // Ends the countdown of an earlier activation before a new one can start, so that two never
    // run on the same text. The countdown is started only here, which is why a timed reward has to
    // be set before the popup is activated.
    StopRoutine(_timeLeftRoutine);
    // The reward popup's countdown: every whole hour in the hours place. [dc:treeclimb-vanity-total-hours]
    if (_type == TreeClimbRewardType::Timed && _currentTimedReward && _currentTimedReward->Expiration)
        _timeLeftRoutine = StartRoutine(TreeClimbRewardTimeLeft(*this, _timeLeftTxt, *_currentTimedReward->Expiration));
}

void TreeClimbVanityDiceRewardInfosViewModel::OnWillTransitionOut() {
    KivoGUI::ViewModel::OnWillTransitionOut();
    ForgetReward();
}

void TreeClimbVanityDiceRewardInfosViewModel::ForgetReward() {
    // Invalid gives an empty header and turns ShowTimeLeft off. No property change is raised here,
    // so the bindings are not told of the cleared values.
    _type = TreeClimbRewardType::Invalid;
    _reward = nullptr;
    _isRewardGranted = false;
    _unlockScore = 0;
    // Only this popup's reference goes: the art's array (the app's default
    // dice among them) stays as it was.
    _faces = Sprites(FaceSlots);
    // An answer that arrives after the popup has left must not put faces back.
    ++_filling;
}


}  // namespace Zidavo::Client
