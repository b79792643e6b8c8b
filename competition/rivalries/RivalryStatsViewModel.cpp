/*
 * Turns the two players written by the host's bindings into the values of the head-to-head panel.
 * Either setter stores the opponent and starts a look-up, which waits for RivalriesManager, takes
 * the cached rivalry and, if there is one, fetches the pair's statistics. The bound getters hold
 * no figures of their own: they work from _rivalryDto, _pvpStatsData and the two avatars at the
 * moment they are read, so a change has to be followed by a property notice. The _lookUp counter
 * ties late answers to the opponent they were asked for, and _isDtosSet decides which of the two
 * inputs wins.
 */
#include "competition/rivalries/RivalryStatsViewModel.h"

#include "competition/CompetitionSupport.h"
#include "competition/rivalries/RivalriesAssetsProvider.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "core/time/DateTimeExtensions.h"
#include "gameplay/ports/Registry.h"
#include "progress/stats/StatsManager.h"
#include "records/local/DataTransferObjectShims.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/features/FeatureService.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// Gives an empty value when the image service is not registered, so the avatar slot is still
// overwritten and never keeps the previous player's picture.
Engine::Value RivalryStatsDefaultPicture(int32_t userId) {
    auto* images = FindService<StaticImages>();
    return images ? images->GetDefaultProfilePicture(userId) : Engine::Value{};
}

// The opponent's share of one game's two scores.
template <class Game>
float RivalryStatsGameSlider(const Game& game) {
    // The opponent's score goes in first because the slider shows the opponent's part. Without a
    // game, 0.5 puts it in the middle, favouring neither side.
    return game ? HeadToHead::Share(game->OpponentScore, game->Score) : 0.5f;
}

// Gives an empty text both for a missing game and for a game that carries no creation date.
template <class Game>
std::string RivalryStatsGameDate(const Game& game) {
    return game && game->CreationDate ? HeadToHead::MonthDayTime(*game->CreationDate) : std::string();
}

}  // namespace

// The names here are the ones the notices must use: LoadPicture raises "PlayerAvatar" and
// "OpponentAvatar", and OnRivalriesManager raises "ShowRivalryStats", as plain strings. Renaming a
// property means changing those strings too, since the compiler does not connect them.
void RivalryStatsViewModel::Describe(Engine::ClassBuilder<RivalryStatsViewModel>& c) {
    c.Namespace("Zidavo.Client")
        // The two inputs the host's bindings write (reading gives the player shown).
        .Property("PlayerDto", [](RivalryStatsViewModel& self) { return self.StatsPlayerDto(); }, &RivalryStatsViewModel::SetPlayerDto)
        .Property("OpponentDto", [](RivalryStatsViewModel& self) { return self.StatsOpponentDto(); },
                  &RivalryStatsViewModel::SetOpponentDto)
        .Property("StatsOpponentDto", &RivalryStatsViewModel::StatsOpponentDto)
        .Property("PlayerAvatar", &RivalryStatsViewModel::PlayerAvatar)
        .Property("OpponentAvatar", &RivalryStatsViewModel::OpponentAvatar)
        .Property("RivalryTrackTemplate", &RivalryStatsViewModel::RivalryTrackTemplate)
        .Property("RivalryRank", &RivalryStatsViewModel::RivalryRank)
        .Property("RivalsSince", &RivalryStatsViewModel::RivalsSince)
        .Property("PlayerWins", &RivalryStatsViewModel::PlayerWins)
        .Property("OpponentWins", &RivalryStatsViewModel::OpponentWins)
        .Property("WinSliderValue", &RivalryStatsViewModel::WinSliderValue, &RivalryStatsViewModel::IgnoreSliderValue)
        .Property("PlayerAverageScore", &RivalryStatsViewModel::PlayerAverageScore)
        .Property("OpponentAverageScore", &RivalryStatsViewModel::OpponentAverageScore)
        .Property("AverageScoreSliderValue", &RivalryStatsViewModel::AverageScoreSliderValue,
                  &RivalryStatsViewModel::IgnoreSliderValue)
        .Property("PlayerHighScore", &RivalryStatsViewModel::PlayerHighScore)
        .Property("OpponentHighestScore", &RivalryStatsViewModel::OpponentHighestScore)
        .Property("HighestScoreSliderValue", &RivalryStatsViewModel::HighestScoreSliderValue,
                  &RivalryStatsViewModel::IgnoreSliderValue)
        .Property("CurrentStreakHolder", &RivalryStatsViewModel::CurrentStreakHolder)
        .Property("CurrentStreak", &RivalryStatsViewModel::CurrentStreak)
        .Property("CloseGames", &RivalryStatsViewModel::CloseGames)
        .Property("CloseGamesText", &RivalryStatsViewModel::CloseGamesText)
        .Property("LifetimeGames", &RivalryStatsViewModel::LifetimeGames)
        .Property("HighestCombined", &RivalryStatsViewModel::HighestCombined)
        .Property("ClosestGamePlayerScore", &RivalryStatsViewModel::ClosestGamePlayerScore)
        .Property("ClosestGameOpponentScore", &RivalryStatsViewModel::ClosestGameOpponentScore)
        .Property("ClosestGameDate", &RivalryStatsViewModel::ClosestGameDate)
        .Property("ClosestGameSliderValue", &RivalryStatsViewModel::ClosestGameSliderValue,
                  &RivalryStatsViewModel::IgnoreSliderValue)
        .Property("BiggestBlowoutPlayerScore", &RivalryStatsViewModel::BiggestBlowoutPlayerScore)
        .Property("BiggestBlowoutOpponentScore", &RivalryStatsViewModel::BiggestBlowoutOpponentScore)
        .Property("BiggestBlowoutDate", &RivalryStatsViewModel::BiggestBlowoutDate)
        .Property("BiggestBlowoutSliderValue", &RivalryStatsViewModel::BiggestBlowoutSliderValue,
                  &RivalryStatsViewModel::IgnoreSliderValue)
        .Property("ShowRivalryStats", &RivalryStatsViewModel::ShowRivalryStats);
}

// --- inputs ---

void RivalryStatsViewModel::SetPlayerDto(Player player) {
    // A null player changes nothing, unlike a null opponent in SetOpponentDto, which is stored and
    // looked up.
    if (!player) return;
    const auto device = DeviceUserId();
    // With device user 7, a player 12 becomes the opponent and the device player takes the
    // player's side, while a player 7 only fills the player's side. When the device user is not
    // known yet, the player written is taken as the player's side as well.
    if (device && player->UserId != *device) {
        _opponentDto = std::move(player);
        _playerDto = DevicePlayer();
        // From here on SetOpponentDto is ignored, so the order in which the host writes its two
        // bindings does not matter: an opponent written earlier was just replaced, and a later one
        // is refused until the next activation.
        _isDtosSet = true;
        LoadPicture(_playerDto, false);
        LoadPicture(_opponentDto, true);
        // Comes after the assignment of _opponentDto, because OnRivalriesManager reads that field
        // rather than being handed the opponent.
        LookUpRivalry();
        return;
    }
    // No look-up is needed here: rivalries are cached by the opponent's id, and the opponent has
    // not changed.
    _playerDto = std::move(player);
    LoadPicture(_playerDto, false);
}

void RivalryStatsViewModel::SetOpponentDto(Player opponent) {
    if (_isDtosSet) return;
    // Null is accepted: the look-up then finds no rivalry and OnRivalriesManager drops the
    // statistics of the opponent shown before.
    _opponentDto = std::move(opponent);
    LoadPicture(_opponentDto, true);
    LookUpRivalry();
}

void RivalryStatsViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Lets the host choose an opponent anew each time the panel is activated. The players,
    // pictures and statistics from before stay until a setter replaces them.
    _isDtosSet = false;
    RaiseAllPropertiesChanged();
}

// --- the rivalry and its statistics ---

void RivalryStatsViewModel::LookUpRivalry() {
    // Makes every earlier wait and fetch out of date. If opponent A was looked up as 1 and B as 2,
    // an answer carrying 1 finds _lookUp at 2 and is dropped, even when it arrives after B's.
    const uint64_t lookUp = ++_lookUp;
    const Engine::Ref<RivalryStatsViewModel> self(this);
    Duvevoze::Common::ServiceUtility::WaitForService<RivalriesManager>([self, lookUp](RivalriesManager& manager) {
        if (self && self->_lookUp == lookUp) self->OnRivalriesManager(manager);
    });
}

void RivalryStatsViewModel::OnRivalriesManager(RivalriesManager& manager) {
    _rivalriesManager = &manager;
    // The key must be the user id in plain decimal, as RivalriesManager::Store writes it: id 12 is
    // found under "12".
    _rivalryDto = _opponentDto ? manager.GetRivalryData(std::to_string(_opponentDto->UserId)) : nullptr;
    const auto device = DeviceUserId();
    // Without a device id there is no pair to ask about, yet the rivalry may have been found. The
    // notice therefore carries the computed ShowRivalryStats() and not a fixed false.
    if (!_rivalryDto || !device) {
        // The figures of an opponent shown before are no longer this pair's.
        // [dc:rivalry-stats-cleared-non-rival]
        _pvpStatsData = nullptr;
        RaisePropertyChanged("ShowRivalryStats", ShowRivalryStats());
        return;
    }
    // Reads the counter without raising it, since the fetch is the second step of the same
    // look-up.
    const uint64_t lookUp = _lookUp;
    const Engine::Ref<RivalryStatsViewModel> self(this);
    // Must be set before FetchStats, which answers at once when there is no stats manager. Set
    // afterwards, the flag would stay true with no fetch running.
    _loadingStats = true;
    FetchStats(*device, _opponentDto->UserId, [self, lookUp](StatsPtr stats) {
        // An answer for an opponent no longer shown (or a panel gone) is dropped.
        if (!self || self->_lookUp != lookUp) return;
        self->_loadingStats = false;
        // A failed fetch arrives as null and is stored too, which makes the getters fall back to
        // their defaults. The notice for all properties is also the one that announces the new
        // rivalry's rank and visibility, as nothing was raised when the rivalry was found.
        self->_pvpStatsData = std::move(stats);
        self->RaiseAllPropertiesChanged();
    });
}

void RivalryStatsViewModel::FetchStats(int64_t playerId, int64_t opponentId, std::function<void(StatsPtr)> done) {
    auto* stats = FindService<StatsManager>();
    // Answers within the call, so a caller must have its state ready before calling.
    if (!stats) return done(nullptr);
    stats->FetchPvPStats({playerId, opponentId}, /*force=*/false, std::move(done));
}

// --- pictures ---

void RivalryStatsViewModel::LoadPicture(const Player& player, bool opponent) {
    // The reference serves only this call. The callback picks the slot again through self, because
    // the view model may be gone by the time the picture arrives.
    Engine::Value& slot = opponent ? _opponentAvatar : _playerAvatar;
    if (!player) return;
    const char* name = opponent ? "OpponentAvatar" : "PlayerAvatar";
    // The default picture stands in until the downloaded one arrives.
    // [dc:rivalry-picture-arrives-later]
    slot = RivalryStatsDefaultPicture(player->UserId);
    // The default picture is already in the slot at this point, so an answer given during the call
    // is not overwritten by it. A player without an address simply keeps the default.
    if (player->PictureUrlMedium && !player->PictureUrlMedium->empty()) {
        const Engine::Ref<RivalryStatsViewModel> self(this);
        // A copy is needed because player refers to _playerDto or _opponentDto itself. Compared
        // through that reference, the check in the callback would always find the player
        // unchanged.
        const Player asked = player;
        FetchPicture(*player->PictureUrlMedium, [self, asked, opponent, name](Engine::Value picture) {
            // A picture for a replaced player is dropped, and a null picture leaves the default in
            // place.
            if (!self || (opponent ? self->_opponentDto : self->_playerDto) != asked || picture.IsNull()) return;
            (opponent ? self->_opponentAvatar : self->_playerAvatar) = std::move(picture);
            self->RaisePropertyChanged(name);
        });
    }
    // Announces whatever the slot holds now, normally the default. The callback raises the same
    // name again when the download lands.
    RaisePropertyChanged(name);
}

void RivalryStatsViewModel::FetchPicture(const std::string& url, std::function<void(Engine::Value)> done) {
    auto* textures = FindService<TextureManager>();
    if (!textures) return done({});
    // A missing sprite is passed on as an empty value, so done runs in either case and LoadPicture
    // can test the result with IsNull.
    textures->GetSpriteAsync(url, [done](TextureManager::Sprite sprite) {
        done(sprite ? Engine::Value::BoxShared(std::move(sprite)) : Engine::Value{});
    });
}

// Empty while there is no user service or no user. The existence check comes first so that
// Instance() is not called before the service is registered.
std::optional<int32_t> RivalryStatsViewModel::DeviceUserId() const {
    if (!CommonServiceFactory::ServiceExists<UserService>()) return std::nullopt;
    const auto& user = UserService::Instance().User();
    if (!user) return std::nullopt;
    return static_cast<int32_t>(user->Id);
}

// Converts the account's user into the player record the panel works with. The result may be null,
// which LoadPicture accepts.
RivalryStatsViewModel::Player RivalryStatsViewModel::DevicePlayer() const {
    if (!CommonServiceFactory::ServiceExists<UserService>()) return nullptr;
    const auto& user = UserService::Instance().User();
    return user ? DataTransferObjectShims::DeviceUserInfoToPlayerDto(user.get()) : nullptr;
}

// --- bound values ---

Engine::Value RivalryStatsViewModel::RivalryTrackTemplate() const {
    auto* provider = FindService<RivalriesAssetsProvider>();
    return provider ? Engine::Value(provider->GetRivalryTrackTemplate()) : Engine::Value{};
}

std::string RivalryStatsViewModel::RivalryRank() const {
    // Comes from the cached rivalry and not from the statistics, so it has a value even when the
    // statistics could not be fetched.
    return _rivalryDto && _rivalryDto->Rivalry ? std::to_string(_rivalryDto->Rivalry->Level) : "0";
}

std::string RivalryStatsViewModel::RivalsSince() const {
    if (!_pvpStatsData) return {};
    return Competition::Filled("RivalsSince", "Rivals since {0}", {DateTimeExtensions::ShortDate(_pvpStatsData->RivalsSince)},
                               HeadToHead::RivalsSinceComment);
}

float RivalryStatsViewModel::PlayerAverageScore() const {
    return static_cast<float>(HeadToHead::AverageScore(_pvpStatsData.get(), HeadToHead::Side::Player));
}

float RivalryStatsViewModel::OpponentAverageScore() const {
    return static_cast<float>(HeadToHead::AverageScore(_pvpStatsData.get(), HeadToHead::Side::Opponent));
}

float RivalryStatsViewModel::AverageScoreSliderValue() const {
    // Opponent first, as for the other sliders. Swapping the two arguments would turn the slider
    // round.
    return HeadToHead::Share(HeadToHead::AverageScore(_pvpStatsData.get(), HeadToHead::Side::Opponent),
                             HeadToHead::AverageScore(_pvpStatsData.get(), HeadToHead::Side::Player));
}

float RivalryStatsViewModel::HighestScoreSliderValue() const {
    return _pvpStatsData ? HeadToHead::Share(_pvpStatsData->OpponentHighScore, _pvpStatsData->HighScore) : 0.5f;
}

Engine::Value RivalryStatsViewModel::CurrentStreakHolder() const {
    if (!_pvpStatsData) return {};
    // The sign tells whose streak it is: -3 gives the opponent's picture, 3 the player's, and 0
    // counts with the player's side.
    return _pvpStatsData->WinLossStreak < 0 ? _opponentAvatar : _playerAvatar;
}

int32_t RivalryStatsViewModel::ClosestGamePlayerScore() const {
    // The statistics and the game inside them can be missing separately, so both are checked
    // before the score is read.
    return _pvpStatsData && _pvpStatsData->ClosestGame ? _pvpStatsData->ClosestGame->Score : 0;
}

int32_t RivalryStatsViewModel::ClosestGameOpponentScore() const {
    return _pvpStatsData && _pvpStatsData->ClosestGame ? _pvpStatsData->ClosestGame->OpponentScore : 0;
}

std::string RivalryStatsViewModel::ClosestGameDate() const {
    return _pvpStatsData ? RivalryStatsGameDate(_pvpStatsData->ClosestGame) : std::string();
}

float RivalryStatsViewModel::ClosestGameSliderValue() const {
    // Two fallbacks meet at the same value: no statistics gives 0.5 here, and statistics without a
    // closest game give 0.5 in RivalryStatsGameSlider.
    return _pvpStatsData ? RivalryStatsGameSlider(_pvpStatsData->ClosestGame) : 0.5f;
}

int32_t RivalryStatsViewModel::BiggestBlowoutPlayerScore() const {
    return _pvpStatsData && _pvpStatsData->BiggestBlowout ? _pvpStatsData->BiggestBlowout->Score : 0;
}

int32_t RivalryStatsViewModel::BiggestBlowoutOpponentScore() const {
    return _pvpStatsData && _pvpStatsData->BiggestBlowout ? _pvpStatsData->BiggestBlowout->OpponentScore : 0;
}

std::string RivalryStatsViewModel::BiggestBlowoutDate() const {
    return _pvpStatsData ? RivalryStatsGameDate(_pvpStatsData->BiggestBlowout) : std::string();
}

float RivalryStatsViewModel::BiggestBlowoutSliderValue() const {
    return _pvpStatsData ? RivalryStatsGameSlider(_pvpStatsData->BiggestBlowout) : 0.5f;
}

bool RivalryStatsViewModel::ShowRivalryStats() const {
    // Does not wait for the statistics: a cached rival with the feature switched on is enough, and
    // the figures show their defaults until the fetch answers.
    return _rivalryDto && Duvevoze::Client::Services::FeatureService::Instance().HasFeature(RivalriesManager::FeatureName);
}

}  // namespace Zidavo::Client
