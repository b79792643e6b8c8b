/*
 * Turns tower data and the player's standing into what the tower screen's master cells and tier
 * rows show. A tier row takes its tier in SetData and hands out its masters as boxed
 * MasterChallenge values, the type a master cell's SetData accepts. Each cell works its texts and
 * flags out again from that challenge and the tower's status whenever a property is read. Pictures
 * load through the texture manager in routines started by SetData or OnActivated; the view model
 * holds the sprites it receives and gives them back when they are replaced or on teardown. Tier
 * rows also swap in a newly received tower with the same id.
 */
#include "competition/towers/DMSTowerCells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <variant>

#include "competition/CompetitionSupport.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/events/DomainEntityEvents.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using DiceMasters::TowerInfoModelExtensions;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::LogLevel;
using namespace Duvevoze::Zidavo::Common;

namespace {

constexpr const char* TowerCellsLogName = "DMSTowerCells";

// Copies the rewards into the list type that GetRewardString is called with; a missing array gives
// an empty list, not a null one.
DiceMasters::RewardList TowerCellsRewardList(const RecordModel::Array<std::shared_ptr<Duvevoze::Common::RewardModel>>& rewards) {
    auto list = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::RewardModel>>({});
    if (rewards) list->assign(rewards->begin(), rewards->end());
    return list;
}

// The top master's best score: the scale of every master's difficulty.
float TowerCellsTopScore(const DiceMasters::TowerInfoPtr& tower) {
    // Reads just the last master of the last tier, so the scale relies on tiers and masters being
    // stored from easiest to hardest. A gap anywhere on the way gives 0, which RowOf treats as
    // having no scale.
    if (!tower || !tower->Tower || !tower->Tower->Tiers || tower->Tower->Tiers->empty()) return 0;
    const auto& last = tower->Tower->Tiers->back();
    if (!last || !last->MasterChallenges || last->MasterChallenges->empty() || !last->MasterChallenges->back()) return 0;
    return static_cast<float>(last->MasterChallenges->back()->MaxScore);
}

// Whole averages show no decimals, others show one: scores 20 and 30 average to "25", while 20 and
// 25 average to "22.5".
std::string TowerCellsAverageText(float average) {
    if (std::floor(average) == average) return std::to_string(static_cast<int>(average));
    return std::to_string(static_cast<int>(average)) + "." +
           std::to_string(static_cast<int>(std::lround((average - std::floor(average)) * 10)));
}

// A picture from the texture manager handed to `take` (none when it failed or
// there is no manager); `done` is set either way.
void TowerCellsLoadSprite(const std::optional<std::string>& path, std::shared_ptr<bool> done,
                          std::function<void(std::shared_ptr<Engine::UI::Sprite>)> take) {
    // Without a path or a manager `take` is not called at all; `done` is still set, so a routine
    // waiting on it goes on.
    auto* textures = path && !path->empty() ? FindService<TextureManager>() : nullptr;
    if (!textures) {
        *done = true;
        return;
    }
    // The callback shares `done` and owns `take`, so both stay alive until the sprite arrives,
    // however long after this call.
    textures->GetSpriteAsync(*path, [done, take = std::move(take)](std::shared_ptr<Engine::UI::Sprite> sprite) {
        *done = true;
        take(std::move(sprite));
    });
}

// Accepts null, so callers can pass the result of std::exchange straight in without checking
// whether a sprite was held.
void TowerCellsRelease(std::shared_ptr<Engine::UI::Sprite> sprite) {
    if (!sprite) return;
    if (auto* textures = FindService<TextureManager>()) textures->ReleaseSprite(sprite);
}

}  // namespace

// ---- master cells ----

void DMSMasterCellViewModel::Describe(Engine::ClassBuilder<DMSMasterCellViewModel>& c) {
    using V = DMSMasterCellViewModel;
    // Many of these getters call Row(), which computes a fresh row on each read, so there is no
    // cached row to keep in step with the data. The lambdas that take a non-const V& call getters
    // that are not const themselves.
    c.Namespace("Zidavo.Client")
        .Property("MasterTierIndex", &V::MasterTierIndex)
        .Property("MasterIndex", &V::MasterIndex)
        .Property("IsLocked", [](const V& vm) { return vm.Row().IsLocked; })
        .Property("IsCurrentMaster", [](const V& vm) { return vm.Row().IsCurrentMaster; })
        .Property("IsCurrentInteractiveMaster", [](V& vm) { return vm.IsCurrentInteractiveMaster(); })
        .Property("CanChallenge", [](V& vm) { return vm.CanChallenge(); })
        .Property("MasterComplete", [](const V& vm) { return vm.Row().IsComplete; })
        .Property("IsHighestReached", [](const V& vm) { return vm.Row().IsHighestReached; })
        .Property("IsWinStreak", &V::IsWinStreak)
        .Property("MasterName", [](const V& vm) { return vm.Row().Name; })
        .Property("MasterAvatar", &V::MasterAvatar)
        .Property("LockedMasterAvatar", &V::LockedMasterAvatar)
        .Property("AverageScore", [](const V& vm) { return vm.Row().AverageScore; })
        .Property("Difficulty", [](const V& vm) { return vm.Row().Difficulty; })
        .Property("MasterLevelText", [](const V& vm) { return vm.Row().LevelText; })
        .Property("CurrentMasterText",
                  [](const V&) { return Localized("You", "You", "Used over profile picture on current Master Challenge"); })
        .Property("MasterPrizes", [](const V& vm) { return vm.Row().Prizes; })
        .Property("BackgroundTopColor", [](const V& vm) { return vm._masterImages.MasterTopColor(); })
        .Property("BackgroundBottomColor", [](const V& vm) { return vm._masterImages.MasterBottomColor(); })
        .Property("BackgroundStrokeColor", [](const V& vm) { return vm._masterImages.MasterStrokeColor(); })
        .Property("ChallengeButtonTextColor",
                  [](const V& vm) { return vm._colorSettings ? vm._colorSettings->ChallengeButtonTextColor : Engine::Color::White(); })
        .Property("ChallengeButtonBackgroundColor", [](const V& vm) {
            // White stands in for both button colors until SetData has fetched the skin's color
            // settings.
            return vm._colorSettings ? vm._colorSettings->ChallengeButtonBackgroundColor : Engine::Color::White();
        })
        .Property("BackgroundTexture", [](V& vm) { return vm.BackgroundTexture(); })
        .Method("OnMasterCompletedAnimationFinished", &V::OnMasterCompletedAnimationFinished)
        .Method("OnInitiateChallenge", &V::OnInitiateChallenge)
        .Field("_challengeButtonLayer", &V::_challengeButtonLayer);
}

// Derives a cell's whole display state from the challenge, its tower's status and the number of
// cells in the tier. A challenge without a model returns the default row. Missing status leaves
// the current and complete flags at their defaults.
DMSMasterRow DMSMasterCellViewModel::RowOf(const DiceMasters::MasterChallenge& challenge, int32_t cellsInTier) {
    DMSMasterRow row;
    const auto& master = challenge.Dto();
    if (!master) return row;
    const int32_t tierIndex = challenge.TierIndex;
    const int32_t masterIndex = challenge.IndexInTier;
    const std::string tierName = challenge.TierModel && challenge.TierModel->Name ? *challenge.TierModel->Name : std::string();
    row.Name = master->Master && master->Master->Name ? *master->Master->Name : std::string();
    // Masters count down to the top of the tier: with 4 cells in a tier named Gold, index 0 reads
    // "Gold -4" and index 3 reads "Gold -1".
    row.LevelText = Filled("MasterLevel", "{0} -{1}", {tierName, std::to_string(std::abs(masterIndex - cellsInTier))},
                          "Used to display Vuzo Vadevi level text where 0 is the tier level and 1 is the master index");
    const auto& status = challenge.Tower ? challenge.Tower->Status : nullptr;
    const auto& highest = status ? status->HighestDefeatedChallenge : nullptr;
    // Locking goes by whole tiers. With no defeated challenge on record, tier 0 alone is open.
    // Otherwise a tier is locked when it lies above both the highest defeated tier and the
    // player's present tier: with highest tier 1 and present tier 2, tier 2 is open and tier 3 is
    // locked.
    row.IsLocked = !highest ? tierIndex > 0 : tierIndex > highest->TierIndex() && (!status || tierIndex > status->TierIndex());
    if (status) {
        const auto& current = status->CurrentHighestDefeatedChallenge;
        // Until the status holds a current defeat, the first master of the first tier counts as
        // current, whatever indices the status gives.
        row.IsCurrentMaster = !current ? (tierIndex == 0 && masterIndex == 0)
                                       : (tierIndex == status->TierIndex() && masterIndex == status->MasterChallengeIndex());
        // Every master of a tier below the player's is beaten, not only those
        // below the player's index in it. [dc:tower-master-complete]
        row.IsComplete = tierIndex < status->TierIndex() ||
                         (tierIndex == status->TierIndex() && masterIndex < status->MasterChallengeIndex());
    }
    // Marks the master just after the highest defeated one in the same tier: a highest defeat at
    // index 2 marks index 3.
    row.IsHighestReached = highest && tierIndex == highest->TierIndex() && masterIndex == highest->MasterChallengeIndex() + 1;
    const float average = (static_cast<float>(master->MinScore) + static_cast<float>(master->MaxScore)) * 0.5f;
    const float top = TowerCellsTopScore(challenge.Tower);
    // The test on `top` avoids a division by zero; without a scale the normalized value is 0 and
    // the difficulty below becomes 0.1.
    const float normalized = top > 0 ? average / top : 0;
    // Maps the average onto a bar that is never quite empty or full. Scores 20 to 30 against a top
    // score of 50 average 25, which normalizes to 0.5 and gives 0.5 * 0.9 + 0.1 = 0.55. Anything
    // above 0.95 is cut to 0.95.
    row.Difficulty = std::min(normalized * 0.9f + 0.1f, 0.95f);
    // Must come after IsLocked is set, since a locked master hides its score behind the
    // placeholder text.
    row.AverageScore = row.IsLocked ? Localized("Locked Difficulty", "???", "Difficulty level displayed when the Vuzo Vadevi is locked.")
                                    : TowerCellsAverageText(average);
    row.Prizes = master->Rewards() && !master->Rewards()->empty()
                     ? TowerInfoModelExtensions::GetRewardString(TowerCellsRewardList(master->Rewards()))
                     : std::string();
    return row;
}

// Counts the sibling objects that carry a master cell, this one included, for the level number in
// RowOf. When the parent yields no cells, the size of the tier's own master list is used, and 0
// when that is missing too.
int32_t DMSMasterCellViewModel::CellsInContainer() const {
    int32_t cells = 0;
    if (const Engine::GameObject* parent = GetGameObject().Parent())
        for (const Engine::GameObject* child : parent->Children())
            if (child->GetComponent<DMSMasterCellViewModel>()) ++cells;
    if (cells > 0) return cells;
    const auto& tier = _data ? _data->TierModel : nullptr;
    return tier && tier->MasterChallenges ? static_cast<int32_t>(tier->MasterChallenges->size()) : 0;
}

// Before SetData has accepted a master this is a default row, so the getters can be read at any
// time.
DMSMasterRow DMSMasterCellViewModel::Row() const { return _data ? RowOf(*_data, CellsInContainer()) : DMSMasterRow(); }

bool DMSMasterCellViewModel::IsCurrentInteractiveMaster() {
    return Row().IsCurrentMaster && GetParentViewModelValue<bool>("IsInteractive", true);
}

// Compares the status indices directly with those SetData stored, so a tower without a status
// offers no challenge. The parent screen must be interactive as well.
bool DMSMasterCellViewModel::CanChallenge() {
    const auto& status = _data && _data->Tower ? _data->Tower->Status : nullptr;
    return status && status->TierIndex() == _masterTierIndex && status->MasterChallengeIndex() == _masterIndex &&
           GetParentViewModelValue<bool>("IsInteractive", true);
}

bool DMSMasterCellViewModel::IsWinStreak() const {
    const auto& status = _data && _data->Tower ? _data->Tower->Status : nullptr;
    return status && status->StreakCount > 0 && Row().IsCurrentMaster;
}

// A locked master shows its locked picture in place of the normal one. Until the chosen picture
// has loaded the binding gets an empty Value.
Engine::Value DMSMasterCellViewModel::MasterAvatar() const {
    const auto& avatar = Row().IsLocked ? _masterImages.LockedMasterAvatar() : _masterImages.MasterAvatar;
    return avatar ? Engine::Value::From(avatar) : Engine::Value();
}

Engine::Value DMSMasterCellViewModel::LockedMasterAvatar() const {
    const auto& avatar = _masterImages.LockedMasterAvatar();
    return avatar ? Engine::Value::From(avatar) : Engine::Value();
}

// Draws a vertical gradient one pixel wide, since the color changes with height alone. Row 0 holds
// `bottom`, and alpha is blended like the other channels.
Engine::Value DMSMasterCellViewModel::GradientSprite(const Engine::Color& bottom, const Engine::Color& top) {
    constexpr int height = 256;
    auto texture = Engine::UI::Texture2D::CreateWritable(1, height, "DMSMasterBackground");
    // Blends one channel and scales it to a byte: from 0 to 1 at t = 0.5 gives 127.5, rounded to
    // 128. The clamp comes before the cast because a color outside 0 to 1 would otherwise wrap
    // around.
    auto channel = [](float from, float to, float t) {
        return static_cast<std::uint8_t>(std::clamp(std::lround((from + (to - from) * t) * 255.0f), 0L, 255L));
    };
    for (int row = 0; row < height; ++row) {
        // Dividing by the height keeps t below 1: the last row has 255/256, a hair short of the
        // pure top color.
        const float t = static_cast<float>(row) / height;
        texture->SetPixel(0, row, {channel(bottom.r, top.r, t), channel(bottom.g, top.g, t), channel(bottom.b, top.b, t),
                                   channel(bottom.a, top.a, t)});
    }
    texture->Apply();
    return Engine::Value::From(TextureManager::BuildSprite(texture));
}

// Built on the first read and kept. GetMasterImages empties the cached value when the master's
// theme brings new colors, and that makes the next read draw it again.
Engine::Value DMSMasterCellViewModel::BackgroundTexture() {
    if (_backgroundTexture.IsNull())
        _backgroundTexture = GradientSprite(_masterImages.MasterBottomColor(), _masterImages.MasterTopColor());
    return _backgroundTexture;
}

void DMSMasterCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    auto master = data.TryAs<std::shared_ptr<DiceMasters::MasterChallenge>>();
    // Data of the wrong type is logged and leaves the previous master, indices and pictures in
    // place.
    if (!master || !*master) {
        Competition::Log(LogLevel::Warn, TowerCellsLogName, "A master cell was given something other than a master");
        return;
    }
    // These fields come before the routine is started, because GetMasterImages reads its master
    // from _data.
    _data = *master;
    _masterIndex = _data->IndexInTier;
    _masterTierIndex = _data->TierIndex;
    _colorSettings = DiceMasters::TowerSkinColorSettings::Get(_data->Tower);
    // An inactive cell only notes that its pictures are out of date; OnActivated loads them once
    // the cell is shown.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(GetMasterImages());
    else _areMasterImagesStale = true;
    // Texts and flags change at once, without waiting for pictures; GetMasterImages raises the two
    // avatars again when its loads are over.
    RaiseAllPropertiesChanged();
}

void DMSMasterCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    if (!_areMasterImagesStale) return;
    // Cleared before the load starts, so showing the cell again later does not repeat it unless
    // SetData has marked it anew.
    _areMasterImagesStale = false;
    StartRoutine(GetMasterImages());
}

// The pictures the texture manager handed out go back to it.
void DMSMasterCellViewModel::OnTeardown() {
    // The exchange empties the field before the release, so the cell never keeps a pointer to a
    // sprite it has given back.
    TowerCellsRelease(std::exchange(_masterImages.MasterAvatar, nullptr));
    TowerCellsRelease(std::exchange(_lockedAvatarHeld, nullptr));
    // This pointer names the same sprite as _lockedAvatarHeld, which was released just above, so
    // it is cleared and not released a second time.
    _masterImages.SetLockedMasterAvatar(nullptr);
    ViewModel::OnTeardown();
}

// Applies the theme colors first, then loads the normal and the locked avatar one after the other,
// and raises both avatar properties at the end. A master without theme settings keeps the colors
// already in _masterImages.
Engine::Routine DMSMasterCellViewModel::GetMasterImages() {
    const auto challenge = _data ? _data->Dto() : nullptr;
    if (!challenge || !challenge->Master) co_return;
    // The local pointers share ownership, so the paths read after a wait stay valid even if
    // SetData replaces _data in the meantime.
    const auto master = challenge->Master;
    if (master->ThemeSettings) {
        _masterImages.SetMasterChallenge(std::const_pointer_cast<MasterChallengeModel>(challenge));
        RaisePropertyChanged("BackgroundTopColor", Engine::Value::From(_masterImages.MasterTopColor()));
        RaisePropertyChanged("BackgroundStrokeColor", Engine::Value::From(_masterImages.MasterStrokeColor()));
        RaisePropertyChanged("BackgroundBottomColor", Engine::Value::From(_masterImages.MasterBottomColor()));
        // The cached gradient has to go before BackgroundTexture() is called, or the old colors
        // would be raised again.
        _backgroundTexture = Engine::Value();
        RaisePropertyChanged("BackgroundTexture", BackgroundTexture());
    }
    const Engine::Ref<DMSMasterCellViewModel> self(this);
    if (master->AvatarPathLarge && !master->AvatarPathLarge->empty()) {
        auto done = std::make_shared<bool>(false);
        TowerCellsLoadSprite(master->AvatarPathLarge, done, [self](std::shared_ptr<Engine::UI::Sprite> sprite) {
            // If the cell has gone while the sprite was loading, nobody else would return it, so
            // the callback hands it back itself.
            if (!self) return TowerCellsRelease(std::move(sprite));
            // A failed load leaves the previous avatar in place.
            if (!sprite) return;
            TowerCellsRelease(std::exchange(self->_masterImages.MasterAvatar, std::move(sprite)));
        });
        // Waits for the flag and not for a sprite, so a failed load ends the wait as well.
        auto arrived = Engine::WaitUntil([done] { return *done; });
        co_await arrived;
    }
    if (master->LockedAvatarPathLarge && !master->LockedAvatarPathLarge->empty()) {
        auto done = std::make_shared<bool>(false);
        TowerCellsLoadSprite(master->LockedAvatarPathLarge, done, [self](std::shared_ptr<Engine::UI::Sprite> sprite) {
            if (!self) return TowerCellsRelease(std::move(sprite));
            if (!sprite) return;
            // The sprite is copied here and moved on the next line: _lockedAvatarHeld is the
            // reference that gets released, while _masterImages merely shows it.
            TowerCellsRelease(std::exchange(self->_lockedAvatarHeld, sprite));
            self->_masterImages.SetLockedMasterAvatar(std::move(sprite));
        });
        auto arrived = Engine::WaitUntil([done] { return *done; });
        co_await arrived;
    }
    // Asks the enclosing tower screen for its challenge button images only while their background
    // is still missing, so cells that finish later do not request them again.
    if (auto* screen = GetComponentInParent<DMSTowerViewModel>())
        if (screen->ThemeImageValue(DMSTowerViewModel::ThemeImage::ChallengeButtonBackground).IsNull())
            screen->RefreshChallengeButtonImages();
    // Raised even when a path was empty or a load failed, so the view settles on whatever pictures
    // the cell now holds.
    RaisePropertyChanged("LockedMasterAvatar", LockedMasterAvatar());
    RaisePropertyChanged("MasterAvatar", MasterAvatar());
}

void DMSMasterCellViewModel::OnInitiateChallenge() {
    // Gives up the button layer's own sorting when a challenge starts; a cell without that layer
    // does nothing.
    if (Engine::UI::Canvas* layer = _challengeButtonLayer.Get()) layer->SetOverrideSorting(false);
}

void DMSMasterCellViewModel::OnMasterCompletedAnimationFinished() {
    // The cell keeps no record of the finished animation; it passes the event to the tower screen
    // above it, if there is one.
    if (auto* screen = GetComponentInParent<DMSTowerViewModel>()) screen->OnAnyMasterCompletedAnimationFinished();
}

// ---- tier rows ----

void DMSTierViewModel::Describe(Engine::ClassBuilder<DMSTierViewModel>& c) {
    using V = DMSTierViewModel;
    c.Namespace("Zidavo.Client")
        .Property("TierIndex", &V::TierIndex)
        .Property("Masters", &V::Masters)
        .Property("MastersComparer", [](const V&) { return MastersComparer(); })
        .Property("TierComplete", &V::TierComplete)
        .Property("HasRewards", &V::HasRewards)
        .Property("TierPrizes", &V::TierPrizes)
        .Property("TierHeaderAvatar", &V::TierHeaderAvatar)
        .Property("MasterTierBackground", &V::MasterTierBackground)
        .Method("RaiseAllProperties", &V::RaiseAllProperties);
}

// Joins the tier's rewards with " + " and puts them into the localized preamble, each as a
// quantity followed by its icon. Vanity frames and dice show the icon alone. No rewards gives an
// empty text, without the preamble.
std::string DMSTierViewModel::PrizesText(const TierModel& tier, const DiceMasters::TowerSkinColorSettings& colors) {
    const auto& rewards = tier.TierRewards();
    if (!rewards || rewards->empty()) return std::string();
    // Looked up on the first call that has rewards and kept for later calls; `text` below is a
    // copy, so the pattern itself stays unchanged.
    static const std::string preamble = Localized("Prizes", "Prizes: {0}", "Text displayed at the beginning of rewards lists.");
    std::string joined;
    bool first = true;
    for (const auto& reward : *rewards) {
        if (!reward) continue;
        if (!first) joined += " + ";
        // Cleared only once a reward is really written, so skipped null entries leave no stray " +
        // ".
        first = false;
        const bool vanity = reward->CategoryKey == "VanityFrames" || reward->CategoryKey == "VanityDice";
        if (!vanity) joined += IntExtensions::ThousandsFormattedString(reward->Quantity());
        joined += CommodityStringHelper::GetColoredSprite(reward->CommodityKey(), colors.HighestReachedTextColor, -3).value_or("");
    }
    std::string text = preamble;
    // A translation without the placeholder is left as it is; the 3 is the length of "{0}".
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, joined);
    return text;
}

void DMSTierViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    auto tier = data.TryAs<std::shared_ptr<DiceMasters::Tier>>();
    // As with master cells, a wrong value is logged and the row keeps the tier it had.
    if (!tier || !*tier) {
        Competition::Log(LogLevel::Warn, TowerCellsLogName, "A tier row was given something other than a tier");
        return;
    }
    _tier = (*tier)->Dto();
    _index = (*tier)->Index;
    _tower = (*tier)->Tower;
    _colorSettings = DiceMasters::TowerSkinColorSettings::Get(_tower);
    // No stale flag is needed here: OnActivated loads the pictures whenever a tier is set, so an
    // inactive row catches up when shown.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(GetTierImages());
    RaisePropertyChanged("Masters", Engine::Value::Box(Masters()));
}

// Lists the masters from last to first, so the hardest stands at the top of the row's list. Each
// keeps its index in the data: three masters come out with indices 2, 1, 0. A null entry is
// skipped without shifting the others' indices.
std::vector<Engine::Value> DMSTierViewModel::Masters() const {
    std::vector<Engine::Value> masters;
    if (!_tier || !_tier->MasterChallenges) return masters;
    const auto& list = *_tier->MasterChallenges;
    for (size_t i = list.size(); i-- > 0;)
        if (list[i])
            masters.push_back(Engine::Value::Box(DiceMasters::MasterChallenge(list[i], static_cast<int32_t>(i), _index, _tier, _tower)));
    return masters;
}

// Masters() boxes new challenge objects on each call, so comparing pointers would make every
// element look new. Comparing by master id lets a refreshed list be matched with the one before.
KivoGUI::ElementComparer DMSTierViewModel::MastersComparer() {
    using Row = std::shared_ptr<DiceMasters::MasterChallenge>;
    auto masterId = [](const Row& row) -> std::optional<std::string> {
        const auto& challenge = row ? row->Dto() : nullptr;
        return challenge && challenge->Master ? challenge->Master->Id : std::nullopt;
    };
    return {[masterId](const Engine::Value& a, const Engine::Value& b) {
                // Two nulls are equal, a null and a value are not, and values that hold no master
                // row are unequal to everything.
                if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
                const auto x = a.TryAs<Row>();
                const auto y = b.TryAs<Row>();
                if (!x || !y || !*x || !*y) return false;
                return masterId(*x) == masterId(*y);
            },
            [masterId](const Engine::Value& v) {
                const auto row = v.TryAs<Row>();
                if (!row || !*row) return KivoGUI::ElementComparer::DefaultHash(v);
                // Hashes the same id that the equality test compares, so equal rows share a hash,
                // as hashed lookups require.
                return std::hash<std::string>()(masterId(*row).value_or(""));
            }};
}

// Strictly below the player's tier: with the player in tier 2, rows 0 and 1 are complete and row 2
// is not.
bool DMSTierViewModel::TierComplete() const { return _tower && _tower->Status && _index < _tower->Status->TierIndex(); }

bool DMSTierViewModel::HasRewards() const { return _tier && _tier->TierRewards() && !_tier->TierRewards()->empty(); }

std::string DMSTierViewModel::TierPrizes() const {
    if (!_tier) return std::string();
    // Uses the settings SetData stored, and asks for the tower's settings when there are none yet.
    const auto colors = _colorSettings ? _colorSettings : DiceMasters::TowerSkinColorSettings::Get(_tower);
    return PrizesText(*_tier, *colors);
}

Engine::Value DMSTierViewModel::TierHeaderAvatar() const {
    return _tierImages.TierHeaderAvatar ? Engine::Value::From(_tierImages.TierHeaderAvatar) : Engine::Value();
}

// Shows the shared default background until the tier's own has loaded, or for good if it never
// does; without StaticImages the value is empty.
Engine::Value DMSTierViewModel::MasterTierBackground() const {
    if (_tierImages.MasterTierBackground) return Engine::Value::From(_tierImages.MasterTierBackground);
    const auto* images = FindService<StaticImages>();
    return images ? images->DefaultDMSMasterBackgroundSprite() : Engine::Value();
}

void DMSTierViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<DMSTierViewModel> self(this);
    _onTowerReceived = DomainEvents::Subscribe<DomainEntityReceivedEvent<TowerInfoModel>>(
        [self](const DomainEntityReceivedEvent<TowerInfoModel>& e) {
            // The event is raised for any tower received, so the ids are compared and another
            // tower's data is ignored.
            if (!self || !self->_tower || !self->_tower->Tower || !e.Entity || !e.Entity->Tower) return;
            if (e.Entity->Tower->Id != self->_tower->Tower->Id) return;
            // Replaces the tower, and with it the player's status that TierComplete and newly
            // built masters use; _tier stays the one SetData gave.
            self->_tower = e.Entity;
            self->RaiseAllPropertiesChanged();
        });
}

void DMSTierViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Runs on each activation once a tier is set; the callbacks release the sprites that the newly
    // loaded ones replace.
    if (_tier) StartRoutine(GetTierImages());
}

void DMSTierViewModel::OnTeardown() {
    TowerCellsRelease(std::exchange(_tierImages.TierHeaderAvatar, nullptr));
    TowerCellsRelease(std::exchange(_tierImages.MasterTierBackground, nullptr));
    // Ends the subscription here, so tower events no longer reach a row that is being torn down.
    _onTowerReceived = {};
    ViewModel::OnTeardown();
}

// Reads the background path from the tier's skin, then asks for the header and the background
// together. Unlike the master cell it does not wait for them: each callback raises its own
// property when its sprite arrives.
Engine::Routine DMSTierViewModel::GetTierImages() {
    const auto tier = _tier;
    if (!tier) co_return;
    if (tier->Skin) {
        const auto skin = DiceMasters::PropertyGroupApiModelExtensions::Deserialize(tier->Skin.get());
        std::optional<JsonUtilities::StringMap> paths;
        if (const auto found = skin->find("ImagePaths"); found != skin->end())
            paths = std::visit(
                [](const auto& value) -> std::optional<JsonUtilities::StringMap> {
                    using T = std::decay_t<decltype(value)>;
                    // The image paths may come as JSON text, as a ready map or as parsed JSON, and
                    // all three end up as one string map. Any other type yields nothing and is
                    // logged below.
                    if constexpr (std::is_same_v<T, std::string>) return JsonUtilities::CoerceMap(std::string_view(value));
                    else if constexpr (std::is_same_v<T, JsonUtilities::StringMap>) return value;
                    else if constexpr (std::is_same_v<T, nlohmann::json>) return JsonUtilities::CoerceMap(value);
                    else return std::nullopt;
                },
                found->second);
        // Has to precede the background request further down, which takes its path from
        // _tierImages.
        if (paths) _tierImages.SetTierBackgroundPath(*paths);
        else Competition::Log(LogLevel::Error, TowerCellsLogName, "Did not set Images for " + tier->Name.value_or("") + " properly");
    }
    const Engine::Ref<DMSTierViewModel> self(this);
    // Not waited on here; it is passed because TowerCellsLoadSprite always sets a flag.
    auto headerDone = std::make_shared<bool>(false);
    TowerCellsLoadSprite(tier->HeaderPathLarge, headerDone, [self](std::shared_ptr<Engine::UI::Sprite> sprite) {
        if (!self) return TowerCellsRelease(std::move(sprite));
        if (!sprite) return;
        // The new header goes in before the old one is released, and the property is raised after
        // that, so the view reads the new sprite.
        TowerCellsRelease(std::exchange(self->_tierImages.TierHeaderAvatar, std::move(sprite)));
        self->RaisePropertyChanged("TierHeaderAvatar", self->TierHeaderAvatar());
    });
    auto backgroundDone = std::make_shared<bool>(false);
    TowerCellsLoadSprite(_tierImages.MasterTierBackgroundImagePath(), backgroundDone, [self](std::shared_ptr<Engine::UI::Sprite> sprite) {
        if (!self) return TowerCellsRelease(std::move(sprite));
        if (!sprite) return;
        TowerCellsRelease(std::exchange(self->_tierImages.MasterTierBackground, std::move(sprite)));
        self->RaisePropertyChanged("MasterTierBackground", self->MasterTierBackground());
    });
    // The routine may end before the sprites arrive. The callbacks therefore rely on nothing in it
    // but their own copy of `self`.
    co_await Engine::WaitFrame();
}

void RegisterDMSTowerCellTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<DMSMasterCellViewModel>();
    types.Register<DMSTierViewModel>();
}

}  // namespace Zidavo::Client
