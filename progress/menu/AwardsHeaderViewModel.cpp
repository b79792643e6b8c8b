/*
 * Supplies the awards header with name, XP, level, progress, picture and frame. Each activation
 * starts Setup, which waits for readiness, shows the default portrait, waits for the player's
 * standing, stores the progress record and announces all properties. The numbers are not copied:
 * the getters ask AwardsManager on each read and fall back to fixed values while it is missing.
 * Picture and frame arrive through callbacks that are accepted only if no newer Setup has started.
 */
#include "progress/menu/AwardsHeaderViewModel.h"

#include "accounts/PlayerReadiness.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/Registry.h"
#include "progress/awards/AwardsManager.h"
#include "progress/menu/AwardSections.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "vanity/PlayerPortrait.h"
#include "progress/awards/PlayerStandingWait.h"

namespace Zidavo::Client {

using namespace Duvevoze::Common;
using Duvevoze::Client::Services::UserService;

namespace {

// One check is shared by all headers and made on first use, so a test set through
// SetReadyToPlayTest applies to each of them.
ReadyCheck& HeaderReady() {
    static ReadyCheck check(ServicesUpAndPlayerReady);
    return check;
}

AwardsManager* HeaderAwards() {
    return CommonServiceFactory::FindService<AwardsManager>();
}

}  // namespace

// The property names must match those raised in Setup. The UserProgress setter only stores the
// record and announces nothing; the views see it at the next announcement.
void AwardsHeaderViewModel::Describe(Engine::ClassBuilder<AwardsHeaderViewModel>& c) {
    using V = AwardsHeaderViewModel;
    c.Namespace("Zidavo.Client")
        .Property("IsLoaded", &V::IsLoaded)
        .Property("PlayerName", &V::PlayerName)
        .Property("PlayerInformation", &V::PlayerInformation)
        .Property("TotalXPEarnedThisLevel", &V::TotalXPEarnedThisLevel)
        .Property("StarsInInventory", &V::StarsInInventory)
        .Property("ProfileFrameLevelText", &V::ProfileFrameLevelText)
        .Property("TotalXPToNextLevel", &V::TotalXPToNextLevel)
        .Property("CurrentXPToNextLevel", &V::CurrentXPToNextLevel)
        .Property("XPToNextLevelInfo", &V::XPToNextLevelInfo)
        // Writable for the bar it drives; what the view writes back is not kept.
        .Property("ProgressPercentage", &V::ProgressPercentage, [](V&, float) {})
        .Property("PlayerProfilePicture", &V::PlayerProfilePicture)
        .Property("PlayerProfileFrame", &V::PlayerProfileFrame)
        .Property("RankBadge", &V::RankBadge)
        // Written by the screen; reading it gives the record held.
        .Property("UserProgress", [](const V& vm) { return vm._userProgress; },
                  [](V& vm, RecordModel::Ptr<UserAchievementsV4Dto> progress) { vm.SetUserProgress(std::move(progress)); });
}

void AwardsHeaderViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    StartRoutine(Setup(Engine::Ref<AwardsHeaderViewModel>(this)));
}

// Static with a Ref instead of a member routine, because the header may be destroyed during either
// wait. The Ref is tested after each co_await before it is used again.
Engine::Routine AwardsHeaderViewModel::Setup(Engine::Ref<AwardsHeaderViewModel> self) {
    // A picture or frame of an earlier enabling that arrives late is not
    // shown over a later one's (the player may have changed in between).
    // [dc:awards-header-latest-setup]
    const int setup = ++self->_setups;
    // True only while the header lives and this run is the latest. If the header is enabled twice,
    // the runs are numbered 1 and 2; a picture asked for by run 1 that arrives after run 2 began
    // finds _setups at 2 and is dropped.
    const auto current = [self, setup] { return self && self->_setups == setup; };
    // The wait also ends when the header is gone; otherwise it would go on for as long as the
    // services were not ready.
    auto ready = Engine::WaitWhile([self] { return self && !HeaderReady()(); });
    co_await ready;
    if (!self) co_return;
    // The default is set before the load is asked for. In the other order, a picture delivered
    // inside the call would be overwritten by the default.
    self->_playerProfilePicture = PlayerPortrait::DefaultPicture();
    self->RaisePropertyChanged("PlayerProfilePicture", self->_playerProfilePicture);
    PlayerPortrait::LoadPicture([self, current](Engine::Value sprite) {
        // A failed download keeps the default avatar.
        if (!current() || sprite.IsNull()) return;
        self->_playerProfilePicture = std::move(sprite);
        self->RaisePropertyChanged("PlayerProfilePicture", self->_playerProfilePicture);
    });
    self->_playerProfileFrame = PlayerPortrait::DefaultFrame();
    self->RaisePropertyChanged("PlayerProfileFrame", self->_playerProfileFrame);

    // The predicate tells the wait whether anybody still needs the result, so it can stop with the
    // header.
    co_await WaitForPlayerStanding([self] { return static_cast<bool>(self); });
    if (!self) co_return;
    self->_userProgress = HeaderAwards()->UserProgress();
    // Level, XP and progress all depend on the standing just awaited, so the whole header is read
    // again instead of single properties.
    self->RaiseAllPropertiesChanged();
    PlayerPortrait::LoadEquippedFrame([self, current](Engine::Value sprite) {
        // A frame that cannot be loaded leaves the default one.
        if (!current() || sprite.IsNull()) return;
        self->_playerProfileFrame = std::move(sprite);
        self->RaisePropertyChanged("PlayerProfileFrame", self->_playerProfileFrame);
    });
}

void AwardsHeaderViewModel::SetReadyToPlayTest(std::function<bool()> test) { HeaderReady().SetTest(std::move(test)); }

Engine::Value AwardsHeaderViewModel::RankBadge() const { return PlayerPortrait::LevelBadge(Level()); }

bool AwardsHeaderViewModel::IsLoaded() const {
    auto* awards = HeaderAwards();
    return awards && awards->AwardsPopulated();
}

// The existence test comes first because UserService::Instance() is only wanted once the service
// is registered. A missing user or name gives an empty string.
std::string AwardsHeaderViewModel::PlayerName() const {
    if (!CommonServiceFactory::ServiceExists<UserService>()) return "";
    const auto& user = UserService::Instance().User();
    return user && user->Name ? AwardsRichTextSafe(*user->Name) : std::string();
}

// A player named Ana with 1200 XP reads "Ana | 1200 XP"; the number is written without grouping.
// The pattern is a localised text, so a translation may reorder the two parts.
std::string AwardsHeaderViewModel::PlayerInformation() const {
    return AwardsFormat(AwardsText("AchievementsPlayerInformation", "{0} | {1} XP", "Player name and current xp displayed on achievements view"),
                        PlayerName(), std::to_string(StarsInInventory()));
}

int AwardsHeaderViewModel::StarsInInventory() const {
    // [dc:awards-header-xp-before-setup] Until the set-up has found the
    // record, the awards manager's own is read.
    auto progress = _userProgress;
    if (!progress) {
        auto* awards = HeaderAwards();
        progress = awards ? awards->UserProgress() : nullptr;
    }
    return progress ? progress->StarsInInventory : 0;
}

// The full size of the next level's step, not what is left of it; CurrentXPToNextLevel gives the
// remainder. Without a manager or a next level achievement it is 0.
int AwardsHeaderViewModel::TotalXPToNextLevel() const {
    auto* awards = HeaderAwards();
    const auto next = awards ? awards->NextLevel() : nullptr;
    return next ? next->MetricQuantity() : 0;
}

// What is still missing, despite the name: with 320 of 500 XP reached it gives 500 - 320 = 180.
int AwardsHeaderViewModel::CurrentXPToNextLevel() const {
    auto* awards = HeaderAwards();
    const auto next = awards ? awards->NextLevel() : nullptr;
    return next ? static_cast<int>(next->MetricQuantity() - next->MetricProgress) : 0;
}

// With 180 XP missing at level 4 the text says 180 XP are needed to reach level 5. The colour tags
// are part of the localised pattern, so a translation has to carry them as well.
std::string AwardsHeaderViewModel::XPToNextLevelInfo() const {
    if (!HeaderAwards()) return "";
    return AwardsFormat(AwardsText("StatsViewXPToNextLevelInfo",
                                   "<color=#008000ff>{0} XP</color> <color=#0679A5FF>needed to reach level {1}</color>",
                                   "Text displayed in the stats view to indicate the players XP needed till the next level"),
                        std::to_string(CurrentXPToNextLevel()), std::to_string(Level() + 1));
}

// A fraction for the bar: 320 of 500 gives 0.64. A quantity of 0 is caught first, as it would
// divide by zero.
float AwardsHeaderViewModel::ProgressPercentage() const {
    auto* awards = HeaderAwards();
    const auto next = awards ? awards->NextLevel() : nullptr;
    if (!next || next->MetricQuantity() == 0) return 0.0f;
    return static_cast<float>(next->MetricProgress) / static_cast<float>(next->MetricQuantity());
}

// Level 1 stands in while there is no manager, which keeps RankBadge and the "next level" text
// usable from the start.
int AwardsHeaderViewModel::Level() const {
    auto* awards = HeaderAwards();
    return awards ? awards->Level() : 1;
}

}  // namespace Zidavo::Client
