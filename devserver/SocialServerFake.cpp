/*
 * Answers a signed-in player's game chat, block list and friends list requests. Handle sorts a
 * request by its route, applies any scripted failure, and passes it to Messages, BlockList or
 * Friends. Chats, read marks, blocks and scripted failures are shared state guarded by _lock. The
 * games fake calls back in for unread counts and for refusing games between blocked players, so
 * its own methods are called here before _lock is taken.
 */
#include "devserver/SocialServerFake.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "devserver/FakeCodec.h"
#include "records/envelope/Response.h"
#include "records/game/GameDto.h"
#include "records/social/FriendRecords.h"
#include "records/user/UserRecords.h"

namespace Dice::Testing {

namespace {

using Duvevoze::Common::BlockListItem;
using Duvevoze::Common::BlockListItemsResponse;
using Duvevoze::Common::BlockListRequest;
using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::MessageCreateRequest;
using Duvevoze::Zidavo::Common::MessageDto;
using Duvevoze::Zidavo::Common::MessageDtosResponse;
using Duvevoze::Zidavo::Common::MessagesUpdateRequest;
using Duvevoze::Zidavo::Common::PushMessageType;

DateTime NowAsDateTime() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::FromUnixMilliseconds(ms.count());
}

// Accepts at most nine digits, so the largest value is 999999999, which fits an int. BlockList
// relies on this to call std::stoi without it throwing.
bool IsNumber(const std::string& text) {
    return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

// "ddd MMM d yyyy HH:mm:ss" (English names), as the client sends a page's date.
std::optional<DateTime> ParseBeforeDate(const std::string& text) {
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::istringstream in(text);
    std::string day, month, clock;
    int date = 0, year = 0;
    // The weekday is read only to step over it and is not checked against the date. Anything after
    // the clock is ignored.
    if (!(in >> day >> month >> date >> year >> clock)) return std::nullopt;
    const auto found = std::find_if(months.begin(), months.end(), [&](const char* m) { return month == m; });
    int hour = 0, minute = 0, second = 0;
    char c1 = 0, c2 = 0;
    std::istringstream time(clock);
    // The separators are read as characters and compared, so "10:20:30" passes while "10.20.30" is
    // refused.
    if (found == months.end() || !(time >> hour >> c1 >> minute >> c2 >> second) || c1 != ':' || c2 != ':')
        return std::nullopt;
    try {
        // The month is the position in the table plus one: "Mar" is found at 2 and gives 3. An
        // exception from the constructor becomes an empty result, which Messages answers as an
        // unreadable date.
        return DateTime(year, static_cast<int>(found - months.begin()) + 1, date, hour, minute, second, 0,
                        Duvevoze::Common::DateTimeKind::Utc);
    } catch (...) {
        return std::nullopt;
    }
}

ScriptedReply Error(int code, const std::string& message) { return ErrorReply(code, message); }

}  // namespace

// The start time goes into the notice prefix so that notices of different runs get different ids
// even where the counter values repeat. Both callbacks keep `this`, so this object has to outlive
// their use by the games fake.
SocialServerFake::SocialServerFake(AccountServerFake& accounts, GameServerFake& games, DevServerDatabase* database)
    : _accounts(accounts),
      _games(games),
      _database(database),
      _noticePrefix("chat-" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::system_clock::now().time_since_epoch())
                                                  .count())) {
    if (_database) Load();
    games.SetGameRefusal([this](int userId, int opponentId) -> std::optional<int> {
        // Looks in the opponent's list, not the asking player's. If 7 has blocked 3, a game 3 asks
        // of 7 is refused with 5103, while this check lets 7 ask 3.
        if (IsBlocked(opponentId, userId)) return 5103;
        return std::nullopt;
    });
    games.SetUnreadMessages([this](int userId, const std::string& gameId) { return UnreadFor(userId, gameId); });
}

// Counts messages to the player that are past their read mark and not cleared by them. With
// messages 4, 5 and 6 received, a mark of 4 and message 6 cleared, the answer is 1. Without a mark
// the count starts from 0. Takes _lock itself, so it must not be called with the lock held.
int SocialServerFake::UnreadFor(int userId, const std::string& gameId) const {
    std::lock_guard<std::mutex> guard(_lock);
    const auto held = _messages.find(gameId);
    if (held == _messages.end()) return 0;
    const auto read = _readUpTo.find({gameId, userId});
    const std::int64_t upTo = read == _readUpTo.end() ? 0 : read->second;
    int unread = 0;
    for (const auto& stored : held->second)
        if (stored.Message->ToPlayerId == userId && stored.Message->MessageId > upTo && !stored.ClearedFor.count(userId))
            ++unread;
    return unread;
}

void SocialServerFake::UseServerEvents(ServerEvents events) {
    std::lock_guard<std::mutex> guard(_lock);
    _events = events;
}

// One direction only: whether userId's own list holds blockedId. It locks for itself, unlike
// BlockListReply, which reads the same map under its caller's lock.
bool SocialServerFake::IsBlocked(int userId, int blockedId) const {
    std::lock_guard<std::mutex> guard(_lock);
    const auto found = _blocked.find(userId);
    return found != _blocked.end() && found->second.count(blockedId) > 0;
}

std::optional<ScriptedReply> SocialServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    const bool messages = route.rfind("messages/", 0) == 0;
    // The bare route and the one with a slash are tested apart, so a longer word that merely
    // begins with "me/blocklist" is not taken.
    const bool blockList = route == "me/blocklist" || route.rfind("me/blocklist/", 0) == 0;
    const bool friends = route.rfind("me/facebook-friends/", 0) == 0;
    if (!messages && !blockList && !friends) return std::nullopt;
    const auto user = _accounts.SignedInAs(request);
    if (!user) return std::nullopt;  // the account side refuses the token
    {
        std::lock_guard<std::mutex> guard(_lock);
        for (auto& [prefix, codes] : _failures)
            if (route.rfind(prefix, 0) == 0 && !codes.empty()) {
                const int code = codes.front();
                codes.erase(codes.begin());
                return Error(code, code == 8001 ? "Invalid Access Token" : "Refused");
            }
    }
    // Friends takes _lock only briefly and by itself. It is called outside the transaction, as it
    // changes nothing here and mostly asks the other fakes.
    if (friends) return Friends(*user, route.substr(std::string("me/facebook-friends/").size()));
    // The database first, then the fake, as the other fakes take them.
    return DevServerDatabase::Atomically(_database, [&] {
        if (messages) return Messages(request, user->Id, route.substr(std::string("messages/").size()));
        return BlockList(request, user->Id, route);
    });
}

ScriptedReply SocialServerFake::Messages(const RecordedRequest& request, int userId, const std::string& gameId) {
    // Asked before _lock is taken, because the games fake calls UnreadFor, which needs that lock;
    // holding it across this call could leave two threads waiting for each other.
    const auto game = _games.Game(gameId);
    const int first = game && game->Player1 ? game->Player1->UserId : 0;
    const int second = game && game->Player2 ? game->Player2->UserId : 0;
    // An empty seat counts as id 0. A player outside the game gets the same answer as for a game
    // that does not exist, and no chat entry is created for either.
    if (!game || (first != userId && second != userId)) return Error(5006, "You don't have this game.");
    const int opponent = first == userId ? second : first;
    std::lock_guard<std::mutex> guard(_lock);
    auto& held = _messages[gameId];
    if (request.Method == "POST") {
        const auto body = DecodeBody<MessageCreateRequest>(request);
        if (!body || !body->Message) return Error(-14, "The body could not be read.");
        auto message = std::make_shared<MessageDto>();
        // One counter serves all games, taken under _lock, so ids rise in the order messages are
        // added to a chat. AfterId and the read marks depend on that order.
        message->MessageId = _nextMessageId++;
        message->FromPlayerId = userId;
        message->ToPlayerId = opponent;
        message->Text = body->Message;
        message->CreatedDate = NowAsDateTime();
        held.push_back({message, {}});
        SaveMessage(gameId, held.back());
        // With no opponent seated the message is kept but nobody is notified. The notice carries
        // the game's id and not the text, so the client has to fetch the message.
        if (opponent > 0) {
            Duvevoze::Zidavo::Common::RemoteNotificationEvent notice;
            notice.Type = PushMessageType::MessageNew;
            notice.GameId = gameId;
            notice.Uuid = _noticePrefix + "-" + std::to_string(++_notices);
            notice.RecipientId = opponent;
            _events.Send(opponent, notice);
        }
        // The reply gets its own copy, so the stored record is not shared with it.
        return DataReply(std::make_shared<MessageDto>(*message));
    }
    if (request.Method == "PUT") {
        // The body only has to decode; its fields are not used. All messages held so far are
        // cleared for this player alone: the opponent still sees them, and later messages start
        // with an empty ClearedFor and show up again.
        if (!DecodeBody<MessagesUpdateRequest>(request)) return Error(-14, "The body could not be read.");
        for (auto& stored : held) stored.ClearedFor.insert(userId);
        SaveCleared(gameId, userId);
        return ScriptedReply::Envelope(SuccessEnvelope());
    }
    // GET: the player's messages (not cleared), oldest first, one page.
    std::vector<std::shared_ptr<MessageDto>> visible;
    for (const auto& stored : held)
        if (!stored.ClearedFor.count(userId)) visible.push_back(stored.Message);
    const auto afterId = request.QueryValue("AfterId");
    const auto beforeText = request.QueryValue("BeforeDate");
    std::vector<std::shared_ptr<MessageDto>> page;
    // AfterId wins when both are given, and BeforeDate is then not even parsed. Text that is no
    // number reads as 0.
    if (afterId) {
        const long long after = std::atoll(afterId->c_str());
        for (const auto& message : visible)
            if (message->MessageId > after) page.push_back(message);
        if (page.size() > PageSize) page.erase(page.begin(), page.end() - PageSize);
    } else {
        std::optional<DateTime> before;
        if (beforeText) {
            before = ParseBeforeDate(*beforeText);
            if (!before) return Error(-14, "BeforeDate could not be read.");
        }
        // Strictly earlier, and the parsed date has no milliseconds: for 12:00:05 a message of
        // 12:00:04.900 is included and one of 12:00:05.000 is not. Without a date every visible
        // message qualifies.
        for (const auto& message : visible)
            if (!before || message->CreatedDate < *before) page.push_back(message);
        // Drops from the front, keeping the newest matches in their oldest-first order. If
        // PageSize were 50, 60 matches would lose the first 10.
        if (page.size() > PageSize) page.erase(page.begin(), page.end() - PageSize);
    }
    // The messages sent are read, and all before them.
    if (!page.empty()) {
        auto& read = _readUpTo[{gameId, userId}];
        // The larger value is kept so that scrolling back does not undo reading: with the mark at
        // 12, fetching an older page that ends at 8 leaves it at 12. The last message of a page
        // has its highest id.
        read = std::max(read, page.back()->MessageId);
    }
    auto reply = std::make_shared<MessageDtosResponse>();
    reply->Messages = RecordModel::MakeList<std::shared_ptr<MessageDto>>();
    for (const auto& message : page) reply->Messages->push_back(std::make_shared<MessageDto>(*message));
    return DataReply(reply);
}

void SocialServerFake::FailNext(const std::string& routePrefix, int errorCode) {
    std::lock_guard<std::mutex> guard(_lock);
    // Codes for one prefix queue up and are used one per matching request, in the order given.
    _failures[routePrefix].push_back(errorCode);
}

std::string SocialServerFake::FriendCommand(const std::string& arguments) {
    const std::size_t first = arguments.find_first_not_of(' ');
    if (first == std::string::npos) return std::string("socialfriend: usage: ") + FriendUsage;
    // Only leading spaces are cut; the rest, inner spaces included, is the name. Arguments of
    // nothing but spaces get the usage text instead.
    const std::string name = arguments.substr(first);
    std::lock_guard<std::mutex> guard(_lock);
    _friendsWithoutAccount.push_back(name);
    return "Social friend without an account: " + name;
}

ScriptedReply SocialServerFake::Friends(const AccountServerFake::Account& user, const std::string& token) {
    // The route carries the token escaped; the stand-in's tokens need no escaping.
    if (user.SsoToken.empty() || token != user.SsoToken) return Error(8001, "Invalid Access Token");
    auto reply = std::make_shared<Duvevoze::Common::FriendListResponse>();
    for (const auto& account : _accounts.Accounts()) {
        if (account.Id == user.Id || account.SsoToken.rfind(StandInTokenPrefix, 0) != 0) continue;
        auto friendDto = std::make_shared<Duvevoze::Common::FriendDto>();
        // Derived from the account id, so account 42 is 100042 each time. Friends without an
        // account start at 200001 below; the two ranges stay apart while account ids are 100000 or
        // less.
        friendDto->FacebookUid = 100000 + account.Id;
        friendDto->FacebookName = account.Name;
        friendDto->UserId = account.Id;
        friendDto->Name = account.Name;
        friendDto->DisplayName = account.DisplayName.empty() ? account.Name : account.DisplayName;
        friendDto->HasDevice = true;
        // The friend's card as the game knows the player: their picture, the
        // frame they wear and whether they are about (asked of the other fakes
        // before this one takes its own lock).
        if (const auto picture = _accounts.LatestPicture(account.Id)) friendDto->PictureUrlLarge = picture->Large;
        friendDto->EquippedVanityItems = _games.PlayerVanityItems(account.Id);
        friendDto->Presence = _games.PlayerPresence(account.Id);
        reply->Friends->push_back(friendDto);
    }
    std::vector<std::string> withoutAccount;
    {
        std::lock_guard<std::mutex> guard(_lock);
        // Copied under the lock so that FriendCommand can add names while the reply is being
        // built.
        withoutAccount = _friendsWithoutAccount;
    }
    // Known to the network and to the server, but with no account: no user id.
    for (std::size_t i = 0; i < withoutAccount.size(); ++i) {
        auto friendDto = std::make_shared<Duvevoze::Common::FriendDto>();
        // The number comes from the position in the list, and names are only appended, so an entry
        // keeps its number as more are added during the run.
        friendDto->FacebookUid = 200001 + static_cast<int64_t>(i);
        friendDto->FacebookName = withoutAccount[i];
        friendDto->Name = withoutAccount[i];
        friendDto->DisplayName = withoutAccount[i];
        reply->Friends->push_back(friendDto);
    }
    reply->InvitableFriends = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::InvitableFriendDto>>();
    for (const auto& [invite, name] : std::vector<std::pair<const char*, const char*>>{{"invite-1", "Robin Example"},
                                                                                        {"invite-2", "Kim Example"}}) {
        auto invitable = std::make_shared<Duvevoze::Common::InvitableFriendDto>();
        invitable->InviteToken = invite;
        invitable->Name = name;
        invitable->PictureUrl = std::string("https://pictures.example/") + invite + ".png";
        // Inviting Kim brings bonus rolls, so the rematch row has a prize to show.
        if (std::string_view(invite) == "invite-2") {
            auto reward = std::make_shared<Duvevoze::Common::IncentiveModel>();
            reward->CommodityKey = std::string("BonusRoll");
            reward->Quantity = 1500;
            invitable->Incentives = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::IncentiveModel>>({reward});
        }
        reply->InvitableFriends->push_back(invitable);
    }
    return DataReply(reply);
}

// Reads _blocked without locking, so the caller must hold _lock, as BlockList does. A player who
// has blocked nobody gets an empty list.
ScriptedReply SocialServerFake::BlockListReply(int userId) const {
    auto reply = std::make_shared<BlockListItemsResponse>();
    reply->Items = RecordModel::MakeList<std::shared_ptr<BlockListItem>>();
    if (const auto found = _blocked.find(userId); found != _blocked.end())
        for (const auto& [id, when] : found->second) {
            auto item = std::make_shared<BlockListItem>();
            item->Id = id;
            const auto account = _accounts.Find(id);
            // A blocked id whose account cannot be found still gets a name to show: id 42 becomes
            // "Player42".
            item->Name = account ? account->Name : "Player" + std::to_string(id);
            item->Created = when;
            reply->Items->push_back(item);
        }
    return DataReply(reply);
}

ScriptedReply SocialServerFake::BlockList(const RecordedRequest& request, int userId, const std::string& route) {
    std::lock_guard<std::mutex> guard(_lock);
    if (request.Method == "DELETE") {
        // "me/blocklist/" is 13 characters long, so "me/blocklist/42" leaves "42". The bare route
        // leaves nothing, which IsNumber refuses.
        const std::string id = route.size() > 13 ? route.substr(13) : std::string();
        if (!IsNumber(id)) return Error(-14, "The body could not be read.");
        // Erasing an id that is not in the list does nothing, so unblocking twice succeeds both
        // times.
        _blocked[userId].erase(std::stoi(id));
        SaveBlock(userId, std::stoi(id), false);
        return ScriptedReply::Envelope(SuccessEnvelope());
    }
    // Only DELETE takes an id in the route; for other methods anything after "me/blocklist" is not
    // found.
    if (route != "me/blocklist") return Error(-3, "Requested entity not found");
    if (request.Method != "POST") return BlockListReply(userId);
    const auto body = DecodeBody<BlockListRequest>(request);
    if (!body) return Error(-14, "The body could not be read.");
    std::optional<AccountServerFake::Account> blocked;
    // The id is preferred and the name is looked at only when no id is given. With neither,
    // blocked stays empty and the answer is 5101, the same as for an unknown player or for
    // blocking oneself.
    if (body->BuddyId) blocked = _accounts.Find(*body->BuddyId);
    else if (body->BuddyName) blocked = _accounts.Find(*body->BuddyName);
    if (!blocked || blocked->Id == userId) return Error(5101, "Opponent name not found.");
    auto& mine = _blocked[userId];
    // Checked before adding, so a second block is refused and the date of the first one is kept.
    if (mine.count(blocked->Id)) return Error(2001, "User already blocked.");
    mine.emplace(blocked->Id, NowAsDateTime());
    SaveBlock(userId, blocked->Id, true);
    auto item = std::make_shared<BlockListItem>();
    item->Id = blocked->Id;
    item->Name = blocked->Name;
    // Taken from the stored entry and not from the clock again, so this reply and later listings
    // show the same time.
    item->Created = mine[blocked->Id];
    return DataReply(item);
}

}  // namespace Dice::Testing
