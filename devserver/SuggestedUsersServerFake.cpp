#include "devserver/SuggestedUsersServerFake.h"

#include <chrono>

#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "records/social/FriendRecords.h"
#include "records/social/SuggestedUserRecords.h"

namespace Dice::Testing {

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::SuggestedUser;
using Duvevoze::Zidavo::Common::SuggestedUsersResponse;
using Duvevoze::Zidavo::Common::SuggestedUserType;

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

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

int SuggestedUsersServerFake::Selections(int userId) const {
    std::lock_guard<std::mutex> guard(_lock);
    const auto found = _selections.find(userId);
    return found == _selections.end() ? 0 : found->second;
}

void SuggestedUsersServerFake::FailNext(int errorCode) {
    std::lock_guard<std::mutex> guard(_lock);
    _failNext = errorCode;
}

std::optional<ScriptedReply> SuggestedUsersServerFake::Handle(const RecordedRequest& request) {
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
    if (refresh || _selections[player->Id] == 0) {
        _selections[player->Id] += 1;
        _madeAt[player->Id] = now;
    }
    auto reply = std::make_shared<SuggestedUsersResponse>();
    int placed = 0;
    for (const auto& account : _accounts.Accounts()) {
        if (account.Id == player->Id) continue;
        const auto type = placed < 3 ? SuggestedUserType::PromotedBuddy : SuggestedUserType::Buddy;
        reply->SuggestedUsers->push_back(
            User(account.Id, account.DisplayName.empty() ? account.Name : account.DisplayName, type, now));
        ++placed;
    }
    auto bot = User(GameServerFake::HouseBotId, GameServerFake::HouseBotName, SuggestedUserType::MatchOfTheDay, now);
    auto reward = std::make_shared<Duvevoze::Common::IncentiveModel>();
    reward->CommodityKey = "BonusRoll";
    reward->CategoryKey = "Boosts";
    reward->Quantity = 25;
    bot->Incentives = RecordModel::MakeArray<std::shared_ptr<Duvevoze::Common::IncentiveModel>>({reward});
    reply->SuggestedUsers->push_back(bot);
    // The friend without an account fills a promoted place that no account
    // does, so that a small server's deck offers the invitation too.
    auto invited = User(0, InvitedFriendName,
                        placed < 3 ? SuggestedUserType::PromotedBuddy : SuggestedUserType::FacebookFriendsWithoutAccounts, now);
    invited->InviteToken = std::string(InviteTokenPrefix) + std::to_string(player->Id);
    reply->SuggestedUsers->push_back(invited);
    reply->NextRefresh = DateTime::FromUnixMilliseconds(_madeAt[player->Id] + 2 * 60 * 1000);
    return DataReply(reply);
}

}  // namespace Dice::Testing
