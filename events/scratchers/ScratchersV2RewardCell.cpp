/*
 * Shows one reward as a cell and animates it. SetData takes the model, announces the bound
 * properties, and then starts what the model's flags ask for: an entrance with a flight of icons,
 * a fade-out, or a new drawing rank. Ranks are applied as a chain of events between cells, each
 * move triggering the cell of the next rank. Independently of that, OnFrame watches the horizontal
 * position of Mobile cells and recomputes scale, depth and sideways shift from the class-wide list
 * geometry held in the model type.
 */
#include "events/scratchers/ScratchersV2RewardCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Animator.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityDefinitions.h"
#include "services/economy/CommodityService.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityDefinitions;
using Duvevoze::Client::Services::DomainEvents;

const ScratchersV2RewardCellInstantiatedEvent ScratchersV2RewardCellInstantiatedEvent::Instance{};

namespace {

// Equal within a millionth of the larger magnitude, or within eight times the
// smallest positive float.
bool RewardCellApproximately(float a, float b) {
    // The tiny floor matters when both values are zero: the relative part is then 0, and the
    // strict comparison below would call 0 and 0 different.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

// Clamped, so a cell farther out than the half width keeps the end value: from 1.0 to 0.6 at t =
// 1.5 gives 0.6.
float RewardCellLerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

bool RewardCellIsVanity(const std::string& key) {
    return CommodityDefinitions::IsVanityDie(key) || CommodityDefinitions::IsVanityFrame(key);
}

}  // namespace

void ScratchersV2RewardCellViewModel::Describe(Engine::ClassBuilder<ScratchersV2RewardCellViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("ShowRays", &ScratchersV2RewardCellViewModel::ShowRays)
        .Property("RewardCommodityKey",
                  [](const ScratchersV2RewardCellViewModel& vm) {
                      // Without a model the binding receives an empty value, not an empty string.
                      const auto key = vm.RewardCommodityKey();
                      return key ? Engine::Value(*key) : Engine::Value();
                  })
        .Property("ShowQuantity", &ScratchersV2RewardCellViewModel::ShowQuantity)
        .Property("IsRewardVanityDiceOrFrame", &ScratchersV2RewardCellViewModel::IsRewardVanityDiceOrFrame)
        .Property("ShowCommodityName", &ScratchersV2RewardCellViewModel::ShowCommodityName)
        .Property("QuantityText", &ScratchersV2RewardCellViewModel::QuantityText)
        .Property("CommodityNameText", &ScratchersV2RewardCellViewModel::CommodityNameText)
        .Method("RewardCellInstantiated", &ScratchersV2RewardCellViewModel::RewardCellInstantiated);
}

void ScratchersV2RewardCellViewModel::OnCreated() {
    ViewModel::OnCreated();
    // Baseline for OnFrame, which rescales a cell once its x differs from this.
    _previousX = GetTransform().Position().x;
    if (GetGameObject().ChildCount() > 0) _contentRoot = GetGameObject().Child(0);
}

void ScratchersV2RewardCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    _onReorder = DomainEvents::Subscribe<ScratchersV2RewardReorderCompleteEvent>(
        [self = Engine::Ref<ScratchersV2RewardCellViewModel>(this)](const ScratchersV2RewardReorderCompleteEvent& done) {
            // Each cell moves behind the one drawn just before it, so the
            // chain leaves the centred cell in front.
            if (self && self->_orderIndex == done.CompletedCellIndex + 1) self->ReorderTo(self->_orderIndex);
        });
}

void ScratchersV2RewardCellViewModel::OnDeactivated() {
    // An inactive cell no longer answers reorder events, so a chain that reaches its rank goes no
    // further through it.
    _onReorder = {};
    ViewModel::OnDeactivated();
}

std::optional<std::string> ScratchersV2RewardCellViewModel::RewardCommodityKey() const {
    if (!_data) return std::nullopt;
    return _data->RewardCommodity;
}

bool ScratchersV2RewardCellViewModel::IsRewardVanityDiceOrFrame() const {
    return _data && RewardCellIsVanity(_data->RewardCommodity);
}

// Falls back to an empty text at each gap: no model, no manifest, a key the manifest lacks, or a
// commodity without a name.
std::string ScratchersV2RewardCellViewModel::CommodityNameText() const {
    if (!_data) return {};
    using Commodities = Duvevoze::Client::Services::CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;
    const auto manifest = Commodities::Instance().CommodityManifest();
    const auto commodity = manifest ? manifest->GetCommodity(_data->RewardCommodity) : nullptr;
    return commodity ? commodity->Name.value_or("") : std::string();
}

TweenTargetType ScratchersV2RewardCellViewModel::TargetTypeOf(const std::string& commodityKey) {
    if (commodityKey == "BonusRoll") return TweenTargetType::BonusRoll;
    if (commodityKey == "ZizizevEdud") return TweenTargetType::Diamond;
    if (commodityKey == "Stars") return TweenTargetType::Stats;
    return TweenTargetType::RewardHeader;
}

void ScratchersV2RewardCellViewModel::SetData(const Engine::Value& data) {
    const ModelPtr model = data.TryAs<ModelPtr>().value_or(nullptr);
    // Compared by pointer: handing in the same model again skips the property announcement, but
    // the flags and the rank below are still read, so changes made inside a shared model take
    // effect here.
    if (model != _data) {
        ViewModel::SetData(data);
        _data = model;
        RaiseAllPropertiesChanged();
    }
    if (!_data) return;
    if (_data->BeginInAnimation) BeginIn();
    if (_data->BeginFadeOutAnimation)
        if (auto* animator = GetComponent<Engine::UI::Animator>()) animator->SetTrigger("BeginFadeOut");
    // The rank is copied because the reorder subscription and the direction of the sideways shift
    // work from the cell's own value.
    if (_data->ReorderOrderIndex != _orderIndex) {
        _orderIndex = _data->ReorderOrderIndex;
        _reorderPending = true;
    }
    // Rank 0 starts the chain itself; the other ranks wait for the event of the rank before them.
    if (_reorderPending && _orderIndex == 0) ReorderTo(0);
}

void ScratchersV2RewardCellViewModel::BeginIn() {
    std::string trigger;
    // Vanity items take precedence over the level: a dice reward at Jackpot plays "BeginVanityIn".
    if (RewardCellIsVanity(_data->RewardCommodity)) {
        trigger = "BeginVanityIn";
    } else {
        switch (_data->CelebrationLevel) {
            case ScratchersV2CelebrationLevel::Small: trigger = "BeginIn"; break;
            case ScratchersV2CelebrationLevel::Medium: trigger = "BeginMediumIn"; break;
            case ScratchersV2CelebrationLevel::High: trigger = "BeginLargeIn"; break;
            case ScratchersV2CelebrationLevel::Jackpot: trigger = "BeginJackpotIn"; break;
            // None and Count have no entrance, yet the flight below still starts.
            default: break;
        }
    }
    if (!trigger.empty())
        if (auto* animator = GetComponent<Engine::UI::Animator>()) animator->SetTrigger(trigger);
    StartRoutine(Fly(_data));
}

// Holds its own reference to the model, so completion is marked on the reward that flew even if
// the cell has been given another one meanwhile. A model already marked complete does not fly
// again.
Engine::Routine ScratchersV2RewardCellViewModel::Fly(ModelPtr model) {
    DooberSequenceable* flight = _flight.Get();
    if (!model || model->AnimationComplete || !flight) co_return;
    co_await Engine::WaitSeconds(_flightDelay);
    // Fetched again because the flight object may have gone during the wait.
    flight = _flight.Get();
    if (!flight) co_return;
    if (const auto* image = _commodityImage.Get()) flight->SetDooberSprite(image->Sprite());
    flight->SetDestination(TweenTargetsProvider::GetDestinationByContextAndType(
        TweenTargetContext::Scratchers, TargetTypeOf(model->RewardCommodity), true));
    flight->SetNbrOfDoobers(model->RewardQuantity);
    flight->Reset();
    _onLanded = flight->OnComplete.Connect([model](Sequenceable&) { model->AnimationComplete = true; });
    co_await flight->Animate();
    _onLanded = {};
    // Also covers an animation that ends without having raised OnComplete.
    model->AnimationComplete = true;
}

void ScratchersV2RewardCellViewModel::ReorderTo(int32_t index) {
    // The move precedes the event, so the next rank goes to the very back after this one and ends
    // up behind it.
    GetGameObject().SetAsFirstSibling();
    ScratchersV2RewardReorderCompleteEvent done;
    done.CompletedCellIndex = index;
    DomainEvents::Raise(done);
}

void ScratchersV2RewardCellViewModel::OnFrame() {
    ViewModel::OnFrame();
    if (!_data || _data->PositionType != RewardCellPositionType::Mobile) return;
    const float x = GetTransform().Position().x;
    // The stored x stays as it was on small differences, so slow drift adds up until it counts. At
    // x = 500 the threshold is about 0.0005.
    if (RewardCellApproximately(x, _previousX)) return;
    ScaleAndShift(x);
    _previousX = x;
}

void ScratchersV2RewardCellViewModel::ScaleAndShift(float worldX) {
    using Model = ScratchersV2RewardCellModel;
    // 0 at the centre, 1 at the half width, and larger beyond it. A zero half width counts as
    // fully outside.
    const float t = Model::HalfWidth != 0 ? std::abs(worldX - Model::Center) / Model::HalfWidth : 1.0f;
    const float scale = RewardCellLerp(_largestScale, _smallestScale, t);
    GetTransform().SetLocalScale({scale, scale});
    // The transforms are flat; the cell's depth is where it stands for the
    // cameras, and nothing above it in the list carries a depth of its own.
    Engine::UI::WorldDepth* depth = GetComponent<Engine::UI::WorldDepth>();
    if (!depth) depth = &GetGameObject().AddComponent<Engine::UI::WorldDepth>();
    depth->z = RewardCellLerp(0.0f, Model::MaxDepth, t);
    Engine::GameObject* root = _contentRoot.Get();
    if (!root) return;
    const float sign = _orderIndex > Model::CenteredCellIndex ? -1.0f : 1.0f;
    // Unlike the interpolated values, t is not clamped here, so the shift keeps growing past the
    // half width. With the default sizes, t = 0.5 gives scale 0.8 and k = 0.25 / 0.8 = 0.3125,
    // turning the shift of 30 into 9.375; t = 1 gives 60 * 1.667 = 100. Ranks above the centred
    // index get the negative of these.
    const float k = scale != 0 ? sign * t * t * (_largestScale / scale) : 0.0f;
    float target = RewardCellLerp(0.0f, _largestSideShift, t);
    if (!RewardCellApproximately(k, 0.0f)) target *= k;
    Engine::Transform& rootTransform = root->GetTransform();
    const float delta = target - rootTransform.LocalPosition().x;
    if (!RewardCellApproximately(delta, 0.0f)) rootTransform.SetPosition(rootTransform.Position() + Engine::Vec2{delta, 0});
}

float ScratchersV2RewardCellViewModel::Depth() const { return Engine::UI::WorldDepth::PositionOf(GetGameObject()).z; }

void ScratchersV2RewardCellViewModel::RewardCellInstantiated() {
    DomainEvents::Raise(ScratchersV2RewardCellInstantiatedEvent::Instance);
}

// Raises the same shared event as the view model's method; it carries no data, so listeners cannot
// tell which cell is ready.
void ScratchersV2RewardCellInstantiated::RewardInstantiated() {
    DomainEvents::Raise(ScratchersV2RewardCellInstantiatedEvent::Instance);
}

}  // namespace Zidavo::Client
