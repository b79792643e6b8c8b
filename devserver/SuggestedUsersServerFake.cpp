/*
 * Answers the suggested opponents of a player and the trait icons that the suggestions point to.
 * Handle serves the icons without a sign-in, then builds the list anew for each request from the
 * accounts, the house bot and, for a linked player, an invited friend. What is kept per player is
 * the number of selections and the time of the last one, so the list itself follows the accounts
 * as they are now. The setters and Handle share _lock.
 */
#include "devserver/SuggestedUsersServerFake.h"

#include <chrono>
#include <utility>

#include "devserver/ContentServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "records/social/FriendRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "records/user/UserRecords.h"

namespace Dice::Testing {

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::SuggestedUser;
using Duvevoze::Zidavo::Common::SuggestedUsersResponse;
using Duvevoze::Zidavo::Common::SuggestedUserType;

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The fields that every kind of suggestion has. The last login is set five minutes before `now`,
// so each of them looks recently active.
std::shared_ptr<SuggestedUser> User(int id, const std::string& name, SuggestedUserType type, long long now) {
    auto user = std::make_shared<SuggestedUser>();
    user->Id = id;
    user->Name = name;
    user->DisplayName = name;
    user->Type = type;
    user->LastLoginDate = DateTime::FromUnixMilliseconds(now - 5 * 60 * 1000);
    return user;
}

}  // namespace

SuggestedUsersServerFake::SuggestedUsersServerFake(AccountServerFake& accounts) : _accounts(accounts) {}

// Looks the player up without adding an entry, and answers 0 for one who has asked for nothing
// yet.
int SuggestedUsersServerFake::Selections(int userId) const {
    std::lock_guard<std::mutex> guard(_lock);
    const auto found = _selections.find(userId);
    return found == _selections.end() ? 0 : found->second;
}

void SuggestedUsersServerFake::SetPictureHost(std::string baseUrl) {
    std::lock_guard<std::mutex> guard(_lock);
    _pictureHost = std::move(baseUrl);
}

void SuggestedUsersServerFake::SetEquippedVanityItems(
    std::function<std::shared_ptr<Duvevoze::Common::EquippedVanityItems>(int userId)> equipped) {
    std::lock_guard<std::mutex> guard(_lock);
    _equipped = std::move(equipped);
}

void SuggestedUsersServerFake::SetAverageScores(std::function<std::optional<int32_t>(int userId)> averageOf) {
    std::lock_guard<std::mutex> guard(_lock);
    _averageOf = std::move(averageOf);
}

// Holds one code: a second call before the next request replaces the first, and 0 withdraws it,
// since 0 means no failure is waiting.
void SuggestedUsersServerFake::FailNext(int errorCode) {
    std::lock_guard<std::mutex> guard(_lock);
    _failNext = errorCode;
}

// Runs its checks in a fixed order: icons, route, sign-in, then the lock. A request that is not
// signed in therefore leaves a waiting failure in place for the next one that is.
std::optional<ScriptedReply> SuggestedUsersServerFake::Handle(const RecordedRequest& request) {
    // The trait icons, anyone's to fetch.
    if (const std::string route = request.Route(); route.rfind("traits/", 0) == 0 && request.Method == "GET") {
        if (route != std::string("traits/") + TraitOneIcon + ".png" && route != std::string("traits/") + TraitTwoIcon + ".png")
            return ScriptedReply::Empty(404);
        ScriptedReply reply = ScriptedReply::Envelope(ContentServerFake::ThumbnailPicture(route));
        reply.ContentType = "image/png";
        reply.ScrambleIfEncrypted = false;
        return reply;
    }
    if (request.Route() != "suggested-users") return std::nullopt;
    const auto player = _accounts.SignedInAs(request);
    if (!player) return std::nullopt;  // the account side refuses the token
    std::lock_guard<std::mutex> guard(_lock);
    if (_failNext != 0) {
        const int code = _failNext;
        _failNext = 0;
        return ErrorReply(code, "Refused");
    }
    const bool refresh = request.Header("refresh").value_or("") == "true";
    const long long now = NowMs();
    // The lookup adds a count of 0 for a new player, so the first request makes a selection even
    // without the refresh header. Later plain requests keep the count and the time.
    if (refresh || _selections[player->Id] == 0) {
        _selections[player->Id] += 1;
        _madeAt[player->Id] = now;
    }
    auto reply = std::make_shared<SuggestedUsersResponse>();
    int placed = 0;
    for (const auto& account : _accounts.Accounts()) {
        if (account.Id == player->Id) continue;
        // `placed` counts the accounts listed so far, without the player: numbers 0, 1 and 2 are
        // promoted, and the fourth is the first plain buddy.
        const auto type = placed < 3 ? SuggestedUserType::PromotedBuddy : SuggestedUserType::Buddy;
        auto user = User(account.Id, account.DisplayName.empty() ? account.Name : account.DisplayName, type, now);
        if (!_pictureHost.empty()) {
            user->Behaviors = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::UserBehaviorDto>>();
            for (const auto& [icon, text] : {std::pair{TraitOneIcon, TraitOneText}, std::pair{TraitTwoIcon, TraitTwoText}}) {
                auto trait = std::make_shared<Duvevoze::Common::UserBehaviorDto>();
                trait->Behavior = icon;
                trait->DisplayName = icon;
                trait->Description = text;
                trait->NewGameImage = _pictureHost + "/traits/" + icon + ".png";
                user->Behaviors->push_back(trait);
            }
        }
        // Both callbacks run while _lock is held, and it is not recursive, so they must not call
        // back into this object.
        if (_equipped) user->EquippedVanityItems = _equipped(account.Id);
        // An account without an average gets no Stats record at all, rather than one with a score
        // of 0.
        if (const auto average = _averageOf ? _averageOf(account.Id) : std::nullopt) {
            user->Stats = std::make_shared<Duvevoze::Zidavo::Common::SuggestedUserStatsDto>();
            user->Stats->AverageScore = *average;
        }
        reply->SuggestedUsers->push_back(user);
        ++placed;
    }
    auto bot = User(GameServerFake::HouseBotId, GameServerFake::HouseBotName, SuggestedUserType::MatchOfTheDay, now);
    auto reward = std::make_shared<Duvevoze::Common::IncentiveModel>();
    reward->CommodityKey = "BonusRoll";
    reward->CategoryKey = "Boosts";
    reward->Quantity = 25;
    bot->Incentives = RecordModel::MakeArray<std::shared_ptr<Duvevoze::Common::IncentiveModel>>({reward});
    reply->SuggestedUsers->push_back(bot);
    // A friend without an account comes from the social network: only a
    // player linked to it has one to invite. It fills a promoted place that
    // no account does, so that a small server's deck offers the invitation too.
    if (!player->SsoToken.empty()) {
        auto invited = User(0, InvitedFriendName,
                            placed < 3 ? SuggestedUserType::PromotedBuddy : SuggestedUserType::FacebookFriendsWithoutAccounts, now);
        // The friend has id 0, so the token is what tells whose invitation it is: for player 7 it
        // reads "dev-invite-7".
        invited->InviteToken = std::string(InviteTokenPrefix) + std::to_string(player->Id);
        reply->SuggestedUsers->push_back(invited);
    }
    // Counted from when the selection was made, not from this request, so a plain request three
    // minutes after it gets a time one minute in the past.
    reply->NextRefresh = DateTime::FromUnixMilliseconds(_madeAt[player->Id] + 2 * 60 * 1000);
    return DataReply(reply);
}

}  // namespace Dice::Testing
