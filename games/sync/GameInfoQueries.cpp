// The questions about one summary that need the device user or the social
// network's name cache.
#include "games/GameInfoExtensions.h"

#include "core/config/AppConfig.h"
#include "core/config/FeatureGate.h"
#include "games/players/PlayerDtoExtensions.h"
#include "games/ports/GamesFeaturePorts.h"
#include "gameplay/ports/Registry.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"

namespace Duvevoze::Zidavo::Common {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// Gives 0 when no user service is registered or nobody is signed in, so callers can compare ids
// without a null check. Against 0, a seat with a nonzero id never counts as the device's own.
int64_t DeviceUser() {
    if (!CommonServiceFactory::ServiceExists<UserService>()) return 0;
    const auto& user = UserService::Instance().User();
    return user ? user->Id : 0;
}

// The cached social-network name of a phantom opponent, when it has one.
std::optional<std::string> CachedPhantomName(bool isPhantom, const std::optional<Duvevoze::Common::PhantomUserType>& type,
                                             const Text& phantomId) {
    if (!isPhantom || type != Duvevoze::Common::PhantomUserType::Facebook) return std::nullopt;
    auto* names = ::Zidavo::Client::FindService<::Zidavo::Client::ISocialNameCache>();
    if (!names) return std::nullopt;
    auto name = names->GetCachedNameForFacebookId(*phantomId);
    // An empty cached name counts as no name, so callers keep the name they already have instead
    // of blanking it.
    if (!name || name->empty()) return std::nullopt;
    return name;
}

}  // namespace

// Player 1 is the opponent unless that seat is the device user's. With device user 7, seats 7 and
// 9 give player 2, and seats 9 and 7 give player 1. An empty first seat falls through to player 2,
// which may itself be null, so callers must check the result.
Ptr<PlayerInfoDto> GameInfoExtensions::GetOpponentPlayerInfo(const GameInfoDto& dto) {
    if (dto.Player1 && dto.Player1->UserId != DeviceUser()) return dto.Player1;
    return dto.Player2;
}

void GameInfoExtensions::Populate(GameInfoDto& dto) {
    const auto opponent = GetOpponentPlayerInfo(dto);
    if (!opponent) return;
    dto.OpponentName = opponent->Name;
    dto.OpponentDisplayName = opponent->DisplayName;
    dto.OpponentPictureUrlSmall = opponent->PictureUrlSmall;
    dto.OpponentPictureUrlMedium = opponent->PictureUrlMedium;
    dto.OpponentUserId = opponent->UserId;
}

void GameInfoExtensions::FetchClientFields(GameInfoDto& dto) {
    const auto name = CachedPhantomName(dto.IsPhantom(), dto.PhantomUserType, dto.PhantomUserId);
    if (!name) return;
    dto.OpponentName = name;
    // The seat gets the name as well, so a later Populate that picks player 2 copies the cached
    // name and not the old one.
    if (dto.Player2) dto.Player2->Name = name;
}

void GameInfoExtensions::FetchClientFields(GameDto& dto) {
    const auto name = CachedPhantomName(dto.IsPhantom(), dto.PhantomUserType, dto.PhantomUserId);
    if (name && dto.Player2) dto.Player2->Name = name;
}

Ptr<Duvevoze::Common::Presence::PresenceDto> GameInfoExtensions::GetOpponentPresence(const GameInfoDto& dto) {
    const auto* gate = Duvevoze::Client::Services::FeatureGate::Current();
    const auto opponent = GetOpponentPlayerInfo(dto);
    // A missing gate counts as the feature being off, and a null result covers that case as well
    // as a game without an opponent.
    if (!gate || !gate->HasFeature("presence") || !opponent) return nullptr;
    return opponent->Presence;
}

// The text of the presence the opponent's seat carries (empty without one),
// while the player has presence shown.
std::string GameInfoExtensions::GetOpponentPresenceString(const GameInfoDto& dto) {
    if (!::Zidavo::Client::AppConfig::IsPresenceEnabled()) return {};
    return ::Zidavo::Client::PlayerDtoExtensions::GetPresenceString(GetOpponentPresence(dto));
}

bool GameInfoExtensions::CanShowAcceptPvpWageringGamePopUp(const GameInfoDto& dto) {
    // Only the invited side is asked: the device user must sit in the second seat of a tiered game
    // still in Requested, and the game must not come from random matching.
    return dto.PvPWageringTier && dto.Status == Duvevoze::Common::GameStatus::Requested && dto.Player2 &&
           dto.Player2->UserId == DeviceUser() && !dto.IsRandom;
}

}  // namespace Duvevoze::Zidavo::Common
