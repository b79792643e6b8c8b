/*
 * Backs one row of the statistics leaderboard, from the entry it is given to the actions a tap can
 * start. SetData unboxes the entry and hands it to SetEntry, which settles the flags, starts the
 * picture loads and tells the bindings to read again. The text getters work from that stored entry
 * on each read, and rank 100 is where they swap the contents of the name and sub text fields. The
 * commands need an entry with a player: ShowStats points the shared stats header at that player,
 * while CreatePVPGame asks for a game by user name and opens the reply on the board in use.
 */
#include "progress/stats/StatsLeaderboardCellViewModel.h"

#include <cstdlib>

#include "content/images/StaticImages.h"
#include "content/localization/LocalizationManager.h"
#include "content/textures/TextureManager.h"
#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/GameCellServices.h"
#include "games/players/PlayerDtoExtensions.h"
#include "games/players/UserInfoExtensions.h"
#include "games/store/GamesManager.h"
#include "progress/stats/StatsFigures.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "progress/stats/StatsLeaderboardViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/IntExtensions.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Modules::Localization::LocalizationManager;

// The lookup can return null, in which case the English text is used, so a row is not left blank
// by a missing translation.
std::string LeaderboardCellLocalized(const char* key, const char* english, const char* comment) {
    const std::string* text = LocalizationManager::GetString(key, english, comment);
    return text ? *text : std::string(english);
}

}  // namespace

void StatsLeaderboardCellViewModel::Describe(Engine::ClassBuilder<StatsLeaderboardCellViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("IsDeviceUser", &StatsLeaderboardCellViewModel::IsDeviceUser)
        .Property("ShowRank", &StatsLeaderboardCellViewModel::ShowRank)
        .Property("RankText", &StatsLeaderboardCellViewModel::RankText)
        .Property("UserNameText", &StatsLeaderboardCellViewModel::UserNameText)
        .Property("LevelBadgeLevel", &StatsLeaderboardCellViewModel::LevelBadgeLevel)
        .Property("UserProfilePicture", &StatsLeaderboardCellViewModel::UserProfilePicture)
        .Property("UserVanityFrame", &StatsLeaderboardCellViewModel::UserVanityFrame)
        .Property("UserLevelIcon", &StatsLeaderboardCellViewModel::UserLevelIcon)
        .Property("BadgeTitleColor", &StatsLeaderboardCellViewModel::BadgeTitleColor)
        .Property("IsUserPlayable", &StatsLeaderboardCellViewModel::IsUserPlayable)
        .Property("SubText", [](const StatsLeaderboardCellViewModel& vm) { return vm.SubText().value_or(""); })
        .Method("ShowStats", &StatsLeaderboardCellViewModel::ShowStats)
        .Method("CreatePVPGame", &StatsLeaderboardCellViewModel::CreatePVPGame);
}

// Both texts are raised because the name with its presence prefix sits in UserNameText below rank
// 100 and in SubText from rank 100 on.
void StatsLeaderboardCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<StatsLeaderboardCellViewModel> self(this);
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>([self](const auto&) {
        if (!self) return;
        self->RaisePropertyChanged("UserNameText");
        self->RaisePropertyChanged("SubText");
    });
}

// Looked up afresh on each call and null when the screen is not registered, so callers check it
// before use.
StatsLeaderboardViewModel* StatsLeaderboardCellViewModel::Screen() const { return FindService<StatsLeaderboardViewModel>(); }

// A value that does not hold an Entry becomes a null entry, which puts the row in its loading
// state instead of keeping the previous player.
void StatsLeaderboardCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    const auto boxed = data.TryAs<Entry>();
    SetEntry(boxed ? *boxed : nullptr);
}

void StatsLeaderboardCellViewModel::SetEntry(Entry entry) {
    // [dc:xp-cell-rebinding] A row reused for another player does not keep the
    // previous player's pictures, and pictures still on their way for that
    // player are dropped when they arrive.
    const int32_t before = _leaderboardEntry ? _leaderboardEntry->UserId : 0;
    // Both ids are read before the entry is moved into the field. User 7 replaced by a newer entry
    // for user 7 keeps the pictures; user 7 replaced by user 9, or a change to or from a loading
    // row, resets them.
    const int32_t after = entry ? entry->UserId : 0;
    if (!entry || !_leaderboardEntry || before != after) _pictures.Reset();
    _leaderboardEntry = std::move(entry);
    // Rows of rank 100 or more (and rows still loading) show the rank in the name field.
    _showRank = _leaderboardEntry && _leaderboardEntry->Rank < 100;
    RaisePropertyChanged("ShowRank", _showRank);
    // Cleared first because the row may have shown the device user before. Only the true case is
    // raised on the spot; a change back to false reaches the bindings through
    // RaiseAllPropertiesChanged below.
    _isDeviceUser = false;
    if (auto* screen = Screen()) _deviceUser = screen->DeviceUser();
    if (_deviceUser && _leaderboardEntry && _deviceUser->UserId == _leaderboardEntry->UserId) {
        _isDeviceUser = true;
        RaisePropertyChanged("IsDeviceUser", true);
    }
    LoadImages();
    RaiseAllPropertiesChanged();
}

// A row without a player passes null rather than an empty player. The frame callback holds its own
// pointer to the equipped items, so it does not depend on the entry still being the row's current
// one when it runs.
void StatsLeaderboardCellViewModel::LoadImages() {
    const auto* player = _leaderboardEntry ? _leaderboardEntry->Player.get() : nullptr;
    const auto shown = player ? LeaderboardRowPictures::Player::Of(*player) : LeaderboardRowPictures::Player{};
    _pictures.Load(
        player ? &shown : nullptr, [this](const std::string& url, SpriteHandler done) { FetchPicture(url, std::move(done)); },
        [this, equipped = player ? player->EquippedVanityItems : nullptr](SpriteHandler done) {
            FetchFrame(equipped, std::move(done));
        },
        /*emptyFrameClears=*/true);
}

// Requires an entry with a player; callers check both first. Only the name is escaped, since the
// presence string is put in front afterwards and must keep its own markup. The device user's row
// carries no presence.
std::string StatsLeaderboardCellViewModel::PresenceAndName() const {
    const auto& player = _leaderboardEntry->Player;
    // [dc:stats-rich-text-names] The name is shown inside rich text.
    const std::string name = StatsFigures::EscapeRichText(player->Name.value_or(""));
    if (_isDeviceUser) return name;
    return UserInfoExtensions::GetPresenceString(*player) + name;
}

std::string StatsLeaderboardCellViewModel::RankText() const {
    if (!_leaderboardEntry || _leaderboardEntry->Rank >= 100) return {};
    return IntExtensions::GroupedString(_leaderboardEntry->Rank);
}

// An entry that has arrived without its player still counts as loading, whatever its rank.
std::string StatsLeaderboardCellViewModel::UserNameText() const {
    if (!_leaderboardEntry || !_leaderboardEntry->Player)
        return LeaderboardCellLocalized("LoadingLeaderboardEntryName", "Loading...",
                         "Shown as the Name text on a leaderboard cell when the cell is still loading from the server");
    if (_leaderboardEntry->Rank >= 100) return IntExtensions::GroupedString(_leaderboardEntry->Rank);
    return PresenceAndName();
}

// The score is grouped into text before it fills the pattern. With the English patterns and a
// score of 500, rank 99 gives "500 XP", while rank 100 for a player named Ann gives her presence
// and name followed by "500 XP", because her name field is taken by the rank.
std::optional<std::string> StatsLeaderboardCellViewModel::SubText() const {
    if (!_leaderboardEntry) return std::nullopt;
    const std::string score = IntExtensions::GroupedString(_leaderboardEntry->Score);
    if (_leaderboardEntry->Rank < 100)
        return ::StringExtensions::FillPlaces(
            LeaderboardCellLocalized("AwardsLeaderboardCellSubText", "{0:n0} XP",
                      "Shown as the XP text on a leaderboard cell when the cell is loaded from the server"),
            {score});
    const std::string name = _leaderboardEntry->Player ? PresenceAndName() : std::string();
    return ::StringExtensions::FillPlaces(
        LeaderboardCellLocalized("AwardsLeaderboardCellHighRankSubText", "{0} {1:n0} XP",
                  "Shown as the XP text on a leaderboard cell when the users rank is higher than 99"),
        {name, score});
}

// Outside the global list everyone but the device user can be played. In the global list only
// close neighbours can: with the device user at rank 10, ranks 8, 9, 11 and 12 qualify, and 7, 10
// and 13 do not. A device rank below 1 rules out every row, as does a screen that is not showing
// nearby users.
bool StatsLeaderboardCellViewModel::IsUserPlayable() const {
    auto* screen = Screen();
    if (!screen || !_leaderboardEntry) return false;
    const auto& device = screen->DeviceUser();
    if (!device) return false;
    if (!screen->IsGlobalList()) return device->UserId != _leaderboardEntry->UserId;
    const int64_t mine = device->Rank;
    const int64_t rank = _leaderboardEntry->Rank;
    return rank != mine && mine >= 1 && std::llabs(rank - mine) <= 2 && screen->ShowNearbyUsers();
}

void StatsLeaderboardCellViewModel::ShowStats() {
    auto* header = FindService<StatsHeaderViewModel>();
    if (!header || !_leaderboardEntry || !_leaderboardEntry->Player) return;
    const auto player = PlayerDtoExtensions::FromUserInfo(*_leaderboardEntry->Player);
    // The scroll target and the settings get the same player object, so the cell to land on is the
    // one the settings describe. The target is set first so that it is already waiting when the
    // settings are applied.
    header->SetPendingScroll(StatsHeaderCellType::Me, player);
    header->SetStatsSettings(/*isPvpMode=*/false, /*enableRivals=*/false, player, nullptr,
                             static_cast<int>(StatsMenuState::Single), /*isFromTournamentCell=*/true,
                             /*shouldShowName=*/false);
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(header, false, true);
}

void StatsLeaderboardCellViewModel::CreatePVPGame() {
    // [dc:leaderboard-search-needs-row] Without a row nothing is searched, and nothing stays marked.
    if (_isSearching || !_leaderboardEntry || !_leaderboardEntry->Player) return;
    // Must be set before StartGame, which can answer before it returns when there is no games
    // manager. Set afterwards, it would overwrite the reset made by the reply and block later
    // searches on this row.
    _isSearching = true;
    const Engine::Ref<StatsLeaderboardCellViewModel> self(this);
    StartGame(_leaderboardEntry->Player->Name.value_or(""),
              [self](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr reply) {
                  if (!self) return;
                  // Reset ahead of the error check, so a failed request can be tried again.
                  self->_isSearching = false;
                  if (error || !reply) return;
                  self->OpenGame(reply);
              });
}

// A missing games manager is reported as a networking error instead of being dropped, because the
// caller relies on the reply to end its search.
void StatsLeaderboardCellViewModel::StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete) {
    auto* games = FindService<GamesManager>();
    if (!games) return onComplete(Duvevoze::Client::Services::GeneralErrors::NetworkingError(), nullptr);
    games->CreateGame(userName, std::move(onComplete));
}

// A failed load arrives as a null sprite and is passed on as an empty value. Without a texture
// manager, done is not called at all.
void StatsLeaderboardCellViewModel::FetchPicture(const std::string& url, SpriteHandler done) {
    auto* textures = FindService<TextureManager>();
    if (!textures) return;
    textures->GetSpriteAsync(url, [done = std::move(done)](TextureManager::Sprite sprite) {
        done(sprite ? Engine::Value::BoxShared(std::move(sprite)) : Engine::Value{});
    });
}

void StatsLeaderboardCellViewModel::FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped,
                                               SpriteHandler done) {
    if (auto* vanity = FindService<VanityItemManager>()) vanity->LoadVanityFrameSprite(equipped, std::move(done));
}

// Expects a non-null reply, which CreatePVPGame has checked; a reply without a game opens nothing.
void StatsLeaderboardCellViewModel::OpenGame(const RecordModel::Ptr<GameGetResponse>& reply) {
    auto* games = FindService<GamesManager>();
    if (!games || !reply->Game) return;
    if (games->CurrentGameBoardMode() == GamesManager::GameboardMode::legacyGameboard) {
        if (auto* legacy = FindService<ICellLegacyBoards>())
            legacy->ShowGame(ICellLegacyBoards::Board::PvP, std::make_shared<Game>(reply.get()));
        // Returns even when the legacy board service is absent, so legacy mode does not fall
        // through to the other board.
        return;
    }
    games->TryToOpenGame(reply);
}

}  // namespace Zidavo::Client
