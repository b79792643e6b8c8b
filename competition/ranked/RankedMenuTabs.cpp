/*
 * Fills two tabs of the ranked menu with bindable texts, icons and frames drawn from the ranked
 * manager's active season. Each view model subscribes to the manager on its first frame, then
 * calls its own GetActiveSeason, which caches the season and raises its properties so that the
 * text getters are read again. The getters compute from that cached season, and fall back to
 * defaults or empty text when parts of it are missing. Frames and the background picture arrive
 * later through callbacks, which raise just the property they change. The buttons pass straight on
 * to the manager or the screen loader.
 */
#include "competition/ranked/RankedMenuTabs.h"

#include "competition/CompetitionSupport.h"
#include "competition/ranked/RankedLeaderboard.h"
#include "competition/ranked/RankedScreens.h"
#include "competition/tournaments/TournamentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "core/text/StringExtensions.h"
#include "engine/World.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "vanity/VanityItemManager.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// Looked up at each use rather than kept, and may be null: the callers below test the result
// before using it.
RankedPlayManager* RankedTabsManager() { return FindService<RankedPlayManager>(); }
StaticImages* RankedTabsImages() { return FindService<StaticImages>(); }

// A tier of the season by its index, none past the list.
const Duvevoze::Zidavo::Common::RankedPlayTierModel* RankedTabsTier(const RankedSeasonPtr& season, std::size_t index) {
    // The pointer returned is borrowed from the season, so it must not outlive the season pointer
    // it came from. It is null for a missing season or list as well as for an index past the end.
    const auto& tiers = season && season->Season ? season->Season->Tiers : nullptr;
    if (!tiers || index >= tiers->size()) return nullptr;
    return (*tiers)[index].get();
}

// A missing season, season data or tier list counts as 0 tiers, so callers must test the count
// before subtracting from it: it is unsigned and 0 - 1 would wrap.
std::size_t RankedTabsTierCount(const RankedSeasonPtr& season) {
    return season && season->Season && season->Season->Tiers ? season->Season->Tiers->size() : 0;
}

// Accepts a null tier, which lets callers pass the result of RankedTabsTier unchecked. A count
// above 0 also proves that the tier and its Levels can be dereferenced.
std::size_t RankedTabsLevelCount(const Duvevoze::Zidavo::Common::RankedPlayTierModel* tier) {
    return tier && tier->Levels ? tier->Levels->size() : 0;
}

// The theme's colour of that entry, `fallback` without it.
Engine::Color RankedThemeColor(const char* key, Engine::Color fallback) {
    // Needs a current world, an active colour database in it and an entry of that name; the first
    // of these that is missing leads to the fallback.
    Engine::World* world = Engine::World::Current();
    const auto active = world ? ActiveColorDatabase::Instance(*world) : nullptr;
    const auto entry = active && active->ColorDatabase ? active->ColorDatabase->GetEntry(key) : std::nullopt;
    return entry ? entry->colorValue : fallback;
}

constexpr Engine::Color RankedAccentFallback{0, 1, 0, 1};

// The seconds left in the season, none without a season.
std::optional<int64_t> RankedTabsSecondsLeft(const RankedSeasonPtr& season) {
    // Measured against the approximate server clock, not the device's. The result is negative once
    // the end date has passed, so callers that show a time must handle 0 and below themselves.
    if (!season || !season->Season) return std::nullopt;
    return static_cast<int64_t>((season->Season->EndDate - ApproximateServerTime()).TotalSeconds());
}

bool RankedTabsContains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// ---- the leaderboard tab ----

void VizaDidavLeaderboardTabViewModel::Describe(Engine::ClassBuilder<VizaDidavLeaderboardTabViewModel>& c) {
    using V = VizaDidavLeaderboardTabViewModel;
    // These strings are the names used for binding, and the same spelling is passed to
    // RaisePropertyChanged further down. Renaming one means changing it in both places.
    c.Namespace("Zidavo.Client")
        .Property("RankedCommunityProgress", &V::RankedCommunityProgress)
        .Property("ReachMasterTier", &V::ReachMasterTier)
        .Property("DuelMasterFrameName", [](const V& vm) { return vm.DuelMasterFrameName(); })
        .Property("DuelChampionFrameName", [](const V& vm) { return vm.DuelChampionFrameName(); })
        .Property("DuelMasterFrame", [](const V& vm) { return vm.DuelMasterFrame(); })
        .Property("ChampionFrame", [](const V& vm) { return vm.ChampionFrame(); })
        .Method("OpenRankedLeaderboard", &V::OpenRankedLeaderboard)
        .Method("CreateRankedGameButtonPressed", &V::CreateRankedGameButtonPressed);
}

void VizaDidavLeaderboardTabViewModel::OnFirstFrame() {
    // Not the view model's own start: the manager's notices take its place.
    Engine::Component::OnFirstFrame();
    // Subscribing comes before the first read of the season. The direct call to GetActiveSeason
    // below then picks up a season that was already there, for which no further notice may come.
    if (auto* manager = RankedTabsManager())
        _onManager = manager->ListenOnPropertyChanged([self = Engine::Ref<VizaDidavLeaderboardTabViewModel>(this)](const std::string& name) {
            // The callback holds a Ref and tests it, so a notice that arrives after this view
            // model is gone does nothing.
            if (self) self->GetActiveSeason(name);
        });
    GetActiveSeason("SeasonsUpdated");
    // Defaults go in only while GetFrames has not finished; otherwise they would overwrite frames
    // that were already fetched.
    if (auto* images = RankedTabsImages(); images && !_framesLoaded) {
        _duelMasterFrame = images->DefaultVanityFrameSprite();
        _championFrame = images->DefaultVanityFrameSprite();
    }
}

void VizaDidavLeaderboardTabViewModel::OnActivated() {
    ViewModel::OnActivated();
    // The routine is started again on each activation until it has run to its end. After that the
    // flag keeps reopening the tab from requesting the frames again.
    if (!_framesLoaded) Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _frames, GetFrames());
}

void VizaDidavLeaderboardTabViewModel::GetActiveSeason(const std::string& propertyName) {
    // Other notices of the manager are ignored. With no manager the cached season is cleared, and
    // the properties are still raised so the texts drop to their defaults.
    if (propertyName != "SeasonsUpdated") return;
    const auto* manager = RankedTabsManager();
    _activeSeason = manager ? manager->ActiveSeason() : nullptr;
    RaiseAllPropertiesChanged();
}

// Waits for the season and the vanity items, then looks up the names and requests the sprites of
// two frames: the season's top rank frame and the one given as a reward for reaching the master
// tier.
Engine::Routine VizaDidavLeaderboardTabViewModel::GetFrames() {
    // Both at once: a vanity layer that comes while the season is awaited is waited for too.
    auto ready = Engine::WaitUntil([this] { return _activeSeason && _activeSeason->Season && !RankedVanityItemsPending(); });
    // The code below reads _activeSeason->Season without a test and relies on this wait. Nothing
    // suspends after it, so a new co_await further down would need the season checked again.
    co_await ready;
    auto* vanity = FindService<VanityItemManager>();
    // Leaves _framesLoaded false, so the next activation tries again.
    if (!vanity) co_return;  // without a vanity layer the default frames stay
    const Engine::Ref<VizaDidavLeaderboardTabViewModel> self(this);
    // Tells two cases apart: an unknown item gives none and the caller keeps the name it has,
    // while a known item without frame metadata gives an empty name.
    const auto frameName = [vanity](const std::string& key) -> std::optional<std::string> {
        const auto item = vanity->GetVanityItem("VanityFrames", key);
        if (!item) return std::nullopt;
        return item->VanityFramesMetadata ? item->VanityFramesMetadata->FrameName : std::string();
    };
    const std::string championKey = _activeSeason->Season->TopRankFrameCommodityKey.value_or("");
    if (const auto name = frameName(championKey)) {
        _duelChampionFrameName = *name;
        RaisePropertyChanged("DuelChampionFrameName", _duelChampionFrameName);
    }
    vanity->LoadVanityFrameSpriteFromCommodityKey(championKey, [self](Engine::Value frame) {
        // A null frame is dropped, which keeps the default sprite set on the first frame.
        if (!self || frame.IsNull()) return;
        self->_championFrame = std::move(frame);
        self->RaisePropertyChanged("ChampionFrame");
    });
    // Stays none when there is no manager, no master tier or no frame among its threshold rewards.
    // The master name and sprite are then left as they were.
    std::optional<std::string> masterKey;
    const auto* manager = RankedTabsManager();
    const auto master = manager ? manager->GetMasterTier() : nullptr;
    if (master && master->TierThresholdReward && master->TierThresholdReward->Rewards)
        for (const auto& reward : *master->TierThresholdReward->Rewards)
            if (reward && reward->CategoryKey == std::optional<std::string>("VanityFrames")) {
                masterKey = reward->CommodityKey.value_or("");
                // The first reward in the VanityFrames category wins; later ones in the list are
                // not looked at.
                break;
            }
    if (masterKey)
        if (const auto name = frameName(*masterKey)) _duelMasterFrameName = *name;
    RaisePropertyChanged("DuelMasterFrameName", _duelMasterFrameName);
    if (masterKey)
        vanity->LoadVanityFrameSpriteFromCommodityKey(*masterKey, [self](Engine::Value frame) {
            if (!self || frame.IsNull()) return;
            self->_duelMasterFrame = std::move(frame);
            self->RaisePropertyChanged("DuelMasterFrame");
        });
    // Marks that the requests have been made, not that the sprites have come: the callbacks above
    // may still fill them in afterwards.
    _framesLoaded = true;
}

std::string VizaDidavLeaderboardTabViewModel::RankedCommunityProgress() const {
    // Without a season or its community figures both numbers read 0 rather than leaving the places
    // unfilled.
    const auto& community = _activeSeason ? _activeSeason->Community : nullptr;
    return Filled("RankedCommunityProgress",
                  "<b>{0}</b> Rure Rarur played this month \n<b>{1}</b> Players have Reached Master Tier",
                  {std::to_string(community ? community->TotalMatchesPlayed : 0), std::to_string(community ? community->NumMasters : 0)});
}

std::string VizaDidavLeaderboardTabViewModel::ReachMasterTier() const {
    // [dc:ranked-tabs-thin-seasons] Two tiers at least, the last two with levels: else no icon and a streak of 3.
    std::string iconKey;
    // Also the streak shown when the last level carries no win threshold, even if the icon below
    // it could be worked out.
    int32_t streak = 3;
    const std::size_t tiers = RankedTabsTierCount(_activeSeason);
    if (tiers >= 2) {
        const auto* below = RankedTabsTier(_activeSeason, tiers - 2);
        const auto* last = RankedTabsTier(_activeSeason, tiers - 1);
        const std::size_t belowLevels = RankedTabsLevelCount(below);
        const std::size_t lastLevels = RankedTabsLevelCount(last);
        if (belowLevels > 0 && lastLevels > 0) {
            // The icon is the highest level of the tier just below the last, with both indexes
            // counted from 0. With 5 tiers, the fourth having 3 levels, the key is "Rank_3_2".
            iconKey = "Rank_" + std::to_string(tiers - 2) + "_" + std::to_string(belowLevels - 1);
            // The streak comes from the last level of the last tier, not from the level whose icon
            // is shown.
            const auto& level = (*last->Levels)[lastLevels - 1];
            if (level && level->ThresholdRewards && level->ThresholdRewards->Threshold)
                streak = level->ThresholdRewards->Threshold->WinStreak;
        }
    }
    // The values are in the order of the places: {0} the master icon, {1} the streak, {2} the icon
    // of the rank below. Localized texts use the same numbers, so this order must not change.
    return Filled("ReachMasterTier", "Reach <size=35>{0}</size> by winning {1} matches in a row while at <size=35>{2}</size>",
                  {RankedRankSprite(DefaultMasterRankName), std::to_string(streak), RankedRankSprite(iconKey)});
}

void VizaDidavLeaderboardTabViewModel::OpenRankedLeaderboard() {
    // Set before the screen is requested, so it holds whether or not the screen is ever pushed.
    if (auto* tournaments = FindService<TournamentManager>()) tournaments->HasOpenedRankedPlayLeaderboardMenu = true;
    // The screen is requested by the view model's type name, so renaming that type changes what is
    // asked for. The push waits for the callback, as there is no view to push before it.
    Competition::LoadScreen(RankedPlayLeaderboardViewModel::StaticType().Name(), [](KivoGUI::ViewModel& view) {
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(&view, /*isIsolated=*/false, /*allowBack=*/true);
    });
}

void VizaDidavLeaderboardTabViewModel::CreateRankedGameButtonPressed() {
    if (auto* manager = RankedTabsManager()) manager->CreateRankedGame(Duvevoze::Common::StartContext::RankedPlayHub);
}

// ---- the prizes tab ----

void VizaDidavRewardsViewModel::Describe(Engine::ClassBuilder<VizaDidavRewardsViewModel>& c) {
    using V = VizaDidavRewardsViewModel;
    c.Namespace("Zidavo.Client")
        .Property("TopMarquee", [](const V& vm) { return vm.TopMarquee(); })
        .Property("MarqueeTitle", &V::MarqueeTitle)
        .Property("MarqueeSubtitle", &V::MarqueeSubtitle)
        .Property("MarqueeTimeRemainingString", &V::MarqueeTimeRemainingString)
        .Property("RankIcon", &V::RankIcon)
        .Property("NextRankIcon", &V::NextRankIcon)
        .Property("CurrentProgressToNextRank", &V::CurrentProgressToNextRank)
        .Property("CurrentProgressToNextRankString", &V::CurrentProgressToNextRankString)
        .Property("WinsToNextRankString", &V::WinsToNextRankString)
        .Property("IsMasterTierFinished", &V::IsMasterTierFinished)
        .Property("CongratulationsMessage", &V::CongratulationsMessage)
        .Property("CurrentRankPrizeString", &V::CurrentRankPrizeString)
        .Property("NextRankPrizeString", &V::NextRankPrizeString)
        .Property("ShowSilverTier", &V::ShowSilverTier)
        .Property("ShowGoldTier", &V::ShowGoldTier)
        .Property("ShowEmeraldTier", &V::ShowEmeraldTier)
        .Property("SilverTierRewardsString", &V::SilverTierRewardsString)
        .Property("GoldTierRewardsString", &V::GoldTierRewardsString)
        .Property("EmeraldTierRewardsString", &V::EmeraldTierRewardsString)
        .Property("MasterTierRewardsString", &V::MasterTierRewardsString)
        .Property("PlayersReachedMasterString", &V::PlayersReachedMasterString)
        .Property("RankedPrizesAvailibleTimeString", &V::RankedPrizesAvailibleTimeString)
        .Method("StartDiceDuel", &V::StartDiceDuel);
}

void VizaDidavRewardsViewModel::OnFirstFrame() {
    // Not the view model's own start: its own steps take its place.
    Engine::Component::OnFirstFrame();
    // The flag pairs registration with OnTeardown: a view model torn down before its first frame
    // has nothing to unregister.
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<VizaDidavRewardsViewModel>(*this);
    }
    if (auto* manager = RankedTabsManager())
        _onManager = manager->ListenOnPropertyChanged([self = Engine::Ref<VizaDidavRewardsViewModel>(this)](const std::string& name) {
            if (self) self->GetActiveSeason(name);
        });
    // Read before GetActiveSeason, because the properties raised there build texts with this
    // colour. It is kept from then on, while the quantity and player count colours are looked up
    // each time a text is built.
    _mainTextColor = RankedThemeColor("BVThemeColorDarkText", Engine::Color::White());
    GetActiveSeason("SeasonsUpdated");
}

void VizaDidavRewardsViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<VizaDidavRewardsViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// Refreshes the season, its picture and the player's place in it, then raises the properties
// together. Without a manager it changes nothing and the earlier season stays.
void VizaDidavRewardsViewModel::GetActiveSeason(const std::string& propertyName) {
    auto* manager = RankedTabsManager();
    if (propertyName != "SeasonsUpdated" || !manager) return;
    _activeSeason = manager->ActiveSeason();
    if (_activeSeason && _activeSeason->Season) {
        const auto& url = _activeSeason->Season->BackgroundImageUrl;
        // Each request takes the next number and its callback compares it with the latest. If
        // picture 1 arrives after request 2 was made, 1 differs from 2 and it is dropped, so a
        // slow download cannot replace a newer one. Until a picture arrives the previous one
        // stays.
        if (url && !url->empty())
            if (auto* textures = FindService<TextureManager>())
                textures->GetSpriteAsync(*url, [self = Engine::Ref<VizaDidavRewardsViewModel>(this), request = ++_marqueeRequest](
                                                   TextureManager::Sprite sprite) {
                    if (!self || self->_marqueeRequest != request || !sprite) return;
                    self->_topMarquee = Engine::Value::BoxShared(std::move(sprite));
                    self->RaisePropertyChanged("TopMarquee");
                });
        // Both places are worked out before the properties are raised, since the icons and prize
        // texts read them. They are not reset when there is no season, which is why their readers
        // test the season too.
        _tierAndLevel = manager->GetTierAndLevel(*_activeSeason);
        _nextTierAndLevel = manager->GetNextTierAndLevel();
    }
    RaiseAllPropertiesChanged();
}

std::string VizaDidavRewardsViewModel::MarqueeTitle() const {
    // [dc:ranked-server-texts-escaped]
    return _activeSeason && _activeSeason->Season ? EscapeMarkup(_activeSeason->Season->Name.value_or("")) : std::string();
}

std::string VizaDidavRewardsViewModel::MarqueeSubtitle() const {
    return _activeSeason && _activeSeason->Season ? EscapeMarkup(_activeSeason->Season->BannerSubtitle.value_or("")) : std::string();
}

std::string VizaDidavRewardsViewModel::MarqueeTimeRemainingString() const {
    // [dc:ranked-prize-times] A season that has ended reads nothing, not "-1d".
    const auto seconds = RankedTabsSecondsLeft(_activeSeason);
    // Whole units are cut off, not rounded: 93784 seconds give 93784 / 86400 = 1 day, 26 % 24 = 2
    // hours and 1563 % 60 = 3 minutes, so "1d 2h 3m". The leftover 4 seconds are not shown, and
    // the last minute reads "0d 0h 0m".
    if (!seconds || *seconds <= 0) return {};
    return std::to_string(*seconds / 86400) + "d " + std::to_string(*seconds / 3600 % 24) + "h " + std::to_string(*seconds / 60 % 60) + "m";
}

std::string VizaDidavRewardsViewModel::RankedPrizesAvailibleTimeString() const {
    // [dc:ranked-prize-times] Before a season, or after its end, nothing (no raw "{0}", no negative days).
    const auto seconds = RankedTabsSecondsLeft(_activeSeason);
    // Same arithmetic as the marquee's time but without minutes, so less than an hour left reads
    // "0d 0h".
    if (!seconds || *seconds <= 0) return {};
    return Filled("RankedRewardedTimeLabel", "Rank Prizes Awarded In: {0}",
                  {std::to_string(*seconds / 86400) + "d " + std::to_string(*seconds / 3600 % 24) + "h"});
}

Engine::Value VizaDidavRewardsViewModel::RankIcon() const {
    auto* images = RankedTabsImages();
    if (!images) return {};
    // Two different empty cases: no image service gives no icon at all, while a missing season or
    // place gives the default rank icon. The place holds the tier first, then the level.
    if (!_activeSeason || !_tierAndLevel) return images->DefaultRankIconSprite();
    return images->GetSeasonIconSprite((*_tierAndLevel)[0], (*_tierAndLevel)[1]);
}

Engine::Value VizaDidavRewardsViewModel::NextRankIcon() const {
    const auto* manager = RankedTabsManager();
    return manager ? manager->GetNextRankImage() : Engine::Value{};
}

float VizaDidavRewardsViewModel::CurrentProgressToNextRank() const {
    const auto* manager = RankedTabsManager();
    return manager && _activeSeason ? manager->GamesToNextRank() : 0.0f;
}

std::string VizaDidavRewardsViewModel::CurrentProgressToNextRankString() const {
    const auto* manager = RankedTabsManager();
    if (!manager) return {};
    // Wins within the current rank over the wins it takes to leave it, as in "2/5".
    // WinsToNextRankString subtracts the same two figures, so the two texts agree.
    return std::to_string(manager->WinsThisRank()) + "/" + std::to_string(manager->WinsToProgress());
}

bool VizaDidavRewardsViewModel::IsMasterTierFinished() const {
    const std::size_t tiers = RankedTabsTierCount(_activeSeason);
    // The tier count must be tested before tiers - 1 is used as an index below.
    if (!_tierAndLevel || tiers == 0) return false;
    const int lastTier = static_cast<int>(tiers) - 1;
    const int lastLevel = static_cast<int>(RankedTabsLevelCount(RankedTabsTier(_activeSeason, tiers - 1))) - 1;
    // Compares 0-based indexes, in int so that a last tier without levels gives -1 instead of
    // wrapping. With 5 tiers and a single level in the last, the place must be tier 4, level 0.
    return (*_tierAndLevel)[0] >= lastTier && (*_tierAndLevel)[1] >= lastLevel;
}

std::string VizaDidavRewardsViewModel::WinsToNextRankString() const {
    if (IsMasterTierFinished()) return {};
    const auto* manager = RankedTabsManager();
    if (_activeSeason && manager) {
        const int left = manager->WinsToProgress() - manager->WinsThisRank();
        // With 5 wins needed and 3 made, left is 2 and the plural text is used. A difference of 1
        // or less falls through to the singular text.
        if (left > 1) return Filled("RankedRewardsWinsToNextRank", "{0} Wins to Next Rank", {std::to_string(left)});
    }
    return Localized("RankedRewardsOneWinToNextRank", "1 Win to Next Rank");
}

std::string VizaDidavRewardsViewModel::CongratulationsMessage() const {
    return CommodityStringHelper::ColorString(Localized("CongratulationsMessage", "Congratulations You're Amazing!"), _mainTextColor);
}

// Joins the rewards into one line of coloured markup with " + " between them. A null list gives an
// empty text.
std::string VizaDidavRewardsViewModel::GenerateRewardsString(const Rewards& rewards) const {
    std::string text;
    if (!rewards) return text;
    const Engine::Color quantityColor = RankedThemeColor("BVThemeColorXpQuantity", RankedAccentFallback);
    bool first = true;
    for (const auto& reward : *rewards) {
        // Skipped before the separator is handled, so a null entry leaves no stray " + " at the
        // start or between two rewards.
        if (!reward) continue;
        if (!first) text += CommodityStringHelper::ColorString(" + ", _mainTextColor);
        first = false;
        const std::string key = reward->CommodityKey.value_or("");
        const std::string quantity = std::to_string(reward->Quantity);
        // The order of the tests matters: "Stars" must match the whole key, the next two match a
        // part of it, and the rest is the catch-all. Only the Stars quantity gets the accent
        // colour; the catch-all shows its quantity in the main text colour.
        if (key == "Stars") {
            text += CommodityStringHelper::ColorString(quantity, quantityColor) + " " + CommodityStringHelper::GetSprite(key).value_or("");
        } else if (RankedTabsContains(key, "VanityFrame") || RankedTabsContains(key, "VF")) {
            text += CommodityStringHelper::ColorString(CommodityStringHelper::GetColoredSprite("VanityFrames", _mainTextColor).value_or(""),
                                                       _mainTextColor);
        } else if (RankedTabsContains(key, "VanityDice")) {
            text += CommodityStringHelper::ColorString(CommodityStringHelper::GetColoredSprite("VanityDice", _mainTextColor).value_or(""),
                                                       _mainTextColor);
        } else {
            text += CommodityStringHelper::ColorString(
                quantity + " " + CommodityStringHelper::GetColoredSprite(key, _mainTextColor).value_or(""), _mainTextColor);
        }
    }
    return text;
}

// Turns a tier and level pair into that level's prize text; it serves both the current and the
// next place. A place outside the season's lists gives an empty text.
std::string VizaDidavRewardsViewModel::LevelPrize(const std::optional<std::array<int, 2>>& place) const {
    // Negative indexes are refused here, before the casts to an unsigned type would turn them into
    // huge values.
    if (!_activeSeason || !place || (*place)[0] < 0 || (*place)[1] < 0) return {};
    const auto* tier = RankedTabsTier(_activeSeason, static_cast<std::size_t>((*place)[0]));
    // Covers a null tier as well, since its level count is 0 and no index is below that. The
    // dereference of tier->Levels on the next line depends on this test.
    if (static_cast<std::size_t>((*place)[1]) >= RankedTabsLevelCount(tier)) return {};
    const auto& level = (*tier->Levels)[static_cast<std::size_t>((*place)[1])];
    return level && level->ThresholdRewards ? GenerateRewardsString(level->ThresholdRewards->Rewards) : std::string();
}

std::string VizaDidavRewardsViewModel::CurrentRankPrizeString() const { return LevelPrize(_tierAndLevel); }

std::string VizaDidavRewardsViewModel::NextRankPrizeString() const { return LevelPrize(_nextTierAndLevel); }

bool VizaDidavRewardsViewModel::ShowTier(int below) const {
    // Strictly below: with `below` at 2, a player in tier 1 sees the section, and it disappears on
    // reaching tier 2 at any level. Without a season or a place it is hidden.
    return _activeSeason && _tierAndLevel && (*_tierAndLevel)[0] < below;
}

std::string VizaDidavRewardsViewModel::TierRewardsString(std::size_t index) const {
    if (!_activeSeason || !_nextTierAndLevel) return {};
    // [dc:ranked-tabs-thin-seasons] A tier the season does not have has no section.
    const auto* tier = RankedTabsTier(_activeSeason, index);
    if (!tier) return {};
    // The threshold reward supplies both the prize for reaching the tier and the wins it starts
    // at, while {3} comes from the tier's separate WinRewards. Without a threshold the prize is
    // empty and the wins read 0. The same text key serves whichever tier is passed in.
    const auto& threshold = tier->TierThresholdReward;
    const int32_t wins = threshold && threshold->Threshold ? threshold->Threshold->Wins : 0;
    // [dc:ranked-prize-color-tag] The colour tag that closes the section, spelled as one.
    return Filled("RankedPrizeSilverTier",
                  "<b>Reach {0} to win {1}</b>\n<color=#2E658AFF>Starts at {2} Total Wins\nEarn up to {3}</color>",
                  {EscapeMarkup(tier->Name.value_or("")), GenerateRewardsString(threshold ? threshold->Rewards : nullptr),
                   std::to_string(wins), GenerateRewardsString(tier->WinRewards)});
}

std::string VizaDidavRewardsViewModel::PlayersReachedMasterString() const {
    if (!_activeSeason) return {};
    // Missing community figures count as 0 masters, which takes the plural text, as only exactly 1
    // uses the singular.
    const int32_t masters = _activeSeason->Community ? _activeSeason->Community->NumMasters : 0;
    const std::string templateText =
        masters == 1 ? Localized("RankedRewardsOnePlayerReachedMaster", "{0} player have reached Master Tier this season")
                     : Localized("RankedRewardsPlayersReachedMaster", "{0} players have reached Master Tier this season");
    const Engine::Color numberColor = RankedThemeColor("BVThemeColorLightTextOnLightBackgroundContrast", RankedAccentFallback);
    // The template is coloured while it still holds {0}, and the number goes in afterwards with
    // its own colour tag. The number therefore sits inside the main colour and keeps its accent.
    return StringExtensions::FillPlaces(CommodityStringHelper::ColorString(templateText, _mainTextColor),
                                        {CommodityStringHelper::ColorString(std::to_string(masters), numberColor)});
}

void VizaDidavRewardsViewModel::StartDiceDuel() {
    // Uses the same start context as the leaderboard tab's button, so the manager is given no sign
    // of which tab the game came from.
    if (auto* manager = RankedTabsManager()) manager->CreateRankedGame(Duvevoze::Common::StartContext::RankedPlayHub);
}

void RegisterRankedMenuTabTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<VizaDidavLeaderboardTabViewModel>("Competition");
    types.Register<VizaDidavRewardsViewModel>("Competition");
}

}  // namespace Zidavo::Client
