/*
 * Backs the ranked menu: its tab state and season banner, the main tab with the player's rank and
 * play button, and the cells for recent ranked games. The menu and the main tab each listen to the
 * manager, and a "SeasonsUpdated" notice makes them take its active season again and raise their
 * properties. The two countdowns have no loop: reading the text arms a single wait, and the wait
 * ends by raising the property with a new read. Downloads carry a request number, so an answer
 * meant for an earlier season, set-up or game is dropped. The portrait and the cells' results also
 * wait for one shared readiness check.
 */
#include "competition/ranked/RankedMenu.h"

#include <algorithm>
#include <cstdio>

#include "engine/BoxedLists.h"
#include "accounts/PlayerReadiness.h"
#include "competition/CompetitionSupport.h"
#include "competition/ranked/RankedLeaderboard.h"
#include "competition/ranked/RankedScreens.h"
#include "content/images/StaticImages.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "engine/GameObject.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "games/store/GamesManager.h"
#include "records/game/GameReplies.h"
#include "services/economy/CommodityStringHelper.h"
#include "tutorial/lessons/FtueManager.h"
#include "core/text/StringExtensions.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "vanity/PlayerPortrait.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::GameInfoDto;

namespace {

// Looked up again at each use and null while no manager is registered. Callers test for that and
// fall back to a default or do nothing.
RankedPlayManager* RankedMenuManager() { return FindService<RankedPlayManager>(); }
StaticImages* RankedMenuImages() { return FindService<StaticImages>(); }

// Built on first use and shared by the main tab and the recent game cells, so a test set through
// SetReadyToPlayTest holds for both.
ReadyCheck& MainTabReady() {
    static ReadyCheck check(ServicesUpAndPlayerReady);
    return check;
}

// Pads to at least two digits and never cuts: 7 gives "07" and 120 gives "120". The longest
// int64_t takes 20 characters with its sign, so 24 bytes leave room for the terminator.
std::string RankedTwoDigits(int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

Engine::Value MenuDefaultRankIcon() {
    auto* images = RankedMenuImages();
    return images ? images->DefaultRankIconSprite() : Engine::Value();
}

std::optional<int> RankedMenuDeviceUserId() {
    auto* user = FindService<ISignedInUser>();
    return user ? user->SignedInUserId() : std::nullopt;
}

}  // namespace

// ---- the time texts ----

std::string RankedTimeTexts::SeasonLeft(int64_t seconds) {
    // Units that are zero are left out, and the days and hours bring their own trailing space.
    // 93784 seconds give "01d 02h 03m", with the 4 odd seconds dropped, and exactly one day gives
    // "01d ".
    if (seconds <= 0) return {};
    // The last minute counts in seconds, 60 included: 60 gives "60s " and 61 gives "01m".
    // SeasonExpires changes to its one-second step at the same bound, so the two must move
    // together.
    if (seconds <= 60) return RankedTwoDigits(seconds) + "s ";
    const int64_t days = seconds / 86400;
    const int64_t hours = seconds / 3600 % 24;
    const int64_t minutes = seconds / 60 % 60;
    std::string text;
    if (days >= 1) text += RankedTwoDigits(days) + "d ";
    if (hours >= 1) text += RankedTwoDigits(hours) + "h ";
    if (minutes >= 1) text += RankedTwoDigits(minutes) + "m";
    return text;
}

std::string RankedTimeTexts::NextFree(int64_t seconds) {
    if (seconds <= 0) return {};
    std::string text;
    // Exactly one hour belongs to the branch below: 3600 gives "60m ", while 3601 gives "01h ".
    // NextFreeTitle chooses its step at the same bound.
    if (seconds > 3600) {
        const int64_t days = seconds / 86400;
        const int64_t hours = seconds / 3600 % 24;
        const int64_t minutes = seconds / 60 % 60;
        if (days >= 1) text += RankedTwoDigits(days) + "d ";
        if (hours >= 1) text += RankedTwoDigits(hours) + "h ";
        if (minutes >= 1) text += RankedTwoDigits(minutes) + "m";
        return text;
    }
    // Up to an hour the seconds show as well, so 125 gives "02m 05s".
    const int64_t minutes = seconds / 60;
    const int64_t rest = seconds % 60;
    if (minutes >= 1) text += RankedTwoDigits(minutes) + "m ";
    if (rest >= 1) text += RankedTwoDigits(rest) + "s";
    return text;
}

// ---- the menu ----

void VizaDidavMenuViewModel::Describe(Engine::ClassBuilder<VizaDidavMenuViewModel>& c) {
    using V = VizaDidavMenuViewModel;
    // Reading SeasonExpires restarts its timer, so the getter is not const and the binding has to
    // cast the const away. A read of this property therefore has a side effect.
    c.Namespace("Zidavo.Client")
        .Property("MenuState", &V::MenuState)
        .Property("SeasonTitle", &V::SeasonTitle)
        .Property("SeasonSubtitle", &V::SeasonSubtitle)
        .Property("SeasonExpires", [](const V& vm) { return const_cast<V&>(vm).SeasonExpires(); })
        .Property("TopMarquee", &V::TopMarquee)
        .Property("ActiveSeason", [](const V& vm) { return Engine::Value::BoxShared(vm.ActiveSeason()); })
        .Method("OpenLeaderboardMenu", &V::OpenLeaderboardMenu)
        .Method("OpenMainMenu", &V::OpenMainMenu)
        .Method("OpenPrizesMenu", &V::OpenPrizesMenu)
        .Method("NextMenu", &V::NextMenu)
        .Method("PrevMenu", &V::PrevMenu)
        .Method("OnLoaded", &V::OnLoaded);
}

void VizaDidavMenuViewModel::OnLoaded() {
    // OnLoaded may run more than once, but the registration must happen once, to pair with the
    // single Unregister in OnTeardown.
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<VizaDidavMenuViewModel>(*this);
    }
    // Each load returns to the main tab, whichever tab was open before.
    SetMenuState(static_cast<int>(VizaDidavMenuState::Main));
}

void VizaDidavMenuViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<VizaDidavMenuViewModel>(*this);
    // Cleared so that a second teardown does not unregister again, and a later load can register
    // anew.
    _registered = false;
    ViewModel::OnTeardown();
}

void VizaDidavMenuViewModel::OnFirstFrame() {
    // Not the view model's own start: the manager's notices take its place.
    Engine::Component::OnFirstFrame();
    if (auto* manager = RankedMenuManager())
        _onManager = manager->ListenOnPropertyChanged([self = Engine::Ref<VizaDidavMenuViewModel>(this)](const std::string& name) {
            if (self) self->GetActiveSeason(name);
        });
    // The season may have arrived before the subscription, and then no notice would tell of it.
    // Feeding the name in by hand takes the same path as a real notice.
    GetActiveSeason("SeasonsUpdated");
}

void VizaDidavMenuViewModel::OnActivated() {
    ViewModel::OnActivated();
    // The first activation only sets the flag, since OnFirstFrame reads what the manager already
    // holds. Later activations ask the manager to update the seasons.
    if (!_hasEnabledBefore) {
        _hasEnabledBefore = true;
        return;
    }
    if (auto* manager = RankedMenuManager()) manager->UpdateSeasons(true);
}

void VizaDidavMenuViewModel::SetMenuState(int state) {
    // Values past either end stay on the end tab: -1 becomes 0 and 3 becomes 2. The notice goes
    // out even when the state has not changed.
    _menuState = static_cast<VizaDidavMenuState>(std::clamp(state, 0, 2));
    RaisePropertyChanged("MenuState", MenuState());
}

void VizaDidavMenuViewModel::GetActiveSeason(const std::string& propertyName) {
    // A queued rank-up leaves the season as it is, so nothing is read again here. Names other than
    // these two are ignored.
    if (propertyName == "QueuedTierUp") return ShowRankUps();
    if (propertyName != "SeasonsUpdated") return;
    const auto* manager = RankedMenuManager();
    _activeSeason = manager ? manager->ActiveSeason() : nullptr;
    if (_activeSeason && _activeSeason->Season && _activeSeason->Season->BackgroundImageUrl) {
        // Only the latest season's picture lands: an earlier download that
        // answers late is dropped.
        const uint64_t request = ++_marqueeRequest;
        RankedLoadPicture(_activeSeason->Season->BackgroundImageUrl,
                          [self = Engine::Ref<VizaDidavMenuViewModel>(this), request](Engine::Value picture) {
                              if (!self || self->IsDestroyed() || request != self->_marqueeRequest) return;
                              self->_topMarquee = std::move(picture);
                              self->RaisePropertyChanged("TopMarquee", self->_topMarquee);
                          });
    }
    // Sent without waiting for the picture, so the season's texts appear at once and the marquee
    // follows with its own notice.
    RaiseAllPropertiesChanged();
}

void VizaDidavMenuViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    if (IsActiveAndEnabled())
        if (auto* lessons = FindService<FtueManager>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::RankedPlayHub, false);
    // A rank-up queued while the menu was moving or covered was turned away by ShowRankUps, and
    // this is where it gets its next chance.
    ShowRankUps();
}

void VizaDidavMenuViewModel::ShowRankUps() {
    // The rank-ups wait for the menu on top, or for its next coming in. [dc:ranked-rankup-opens]
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* manager = RankedMenuManager();
    if (!manager || !stack || stack->Current() != this || IsTransitioning()) return;
    manager->ShowPendingRankUps();
}

// The server's season texts go into rich text escaped. [dc:ranked-server-texts-escaped]
std::string VizaDidavMenuViewModel::SeasonTitle() const {
    return _activeSeason && _activeSeason->Season ? EscapeMarkup(_activeSeason->Season->Name.value_or("")) : std::string();
}

std::string VizaDidavMenuViewModel::SeasonSubtitle() const {
    // The fixed text stands in only while there is no season. A season that lacks a banner
    // subtitle gives an empty line instead.
    if (!_activeSeason || !_activeSeason->Season) return "Rure Rarur";
    return EscapeMarkup(_activeSeason->Season->BannerSubtitle.value_or(""));
}

std::string VizaDidavMenuViewModel::SeasonExpires() {
    // An inactive menu gives no text and arms no timer, so the countdown stays still until the
    // property is read again while the menu is active.
    if (!_activeSeason || !_activeSeason->Season || !IsActiveAndEnabled()) return {};
    // Measured against the server's clock, so a wrong clock on the device does not shift the end.
    // The cast drops fractions, and the last part-second already counts as over.
    const int64_t seconds = static_cast<int64_t>((_activeSeason->Season->EndDate - ApproximateServerTime()).TotalSeconds());
    if (seconds <= 0) return {};
    // Restarting the one handle keeps a single wait pending however often the property is read.
    // With 150 seconds left the text goes "02m", "01m" at 90, "30s " at 30, and from there it
    // changes each second.
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _seasonTimer, UpdateSeasonExpires(seconds <= 60 ? 1.0f : 60.0f));
    return RankedTimeTexts::SeasonLeft(seconds);
}

Engine::Routine VizaDidavMenuViewModel::UpdateSeasonExpires(float delay) {
    co_await Engine::WaitSeconds(delay);
    // The read inside this call arms the next wait, which is what keeps the countdown going. It
    // ends by itself when the menu is inactive or the season is over, because neither case arms
    // another.
    if (IsActiveAndEnabled()) RaisePropertyChanged("SeasonExpires", SeasonExpires());
}

// ---- the main tab ----

void VizaDidavMainTabViewModel::Describe(Engine::ClassBuilder<VizaDidavMainTabViewModel>& c) {
    using V = VizaDidavMainTabViewModel;
    // NextFreeTitle loses its const here for the same reason as the menu's SeasonExpires: a read
    // can take over the countdown's start value and start the timer.
    c.Namespace("Zidavo.Client")
        .Property("PlayerName", &V::PlayerName)
        .Property("RankedWins", &V::RankedWins)
        .Property("AverageScore", &V::AverageScore)
        .Property("RankIcon", &V::RankIcon)
        .Property("NextRankIcon", &V::NextRankIcon)
        .Property("GamesToNextRank", &V::GamesToNextRank)
        .Property("PlayText", &V::PlayText)
        .Property("HasFreeDuel", &V::HasFreeDuel)
        .Property("NextFreeTitle", [](const V& vm) { return const_cast<V&>(vm).NextFreeTitle(); })
        .Property("ProfileImage", &V::ProfileImage)
        .Property("Frame", &V::Frame)
        .Property("RankedGames", [](const V& vm) { return Engine::BoxEach(vm.RankedGames()); })
        .Method("CreateRankedGameButtonPressed", &V::CreateRankedGameButtonPressed);
}

void VizaDidavMainTabViewModel::OnFirstFrame() {
    Engine::Component::OnFirstFrame();
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<VizaDidavMainTabViewModel>(*this);
    }
    const Engine::Ref<VizaDidavMainTabViewModel> self(this);
    if (auto* manager = RankedMenuManager())
        _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
            if (self) self->RankedPlayUpdate(name);
        });
    // The notice's name is not looked at, so a change of any property in the games store makes the
    // list be read again.
    if (auto* games = FindService<GamesManager>())
        _onGames = games->ListenOnPropertyChanged([self](const std::string&) {
            if (self) self->RaisePropertyChanged("RankedGames");
        });
    // Shows what the manager already holds, in case the seasons came before this tab began to
    // listen.
    RankedPlayUpdate("SeasonsUpdated");
}

void VizaDidavMainTabViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<VizaDidavMainTabViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void VizaDidavMainTabViewModel::SetReadyToPlayTest(std::function<bool()> test) { MainTabReady().SetTest(std::move(test)); }

void VizaDidavMainTabViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Each activation sets the portrait up again, and a set-up still waiting for readiness is
    // replaced rather than doubled.
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _setup, Setup());
    if (auto* manager = RankedMenuManager()) manager->UpdateSeasons(true);
    RaisePropertyChanged("RankedGames");
}

Engine::Routine VizaDidavMainTabViewModel::Setup() {
    auto ready = Engine::WaitUntil([] { return MainTabReady()(); });
    co_await ready;
    // Raised only after the wait, so pictures from the previous set-up may still land until this
    // one puts the defaults in.
    const uint64_t request = ++_portraitRequest;
    _playerProfilePicture = PlayerPortrait::DefaultPicture();
    _playerProfileFrame = PlayerPortrait::DefaultFrame();
    RaisePropertyChanged("ProfileImage", _playerProfilePicture);
    RaisePropertyChanged("Frame", _playerProfileFrame);
    const Engine::Ref<VizaDidavMainTabViewModel> self(this);
    // Builds one callback for each picture from the field to fill and the property to raise, so
    // both share the same checks. The name is kept as a bare pointer and must be a string literal,
    // which outlives the download.
    const auto deliver = [self, request](Engine::Value VizaDidavMainTabViewModel::*slot, const char* name) {
        return [self, request, slot, name](Engine::Value picture) {
            // A failed download keeps the default; an earlier set-up's answer is dropped.
            // [dc:ranked-failed-picture-keeps-default]
            if (!self || self->_portraitRequest != request || picture.IsNull()) return;
            (*self).*slot = std::move(picture);
            self->RaisePropertyChanged(name, (*self).*slot);
        };
    };
    PlayerPortrait::LoadPicture(deliver(&VizaDidavMainTabViewModel::_playerProfilePicture, "ProfileImage"));
    PlayerPortrait::LoadEquippedFrame(deliver(&VizaDidavMainTabViewModel::_playerProfileFrame, "Frame"));
}

void VizaDidavMainTabViewModel::RankedPlayUpdate(const std::string& propertyName) {
    if (propertyName == "SeasonsUpdated") {
        const auto* manager = RankedMenuManager();
        _activeSeason = manager ? manager->ActiveSeason() : nullptr;
        // -1 marks the countdown as not yet taken from the season. It has to be set before the
        // notice below, because the read that follows is what makes NextFreeTitle take the new
        // value.
        _nextFreeTimeRemaining = -1;
        RaiseAllPropertiesChanged();
    } else if (propertyName == "QueuedTierUp") {
        // A rank-up touches only the two icons and the progress between them, so the free duel
        // countdown keeps running undisturbed.
        RaisePropertyChanged("RankIcon", RankIcon());
        RaisePropertyChanged("NextRankIcon", NextRankIcon());
        RaisePropertyChanged("GamesToNextRank", GamesToNextRank());
    }
}

// Escaped for the rich text of the tab. [dc:ranked-names-escaped]
std::string VizaDidavMainTabViewModel::PlayerName() const {
    auto* user = FindService<ISignedInUser>();
    const auto name = user ? user->SignedInUserName() : std::nullopt;
    return name ? EscapeMarkup(*name) : std::string();
}

std::string VizaDidavMainTabViewModel::RankedWins() const {
    const auto& player = _activeSeason ? _activeSeason->Player : nullptr;
    // Without a season, a player or a rank this reads as zero wins rather than as an empty text.
    return IntExtensions::GroupedString(player && player->Rank ? player->Rank->Wins : 0);
}

std::string VizaDidavMainTabViewModel::AverageScore() const {
    const auto& player = _activeSeason ? _activeSeason->Player : nullptr;
    return IntExtensions::GroupedString(player ? player->AverageScore : 0);
}

Engine::Value VizaDidavMainTabViewModel::RankIcon() const {
    const auto* manager = RankedMenuManager();
    auto* images = RankedMenuImages();
    // The default icon stands in until the season, the manager and the images are all there.
    if (!_activeSeason || !manager || !images) return MenuDefaultRankIcon();
    const auto place = manager->GetTierAndLevel(*_activeSeason);
    return images->GetSeasonIconSprite(place[0], place[1]);
}

Engine::Value VizaDidavMainTabViewModel::NextRankIcon() const {
    const auto* manager = RankedMenuManager();
    const Engine::Value icon = manager ? manager->GetNextRankImage() : Engine::Value();
    return icon.IsNull() ? MenuDefaultRankIcon() : icon;
}

float VizaDidavMainTabViewModel::GamesToNextRank() const {
    const auto* manager = RankedMenuManager();
    return manager ? manager->GamesToNextRank() : 0.0f;
}

std::string VizaDidavMainTabViewModel::PlayText() const {
    const auto* manager = RankedMenuManager();
    const auto tier = manager ? manager->GetCurrentTier() : nullptr;
    // Tested before the free ante, so the button asks for patience while the tier is unknown, even
    // when the next duel is free.
    if (!tier) return "Please wait";
    if (_activeSeason && _activeSeason->Player && _activeSeason->Player->HasFreeAnte)
        return Localized("VizaDidavPlayFree", "Play Ranked - FREE");
    // The ante brings its own leading space, because the pattern puts {0} right behind the dash.
    // With the default pattern a cost of 50 reads "Play Ranked - 50 " and then the sprite; a
    // commodity without a sprite shows the number alone.
    const std::string ante =
        tier->AnteCost ? " " + std::to_string(tier->AnteCost->Quantity) + " " +
                             CommodityStringHelper::GetSprite(tier->AnteCost->CommodityKey, "", std::nullopt).value_or("")
                       : std::string();
    return Competition::Filled("VizaDidavPlay", "Play Ranked -{0}", {ante});
}

bool VizaDidavMainTabViewModel::HasFreeDuel() const {
    // A countdown still at -1 counts as free as well, which is why NextFreeTitle raises
    // HasFreeDuel as soon as it has taken the real value.
    if (!_activeSeason || _nextFreeTimeRemaining <= 0) return true;
    return _activeSeason->Player && _activeSeason->Player->HasFreeAnte;
}

std::string VizaDidavMainTabViewModel::NextFreeTitle() {
    // The season's value is taken once for each season update, and from then on the tab counts by
    // itself.
    if (_nextFreeTimeRemaining == -1 && _activeSeason && _activeSeason->Player) {
        // The floor of zero keeps a negative value from passing for the -1 mark, which would make
        // each read take it over again.
        _nextFreeTimeRemaining = std::max<int64_t>(0, _activeSeason->Player->RemainingSecondsBeforeNextFreeAnte);
        RaisePropertyChanged("HasFreeDuel", HasFreeDuel());
    }
    std::string time;
    if (_nextFreeTimeRemaining > 0) {
        time = RankedTimeTexts::NextFree(_nextFreeTimeRemaining);
        // The step follows the text: minutes above an hour, seconds from there on. 3661 goes to
        // 3601, then to 3541, which reads "59m 01s" and falls by one each second.
        const float step = _nextFreeTimeRemaining > 3600 ? 60.0f : 1.0f;
        // An inactive tab still gets its text, but no timer is armed for it.
        if (IsActiveAndEnabled())
            Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _freeTimer, UpdateNextFreeTime(step));
    }
    return Competition::Filled("NextFreeTitle", "Next FREE Varo Duel in: {0}", {time});
}

Engine::Routine VizaDidavMainTabViewModel::UpdateNextFreeTime(float step) {
    co_await Engine::WaitSeconds(step);
    // The count falls by the step and not by the clock, so time spent inactive is not taken off.
    // The next "SeasonsUpdated" notice puts it right by taking the season's value again.
    if (_nextFreeTimeRemaining > 0 && IsActiveAndEnabled()) {
        _nextFreeTimeRemaining = std::max<int64_t>(0, _nextFreeTimeRemaining - static_cast<int64_t>(step));
        RaisePropertyChanged("NextFreeTitle", NextFreeTitle());
    }
}

std::vector<std::shared_ptr<GameInfoDto>> VizaDidavMainTabViewModel::RecentRanked(
    const std::vector<std::shared_ptr<GameInfoDto>>& summaries) {
    // Empty entries and unranked games are left out before the sort, so the comparison may follow
    // its pointers unchecked.
    std::vector<std::shared_ptr<GameInfoDto>> ranked;
    for (const auto& summary : summaries)
        if (summary && summary->IsRanked) ranked.push_back(summary);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        // Games with a last move come before those without one. Two undated games compare as
        // equal, which the sort's ordering rule demands, and the stable sort keeps them in their
        // given order.
        if (!a->LastMoveDate || !b->LastMoveDate) return a->LastMoveDate.has_value() && !b->LastMoveDate.has_value();
        return *a->LastMoveDate > *b->LastMoveDate;
    });
    // Cut only after sorting, so the newest games remain. The size test keeps resize from padding
    // a short list with null games.
    if (ranked.size() > static_cast<std::size_t>(MaxRecentGames)) ranked.resize(MaxRecentGames);
    return ranked;
}

std::vector<std::shared_ptr<GameInfoDto>> VizaDidavMainTabViewModel::RankedGames() const {
    auto* games = FindService<GamesManager>();
    return games ? RecentRanked(games->GameSummaries()) : std::vector<std::shared_ptr<GameInfoDto>>{};
}

void VizaDidavMainTabViewModel::CreateRankedGameButtonPressed() {
    if (auto* manager = RankedMenuManager()) manager->CreateRankedGame(Duvevoze::Common::StartContext::RankedPlayHub);
}

// ---- a recent game ----

void RecentGameCellViewModel::Describe(Engine::ClassBuilder<RecentGameCellViewModel>& c) {
    using V = RecentGameCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Result", &V::Result)
        .Property("TurnClock", [](const V& vm) { return Competition::TextValue(vm.TurnClock()); })
        .Property("InProgress", &V::InProgress)
        .Property("AlphaValue", &V::AlphaValue)
        .Property("OpponentRankIcon", [](const V& vm) { return vm._opponentRankIcon; })
        .Property("OpponentPicture", [](const V& vm) { return vm._opponentPicture; })
        .Property("OpponentVanityFrame", [](const V& vm) { return vm._opponentVanityFrame; });
}

void RecentGameCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // Data of another type, or none, leaves the cell without a game, and Setup then stays with the
    // defaults.
    _gameInfo = data.TryAs<std::shared_ptr<GameInfoDto>>().value_or(nullptr);
    StartSetup();
    // Routines are started only on an active, enabled cell. For the others OnActivated makes up
    // for it.
    if (GetGameObject().ActiveInHierarchy() && IsEnabled())
        Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _timer, UpdateTimer());
}

void RecentGameCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _timer, UpdateTimer());
    // A cell still waiting for readiness starts its wait again. One already set up has its result
    // and needs only the frame, under the current request number so that the answer is accepted.
    if (_awaitingReady) Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _setup, SetupWhenReady());
    else if (_gameInfo) Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _frame, LoadFrame(_imagesRequest));
}

void RecentGameCellViewModel::StartSetup() {
    if (MainTabReady()()) {
        _awaitingReady = false;
        // A wait left from earlier data would otherwise run Setup a second time.
        if (_setup.IsRunning()) StopRoutine(_setup);
        return Setup();
    }
    // Until then the cell reads as running, with the default pictures.
    _awaitingReady = true;
    ShowDefaults();
    RaiseAllPropertiesChanged();
    if (GetGameObject().ActiveInHierarchy() && IsEnabled())
        Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _setup, SetupWhenReady());
}

Engine::Routine RecentGameCellViewModel::SetupWhenReady() {
    auto ready = Engine::WaitUntil([] { return MainTabReady()(); });
    co_await ready;
    // Cleared so that the next activation loads just the frame instead of waiting and setting
    // everything up again.
    _awaitingReady = false;
    Setup();
}

void RecentGameCellViewModel::ShowDefaults() {
    _inProgress = true;
    _result.clear();
    _opponentRankIcon = MenuDefaultRankIcon();
    // Cells can be given another game while pictures are on their way. The new number makes the
    // answers for the previous game fail their check.
    ++_imagesRequest;
    auto* images = RankedMenuImages();
    _opponentPicture = images ? images->DefaultProfilePictureSprite() : Engine::Value();
    _opponentVanityFrame = images ? images->DefaultVanityFrameSprite() : Engine::Value();
}

void RecentGameCellViewModel::Setup() {
    // Starting from the defaults keeps the previous game's result and pictures from showing under
    // the new one.
    ShowDefaults();
    if (!_gameInfo) return RaiseAllPropertiesChanged();
    const auto me = RankedMenuDeviceUserId();
    const auto& info = *_gameInfo;
    _inProgress = false;
    switch (info.Status) {
        // The result stays empty here because Result shows the running turn clock for a game in
        // play.
        case GameStatus::Playing: _inProgress = true; break;
        case GameStatus::Searching:
            _inProgress = true;
            _result = Localized("Searching", "Searching...");
            break;
        case GameStatus::Resigned:
            // Counts as a win unless the signed-in player is known to have resigned. With player 7
            // signed in, a resignation by 9 is a win and one by 7 a loss; a missing id on either
            // side reads as a win.
            _result = !info.ResigningPlayerId || !me || *info.ResigningPlayerId != *me ? Localized("RecentRankedResultWin", "You Won!")
                                                                                    : Localized("RecentRankedResultLoss", "You Lost!");
            break;
        case GameStatus::Won:
            // The other way round from a resignation: a win needs both ids present and equal, and
            // a missing one reads as a loss.
            _result = info.WinningPlayerId && me && *info.WinningPlayerId == *me ? Localized("RecentRankedResultWin", "You Won!")
                                                                              : Localized("RecentRankedResultLoss", "You Lost!");
            break;
        case GameStatus::Tied: _result = Localized("RecentRankedResultTied", "You Tied!"); break;
        default: _result = Localized("RecentRankedResultLoss", "You Lost!"); break;
    }
    // The opponent is Player1 when the ids match and Player2 otherwise, which may be null, so the
    // uses below test it. LoadFrame chooses in the same way and must stay in step.
    const auto& opponent = info.Player1 && info.OpponentUserId == info.Player1->UserId ? info.Player1 : info.Player2;
    if (const auto* manager = RankedMenuManager(); manager && opponent && opponent->RankedPlayRank)
        _opponentRankIcon = manager->GetRankImage(opponent->RankedPlayRank->Wins, opponent->RankedPlayRank->MasterWinStreak);
    // Set before the notice below, so the row shows the opponent's own default picture while the
    // download runs.
    if (auto* images = RankedMenuImages(); images && opponent) _opponentPicture = images->GetDefaultProfilePicture(opponent->UserId);
    RaiseAllPropertiesChanged();
    // The pictures after the status line: they never hold it back. [dc:ranked-recent-status-first]
    if (!opponent) return;
    // This is the number ShowDefaults raised at the top of Setup, so both the picture and the
    // frame belong to this binding.
    const uint64_t request = _imagesRequest;
    RankedLoadPicture(opponent->PictureUrlLarge, [self = Engine::Ref<RecentGameCellViewModel>(this), request](Engine::Value picture) {
        if (!self || self->_imagesRequest != request) return;
        self->_opponentPicture = std::move(picture);
        self->RaisePropertyChanged("OpponentPicture");
    });
    if (GetGameObject().ActiveInHierarchy() && IsEnabled())
        Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _frame, LoadFrame(request));
}

Engine::Routine RecentGameCellViewModel::LoadFrame(uint64_t request) {
    auto catalogue = Engine::WaitWhile([] { return RankedVanityItemsPending(); });
    co_await catalogue;
    // The wait can last many frames, and the cell may hold another game by now. The reference to
    // the game is taken only after it, since a rebind during the wait could have released the old
    // one.
    if (!_gameInfo || _imagesRequest != request) co_return;
    const auto& info = *_gameInfo;
    const auto& opponent = info.Player1 && info.OpponentUserId == info.Player1->UserId ? info.Player1 : info.Player2;
    if (!opponent) co_return;
    RankedLoadFrame(opponent->EquippedVanityItems, [self = Engine::Ref<RecentGameCellViewModel>(this), request](Engine::Value frame) {
        if (!self || self->_imagesRequest != request) return;
        self->_opponentVanityFrame = std::move(frame);
        self->RaisePropertyChanged("OpponentVanityFrame");
    });
}

// Escaped for the rich text of the row. [dc:ranked-names-escaped]
std::string RecentGameCellViewModel::OpponentName() const {
    if (!_gameInfo) return {};
    // The display name goes first, then the plain name, and an empty text if the game has neither.
    return EscapeMarkup(_gameInfo->OpponentDisplayName.value_or(_gameInfo->OpponentName.value_or("")));
}

std::string RecentGameCellViewModel::Result() const {
    // Read live, so the clock moves without a new Setup, and it shows even before the readiness
    // check has passed.
    if (_inProgress && _gameInfo && _gameInfo->Status == GameStatus::Playing) return TurnClock().value_or("");
    return _result;
}

std::optional<std::string> RecentGameCellViewModel::TurnClock() const {
    if (!_gameInfo) return std::nullopt;
    if (_gameInfo->Status == GameStatus::Searching) return Localized("Searching", "Searching...");
    // A game without a turn limit, or without a date to count from, has no clock at all, which
    // differs from an expired one.
    if (!_gameInfo->TimeLimitLastTurnDate || !_gameInfo->TurnTimeLimitMinutes) return std::nullopt;
    // The deadline is the last turn's date plus the limit: a turn at 12:00 with 90 minutes, read
    // at 13:10 server time, leaves 20 minutes.
    const auto left = _gameInfo->TimeLimitLastTurnDate->AddMinutes(*_gameInfo->TurnTimeLimitMinutes) - ApproximateServerTime();
    if (left.TotalSeconds() <= 0) return Localized("RankedTimerExpired", "Expired");
    return StringExtensions::LeanFormat(Localized("DiceDuelTurnClock", "~"), TimeSpanExtensions::FriendlyText(left));
}

Engine::Routine RecentGameCellViewModel::UpdateTimer() {
    // Ends when the cell's object goes inactive, and OnActivated starts it again. Result is raised
    // along with the clock because for a game in play it is the same text.
    while (GetGameObject().ActiveInHierarchy()) {
        co_await Engine::WaitSeconds(1.0);
        RaisePropertyChanged("TurnClock", Competition::TextValue(TurnClock()));
        RaisePropertyChanged("Result", Result());
    }
}

void RegisterRankedMenuTypes() {
    auto& registry = Engine::TypeRegistry::Instance();
    registry.Register<VizaDidavMenuViewModel>("Competition");
    registry.Register<VizaDidavMainTabViewModel>("Competition");
    registry.Register<RecentGameCellViewModel>("Competition");
}

}  // namespace Zidavo::Client
