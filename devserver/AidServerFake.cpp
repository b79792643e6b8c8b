/*
 * Answers the three aid routes from two in-memory records: the gifts waiting for each recipient,
 * and the pairs of who has already helped whom. Sending adds to both, the inbox reads both, and
 * accepting removes waiting gifts. The account fake decides who is asking and who counts as a
 * friend, while the economy fake receives the accepted gifts. The records are used under the
 * fake's own lock, which is released before the economy is called.
 */
#include "devserver/AidServerFake.h"

#include <algorithm>

#include "devserver/FakeCodec.h"
#include "devserver/SocialServerFake.h"
#include "records/aid/AidRecords.h"
#include "records/economy/CommodityRecords.h"

namespace Dice::Testing {

namespace {

using namespace Duvevoze::Zidavo::Common;

// Builds a new record on each call, so no two replies or entries share one that a change could
// reach through the other.
std::shared_ptr<Duvevoze::Common::CommodityCredit> Gift() {
    auto credit = std::make_shared<Duvevoze::Common::CommodityCredit>();
    credit->SetCommodityKey(std::string(AidServerFake::GiftKey));
    credit->SetQuantity(AidServerFake::GiftQuantity);
    credit->SetName(std::string("Bonus Roll"));
    credit->PluralName = "Bonus Rolls";
    return credit;
}

std::string ShownName(const AccountServerFake::Account& account) {
    return account.DisplayName.empty() ? account.Name : account.DisplayName;
}

}  // namespace

AidServerFake::AidServerFake(AccountServerFake& accounts, EconomyServerFake& economy) : _accounts(accounts), _economy(economy) {}

// A search from the end limited to position 0 matches only at the start, so this asks whether the
// token begins with the prefix. An account with an empty or different token is nobody's friend
// here.
bool AidServerFake::Connected(const AccountServerFake::Account& account) const {
    return account.SsoToken.rfind(SocialServerFake::StandInTokenPrefix, 0) == 0;
}

std::optional<ScriptedReply> AidServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    // Other routes are turned away before the sign-in is looked at, so that the caller can offer
    // them elsewhere.
    if (route != "aid" && route != "aid/send" && route != "aid/accept") return std::nullopt;
    const auto player = _accounts.SignedInAs(request);
    if (!player) return std::nullopt;  // the account side refuses the token
    // Filled under the lock by "aid/accept" and paid out after it; the other two routes return
    // before the payment.
    std::vector<std::pair<std::string, int32_t>> credits;
    ScriptedReply reply;
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (route == "aid") {
            auto inbox = std::make_shared<AidInboxResponse>();
            // Both lists are made up front, so a player who is not connected gets two empty lists
            // rather than missing ones.
            inbox->AidReceived = RecordModel::MakeList<std::shared_ptr<AidInboxEntry>>();
            inbox->AidRequested = RecordModel::MakeList<std::shared_ptr<AidInboxEntry>>();
            if (Connected(*player)) {
                for (const Sent& sent : _received[player->Id]) {
                    const auto from = _accounts.Find(sent.From);
                    auto entry = std::make_shared<AidInboxEntry>();
                    entry->FacebookRequestId = sent.RequestId;
                    entry->Type = FacebookRequestType::SendAid;
                    // The sender is looked up when the inbox is read, so a changed name shows at
                    // once and a sender no longer found gets the general name.
                    entry->FriendName = from ? ShownName(*from) : std::string("A friend");
                    entry->FriendFacebookUserId = std::to_string(FacebookIdBase + sent.From);
                    entry->CommodityCredit = Gift();
                    inbox->AidReceived->push_back(entry);
                }
                for (const auto& account : _accounts.Accounts()) {
                    // Leaves out the player, accounts that are not connected and those the player
                    // has already sent aid to. The pair is (from, to): player 7 having helped 3
                    // hides 3's request from 7, but not 7's from 3.
                    if (account.Id == player->Id || !Connected(account) || _helped.count({player->Id, account.Id})) continue;
                    auto entry = std::make_shared<AidInboxEntry>();
                    // Made from the two ids, so the same request keeps its id each time the inbox
                    // is read: account 3 asking player 7 gives "ask-3-7". Nothing is stored under
                    // it.
                    entry->FacebookRequestId = "ask-" + std::to_string(account.Id) + "-" + std::to_string(player->Id);
                    entry->Type = FacebookRequestType::RequestAid;
                    entry->FriendName = ShownName(account);
                    entry->FriendFacebookUserId = std::to_string(FacebookIdBase + account.Id);
                    entry->CommodityCredit = Gift();
                    inbox->AidRequested->push_back(entry);
                }
            }
            return DataReply(inbox);
        }
        if (route == "aid/send") {
            auto body = DecodeBody<AidRequestCreatedRequest>(request);
            if (!body) return ErrorReply(-14, "Bad request");
            auto answer = std::make_shared<FacebookClientRequestsResponse>();
            answer->Requests = RecordModel::MakeList<std::shared_ptr<FacebookClientRequest>>();
            if (body->FacebookUserIds)
                for (const std::string& id : *body->FacebookUserIds) {
                    int to = 0;
                    try {
                        // Undoes the offset of the friends list: "100007" becomes account 7.
                        to = std::stoi(id) - FacebookIdBase;
                    } catch (...) {
                        continue;  // an invite token: nobody here to receive it
                    }
                    const auto friendAccount = _accounts.Find(to);
                    // Unknown, own and unconnected ids are passed over in silence; the answer
                    // lists just the requests that were made.
                    if (!friendAccount || to == player->Id || !Connected(*friendAccount)) continue;
                    _helped.insert({player->Id, to});
                    // The counter is raised first, so the first id is "aid-1". It is shared by all
                    // recipients, which keeps the ids distinct while the fake lives.
                    const std::string requestId = "aid-" + std::to_string(++_nextRequest);
                    _received[to].push_back({requestId, player->Id});
                    auto sent = std::make_shared<FacebookClientRequest>();
                    sent->FacebookRequestId = requestId;
                    sent->RecipientFacebookUserId = id;
                    sent->SenderFacebookUserId = std::to_string(FacebookIdBase + player->Id);
                    answer->Requests->push_back(sent);
                }
            return DataReply(answer);
        }
        // The route check at the top leaves "aid/accept" as the one route that gets here.
        auto body = DecodeBody<AcceptAidRequest>(request);
        if (!body) return ErrorReply(-14, "Bad request");
        auto results = std::make_shared<AcceptAidResults>();
        auto& pending = _received[player->Id];
        if (body->RequestIds)
            for (const std::string& id : *body->RequestIds) {
                auto result = std::make_shared<AcceptAidResult>();
                // Searched in the player's own waiting gifts alone, so another player's request id
                // finds nothing.
                const auto found = std::find_if(pending.begin(), pending.end(), [&](const Sent& s) { return s.RequestId == id; });
                if (found != pending.end()) {
                    result->Rewards->push_back(Gift());
                    credits.emplace_back(GiftKey, GiftQuantity);
                    // Removed as soon as it is counted, so accepting the same id again pays
                    // nothing. The id still gets a result, without a reward.
                    pending.erase(found);
                }
                (*results->Results)[id] = result;
            }
        reply = DataReply(results);
    }
    // Credited outside the lock: the economy tells the player's devices.
    for (const auto& [key, quantity] : credits) _economy.Credit(player->Id, key, quantity);
    return reply;
}

}  // namespace Dice::Testing
