/*
 * Supplies the values shown by the statistics panels: a single bar, the XP and level panel, and
 * two season panels. Describe publishes getters under names; the bar shows the record it was
 * handed, while the other panels consult services when they are read and fall back on values such
 * as 0, empty text or "--" if a service is absent. The XP panel waits in a routine for the
 * player's standing, then takes the progress record and announces its properties. The season
 * panels listen for changes named "Seasons" and announce their four values again.
 */
#include "progress/stats/StatsPanels.h"

#include <cmath>

#include "accounts/PlayerReadiness.h"
#include "content/images/StaticImages.h"
#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/HeaderPorts.h"
#include "progress/TournamentPorts.h"
#include "progress/awards/AwardsManager.h"
#include "progress/awards/PlayerStandingWait.h"
#include "progress/stats/StatsLeaderboardViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "progress/stats/StatsManager.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Modules::Localization::LocalizationManager;

// A null pointer from the localization manager means it has no text to give, and the English
// wording passed in is used instead.
std::string PanelsLocalized(const char* key, const char* english, const char* comment) {
    const std::string* text = LocalizationManager::GetString(key, english, comment);
    return text ? *text : std::string(english);
}

// One check shared by all XP panels and kept for the whole process. A test set through
// SetReadyToPlayTest therefore applies to each panel, including one whose Setup is already
// waiting.
ReadyCheck& XpPanelReady() {
    static ReadyCheck check(ServicesUpAndPlayerReady);
    return check;
}

}  // namespace

void StatsBarViewModel::Describe(Engine::ClassBuilder<StatsBarViewModel>& c) {
    c.Property("BarHeader", &StatsBarViewModel::BarHeader)
        .Property("CurrentToMaxRatio", &StatsBarViewModel::CurrentToMaxRatio)
        .Property("CurrentValue", &StatsBarViewModel::CurrentValue);
}

void StatsBarViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    const auto bar = data.TryAs<std::shared_ptr<LocalDtos::StatsBarDto>>();
    // Covers both a value of another type and a null record: the bar's whole game object is
    // hidden, and the earlier data is left untouched.
    if (!bar || !*bar) return GetGameObject().SetActive(false);
    SetBar(**bar);
}

void StatsBarViewModel::SetBar(const LocalDtos::StatsBarDto& bar) {
    _data = bar;
    RaiseAllPropertiesChanged();
}

void StatsXPLevelViewModel::Describe(Engine::ClassBuilder<StatsXPLevelViewModel>& c) {
    c.Property("IsLoaded", &StatsXPLevelViewModel::IsLoaded)
        .Property("PlayerName", &StatsXPLevelViewModel::PlayerName)
        .Property("StarsInInventory", &StatsXPLevelViewModel::StarsInInventory)
        .Property("TotalXPEarnedThisLevel", &StatsXPLevelViewModel::TotalXPEarnedThisLevel)
        .Property("PlayerInformation", &StatsXPLevelViewModel::PlayerInformation)
        .Property("PlayerXP",
                  [](const StatsXPLevelViewModel& vm) {
                      auto xp = vm.PlayerXP();
                      // No progress record is published as an empty value, so that a binding can
                      // tell it from an amount of 0.
                      return xp ? Engine::Value(*xp) : Engine::Value();
                  })
        .Property("TotalXPToNextLevel", &StatsXPLevelViewModel::TotalXPToNextLevel)
        .Property("CurrentXPToNextLevel", &StatsXPLevelViewModel::CurrentXPToNextLevel)
        .Property("XPToNextLevelInfo", &StatsXPLevelViewModel::XPToNextLevelInfo)
        .Property("ProgressPercentage", &StatsXPLevelViewModel::ProgressPercentage)
        .Property("RankBadge", &StatsXPLevelViewModel::RankBadge)
        // Written by the screen; reading it gives the record the panel reads.
        .Property("UserProgress", [](const StatsXPLevelViewModel& vm) { return vm.UserProgress(); },
                  [](StatsXPLevelViewModel& vm, RecordModel::Ptr<Duvevoze::Common::UserAchievementsV4Dto> progress) {
                      vm.SetUserProgress(std::move(progress));
                  })
        .Method("OpenLeaderboard", &StatsXPLevelViewModel::OpenLeaderboard)
        .Method("OpenAchievements", &StatsXPLevelViewModel::OpenAchievements);
}

AwardsManager* StatsXPLevelViewModel::Awards() const { return FindService<AwardsManager>(); }

void StatsXPLevelViewModel::SetReadyToPlayTest(std::function<bool()> test) { XpPanelReady().SetTest(std::move(test)); }

void StatsXPLevelViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    // Runs at each activation, so a panel shown again goes through the waits once more and takes
    // the awards manager's record of that moment.
    StartRoutine(Setup(Engine::Ref<StatsXPLevelViewModel>(this)));
}

// The routine carries its own reference and tests it after the waits, because the panel can go
// away while the routine is suspended.
Engine::Routine StatsXPLevelViewModel::Setup(Engine::Ref<StatsXPLevelViewModel> self) {
    // The wait ends in two cases: the services and the player are ready, or the panel is gone.
    // Without the self test, a closed panel would leave the routine waiting for readiness.
    auto ready = Engine::WaitWhile([self] { return self && !XpPanelReady()(); });
    co_await ready;
    co_await WaitForPlayerStanding([self] { return static_cast<bool>(self); });
    if (!self) co_return;
    // From here on the panel keeps this record, and UserProgress stops asking the awards manager.
    // The setter also announces the properties, which makes bindings read again the values they
    // took before the standing was known.
    self->SetUserProgress(self->Awards()->UserProgress());
}

Engine::Value StatsXPLevelViewModel::RankBadge() const {
    const auto* images = FindService<StaticImages>();
    if (!images) return {};
    // Level() is 1 when there is no awards manager, so the badge of level 1 is shown then, not an
    // empty one.
    return images->LevelBadgeImageSprite(Level());
}

bool StatsXPLevelViewModel::IsLoaded() const {
    auto* awards = Awards();
    return awards && awards->AwardsPopulated();
}

std::string StatsXPLevelViewModel::PlayerName() const {
    // The service is tested for before Instance() is used. A user who is not there, or who has no
    // name, gives empty text in the same way.
    if (!CommonServiceFactory::ServiceExists<UserService>()) return {};
    const auto& user = UserService::Instance().User();
    return user && user->Name ? *user->Name : std::string();
}

// Two sources in order: the record set by Setup or by the screen, then the awards manager's
// current one. Null is possible when neither has a record, so callers test it.
RecordModel::Ptr<Duvevoze::Common::UserAchievementsV4Dto> StatsXPLevelViewModel::UserProgress() const {
    if (_userProgress) return _userProgress;
    // [dc:stats-xp-panel-before-setup] Until the set-up has taken the record,
    // the awards manager's current one: a panel shown meanwhile reads the XP
    // at hand instead of 0.
    auto* awards = Awards();
    return awards ? awards->UserProgress() : nullptr;
}

void StatsXPLevelViewModel::SetUserProgress(RecordModel::Ptr<Duvevoze::Common::UserAchievementsV4Dto> progress) {
    // Setting null is allowed and puts the panel back on the awards manager's current record.
    // Several properties are computed from this record, so all are announced, not just one.
    _userProgress = std::move(progress);
    RaiseAllPropertiesChanged();
}

// This amount is what the panel shows as XP: PlayerInformation puts it before "XP" in its text.
// Without a record it is 0.
int32_t StatsXPLevelViewModel::StarsInInventory() const {
    const auto progress = UserProgress();
    return progress ? progress->StarsInInventory : 0;
}

std::string StatsXPLevelViewModel::PlayerInformation() const {
    // With the English text, a player named Ann with 1250 gives "Ann | 1250 XP". The number is
    // written without digit grouping here, whereas PlayerXP groups it.
    return ::StringExtensions::FillPlaces(
        PanelsLocalized("AchievementsPlayerInformation", "{0} | {1} XP", "Player name and current xp displayed on achievements view"),
        {PlayerName(), std::to_string(StarsInInventory())});
}

std::optional<std::string> StatsXPLevelViewModel::PlayerXP() const {
    auto* awards = Awards();
    // Asks the awards manager directly and passes over a record set on the panel, so after
    // SetUserProgress this can differ from StarsInInventory. Without a record there is no value at
    // all, rather than 0.
    const auto progress = awards ? awards->UserProgress() : nullptr;
    if (!progress) return std::nullopt;
    return IntExtensions::GroupedString(progress->StarsInInventory);
}

// The full amount the next level asks for, not what is still missing; CurrentXPToNextLevel gives
// that. It is 0 when there is no next level, which ProgressPercentage has to guard against.
int32_t StatsXPLevelViewModel::TotalXPToNextLevel() const {
    auto* awards = Awards();
    const auto next = awards ? awards->NextLevel() : nullptr;
    return next ? next->MetricQuantity() : 0;
}

int32_t StatsXPLevelViewModel::CurrentXPToNextLevel() const {
    auto* awards = Awards();
    const auto next = awards ? awards->NextLevel() : nullptr;
    // What is still missing: a next level that asks for 500 with 180 already made gives 320. With
    // no next level it is 0.
    return next ? static_cast<int32_t>(next->MetricQuantity() - next->MetricProgress) : 0;
}

int32_t StatsXPLevelViewModel::Level() const {
    auto* awards = Awards();
    // Without the awards manager the player counts as level 1, so the badge still has a level to
    // work with.
    return awards ? awards->Level() : 1;
}

// Names the level after the current one: at level 4 with 320 missing, the English text says 320 XP
// are needed to reach level 5. The colour tags belong to the localized text, so a translation has
// to carry its own.
std::string StatsXPLevelViewModel::XPToNextLevelInfo() const {
    if (!Awards()) return {};
    return ::StringExtensions::FillPlaces(
        PanelsLocalized("StatsViewXPToNextLevelInfo",
                  "<color=#008000ff>{0} XP</color> <color=#0679A5FF>needed to reach level {1}</color>",
                  "Text displayed in the stats view to indicate the players XP needed till the next level"),
        {IntExtensions::GroupedString(CurrentXPToNextLevel()), std::to_string(Level() + 1)});
}

float StatsXPLevelViewModel::ProgressPercentage() const {
    auto* awards = Awards();
    const auto next = awards ? awards->NextLevel() : nullptr;
    const int32_t total = TotalXPToNextLevel();
    // Both tests are needed: there may be no next level, and one that asks for 0 would lead to a
    // division by zero.
    if (!next || total == 0) return 0.0f;
    // A fraction, despite the name: 180 of 500 gives 0.36, not 36. Both numbers become floats
    // before the division, so the part below 1 is not cut off.
    return static_cast<float>(next->MetricProgress) / static_cast<float>(total);
}

void StatsXPLevelViewModel::OpenLeaderboard() {
    RaiseTrigger("StatsButton");
    OpenXpLeaderboard();
}

void StatsXPLevelViewModel::OpenAchievements() {
    // The awards screen is the awards layer's; the lobby header's port readies it.
    auto* screens = FindService<IHeaderScreens>();
    // The port returns the screen's view model, and pushing it on the root stack is done here. If
    // the port, its screen or the stack is absent, nothing is pushed.
    KivoGUI::ViewModel* awards = screens ? screens->OpenAwardsMenu() : nullptr;
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (awards && stack) stack->Push(awards, false, true);
}

// Crowns, AvgScore, MastersDefeated and HasActiveSeason are announced by the same strings in
// OnCreated. Rename one here and its announcement no longer matches the property.
void StatsDMSViewModel::Describe(Engine::ClassBuilder<StatsDMSViewModel>& c) {
    c.Property("Crowns", &StatsDMSViewModel::Crowns)
        .Property("AvgScore", &StatsDMSViewModel::AvgScore)
        .Property("MastersDefeated", &StatsDMSViewModel::MastersDefeated)
        .Property("HasActiveSeason", &StatsDMSViewModel::HasActiveSeason)
        .Method("MoreGames", &StatsDMSViewModel::MoreGames)
        .Method("SeasonLeaderboard", &StatsDMSViewModel::SeasonLeaderboard);
}

void StatsSeasonsTournamentViewModel::Describe(Engine::ClassBuilder<StatsSeasonsTournamentViewModel>& c) {
    c.Property("Trophies", &StatsSeasonsTournamentViewModel::Trophies)
        .Property("AvgScore", &StatsSeasonsTournamentViewModel::AvgScore)
        .Property("GamesPlayed", &StatsSeasonsTournamentViewModel::GamesPlayed)
        .Property("HasActiveSeason", &StatsSeasonsTournamentViewModel::HasActiveSeason)
        .Method("MoreTournaments", &StatsSeasonsTournamentViewModel::MoreTournaments)
        .Method("SeasonLeaderboard", &StatsSeasonsTournamentViewModel::SeasonLeaderboard);
}

namespace {

// Null covers three cases: no tournament service, no active season, and a season without a record
// for the player. The getters show "--" for each of them.
std::shared_ptr<Duvevoze::Common::TournamentSeasons::TournamentSeasonPlayerDto> SeasonPlayer() {
    const auto* tournaments = FindService<IProgressTournaments>();
    const auto season = tournaments ? tournaments->ActiveSeason() : nullptr;
    return season ? season->Player : nullptr;
}

}  // namespace

namespace {

// The counterpart of SeasonPlayer for the DMS season, with the same three reasons for null.
std::shared_ptr<Duvevoze::Zidavo::Common::DmsSeasonPlayerDto> LadderPlayer() {
    const auto* ladder = FindService<IProgressDmsSeason>();
    const auto season = ladder ? ladder->ActiveSeason() : nullptr;
    return season ? season->Player : nullptr;
}

}  // namespace

void StatsDMSViewModel::OnCreated() {
    KivoGUI::ViewModel::OnCreated();
    auto* ladder = FindService<IProgressDmsSeason>();
    // The service is looked for once, at creation. Without it the panel hears of no later changes,
    // though its getters still look the service up at each read.
    if (!ladder) return;
    _onSeasons = ladder->ListenOnChanges([self = Engine::Ref<StatsDMSViewModel>(this)](const std::string& name) {
        // The service reports its changes by name, and the ones other than "Seasons" do not touch
        // this panel. The reference is tested first because a change may be reported after the
        // panel is gone.
        if (!self || name != "Seasons") return;
        self->RaisePropertyChanged("Crowns", self->Crowns());
        self->RaisePropertyChanged("AvgScore", self->AvgScore());
        self->RaisePropertyChanged("MastersDefeated", self->MastersDefeated());
        self->RaisePropertyChanged("HasActiveSeason", self->HasActiveSeason());
    });
}

std::string StatsDMSViewModel::Crowns() const {
    const auto player = LadderPlayer();
    return player ? std::to_string(player->TotalRewards) : "--";
}

std::string StatsDMSViewModel::AvgScore() const {
    const auto player = LadderPlayer();
    return player ? SeasonAverageText(player->AverageScore) : "--";
}

std::string StatsDMSViewModel::MastersDefeated() const {
    const auto player = LadderPlayer();
    return player ? std::to_string(player->TotalMastersDefeated) : "--";
}

bool StatsDMSViewModel::HasActiveSeason() const {
    const auto* ladder = FindService<IProgressDmsSeason>();
    // Asks for the season, not for the player's record in it, so this can be true while the three
    // texts above still show "--".
    return ladder && ladder->ActiveSeason();
}

void StatsSeasonsTournamentViewModel::OnCreated() {
    KivoGUI::ViewModel::OnCreated();
    auto* tournaments = FindService<IProgressTournaments>();
    if (!tournaments) return;
    // Same arrangement as in the DMS panel, with the tournament service as the source. The four
    // names must match those published in Describe.
    _onSeasons = tournaments->ListenOnChanges([self = Engine::Ref<StatsSeasonsTournamentViewModel>(this)](const std::string& name) {
        if (!self || name != "Seasons") return;
        self->RaisePropertyChanged("Trophies", self->Trophies());
        self->RaisePropertyChanged("AvgScore", self->AvgScore());
        self->RaisePropertyChanged("GamesPlayed", self->GamesPlayed());
        self->RaisePropertyChanged("HasActiveSeason", self->HasActiveSeason());
    });
}

std::string StatsSeasonsTournamentViewModel::Trophies() const {
    const auto player = SeasonPlayer();
    return player ? std::to_string(player->TotalRewards) : "--";
}

std::string StatsSeasonsTournamentViewModel::AvgScore() const {
    const auto player = SeasonPlayer();
    return player ? SeasonAverageText(player->AverageScore) : "--";
}

std::string StatsSeasonsTournamentViewModel::GamesPlayed() const {
    const auto player = SeasonPlayer();
    // A player with a record but no entries shows "0"; "--" is kept for having no record.
    return player ? std::to_string(player->TotalEntries) : "--";
}

bool StatsSeasonsTournamentViewModel::HasActiveSeason() const {
    const auto* tournaments = FindService<IProgressTournaments>();
    return tournaments && tournaments->ActiveSeason();
}

// Cuts the fraction instead of rounding: 187.9 gives "187". The cast to a whole number also
// matters for the text, since std::to_string on a double would add six decimals.
std::string SeasonAverageText(double average) { return std::to_string(static_cast<int64_t>(std::trunc(average))); }

void StatsDMSViewModel::MoreGames() {
    // The triggers are raised whether or not the lobbies service is there; without it they are all
    // that happens.
    RaiseTrigger("StatsButton");
    RaiseTrigger("MoreGames");
    if (auto* lobbies = FindService<IProgressSeasonsLobbies>()) lobbies->OpenTowersLobby();
}

void StatsDMSViewModel::SeasonLeaderboard() {
    RaiseTrigger("StatsButton");
    // The season kind is what sets this apart from the tournament panel's method of the same name:
    // both use one service, and a wrong kind would ask for the other panel's leaderboard.
    if (auto* lobbies = FindService<IProgressSeasonsLobbies>()) lobbies->OpenSeasonLeaderboard(IProgressSeasonsLobbies::Season::Towers);
}

void StatsSeasonsTournamentViewModel::MoreTournaments() {
    RaiseTrigger("MoreTournaments");
    RaiseTrigger("StatsButton");
    // Also tells the lobby where the player came from, which the towers lobby call in MoreGames
    // does not do.
    if (auto* lobbies = FindService<IProgressSeasonsLobbies>()) lobbies->OpenTournamentLobby(IProgressSeasonsLobbies::From::Stats);
}

void StatsSeasonsTournamentViewModel::SeasonLeaderboard() {
    RaiseTrigger("StatsButton");
    if (auto* lobbies = FindService<IProgressSeasonsLobbies>())
        lobbies->OpenSeasonLeaderboard(IProgressSeasonsLobbies::Season::Tournament);
}

}  // namespace Zidavo::Client
