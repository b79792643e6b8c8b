// The pre/post overlay's figures and pictures: the streak and its chest, the
// timed chest rewards of a tower that has them, the names, flags and prizes
// the states show, and the player's and the master's pictures and colours.
#include <algorithm>

#include "competition/CompetitionSupport.h"
#include "competition/towers/DMSPrePostViewModel.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "competition/towers/TowerRules.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "engine/HtmlColor.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/Registry.h"
#include "records/local/PlayerLevelSource.h"
#include "services/accounts/UserService.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/features/FeatureService.h"
#include "store/catalogue/StoreListing.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using DiceMasters::TowerInfoModelExtensions;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using namespace Duvevoze::Zidavo::Common;
using State = DMSPrePostViewModel::DisplayState;

namespace {

constexpr const char* PrePostRewardsLog = "DMSPrePostViewModel";

// A missing key or one without a sprite gives an empty string, so the text around it still forms.
std::string PrePostSprite(const std::optional<std::string>& key) {
    return Duvevoze::Client::Services::CommodityStringHelper::GetSprite(key).value_or("");
}

// A null reward counts as not vanity, so a caller that looks for ordinary prizes has to test for
// null itself, as TierPrizeBoxAvailable does.
bool PrePostIsVanity(const std::shared_ptr<Duvevoze::Common::RewardModel>& reward) {
    return reward && StorefrontConstants::Credits::IsVanityItem(reward->CommodityKey().value_or(""));
}

// A missing colour and one that does not parse both come out clear. The colour is set again after
// a failed parse, so the result does not depend on what the parser left in it.
Engine::Color PrePostColor(const std::optional<std::string>& html) {
    Engine::Color color = Engine::Color::Clear();
    if (html && !Engine::TryParseHtmlColor(*html, color)) color = Engine::Color::Clear();
    return color;
}

}  // namespace

// ---- the streak and its chest ----

std::string DMSPrePostViewModel::ZeroStreakText() const { return Filled("Streak", "{0} Streak", {"0"}); }

std::string DMSPrePostViewModel::StreakPrizeBannerText() const {
    return Filled("StreakAward", "{0} Streak Award", {std::to_string(StreakLength())});
}

// The rank follows StreakLength and not the stored streak, so after a win the chest is already
// that of the raised streak. Without a tower the rank is 0.
int32_t DMSPrePostViewModel::ChestIndex() const {
    if (!_data || !_data->Tower()) return 0;
    return TowerInfoModelExtensions::GetStreakChestRank(*_data->Tower(), StreakLength());
}

int32_t DMSPrePostViewModel::RewardCycle() const {
    if (!_data || !_data->Tower()) return 0;
    return TowerInfoModelExtensions::GetRewardCycle(*_data->Tower());
}

// StreakLength stays above zero after a loss only while a fresh start is on offer, so this means a
// streak that can still be saved. A tie shares the PostLoss state and is ruled out separately.
bool DMSPrePostViewModel::LostWithStreak() const {
    return GetDisplayState() == State::PostLoss && StreakLength() > 0 && !IsTie();
}

Engine::Value DMSPrePostViewModel::ChestSprite(const std::vector<Engine::Value>& sprites, int index) {
    // A rank the editor's lists do not reach shows no chest.
    if (index < 0 || index >= static_cast<int>(sprites.size())) return {};
    return sprites[static_cast<std::size_t>(index)];
}

Engine::Value DMSPrePostViewModel::WholeChest(int rank) const {
    // The editor's list wins as soon as it holds anything. With three sprites in it, rank 2 gives
    // the last one and rank 3 gives no chest; the shared images are asked only when the list is
    // empty.
    if (!_streakChestSprites.empty()) return ChestSprite(_streakChestSprites, rank);
    auto* images = FindService<StaticImages>();
    return images ? images->GetDmsChestSprite(rank) : Engine::Value{};
}

// ---- the timed chest rewards ----

std::optional<std::string> DMSPrePostViewModel::GetCommodityKeyForDynamicReward(int index) const {
    // The rewards are those of the current StreakLength, so the same index can name another
    // commodity once the streak or the display state changes. No tower, no dynamic rewards, an
    // index out of range and a null entry all end in no key.
    if (!_data || !_data->Tower() || !TowerInfoModelExtensions::HasDynamicRewards(*_data->Tower())) return std::nullopt;
    const auto rewards = TowerInfoModelExtensions::GetRewardModelForStreak(*_data->Tower(), StreakLength());
    if (!rewards || index < 0 || index >= static_cast<int>(rewards->size())) return std::nullopt;
    const auto& reward = (*rewards)[static_cast<std::size_t>(index)];
    return reward ? reward->CommodityKey() : std::nullopt;
}

std::string DMSPrePostViewModel::DynamicRewardKey(int index) const {
    // What the view gets is the sprite for the commodity, not the key itself.
    const auto key = GetCommodityKeyForDynamicReward(index);
    return key ? PrePostSprite(key) : std::string();
}

// The pointer belongs to the tower's record and is meant for use within the call, not for keeping.
// It is null without a tower, without schedules, for a tier out of range and for an empty entry,
// so callers test the one result instead of the whole path.
const TimedChestRewardModel* DMSPrePostViewModel::ScheduleAt(int tier) const {
    const auto& tower = _data && _data->Tower() ? _data->Tower()->Tower : nullptr;
    if (!tower || !tower->DynamicChestRewards || tier < 0 || tier >= static_cast<int>(tower->DynamicChestRewards->size()))
        return nullptr;
    return (*tower->DynamicChestRewards)[static_cast<std::size_t>(tier)].get();
}

// Joins two lists: the reward index picks a commodity from the streak's rewards, and the tier
// picks the schedule that says how much of it is given. With a streak of 5, index 1 naming
// commodity K and tier 2, it finds the chest for streak 5 in schedule 2 and returns K's quantity
// there, such as "20".
std::string DMSPrePostViewModel::GetStreakReward(int rewardIndex, int tier) const {
    const auto key = GetCommodityKeyForDynamicReward(rewardIndex);
    const TimedChestRewardModel* schedule = ScheduleAt(tier);
    // The key must be present before the comparison below, or a reward without a key would equal a
    // missing one and lend its quantity.
    if (!key || !schedule || !schedule->StreakRewards) return std::string();
    const int32_t streak = StreakLength();
    for (const auto& chest : *schedule->StreakRewards) {
        // Only an exact streak matches; a streak between two listed counts finds no chest and
        // gives an empty text.
        if (!chest || chest->StreakCount != streak) continue;
        if (chest->Rewards)
            for (const auto& reward : *chest->Rewards)
                if (reward && reward->CommodityKey() == key) return std::to_string(reward->Quantity());
        // The first chest for the streak settles the answer. If it lacks the commodity the text is
        // empty, and a later chest with the same count is not looked at.
        return std::string();
    }
    return std::string();
}

// Counts from the tower's start to the tier's end, so the figures are running totals and not the
// length of each tier. With a start on day 0 and tiers valid until days 3 and 7, the results are 3
// and 7. The value -1 says that no duration can be told.
int32_t DMSPrePostViewModel::GetDaysInEachTier(int tier) const {
    if (!_data) return -1;
    const auto& tower = _data->Tower() ? _data->Tower()->Tower : nullptr;
    const TimedChestRewardModel* schedule = ScheduleAt(tier);
    // A schedule without an end of its own runs until the tower ends.
    const auto end = schedule && schedule->ValidUntil ? schedule->ValidUntil : (tower ? tower->EndDate : std::nullopt);
    // The order of the tests matters: a schedule comes only from a tower that exists, so once it
    // is known to be there, the tower can be read without a test of its own.
    if (!schedule || !tower->StartDate || !end) {
        Competition::Log(LogLevel::Warn, PrePostRewardsLog, "DMS 2.0 Not configured properly. Durations are wrong.");
        return -1;
    }
    // The wire's dates are universal time already.
    return static_cast<int32_t>((*end - *tower->StartDate).Days());
}

std::string DMSPrePostViewModel::DaysTier(int tier) const {
    // The error value -1 becomes an empty text, so the view never prints it; 7 days become "7D"
    // where no translation says otherwise.
    const int32_t days = GetDaysInEachTier(tier);
    return days == -1 ? std::string() : Filled("DayPostfix", "{0}D", {std::to_string(days)});
}

// ---- names, flags and prizes ----

std::string DMSPrePostViewModel::PlayerName() const {
    // The service is looked for before Instance is used, so the name is simply empty when no user
    // service is registered.
    if (!CommonServiceFactory::ServiceExists<UserService>()) return std::string();
    const auto& user = UserService::Instance().User();
    return user ? user->Name.value_or("") : std::string();
}

// The tier's name arrives already worded by TierName, so a tier called Gold reads "Gold Tier
// Prize:" with the default texts.
std::string DMSPrePostViewModel::TierNamePrize() const { return Filled("TierNamePrize", "{0} Prize:", {TierName()}); }

// Winning a tier or the whole tower has no opponent panel, so those states are left out here and
// in ShowPrePost.
bool DMSPrePostViewModel::ShowWinLossInfoPanel() const {
    const State s = GetDisplayState();
    return s == State::Pre || s == State::PostLoss || s == State::PostWinMaster;
}

bool DMSPrePostViewModel::ShowPrePost() const {
    const State s = GetDisplayState();
    // Before a game there is no result to tell, so the end-of-game overlay has no say and the
    // panel shows in any case.
    if (s == State::Pre) return true;
    if (s != State::PostLoss && s != State::PostWinMaster) return false;
    // The new end-of-game overlay tells the result of a tower game when it is on.
    if (!Duvevoze::Client::Services::FeatureService::Instance().HasFeature("EndOfGameOverlay")) return true;
    // The feature being on is not enough: the tower's own panel gives way only when the installed
    // port also reports the new overlay active. Without a port the panel shows, so the result is
    // still told somewhere.
    auto* endOfGame = FindService<IDmsEndOfGame>();
    return !(endOfGame && endOfGame->IsNewEndOfGameOverlayActive());
}

std::vector<std::string> DMSPrePostViewModel::VanityItemRewards() const {
    std::vector<std::string> keys;
    // The data is read without a test because PostWinTier is expected only when data has been set.
    // The list keeps the order of the tier's rewards and does not merge repeated keys.
    if (GetDisplayState() != State::PostWinTier || !_data->tier) return keys;
    const auto rewards = _data->tier->TierRewards();
    if (rewards)
        for (const auto& reward : *rewards)
            if (PrePostIsVanity(reward)) keys.push_back(reward->CommodityKey().value_or(""));
    return keys;
}

// The counterpart of VanityItemRewards: one reward that is not a vanity item is enough for the
// prize box. A tier with both kinds makes both true, which the combined property below reports.
bool DMSPrePostViewModel::TierPrizeBoxAvailable() const {
    if (GetDisplayState() != State::PostWinTier || !_data->tier) return false;
    const auto rewards = _data->tier->TierRewards();
    return rewards && std::any_of(rewards->begin(), rewards->end(), [](const auto& reward) { return reward && !PrePostIsVanity(reward); });
}

// ---- pictures and colours ----

Engine::Value DMSPrePostViewModel::HeaderTitle() const {
    // The picture belongs to the tower screen's theme; without that screen there is none to show.
    auto* screen = FindService<DMSTowerViewModel>();
    return screen ? screen->ThemeImageValue(DMSTowerViewModel::ThemeImage::HeaderTitle) : Engine::Value{};
}

Engine::Value DMSPrePostViewModel::ProfileBackgroundGradient() const {
    // The order is top, then bottom, and the view receives the pair as one value.
    return Engine::Value::Box(std::vector<Engine::Color>{_topColor, _bottomColor});
}

// The callback runs before this returns when there is no texture manager, and otherwise when the
// texture manager answers. A picture that could not be had arrives as an empty value, so the
// receiver has to test for it.
void DMSPrePostViewModel::FetchPicture(const std::string& url, std::function<void(Engine::Value)> done) {
    auto* textures = FindService<TextureManager>();
    if (!textures) return done({});
    textures->GetSpriteAsync(url, [done](TextureManager::Sprite sprite) {
        done(sprite ? Engine::Value::BoxShared(std::move(sprite)) : Engine::Value{});
    });
}

// Pushes the current data to the view and starts its pictures. It does nothing while the overlay
// is inactive or has no tier; OnActivated calls it again, so data set while hidden is picked up
// then.
void DMSPrePostViewModel::Refresh() {
    if (!IsActiveAndEnabled() || !_data || !_data->tier) return;
    // Each refresh takes a new number and its pictures carry that number. If refresh 4 is still
    // waiting when refresh 5 starts, a late answer to 4 no longer matches and is dropped, so an
    // earlier opponent's picture cannot replace the current one.
    const uint64_t pictures = ++_pictures;
    const Engine::Ref<DMSPrePostViewModel> self(this);
    // A picture answers only the refresh that asked for it; one that does not come leaves the image as it was.
    const auto load = [self, pictures](const std::optional<std::string>& url, Engine::Value DMSPrePostViewModel::*slot,
                                       const char* name) {
        // An absent address starts no request and raises nothing; the slot keeps its present
        // picture.
        if (!url || url->empty()) return;
        self->FetchPicture(*url, [self, pictures, slot, name](Engine::Value picture) {
            if (!self || self->_pictures != pictures || picture.IsNull()) return;
            self.Get()->*slot = std::move(picture);
            // The slot doubles as the picture's identity: only the emoticon has a loading flag,
            // and its flag falls before the property is raised, so the view reads the two in
            // agreement.
            if (slot == &DMSPrePostViewModel::_botEmoticonTexture) self->_loadingEmoticon = false;
            self->RaisePropertyChanged(name);
            if (slot == &DMSPrePostViewModel::_botEmoticonTexture) self->RaisePropertyChanged("IsLoadingBotEmoticon");
        });
    };
    if (_data->state == State::PostWinMaster) {
        // Emptied first, so an earlier tier's header is not on show while the new one is fetched.
        _tierTexture = {};
        load(_data->tier->HeaderPathLarge, &DMSPrePostViewModel::_tierTexture, "TierTexture");
    }
    RaisePropertyChanged("LostWithStreak", false);
    RaiseAllPropertiesChanged();
    const auto& master = _data->master ? _data->master->Master : nullptr;
    if (master) load(master->AvatarPathLarge, &DMSPrePostViewModel::_botIconTexture, "BotIconTexture");
    const auto& bot = _data->gameModel ? _data->gameModel->Player2 : nullptr;
    if (_data->Tower() && bot && bot->EmojiImagePath && !bot->EmojiImagePath->empty()) {
        // Raised before the request, since an answer that came at once would otherwise have its
        // cleared flag set again.
        _loadingEmoticon = true;
        RaisePropertyChanged("IsLoadingBotEmoticon");
        load(bot->EmojiImagePath, &DMSPrePostViewModel::_botEmoticonTexture, "BotEmoticonTexture");
    }
    if (_data->Tower()) RaisePropertyChanged("HeaderTitle");

    auto* images = FindService<StaticImages>();
    const auto* user = CommonServiceFactory::ServiceExists<UserService>() ? UserService::Instance().User().get() : nullptr;
    const auto large = user && user->UserPicture ? user->UserPicture->Large : std::nullopt;
    // The user record can carry the literal text "(null)" as an address; it is treated like an
    // empty one and leads to the default picture.
    if (large && !large->empty() && *large != "(null)") {
        load(large, &DMSPrePostViewModel::_playerTexture, "PlayerTexture");
    } else {
        // The default depends on the user's id, with -1 standing for no user. It is at hand at
        // once, so it is set directly and does not go through the numbered load.
        _playerTexture = images ? images->GetDefaultProfilePicture(user ? static_cast<int>(user->Id) : -1) : Engine::Value{};
        RaisePropertyChanged("PlayerTexture");
    }

    // The three colours change together or not at all; a master without theme settings leaves them
    // as they are.
    if (master && master->ThemeSettings) {
        _strokeColor = PrePostColor(master->ThemeSettings->BackgroundStrokeColor);
        _bottomColor = PrePostColor(master->ThemeSettings->BackgroundBottomColor);
        _topColor = PrePostColor(master->ThemeSettings->BackgroundTopColor);
        RaisePropertyChanged("ProfileBackgroundGradient");
        RaisePropertyChanged("DMSProfileStroke");
    }

    // Without a level source the last known level stays, and the badge below is built from that.
    _level = CommonServiceFactory::ServiceExists<LocalDtos::IPlayerLevelSource>()
                 ? CommonServiceFactory::GetService<LocalDtos::IPlayerLevelSource>().Level()
                 : _level;
    if (images) {
        // Badge and title colour both derive from the level, so they are set after it, and the
        // three properties are raised together once all are in place.
        _levelBadge = images->LevelBadgeImageSprite(_level);
        _badgeTitleColor = images->GetBadgeTitleColorForLevel(_level);
    }
    RaisePropertyChanged("Level");
    RaisePropertyChanged("PlayerLevelBadge");
    RaisePropertyChanged("BadgeTitleColor");
}

void DMSPrePostViewModel::LoadPlayerFrame() {
    auto* images = FindService<StaticImages>();
    // The default frame goes up first, so the player has a frame while the equipped one is found
    // in two steps: its key, then its sprite. Any step that fails leaves the default standing.
    _playerFrameTexture = images ? images->DefaultVanityFrameSprite() : Engine::Value{};
    RaisePropertyChanged("PlayerFrameTexture");
    auto* vanity = FindService<VanityItemManager>();
    if (!vanity) return;
    const Engine::Ref<DMSPrePostViewModel> self(this);
    vanity->GetEquippedCommodityKeyFromDomain("VanityFrames", [self](std::string key) {
        // The manager is looked up again because this answer may come later, when the pointer
        // found above need not hold any more.
        auto* items = FindService<VanityItemManager>();
        if (!self || !items || key.empty()) return;
        items->LoadVanityFrameSpriteFromCommodityKey(key, [self](Engine::Value frame) {
            if (!self || frame.IsNull()) return;
            self->_playerFrameTexture = std::move(frame);
            self->RaisePropertyChanged("PlayerFrameTexture");
        });
    });
}

void DMSPrePostViewModel::DescribeFigures(Engine::ClassBuilder<DMSPrePostViewModel>& c) {
    using V = DMSPrePostViewModel;
    // Called from Describe, so these join the same class entry as the properties there. Values
    // that may be missing, such as BotScore, are passed on as an empty value so that a binding can
    // tell "none" from 0.
    c.Property("ZeroStreakText", &V::ZeroStreakText)
        .Property("StreakPrizeBannerText", &V::StreakPrizeBannerText)
        .Property("ChestIndex", &V::ChestIndex)
        .Property("RewardCycle", &V::RewardCycle)
        .Property("LostWithStreak", &V::LostWithStreak)
        .Property("ShowStreakLostChest", &V::ShowStreakLostChest)
        .Property("StreakPrizeBannerTexture", &V::StreakPrizeBannerTexture)
        .Property("ChestBottom", &V::ChestBottom)
        .Property("ChestLid", &V::ChestLid)
        .Property("LostStreakPrizeBannerTexture", &V::LostStreakPrizeBannerTexture)
        .Property("PlayerName", &V::PlayerName)
        .Property("BotScore", [](const V& vm) { return vm.BotScore() ? Engine::Value(*vm.BotScore()) : Engine::Value{}; })
        .Property("TierNamePrize", &V::TierNamePrize)
        .Property("IsCompletedTier", &V::IsCompletedTier)
        .Property("ShowWinLossInfoPanel", &V::ShowWinLossInfoPanel)
        .Property("ShowPrePost", &V::ShowPrePost)
        .Property("ShowFreshStartText", &V::ShowFreshStartText)
        .Property("VideoAvailable", [](const V&) { return false; })
        .Property("PrizeWonTexture", [](const V&) { return Engine::Value{}; })
        .Property("NextTierTexture", [](const V&) { return Engine::Value{}; })
        .Property("TowerTitleTexture", [](const V&) { return Engine::Value{}; })
        .Property("VanityItemRewards", [](const V& vm) {
            // The list is fetched once and an empty one is handed over as no value, in step with
            // VanityItemRewardsAvailable being false.
            const auto keys = vm.VanityItemRewards();
            return keys.empty() ? Engine::Value{} : Engine::Value::Box(keys);
        })
        .Property("VanityItemRewardsAvailable", [](const V& vm) { return !vm.VanityItemRewards().empty(); })
        .Property("TierPrizeBoxAvailable", &V::TierPrizeBoxAvailable)
        .Property("TierPrizeBoxAndVanityItemsAvailable",
                  [](const V& vm) { return vm.TierPrizeBoxAvailable() && !vm.VanityItemRewards().empty(); })
        .Property("PlayerTexture", &V::PlayerTexture)
        .Property("PlayerFrameTexture", &V::PlayerFrameTexture)
        .Property("BotIconTexture", &V::BotIconTexture)
        .Property("BotEmoticonTexture", &V::BotEmoticonTexture)
        .Property("IsLoadingBotEmoticon", &V::IsLoadingBotEmoticon)
        .Property("TierTexture", &V::TierTexture)
        .Property("Level", &V::Level)
        .Property("PlayerLevelBadge", &V::PlayerLevelBadge)
        .Property("BadgeTitleColor", &V::BadgeTitleColor)
        .Property("HeaderTitle", &V::HeaderTitle)
        .Property("ProfileBackgroundGradient", &V::ProfileBackgroundGradient)
        .Property("DMSProfileStroke", &V::DMSProfileStroke)
        .Method("OnFreshStartViewFinished", &V::OnFreshStartViewFinished);
    // Builds fifteen names: DynamicRewardKey0 to 2, DaysTier0 to 2 and nine of the form
    // Index0Reward0. The first number of the last form is the tier and the second the reward, the
    // reverse of the arguments: Index2Reward0 calls GetStreakReward(0, 2). The lambdas copy the
    // counters, which are gone by the time a property is read.
    for (int slot = 0; slot < 3; ++slot) {
        c.Property("DynamicRewardKey" + std::to_string(slot), [slot](const V& vm) { return vm.DynamicRewardKey(slot); });
        c.Property("DaysTier" + std::to_string(slot), [slot](const V& vm) { return vm.DaysTier(slot); });
        for (int cycle = 0; cycle < 3; ++cycle)
            c.Property("Index" + std::to_string(cycle) + "Reward" + std::to_string(slot),
                       [slot, cycle](const V& vm) { return vm.GetStreakReward(slot, cycle); });
    }
}

}  // namespace Zidavo::Client
