/*
 * Drives the panel that compares the device's user with one opponent. Setting the opponent starts
 * a numbered fetch, at once or at the next activation; its answer replaces the statistics
 * document, refreshes the bound properties and loads the pictures. The getters compute their
 * values from that document and the opponent's record, and fall back to zero, an empty text or a
 * default when either is missing. The play commands hold a busy popup while a game is created, and
 * both end in OnGameOpened. Callbacks hold a weak reference to the screen and test it first, since
 * an answer can arrive after the screen is gone.
 */
#include "competition/rivalries/PVPStatsViewModel.h"

#include <random>

#include "competition/CompetitionSupport.h"
#include "competition/leaderboards/LeaderboardGames.h"
#include "content/images/StaticImages.h"
#include "core/config/FeatureGate.h"
#include "core/random/IRandom.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/GameObject.h"
#include "gameplay/ports/IComplimentPopup.h"
#include "gameplay/ports/Registry.h"
#include "games/players/PlayerDtoExtensions.h"
#include "progress/stats/StatsFigures.h"
#include "records/model/Enum.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "vanity/EquippedVanityItemsExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using HeadToHead::Side;

namespace {

// Looked up anew at each use and null when the service is not registered, so callers test the
// pointer before they ask it for a sprite.
StaticImages* PvpStatsImages() { return FindService<StaticImages>(); }

constexpr const char* PvpStatsRivalErrorComment = "Shown when no rivals can be found for a player to fight.";
constexpr const char* PvpStatsDiceComment = "Label for the rival's dice skin";
constexpr const char* PvpStatsPlayRivalComment = "Button allowing user to play against a rival.";

}  // namespace

// One row for each category: the key in the server's map, then the property names of the player's
// and the opponent's side. Describe builds bindable properties from these names, so renaming one
// breaks the scene bindings that use it. The table is built at the first call and shared
// afterwards.
const std::vector<PVPStatsViewModel::Category>& PVPStatsViewModel::Categories() {
    static const std::vector<Category> categories{
        {HeadToHead::UpperBonusesKey, "PvpPlayerUpperSectionBonus", "OpponentUpperSectionBonus"},
        {"ThreeOfAKind", "PvpPlayerThreeOfAKind", "OpponentThreeOfAKind"},
        {"FourOfAKind", "PvpPlayerFourOfAKind", "OpponentFourOfAKind"},
        {"FullHouse", "PvpPlayerFullHouse", "OpponentFullHouse"},
        {"SmallStraight", "PvpPlayerSmallStraight", "OpponentSmallStraight"},
        {"LargeStraight", "PvpPlayerLargeStraight", "OpponentLargeStraight"},
        {"Vuzezuv", "PvpPlayerFiveOfAKind", "OpponentFiveOfAKind"},
    };
    return categories;
}

// Publishes the getters and commands under the names that bindings use. Some getters appear under
// two names, such as PlayerDefendingChamp and PlayerHasCurrentStreak, so a change to one of those
// getters shows in both.
void PVPStatsViewModel::Describe(Engine::ClassBuilder<PVPStatsViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("OpponentDto", [](PVPStatsViewModel& self) { return self.OpponentDto(); },
                  [](PVPStatsViewModel& self, Player opponent) { self.SetOpponentDto(std::move(opponent)); })
        .Property("OpponentUserId", &PVPStatsViewModel::OpponentUserId, &PVPStatsViewModel::SetOpponentUserId)
        .Property("OpponentProfilePicture", &PVPStatsViewModel::OpponentProfilePicture)
        .Property("OpponentVanityFrame", &PVPStatsViewModel::OpponentVanityFrame)
        .Property("OpponentVanityDice", &PVPStatsViewModel::OpponentVanityDice)
        .Property("OpponentBadgeRank", &PVPStatsViewModel::OpponentBadgeRank)
        .Property("OpponentLevel", &PVPStatsViewModel::OpponentLevel)
        .Property("OpponentNameWithDice", &PVPStatsViewModel::OpponentNameWithDice)
        .Property("PlayRivalButtonText", &PVPStatsViewModel::PlayRivalButtonText)
        .Property("PlayerDefendingChamp", &PVPStatsViewModel::PlayerDefendingChamp)
        .Property("PlayerHasCurrentStreak", &PVPStatsViewModel::PlayerDefendingChamp)
        .Property("PlayerDefendingChampStreak", &PVPStatsViewModel::CurrentStreak)
        .Property("CurrentStreak", &PVPStatsViewModel::CurrentStreak)
        .Property("DefendingChampTexture", &PVPStatsViewModel::DefendingChampTexture)
        .Property("RivalsSince", &PVPStatsViewModel::RivalsSince)
        .Property("PvpPlayerWins", &PVPStatsViewModel::PvpPlayerWins)
        .Property("OpponentWins", &PVPStatsViewModel::OpponentWins)
        .Property("WinsFillPercentage", &PVPStatsViewModel::WinsFillPercentage)
        .Property("PvpPlayerAverageScore", &PVPStatsViewModel::PvpPlayerAverageScore)
        .Property("OpponentAverageScore", &PVPStatsViewModel::OpponentAverageScore)
        .Property("AverageScoreFillPercentage", &PVPStatsViewModel::AverageScoreFillPercentage)
        .Property("PvpPlayerHighScore", &PVPStatsViewModel::PvpPlayerHighScore)
        .Property("OpponentHighestScore", &PVPStatsViewModel::OpponentHighestScore)
        .Property("HighestScoreFillPercentage", &PVPStatsViewModel::HighestScoreFillPercentage)
        .Property("CloseGames", &PVPStatsViewModel::CloseGames)
        .Property("LifetimeGames", &PVPStatsViewModel::LifetimeGames)
        .Property("HighestCombined", &PVPStatsViewModel::HighestCombined)
        .Property("ClosesGamePlayerScore", &PVPStatsViewModel::ClosesGamePlayerScore)
        .Property("ClosesGameOpponentScore", &PVPStatsViewModel::ClosesGameOpponentScore)
        .Property("ClosestGameDate", &PVPStatsViewModel::ClosestGameDate)
        .Property("ClosesGameFillPercentage", &PVPStatsViewModel::ClosesGameFillPercentage)
        .Property("BiggestBlowoutPlayerScore", &PVPStatsViewModel::BiggestBlowoutPlayerScore)
        .Property("BiggestBlowoutOpponentScore", &PVPStatsViewModel::BiggestBlowoutOpponentScore)
        .Property("BiggestBlowoutDate", &PVPStatsViewModel::BiggestBlowoutDate)
        .Property("BiggestBlowoutFillPercentage", &PVPStatsViewModel::BiggestBlowoutFillPercentage)
        .Property("LifetimePointsPlayed", &PVPStatsViewModel::LifetimePointsPlayed)
        .Method("OpenDiceOpponentDice", &PVPStatsViewModel::OpenDiceOpponentDice)
        .Method("OpenOpponentFrames", &PVPStatsViewModel::OpenOpponentFrames)
        .Method("PlayRivalOpponent", &PVPStatsViewModel::PlayRivalOpponent)
        .Method("PlayRandomRivalOpponent", &PVPStatsViewModel::PlayRandomRivalOpponent)
        .Method("DisplayRivalConnectionError", &PVPStatsViewModel::DisplayRivalConnectionError);
    // The fourteen roll-category pairs: each side's fraction and its percentage.
    for (const Category& category : Categories()) {
        // The lambdas outlive this loop, so they capture their own copy of the key and the side.
        // The FullHouse row yields PvpPlayerFullHouse, OpponentFullHouse and the same two names
        // with "Percentage" appended.
        const std::string key(category.Key);
        for (const Side side : {Side::Player, Side::Opponent}) {
            const std::string name(side == Side::Player ? category.PlayerProperty : category.OpponentProperty);
            c.Property(name, [key, side](PVPStatsViewModel& self) { return self.CategoryFraction(side, key); });
            c.Property(name + "Percentage", [key, side](PVPStatsViewModel& self) { return self.CategoryPercentage(side, key); });
        }
    }
}

// --- registration and life ---

void PVPStatsViewModel::RegisterInRegistry() {
    // Registered under the class and under the interface, so that code knowing only
    // IPvpStatsScreen finds the same object.
    CommonServiceFactory::Register<PVPStatsViewModel>(*this);
    CommonServiceFactory::Register<IPvpStatsScreen>(*static_cast<IPvpStatsScreen*>(this));
}

// Takes back both registrations, in the reverse order of RegisterInRegistry. An entry left behind
// would point to a screen that may no longer exist.
void PVPStatsViewModel::UnregisterFromRegistry() {
    CommonServiceFactory::Unregister<IPvpStatsScreen>(*static_cast<IPvpStatsScreen*>(this));
    CommonServiceFactory::Unregister<PVPStatsViewModel>(*this);
}

void PVPStatsViewModel::OnFirstFrame() {
    PlayerStatsViewModel::OnFirstFrame();
    // The handler may run after the screen is destroyed, so it holds a weak reference and does
    // nothing once that is empty.
    const Engine::Ref<PVPStatsViewModel> self(this);
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>([self](const auto&) {
        if (self) self->RaisePropertyChanged("OpponentNameWithDice", self->OpponentNameWithDice());
    });
}

void PVPStatsViewModel::OnActivated() {
    PlayerStatsViewModel::OnActivated();
    // Set when an opponent was chosen while the panel was hidden. However many were chosen
    // meanwhile, one fetch follows, for the last of them.
    if (!_refreshStatsNextEnable) return;
    _refreshStatsNextEnable = false;
    FetchPvpStats();
}

// --- inputs ---

void PVPStatsViewModel::SetOpponentDto(Player opponent) {
    _opponentDto = std::move(opponent);
    // The record is stored before the id is set, because setting the id can fetch at once and the
    // answer can even come within that call; LoadOpponentImages would then read the previous
    // opponent. No opponent becomes id 0.
    SetOpponentUserId(_opponentDto ? _opponentDto->UserId : 0);
}

void PVPStatsViewModel::SetOpponentUserId(int32_t userId) {
    _opponentUserId = userId;
    // A hidden panel only notes that it needs data, and OnActivated does the fetch. There is no
    // check for an unchanged id, so setting the same opponent again asks again.
    if (GetGameObject().ActiveInHierarchy()) FetchPvpStats();
    else _refreshStatsNextEnable = true;
}

void PVPStatsViewModel::FetchPvpStats() {
    const auto device = DeviceUserId();
    // Each call takes the next number, and an answer is used only while its number is still the
    // latest. With opponent A as fetch 1 and B as fetch 2, a late answer for A finds 2 and is
    // dropped. The number rises before the user check, so a call that stops there also outdates
    // earlier answers.
    const uint64_t fetch = ++_fetch;
    if (!device) return;
    _isLoadingPvpStats = true;
    RaisePropertyChanged("IsLoadingPlayerStats");
    const Engine::Ref<PVPStatsViewModel> self(this);
    FetchStats(*device, _opponentUserId, [self, fetch](StatsPtr stats) {
        // An answer for an opponent no longer shown, or for a screen gone, is dropped.
        if (!self || self->_fetch != fetch) return;
        // The document and the loading flag are set before the refresh, since the bindings read
        // them again during it. A null answer replaces the old document too, so the figures drop
        // to their empty values instead of showing the previous rival's.
        self->_pvpStatsData = std::move(stats);
        self->_isLoadingPvpStats = false;
        self->RefreshAllProperties();
        self->LoadImages();
        self->LoadOpponentImages();
    });
}

void PVPStatsViewModel::FetchStats(int64_t playerId, int64_t opponentId, std::function<void(StatsPtr)> done) {
    auto* stats = FindService<StatsManager>();
    // Without the manager the answer is null and comes before this call returns, so callers must
    // have their state ready beforehand.
    if (!stats) return done(nullptr);
    stats->FetchPvPStats({playerId, opponentId}, /*force=*/false, std::move(done));
}

std::optional<int32_t> PVPStatsViewModel::DeviceUserId() const {
    // The service's existence is tested before Instance is asked for. A missing service and a
    // missing user both give no id, and FetchPvpStats then sends no request.
    if (!CommonServiceFactory::ServiceExists<UserService>()) return std::nullopt;
    const auto& user = UserService::Instance().User();
    if (!user) return std::nullopt;
    return static_cast<int32_t>(user->Id);
}

// --- the opponent's pictures ---

void PVPStatsViewModel::LoadOpponentImages() {
    auto* images = PvpStatsImages();
    // The callbacks below capture this copy and compare it with the current opponent by pointer,
    // not by user id. An answer is therefore dropped after a switch to another record, even one of
    // the same user.
    const Player opponent = _opponentDto;
    if (!opponent) {
        _opponentProfilePicture = images ? images->GetDefaultProfilePicture(-1) : Engine::Value{};
    } else if (!opponent->PictureUrlMedium || opponent->PictureUrlMedium->empty()) {
        _opponentProfilePicture = images ? images->GetDefaultProfilePicture(opponent->UserId) : Engine::Value{};
    } else {
        const Engine::Ref<PVPStatsViewModel> self(this);
        FetchPicture(*opponent->PictureUrlMedium, [self, opponent](Engine::Value sprite) {
            if (!self || self->_opponentDto != opponent) return;
            auto* shared = PvpStatsImages();
            // A download that brought nothing falls back to the default picture for this user's
            // id, the same one an opponent without an address gets.
            if (sprite.IsNull() && shared) sprite = shared->GetDefaultProfilePicture(opponent->UserId);
            self->_opponentProfilePicture = std::move(sprite);
            // Shown when it arrives, not at the next refresh. [dc:rivalry-picture-arrives-later]
            self->RaisePropertyChanged("OpponentProfilePicture");
        });
    }
    // Covers the default pictures, which are set at once; a downloaded one raises the property
    // itself when it arrives.
    RaisePropertyChanged("OpponentProfilePicture");
    if (!opponent) return;
    const Engine::Ref<PVPStatsViewModel> self(this);
    // Evaluated when an answer arrives, not now. The frame and the dice are fetched independently
    // and may come in either order, so each makes this test for itself.
    const auto shown = [self, opponent] { return self && self->_opponentDto == opponent; };
    FetchFrame(opponent->EquippedVanityItems, [self, shown](Engine::Value sprite) {
        if (shown()) self->SetOpponentVanityFrame(std::move(sprite));
    });
    FetchDiceThumbnail(EquippedVanityItemsExtensions::GetCommodityKeyForVanityDice(opponent->EquippedVanityItems.get()),
                       [self, shown](Engine::Value sprite) {
                           if (shown()) self->SetOpponentVanityDice(std::move(sprite));
                       });
}

// A null sprite stands for the default frame. Only when the image service is missing as well does
// the stored value stay null.
void PVPStatsViewModel::SetOpponentVanityFrame(Engine::Value sprite) {
    auto* images = PvpStatsImages();
    if (sprite.IsNull() && images) sprite = images->DefaultVanityFrameSprite();
    _opponentVanityFrame = std::move(sprite);
    RaisePropertyChanged("OpponentVanityFrame");
}

// Works like SetOpponentVanityFrame, with the default die as the fallback.
void PVPStatsViewModel::SetOpponentVanityDice(Engine::Value sprite) {
    auto* images = PvpStatsImages();
    if (sprite.IsNull() && images) sprite = images->DefaultDieSprite();
    _opponentVanityDice = std::move(sprite);
    RaisePropertyChanged("OpponentVanityDice");
}

// --- the opponent ---

Engine::Value PVPStatsViewModel::OpponentBadgeRank() const {
    auto* images = PvpStatsImages();
    if (!images) return {};
    // Without an opponent the badge is that of level 1, matching the number OpponentLevel shows.
    return images->LevelBadgeImageSprite(_opponentDto ? _opponentDto->Level : 1);
}

std::string PVPStatsViewModel::OpponentLevel() const { return std::to_string(_opponentDto ? _opponentDto->Level : 1); }

std::string PVPStatsViewModel::OpponentNameWithDice() const {
    // The result is the presence text followed by the filled label. Only the name is escaped here;
    // the presence text goes in as it comes. A record without a name fills the label with an empty
    // one.
    if (!_opponentDto) return {};
    // The name goes into rich text. [dc:rivalry-names-escaped]
    return PlayerDtoExtensions::GetPresenceString(*_opponentDto) +
           Competition::Filled("StatsRivalsDice", "{0}'s Varo", {StatsFigures::EscapeRichText(_opponentDto->Name.value_or(""))},
                               PvpStatsDiceComment);
}

std::string PVPStatsViewModel::PlayRivalButtonText() const {
    if (!_opponentDto) return {};
    return Competition::Filled("PlayRivalButtonText", "Play {0}",
                               {StatsFigures::EscapeRichText(_opponentDto->Name.value_or(""))},  // [dc:rivalry-names-escaped]
                               PvpStatsPlayRivalComment);
}

// --- head to head ---

HeadToHead::Trophy PVPStatsViewModel::DefendingChampTrophy() const {
    // Without an opponent the trophy is bronze, whatever the streak says. With one, a streak of 3
    // gives gold, 2 silver, and 1 or 0 bronze.
    if (!_opponentDto) return HeadToHead::Trophy::Bronze;
    return HeadToHead::TrophyOf(CurrentStreak());
}

Engine::Value PVPStatsViewModel::DefendingChampTexture() const {
    auto* images = PvpStatsImages();
    if (!images) return {};
    // Bronze leaves the switch for the final return, so every path returns a sprite. There is no
    // default case, which lets a compiler warn when a new trophy is not handled here.
    switch (DefendingChampTrophy()) {
        case HeadToHead::Trophy::Gold: return images->PVPGoldTrophySprite();
        case HeadToHead::Trophy::Silver: return images->PVPSilverTrophySprite();
        case HeadToHead::Trophy::Bronze: break;
    }
    return images->PVPBronzeTrophySprite();
}

std::string PVPStatsViewModel::RivalsSince() const {
    if (!_pvpStatsData) return {};
    return Competition::Filled("RivalsSince", "Rivals since {0}", {DateTimeExtensions::ShortDate(_pvpStatsData->RivalsSince)},
                               HeadToHead::RivalsSinceComment);
}

int32_t PVPStatsViewModel::ClosesGamePlayerScore() const {
    // A missing document and a missing closest game both read as 0, which cannot be told apart
    // from a real score of 0. The other three score getters of this kind behave alike.
    return _pvpStatsData && _pvpStatsData->ClosestGame ? _pvpStatsData->ClosestGame->Score : 0;
}

int32_t PVPStatsViewModel::ClosesGameOpponentScore() const {
    return _pvpStatsData && _pvpStatsData->ClosestGame ? _pvpStatsData->ClosestGame->OpponentScore : 0;
}

std::string PVPStatsViewModel::ClosestGameDate() const {
    // The creation date is optional by itself, so a closest game can have scores and still show an
    // empty date.
    if (!_pvpStatsData || !_pvpStatsData->ClosestGame || !_pvpStatsData->ClosestGame->CreationDate) return {};
    return DateTimeExtensions::GeneralDate(*_pvpStatsData->ClosestGame->CreationDate);
}

int32_t PVPStatsViewModel::BiggestBlowoutPlayerScore() const {
    return _pvpStatsData && _pvpStatsData->BiggestBlowout ? _pvpStatsData->BiggestBlowout->Score : 0;
}

int32_t PVPStatsViewModel::BiggestBlowoutOpponentScore() const {
    return _pvpStatsData && _pvpStatsData->BiggestBlowout ? _pvpStatsData->BiggestBlowout->OpponentScore : 0;
}

std::string PVPStatsViewModel::BiggestBlowoutDate() const {
    if (!_pvpStatsData || !_pvpStatsData->BiggestBlowout || !_pvpStatsData->BiggestBlowout->CreationDate) return {};
    // This date is written out with the month's name, while ClosestGameDate uses the general form.
    return HeadToHead::MonthDayTime(*_pvpStatsData->BiggestBlowout->CreationDate);
}

float PVPStatsViewModel::CategoryFraction(Side side, std::string_view key) const {
    // Passes on a null pointer while no document is loaded, which the helper turns into 0. With 3
    // of 8 games the fraction is 0.375 and the percentage below is 37.
    return HeadToHead::CategoryFraction(_pvpStatsData.get(), side, key);
}

int32_t PVPStatsViewModel::CategoryPercentage(Side side, std::string_view key) const {
    return HeadToHead::CategoryPercent(_pvpStatsData.get(), side, key);
}

std::string PVPStatsViewModel::GetRollCategoryStatPctName(Duvevoze::Zidavo::Common::RollCategory category) {
    return RecordModel::EnumToString(category);
}

// --- commands ---

bool PVPStatsViewModel::OpenDiceOpponentDice() {
    auto* popup = FindService<IComplimentPopup>();
    // The popup is asked only when both it and the opponent exist; the result is false otherwise,
    // or when the popup itself returns false.
    return popup && _opponentDto && popup->ComplimentVanityItem(_opponentDto, "VanityDice");
}

bool PVPStatsViewModel::OpenOpponentFrames() {
    auto* popup = FindService<IComplimentPopup>();
    // Same order of tests as in OpenDiceOpponentDice, with the frames as the item to compliment.
    return popup && _opponentDto && popup->ComplimentVanityItem(_opponentDto, "VanityFrames");
}

void PVPStatsViewModel::PlayRivalOpponent() {
    // No name to ask the server for: no game. [dc:rivalry-play-named-players]
    if (!_opponentDto || !_opponentDto->Name) return DisplayRivalConnectionError();
    // The popup object lives in this member until OnGameOpened resets it. It has to exist before
    // the request starts: created afterwards, it would stay up if the answer had already come.
    _busy = std::make_unique<IndeterminateOperationPopup>();
    const Engine::Ref<PVPStatsViewModel> self(this);
    CreateGameAgainst(*_opponentDto->Name, [self](bool opened) {
        if (self) self->OnGameOpened(opened);
    });
}

void PVPStatsViewModel::PlayRandomRivalOpponent() {
    // Created before the rivals are requested, because RequestRivals can answer within the call.
    // The same popup then covers both steps, the search and the creation of the game.
    _busy = std::make_unique<IndeterminateOperationPopup>(
        Competition::Localized("SearchingForRivalsPopup", "Searching for a rival...", "Shown when searching for a rival."));
    const Engine::Ref<PVPStatsViewModel> self(this);
    RequestRivals([self](const Rivals* rivals) {
        if (!self) return;
        // The game is asked for by name: a rival without one is not drawn.
        // [dc:rivalry-play-named-players]
        std::vector<RecordModel::Ptr<Duvevoze::Common::UserInfo>> named;
        // The list is borrowed and may be null, so the usable rivals are copied out as pointers
        // that keep their records alive. Null entries and empty names are left out as well.
        if (rivals)
            for (const auto& rival : *rivals)
                if (rival && rival->Name && !rival->Name->empty()) named.push_back(rival);
        // Must come before the draw: with no names, size() - 1 would wrap around to a huge upper
        // bound. A failed request and a list without usable names end here alike.
        if (named.empty()) return self->OnGameOpened(false);
        // Without a random service the first named rival is taken. The distribution includes both
        // bounds, so 3 names give an index from 0 to 2.
        std::size_t pick = 0;
        if (auto* random = FindService<Duvevoze::Common::IRandom>())
            pick = std::uniform_int_distribution<std::size_t>(0, named.size() - 1)(random->Random());
        self->CreateGameAgainst(*named[std::min(pick, named.size() - 1)]->Name, [self](bool opened) {
            if (self) self->OnGameOpened(opened);
        });
    });
}

// Calls back with the list, or with null when there is no factory, the request fails or the data
// is missing. An empty list is not a failure here and is passed on as it is.
void PVPStatsViewModel::RequestRivals(std::function<void(const Rivals*)> reply) {
    auto* factory = FindService<Modules::Networking::DiceNetworkRequestFactory>();
    if (!factory) return reply(nullptr);
    Duvevoze::Client::Services::NetworkService::QueueNetworkRequest(factory->GetRivals([reply](const auto& error, const auto& envelope) {
        // The tests run from the outside in, each making the next dereference possible.
        if (error || !envelope || envelope->Error || !envelope->Data || !envelope->Data->Rivals) return reply(nullptr);
        // The list belongs to the envelope, so the receiver may use the pointer only during this
        // call and must copy what it wants to keep.
        reply(envelope->Data->Rivals.get());
    }));
}

void PVPStatsViewModel::CreateGameAgainst(const std::string& userName, std::function<void(bool opened)> done) {
    // The game is opened first, and done then gets the result of that opening, so false covers a
    // game that could not be opened as well as one that was not created.
    Competition::CreateLeaderboardGame(userName, [done](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr reply) {
        done(Competition::OpenLeaderboardGame(error, reply));
    });
}

void PVPStatsViewModel::OnGameOpened(bool opened) {
    // The busy popup is released on success and failure alike, and before the alert, so the error
    // does not appear while the popup is still held.
    _busy.reset();
    if (!opened) DisplayRivalConnectionError();
}

// The common end of the failures: no name, no rivals, or a game that did not open. It is also
// published as a command, so it relies on no state of the screen.
void PVPStatsViewModel::DisplayRivalConnectionError() {
    Competition::Alert(Competition::Localized("NoRivalsFoundErrorTitle", "Sorry!", PvpStatsRivalErrorComment),
                       Competition::Localized("NoRivalsFoundErrorMessage",
                                              "No rivals can be found at this time. Please try again soon.",
                                              PvpStatsRivalErrorComment));
}

}  // namespace Zidavo::Client
