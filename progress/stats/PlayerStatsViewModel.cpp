/*
 * Backs a player's statistics page and the trait cells on it. SetPlayerDto starts the flow: it
 * stores the record, asks the stats manager for statistics and XP through SetUserId, puts default
 * pictures in place and then loads the real ones. Replies arrive later through callbacks that
 * carry the user id they were asked for, and are dropped when _userId has moved on; accepted ones
 * are stored and raise the properties, which the view reads again. Much of the behaviour turns on
 * IsDevicePlayer: the signed-in player's level, XP and equipped items come from live managers,
 * another player's from the record.
 */
#include "progress/stats/PlayerStatsViewModel.h"

#include "content/commodity/CommodityAssetManager.h"
#include "content/images/StaticImages.h"
#include "content/localization/LocalizationManager.h"
#include "content/textures/DynamicImages.h"
#include "content/textures/TextureManager.h"
#include "core/config/FeatureGate.h"
#include "games/lobby/HeaderPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "gameplay/ports/Registry.h"
#include "games/players/PlayerDtoExtensions.h"
#include "engine/BoxedLists.h"
#include "engine/Console.h"
#include "engine/World.h"
#include "progress/CommunityEventPorts.h"
#include "progress/ComplimentPorts.h"
#include "progress/RivalryPorts.h"
#include "progress/TournamentPorts.h"
#include "progress/WageringPorts.h"
#include "services/features/FeatureService.h"
#include "progress/awards/AwardsManager.h"
#include "progress/stats/StatsExtensions.h"
#include "records/progress/AwardEvents.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "ui/widgets/text/IntExtensions.h"
#include "vanity/EquippedVanityItemsExtensions.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

// Empty both when the user service isn't registered and when nobody is signed in, so callers need
// a single test. The id is narrowed to the 32-bit type that player records use.
std::optional<int32_t> DeviceUserId() {
    if (!CommonServiceFactory::ServiceExists<UserService>()) return std::nullopt;
    const auto& user = UserService::Instance().User();
    if (!user) return std::nullopt;
    return static_cast<int32_t>(user->Id);
}

StaticImages* Images() { return FindService<StaticImages>(); }

// A missing sprite becomes a null value and not a box around an empty pointer. The picture getters
// and setters test IsNull to choose a default, and a boxed empty pointer would not be null to
// them.
Engine::Value Boxed(std::shared_ptr<Engine::UI::Sprite> sprite) {
    return sprite ? Engine::Value::BoxShared(std::move(sprite)) : Engine::Value{};
}

}  // namespace

void PlayerStatsViewModel::Describe(Engine::ClassBuilder<PlayerStatsViewModel>& c) {
    using Self = PlayerStatsViewModel;
    // Adapts a getter of an optional string to a property: an empty optional reaches the binding
    // as a null value, not as an empty string.
    const auto templateName = [](std::optional<std::string> (Self::*read)() const) {
        return [read](const Self& self) {
            auto name = (self.*read)();
            return name ? Engine::Value(*name) : Engine::Value();
        };
    };
    // The names are the link to the rest of the class: RaisePropertyChanged is given the same
    // strings, so a property renamed here must be renamed in those calls too, or its binding is no
    // longer told of changes.
    c.Property("UserId", &PlayerStatsViewModel::UserId, &PlayerStatsViewModel::SetUserId)
        .Property("PlayerDto", &PlayerStatsViewModel::Player, &PlayerStatsViewModel::SetPlayerDto)
        .Property("PlayerStatsData", &PlayerStatsViewModel::PlayerStatsData, &PlayerStatsViewModel::SetPlayerStatsData)
        .Property("PlayerXPData", &PlayerStatsViewModel::PlayerXPData, &PlayerStatsViewModel::SetPlayerXPData)
        .Property("IsLoadingPlayerStats", &PlayerStatsViewModel::IsLoadingPlayerStats)
        .Property("StatsPlayerName", &PlayerStatsViewModel::StatsPlayerName)
        .Property("StatsPlayerWins", &PlayerStatsViewModel::StatsPlayerWins)
        .Property("TotalGamesPlayed", &PlayerStatsViewModel::TotalGamesPlayed)
        .Property("HighestScore", &PlayerStatsViewModel::HighestScore)
        .Property("Multi5OfaKinds", &PlayerStatsViewModel::Multi5OfaKinds)
        .Property("CommunityCelebrations", &PlayerStatsViewModel::CommunityCelebrations)
        .Property("FastPlayWins", &PlayerStatsViewModel::FastPlayWins)
        .Property("TournamentPrizes", &PlayerStatsViewModel::TournamentPrizes)
        .Property("LifetimePointsPlayedDuvevoze", &PlayerStatsViewModel::LifetimePointsPlayedDuvevoze)
        .Property("PvPWageringTotalGames", &PlayerStatsViewModel::PvPWageringTotalGames)
        .Property("PvPWageringTotalScore", &PlayerStatsViewModel::PvPWageringTotalScore)
        .Property("PvPWageringGamesWon", &PlayerStatsViewModel::PvPWageringGamesWon)
        .Property("PvPWageringAvgScore", &PlayerStatsViewModel::PvPWageringAvgScore)
        .Property("WageringWins", &PlayerStatsViewModel::WageringWins)
        .Property("WageringAvgScore", &PlayerStatsViewModel::WageringAvgScore)
        .Property("PlayerAverageScore", &PlayerStatsViewModel::PlayerAverageScore)
        .Property("AverageScore", &PlayerStatsViewModel::AverageScore)
        .Property("LastXGamesLabel", &PlayerStatsViewModel::LastXGamesLabel)
        .Property("Last5Games", [](const Self& self) { return Engine::BoxEach(self.Last5Games()); })
        .Property("HandsPlayedList", [](const Self& self) { return Engine::BoxEach(self.HandsPlayedList()); })
        .Property("PlayerTraits", [](const Self& self) { return Engine::BoxEach(self.PlayerTraits()); })
        .Property("HasTraits", &PlayerStatsViewModel::HasTraits)
        .Property("PlayerLevel", &PlayerStatsViewModel::PlayerLevel)
        .Property("PlayerXPProgress", &PlayerStatsViewModel::PlayerXPProgress)
        .Property("XpUntillNextLevel", &PlayerStatsViewModel::XpUntillNextLevel)
        .Property("ShowXPToGo", &PlayerStatsViewModel::ShowXPToGo)
        .Property("PlayerProfilePicture", &PlayerStatsViewModel::PlayerProfilePicture, &PlayerStatsViewModel::SetPlayerProfilePicture)
        .Property("PlayerVanityFrame", &PlayerStatsViewModel::PlayerVanityFrame, &PlayerStatsViewModel::SetPlayerVanityFrame)
        .Property("PlayerVanityDice", &PlayerStatsViewModel::PlayerVanityDice, &PlayerStatsViewModel::SetPlayerVanityDice)
        .Property("PlayerBadgeRank", &PlayerStatsViewModel::PlayerBadgeRank)
        .Property("HighestDMS", &PlayerStatsViewModel::HighestDMS, &PlayerStatsViewModel::SetHighestDMS)
        .Property("HasRivalriesFeature", &PlayerStatsViewModel::HasRivalriesFeature)
        .Property("RivalryStatsTemplate", templateName(&Self::RivalryStatsTemplate))
        .Property("RivalryCarouselTemplate", templateName(&Self::RivalryCarouselTemplate))
        .Property("HandsPlayedPerGameTemplate", templateName(&Self::HandsPlayedPerGameTemplate))
        .Property("HasActiveTournamentSeason",
                  [](const PlayerStatsViewModel&) {
                      // Asked of the service at each read, with nothing cached here. A missing
                      // service counts as no active season.
                      const auto* tournaments = FindService<IProgressTournaments>();
                      return tournaments && tournaments->ActiveSeason() != nullptr;
                  })
        .Property("HasActiveDMSSeason",
                  [](const PlayerStatsViewModel&) {
                      const auto* ladder = FindService<IProgressDmsSeason>();
                      return ladder && ladder->ActiveSeason() != nullptr;
                  })
        .Method("OpenAwards", &PlayerStatsViewModel::OpenAwards)
        .Method("OpenDice", &PlayerStatsViewModel::OpenDice)
        .Method("OpenFrames", &PlayerStatsViewModel::OpenFrames)
        .Method("OpenEvents", &PlayerStatsViewModel::OpenEvents)
        .Method("OpenDMSTower", &PlayerStatsViewModel::OpenDMSTower)
        .Method("OpenWageringLobby", &PlayerStatsViewModel::OpenWageringLobby);
}

// Pushes the menu only when both the menu and the view stack are there; otherwise the tap does
// nothing.
void PlayerStatsViewModel::OpenAwards() {
    auto* screens = FindService<IHeaderScreens>();
    KivoGUI::ViewModel* awards = screens ? screens->OpenAwardsMenu() : nullptr;
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (awards && stack) stack->Push(awards, false, true);
}

void PlayerStatsViewModel::ComplimentVanityDice(const RecordModel::Ptr<PlayerDto>& player) {
    if (auto* compliments = FindService<IProgressCompliments>()) compliments->ShowFor(player, IProgressCompliments::Item::Die);
}

void PlayerStatsViewModel::ComplimentVanityFrame(const RecordModel::Ptr<PlayerDto>& player) {
    if (auto* compliments = FindService<IProgressCompliments>()) compliments->ShowFor(player, IProgressCompliments::Item::Frame);
}

void PlayerStatsViewModel::OpenDice() {
    // On another player's page the die opens the compliment for that player's die, and only the
    // signed-in player gets the dice menu.
    if (!IsDevicePlayer()) return ComplimentVanityDice(_playerDto);
    auto* screens = FindService<IHeaderScreens>();
    KivoGUI::ViewModel* awards = screens ? screens->OpenDiceMenu() : nullptr;
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (awards && stack) stack->Push(awards, false, true);
}

void PlayerStatsViewModel::OpenFrames() {
    // Same split as OpenDice: a compliment for another player's frame, the frames menu for one's
    // own.
    if (!IsDevicePlayer()) return ComplimentVanityFrame(_playerDto);
    auto* screens = FindService<IHeaderScreens>();
    KivoGUI::ViewModel* awards = screens ? screens->OpenFramesMenu() : nullptr;
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (awards && stack) stack->Push(awards, false, true);
}

void PlayerStatsViewModel::OpenEvents() {
    auto* community = FindService<IProgressCommunityEvents>();
    if (!community) return;
    auto event = community->CurrentEvent();
    auto* views = FindService<KivoGUI::Views>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* screen = views ? views->GetNamed(IProgressCommunityEvents::EventView) : nullptr;
    // The details are the screen's: without it there is nothing to show them on.
    if (!screen || !stack) return;
    // The screen goes on the stack before the details are opened, because the details are shown on
    // it.
    stack->Push(screen, false, true);
    community->OpenCommunityEventDetails(std::move(event));
}

void PlayerStatsViewModel::OpenDMSTower() {
    auto* towers = FindService<IProgressTowers>();
    if (!towers) return;
    const auto held = towers->Towers();
    // Only the first tower is opened. The empty test has to come first, since front() on an empty
    // container is undefined.
    if (held.empty() || !held.front()) return;
    // Raised only once a tower is known to exist, so the view doesn't react to a tap that opens
    // nothing.
    RaiseTrigger("OpenTower");
    towers->OpenTower(held.front());
}

void PlayerStatsViewModel::OpenWageringLobby() {
    // [dc:stats-wagering-lobby-opened] As the menu button opens it: the lobby
    // pushed with the manager's tiers taken (pushed alone, it shows no tier cards).
    if (auto* wagering = FindService<IProgressWagering>()) wagering->OnWageringLobbyOpen();
}

bool PlayerStatsViewModel::HasRivalriesFeature() const {
    using Duvevoze::Client::Services::FeatureService;
    // The existence test short-circuits, so Instance() isn't reached before the feature service is
    // registered. Until then the feature counts as off.
    return CommonServiceFactory::ServiceExists<FeatureService>() && FeatureService::Instance().HasFeature("Rivalries");
}

// Empty without the template service, which the adapter in Describe hands to the binding as null.
// The two template getters below follow the same rule.
std::optional<std::string> PlayerStatsViewModel::RivalryStatsTemplate() const {
    const auto* rivalries = FindService<IProgressRivalryTemplates>();
    return rivalries ? rivalries->RivalryStatsTemplate() : std::nullopt;
}

std::optional<std::string> PlayerStatsViewModel::RivalryCarouselTemplate() const {
    const auto* rivalries = FindService<IProgressRivalryTemplates>();
    return rivalries ? rivalries->RivalryCarouselTemplate() : std::nullopt;
}

std::optional<std::string> PlayerStatsViewModel::HandsPlayedPerGameTemplate() const {
    const auto* rivalries = FindService<IProgressRivalryTemplates>();
    return rivalries ? rivalries->HandsPlayedPerGameTemplate() : std::nullopt;
}

void PlayerTraitViewModel::Describe(Engine::ClassBuilder<PlayerTraitViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("TraitData", &PlayerTraitViewModel::TraitData, &PlayerTraitViewModel::SetTraitData)
        .Property("TraitTexture", &PlayerTraitViewModel::TraitTexture, &PlayerTraitViewModel::SetTraitTexture)
        .Property("TraitName", &PlayerTraitViewModel::TraitName)
        .Property("TraitDescription", &PlayerTraitViewModel::TraitDescription);
}

// Gives the cell its trait at once and its picture later. The names are raised through
// SetTraitData before the image is requested, so the text doesn't wait for the texture.
void PlayerTraitViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    const auto boxed = data.TryAs<RecordModel::Ptr<Duvevoze::Common::UserBehaviorDto>>();
    // Data that is empty or of another type clears the trait, so the cell doesn't keep the text of
    // the one it held before.
    SetTraitData(boxed ? *boxed : nullptr);
    if (!_traitData || !_traitData->NewGameImage) return;
    auto* textures = FindService<TextureManager>();
    if (!textures) return;
    const Engine::Ref<PlayerTraitViewModel> self(this);
    // The callback keeps its own pointer to the trait it asked for, to compare with the one the
    // cell holds when the sprite arrives.
    const auto trait = _traitData;
    textures->GetSpriteAsync(*_traitData->NewGameImage, [self, trait](TextureManager::Sprite sprite) {
        // A cell handed another trait meanwhile keeps that one's picture.
        if (!self || self->_traitData != trait) return;
        self->SetTraitTexture(Engine::Value::From(sprite));
    });
}

// Name and description have no setters of their own and depend on the trait, so they are raised
// together with it.
void PlayerTraitViewModel::SetTraitData(RecordModel::Ptr<Duvevoze::Common::UserBehaviorDto> trait) {
    _traitData = std::move(trait);
    RaisePropertyChanged("TraitData");
    RaisePropertyChanged("TraitName");
    RaisePropertyChanged("TraitDescription");
}

void PlayerTraitViewModel::SetTraitTexture(Engine::Value texture) {
    _traitTexture = std::move(texture);
    RaisePropertyChanged("TraitTexture");
}

void PlayerStatsViewModel::OnCreated() {
    ViewModel::OnCreated();
    // The flag makes registration happen once even if creation is signalled again, and tells
    // OnTeardown whether there is anything to undo.
    if (!_hasRegisteredWithServiceFactory) {
        RegisterInRegistry();
        _hasRegisteredWithServiceFactory = true;
    }
}

void PlayerStatsViewModel::RegisterInRegistry() { CommonServiceFactory::Register<PlayerStatsViewModel>(*this); }

void PlayerStatsViewModel::UnregisterFromRegistry() { CommonServiceFactory::Unregister<PlayerStatsViewModel>(*this); }

// Loads the pictures again and rebuilds the properties from the statistics already held; no new
// statistics are requested here. Without a player record there is nothing to show yet.
void PlayerStatsViewModel::OnActivated() {
    ViewModel::OnActivated();
    if (!_playerDto) return;
    LoadImages();
    RefreshAllProperties();
}

void PlayerStatsViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<PlayerStatsViewModel> self(this);
    // The signed-in player's level is read from the awards manager on each get, so nothing is
    // stored here: raising the two properties is enough to make the view read the new level.
    _onLeveledUp = Duvevoze::Client::Services::DomainEvents::Subscribe<LeveledUpEvent>([self](const LeveledUpEvent&) {
        if (!self) return;
        self->RaisePropertyChanged("PlayerBadgeRank");
        self->RaisePropertyChanged("PlayerLevel");
    });
    // StatsPlayerName builds its presence prefix afresh at each read, so raising it brings the
    // shown name up to date.
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>([self](const auto&) {
        if (self) self->RaisePropertyChanged("StatsPlayerName");
    });
}

void PlayerStatsViewModel::OnTeardown() {
    // Done before the base teardown, so the registry stops handing out this page while it is still
    // whole.
    if (_hasRegisteredWithServiceFactory) UnregisterFromRegistry();
    ViewModel::OnTeardown();
}

// Switches the page to another player, and the order of steps matters. The id is set first because
// the default profile picture and the stale-answer checks depend on it. Defaults then replace the
// previous player's pictures, and only after that are the new ones requested. A null player gives
// an empty name and id 0.
void PlayerStatsViewModel::SetPlayerDto(RecordModel::Ptr<PlayerDto> player) {
    _playerDto = std::move(player);
    _playerName = _playerDto && _playerDto->Name ? *_playerDto->Name : std::string();
    RaisePropertyChanged("StatsPlayerName");
    SetUserId(_playerDto ? _playerDto->UserId : 0);
    SetDefaultImages();
    LoadImages();
    RefreshAllProperties();
}

// Starts a forced fetch even if the id is the same as before, so assigning it again refreshes the
// figures. A host can set the id alone, in which case _playerDto stays as it was.
void PlayerStatsViewModel::SetUserId(int32_t userId) {
    _userId = userId;
    auto* stats = FindService<StatsManager>();
    // The loading flags go up only after this test: the replies are what takes them down, and
    // without a manager none would come.
    if (!stats) return;
    _isLoadingPlayerStats = true;
    _isLoadingPlayerXp = true;
    RaisePropertyChanged("IsLoadingPlayerStats");
    const Engine::Ref<PlayerStatsViewModel> self(this);
    // One request with two callbacks, which may be answered at different times. Each carries the
    // id it was asked for, since _userId may have changed by then.
    stats->FetchStatsAndXp(
        userId, /*force=*/true,
        [self, userId](StatsManager::StatsPtr reply) {
            if (self) self->OnGetStats(userId, std::move(reply));
        },
        [self, userId](StatsManager::XpPtr reply) {
            if (self) self->OnGetXP(userId, std::move(reply));
        });
}

// False when nobody is signed in, even while _userId is 0, because an empty id is kept apart from
// a zero one.
bool PlayerStatsViewModel::IsDevicePlayer() const {
    const auto device = DeviceUserId();
    return device && *device == _userId;
}

void PlayerStatsViewModel::OnGetStats(int32_t userId, StatsManager::StatsPtr stats) {
    // [dc:stats-stale-answers] An answer for a player shown before is not this page's.
    if (userId != _userId) return;
    // Cleared only for an answer that belongs to the current player; a late one for a former
    // player must not end the loading state of the present request.
    _isLoadingPlayerStats = false;
    RaisePropertyChanged("IsLoadingPlayerStats");
    // A failed fetch keeps what the page shows of this player (none of another's).
    if (!stats && _statsUserId == userId) return RefreshAllProperties();
    // Reached with a null reply only when the figures held belong to someone else. If player 7's
    // figures are held and the fetch for 8 fails, null is stored and 8's page shows zeros, not 7's
    // numbers. A later failed refresh for 8 returns above and keeps what is there.
    _statsUserId = userId;
    SetPlayerStatsData(std::move(stats));
}

void PlayerStatsViewModel::OnGetXP(int32_t userId, StatsManager::XpPtr xp) {
    if (userId != _userId) return;  // [dc:stats-stale-answers]
    _isLoadingPlayerXp = false;
    // The same rule as for the statistics, with an owner id of its own: the two replies come
    // separately, so one may already belong to the new player while the other is still
    // outstanding.
    if (!xp && _xpUserId == userId) return RefreshXPProperties();
    _xpUserId = userId;
    SetPlayerXPData(std::move(xp));
}

void PlayerStatsViewModel::SetPlayerStatsData(StatsManager::StatsPtr stats) {
    _playerStatsData = std::move(stats);
    RefreshAllProperties();
}

void PlayerStatsViewModel::SetPlayerXPData(StatsManager::XpPtr xp) {
    _playerXpData = std::move(xp);
    RefreshXPProperties();
}

void PlayerStatsViewModel::RefreshAllProperties() {
    LoadHighestDMSImage();
    // Both bar lists are rebuilt from the held statistics before their properties are raised, so a
    // binding that reads on the raise gets the new bars. Without statistics the builders are
    // passed null.
    _lastXGames = StatsFigures::LastGamesBars(_playerStatsData.get());
    RaisePropertyChanged("Last5Games");
    _handsPlayedList = StatsFigures::HandsPlayedBars(_playerStatsData.get());
    RaisePropertyChanged("HandsPlayedList");
    RaiseAllPropertiesChanged();
}

// Leaves the bar lists alone, since they are built from the statistics and an XP reply doesn't
// change those.
void PlayerStatsViewModel::RefreshXPProperties() {
    LoadHighestDMSImage();
    RaiseAllPropertiesChanged();
}

// Reads 0 before the first reply and after a fetch that left no statistics, so callers need no
// test of their own.
int32_t PlayerStatsViewModel::Stat(const char* key) const {
    return _playerStatsData ? StatsResponseExtensions::GetInt(_playerStatsData.get(), key) : 0;
}

AwardsManager* PlayerStatsViewModel::Awards() const { return FindService<AwardsManager>(); }

std::string PlayerStatsViewModel::StatsPlayerName() const {
    // The plain name is used for the signed-in player, when nobody is signed in, or without a
    // record to take presence from. Another player's name gets the presence string in front.
    if (!DeviceUserId() || IsDevicePlayer() || !_playerDto) return _playerName;
    return PlayerDtoExtensions::GetPresenceString(*_playerDto) + _playerName;
}

int32_t PlayerStatsViewModel::PvPWageringAvgScore() const {
    const int32_t games = PvPWageringTotalGames();
    // Whole-number division drops the remainder: a total of 1000 over 3 games gives 333. The test
    // also keeps a player without such games from dividing by zero.
    return games > 0 ? PvPWageringTotalScore() / games : 0;
}

std::string PlayerStatsViewModel::WageringWins() const {
    return IntExtensions::GroupedString(PvPWageringGamesWon());
}

std::string PlayerStatsViewModel::WageringAvgScore() const {
    return IntExtensions::GroupedString(PvPWageringAvgScore());
}

std::string PlayerStatsViewModel::PlayerAverageScore() const {
    using Modules::Localization::LocalizationManager;
    const std::string* text =
        LocalizationManager::GetString("PlayerAverageScore", "Avg. Score: ~", "Average score shown on stats screen");
    // A copy, because the formatting below writes into the string and the localized text must stay
    // as it is. With an average of 245, the fallback "Avg. Score: ~" reads "Avg. Score: 245".
    std::string shown = text ? *text : std::string("Avg. Score: ~");
    ::StringExtensions::LeanFormat(shown, {Stat("AverageScore")});
    return shown;
}

// Both the statistics and the behaviour list inside them can be absent; either way the result is
// an empty list.
std::vector<PlayerStatsViewModel::Trait> PlayerStatsViewModel::PlayerTraits() const {
    std::vector<Trait> traits;
    if (!_playerStatsData) return traits;
    if (!_playerStatsData->Behaviors) return traits;
    for (const auto& trait : *_playerStatsData->Behaviors) traits.push_back(trait);
    return traits;
}

// Uses three sources. With neither record nor id it shows "1"; the signed-in player's level comes
// from the awards manager, which can be ahead of the record; another player's comes from the
// record. PlayerBadgeRank must choose in the same way, or badge and number would disagree.
std::string PlayerStatsViewModel::PlayerLevel() const {
    if (!_playerDto && _userId == 0) return "1";
    if (IsDevicePlayer()) {
        auto* awards = Awards();
        return std::to_string(awards ? awards->Level() : 1);
    }
    return std::to_string(_playerDto ? _playerDto->Level : 1);
}

// [dc:stats-xp-figures] The XP record is a count, not a fraction, and the
// level thresholds are only known for the device player: the bar reads the
// next level's progress out of its quantity, as the header and the XP panel do.
float PlayerStatsViewModel::PlayerXPProgress() const {
    auto* awards = Awards();
    if (!awards || !IsDevicePlayer()) return 0.0f;
    const auto next = awards->NextLevel();
    const int32_t quantity = next ? next->MetricQuantity() : 0;
    // No next level, or one without a quantity, shows a full bar. Returning here also protects the
    // line below, where next may be null and the quantity zero.
    if (quantity <= 0) return 1.0f;
    // Both are cast to float before dividing, as an integer division would give 0 until the level
    // is complete: 250 of 1000 gives 0.25.
    return static_cast<float>(next->MetricProgress) / static_cast<float>(quantity);
}

int32_t PlayerStatsViewModel::XpUntillNextLevel() const {
    auto* awards = Awards();
    if (!awards || !IsDevicePlayer()) return 0;
    const auto next = awards->NextLevel();
    if (!next || next->MetricQuantity() <= 0) return 0;
    // With 1000 needed and 250 reached, 750 remain. Progress beyond the quantity, say 1100, gives
    // 0 instead of -100.
    return static_cast<int32_t>(std::max<int64_t>(0, next->MetricQuantity() - next->MetricProgress));
}

bool PlayerStatsViewModel::ShowXPToGo() const {
    auto* awards = Awards();
    if (!IsDevicePlayer()) return false;  // [dc:stats-xp-figures]
    // Hidden once the awards manager reports no XP left for a next level. Without a manager the
    // signed-in player still sees it, with XpUntillNextLevel at 0.
    return !awards || awards->XpForNextLevel() > 0;
}

// --- pictures ---

Engine::Value PlayerStatsViewModel::PlayerProfilePicture() const {
    // A picture the signed-in player has chosen for the time being takes precedence over the
    // stored one. Other players' pages skip it, or they would show the signed-in player's face.
    if (IsDevicePlayer())
        if (auto chosen = DynamicImages::PlayerTempProfileSprite()) return Engine::Value::BoxShared(std::move(chosen));
    // The stored value can be null when the setter ran without the image service, so the default
    // is looked up again at read time.
    if (!_playerProfilePicture.IsNull()) return _playerProfilePicture;
    auto* images = Images();
    return images ? images->GetDefaultProfilePicture(_userId) : Engine::Value{};
}

void PlayerStatsViewModel::SetPlayerProfilePicture(Engine::Value sprite) {
    auto* images = Images();
    // Null means "use the default", which depends on _userId; the id must therefore be current
    // before this is called, as it is in SetPlayerDto.
    if (sprite.IsNull() && images) sprite = images->GetDefaultProfilePicture(_userId);
    _playerProfilePicture = std::move(sprite);
    RaisePropertyChanged("PlayerProfilePicture");
}

Engine::Value PlayerStatsViewModel::PlayerVanityFrame() const {
    if (!_playerVanityFrame.IsNull()) return _playerVanityFrame;
    auto* images = Images();
    return images ? images->DefaultVanityFrameSprite() : Engine::Value{};
}

void PlayerStatsViewModel::SetPlayerVanityFrame(Engine::Value sprite) {
    auto* images = Images();
    // SetDefaultImages relies on this, as it passes null to go back to the default frame.
    if (sprite.IsNull() && images) sprite = images->DefaultVanityFrameSprite();
    _playerVanityFrame = std::move(sprite);
    RaisePropertyChanged("PlayerVanityFrame");
}

Engine::Value PlayerStatsViewModel::PlayerVanityDice() const {
    // A binding may still read a page that is being destroyed: it gets no die.
    if (GetGameObject().IsDestroyRequested()) {
        GetWorld().GetConsole().LogWarning("PlayerStatsViewModel is null while getting PlayerVanityDice");
        return {};
    }
    if (!_playerVanityDice.IsNull()) return _playerVanityDice;
    auto* images = Images();
    return images ? images->DefaultDieSprite() : Engine::Value{};
}

void PlayerStatsViewModel::SetPlayerVanityDice(Engine::Value sprite) {
    auto* images = Images();
    if (sprite.IsNull() && images) sprite = images->DefaultDieSprite();
    _playerVanityDice = std::move(sprite);
    RaisePropertyChanged("PlayerVanityDice");
}

Engine::Value PlayerStatsViewModel::PlayerBadgeRank() const {
    auto* images = Images();
    if (!images) return {};
    // The order of the tests is that of PlayerLevel: an unset page gets the badge of level 1, then
    // the live level, then the record's.
    if (!_playerDto && _userId == 0) return images->LevelBadgeImageSprite(1);
    if (IsDevicePlayer()) {
        auto* awards = Awards();
        return images->LevelBadgeImageSprite(awards ? awards->Level() : 1);
    }
    return images->LevelBadgeImageSprite(_playerDto ? _playerDto->Level : 1);
}

// Stores the value as given, with no default put in for null, unlike the setters of the other
// pictures.
void PlayerStatsViewModel::SetHighestDMS(Engine::Value sprite) {
    _highestDMSProfilePicture = std::move(sprite);
    RaisePropertyChanged("HighestDMS");
}

// Passes null to each setter, which picks the default and raises the property. Until the new
// pictures arrive, the page thus shows neutral ones and not the former player's.
void PlayerStatsViewModel::SetDefaultImages() {
    SetPlayerProfilePicture({});
    SetPlayerVanityFrame({});
    SetPlayerVanityDice({});
}

// Requests picture, frame and die, each arriving on its own. With an equipped-items record, frame
// and die come from that; without one, only the signed-in player's can be looked up, by asking the
// vanity manager for the keys. Whatever isn't requested keeps its present picture.
void PlayerStatsViewModel::LoadImages() {
    if (!_playerDto) return;
    const Engine::Ref<PlayerStatsViewModel> self(this);
    // Copied now, since the callbacks must compare against the player these requests were made
    // for, not the one shown when they return.
    const int32_t userId = _userId;
    // [dc:stats-stale-answers] A picture that comes for a player shown before
    // is not this page's: it is dropped.
    const auto shown = [self, userId] { return self && self->_userId == userId; };
    // Writes the field directly, so a null sprite stays null and PlayerVanityFrame supplies the
    // default when read. The die and the profile picture go through their setters, which put the
    // default in at once.
    const auto setFrame = [self, shown](Engine::Value sprite) {
        if (!shown()) return;
        self->_playerVanityFrame = std::move(sprite);
        self->RaisePropertyChanged("PlayerVanityFrame");
    };
    const auto setDice = [self, shown](Engine::Value sprite) {
        if (shown()) self->SetPlayerVanityDice(std::move(sprite));
    };
    // An absent or empty address starts no request, which leaves the profile picture as it is.
    if (_playerDto->PictureUrlMedium && !_playerDto->PictureUrlMedium->empty())
        FetchPicture(*_playerDto->PictureUrlMedium, [self, shown](Engine::Value sprite) {
            if (shown()) self->SetPlayerProfilePicture(std::move(sprite));
        });
    const bool device = IsDevicePlayer();
    if (const auto& equipped = _playerDto->EquippedVanityItems) {
        FetchFrame(equipped, setFrame);
        // Starts from the record's key, which is final for another player. For the signed-in
        // player it is replaced below when the vanity manager has a current key.
        std::string diceKey = EquippedVanityItemsExtensions::GetCommodityKeyForVanityDice(equipped.get());
        // The device player's die is the one equipped now, which the record may not have caught up with.
        if (device)
            if (auto key = EquippedKeyNow(VanityItemManager::VanityDiceDomain)) diceKey = *key;
        FetchDiceThumbnail(diceKey, setDice);
        // Ends here so that frame and die aren't requested a second time by key.
        return;
    }
    // Another player without the record keeps the default frame and die.
    if (!device) return;
    // Two steps follow each other: first the key for the domain, then its sprite. The shown test
    // runs when the key arrives, which also guards the use of self, and again in setFrame when the
    // sprite arrives, since the player can change in either wait.
    FetchEquippedKey(VanityItemManager::VanityFrameDomain, [self, shown, setFrame](std::string key) {
        if (shown()) self->FetchFrameOfKey(key, setFrame);
    });
    FetchEquippedKey(VanityItemManager::VanityDiceDomain, [self, shown, setDice](std::string key) {
        if (shown()) self->FetchDiceThumbnail(key, setDice);
    });
}

void PlayerStatsViewModel::FetchPicture(const std::string& url, SpriteHandler done) {
    auto* textures = FindService<TextureManager>();
    // Without a texture manager the handler is still called, with a null value, so the setter
    // falls back to the default picture.
    if (!textures) return done({});
    textures->GetSpriteAsync(url, [done = std::move(done)](TextureManager::Sprite sprite) { done(Boxed(std::move(sprite))); });
}

void PlayerStatsViewModel::FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped, SpriteHandler done) {
    // Without a vanity manager the handler isn't called at all, and the frame already on the page
    // stays.
    if (auto* vanity = FindService<VanityItemManager>()) vanity->LoadVanityFrameSprite(equipped, std::move(done));
}

void PlayerStatsViewModel::FetchFrameOfKey(const std::string& commodityKey, SpriteHandler done) {
    if (auto* vanity = FindService<VanityItemManager>()) vanity->LoadVanityFrameSpriteFromCommodityKey(commodityKey, std::move(done));
}

void PlayerStatsViewModel::FetchDiceThumbnail(const std::string& commodityKey, SpriteHandler done) {
    auto* art = FindService<CommodityAssetManager>();
    // Without the asset manager the handler isn't called, and the page keeps the die it has.
    if (!art) return;
    art->StartGetDiceThumbnailSprite(commodityKey,
                                     [done = std::move(done)](CommodityAssetManager::Sprite sprite) { done(Boxed(std::move(sprite))); });
}

void PlayerStatsViewModel::FetchEquippedKey(const std::string& domain, KeyHandler done) {
    if (auto* vanity = FindService<VanityItemManager>()) vanity->GetEquippedCommodityKeyFromDomain(domain, std::move(done));
}

std::optional<std::string> PlayerStatsViewModel::EquippedKeyNow(const std::string& domain) const {
    auto* vanity = FindService<VanityItemManager>();
    // Until the manager has received the equipped items its keys mean nothing, so the answer is
    // empty and LoadImages keeps the key from the player's record.
    if (!vanity || !vanity->HasSetEquippedVanityItems()) return std::nullopt;
    return vanity->EquippedCommodityKey(domain);
}

}  // namespace Zidavo::Client
