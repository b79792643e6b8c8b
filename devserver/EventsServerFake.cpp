/*
 * Answers the event lobby, the reward inbox and the claims made on it, and turns finished games of
 * two or more seats into inbox entries. Requests come in through Handle, which finds the signed-in
 * account and passes it to Route; finished games come in through the turn hook set in the
 * constructor, which calls GameEnded. Both paths meet in the per-account state, where Opened
 * creates an account and AddLocked adds entries to it. Rewards reach the economy only in Claim,
 * not when an entry is made. That state is guarded by one lock, taken inside the database
 * transaction, and Save writes each new entry and each claim so that Load can rebuild the state at
 * the next start.
 */
#include "devserver/EventsServerFake.h"

#include <algorithm>

#include "devserver/ContentServerFake.h"

#include <nlohmann/json.hpp>

#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "devserver/OptionNumbers.h"
#include "records/events/EventRecords.h"
#include "records/game/GameDto.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/rewards/RewardRecords.h"
#include "services/net/UriEscaping.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;
using RecordModel::Make;
using RecordModel::Ptr;

// One account's inbox. Entries stay in the list after they are claimed, because the inbox version,
// the database position and the check for a repeated id all rely on the full list. The header only
// declares this type, which the shared pointers in the account map allow.
struct EventsServerFake::Account {
    std::vector<Entry> Entries;
    std::map<std::string, ScriptedReply> ClaimReplies;  // by reward id: the first reply, sent again
    // The number for the next id made here, used when an entry arrives without one: user 7 gets
    // "inbox-7-1" first.
    int NextEntry = 1;
};

namespace {

// Route cuts this suffix off by its length, written there as 6, so the two must change together.
constexpr const char* ClaimSuffix = "/claim";
constexpr const char* InboxPrefix = "reward-inbox/";

// Builds one lobby event that began a day ago. The id doubles as the sort order. A null button,
// link or detailsButton leaves that field unset in the record; the other texts have no null test
// and need a real string.
Ptr<EventModel> Event(int32_t id, const char* title, const char* subtitle, const char* button, const char* link,
                      const char* details, const char* detailsButton, const char* detailsLink, DateTime ends) {
    auto event = Make<EventModel>();
    event->Id = id;
    event->Order = id;
    event->StartTime = DateTime::UtcNow().AddDays(-1);
    event->EndTime = ends;
    event->Title = title;
    event->Subtitle = subtitle;
    if (button) event->ButtonText = button;
    if (link) event->DeepLinkUrl = link;
    event->DetailsPageDescription = details;
    if (detailsButton) event->DetailsPageButtonText = detailsButton;
    event->DetailsPageButtonDeepLinkUrl = detailsLink;
    return event;
}

// The form in which an entry's rewards are stored in their database column, for example
// {"BonusRoll":250}. RewardsOf reads it back.
std::string RewardsText(const std::map<std::string, int32_t>& rewards) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, quantity] : rewards) json[key] = quantity;
    return json.dump();
}

// The reverse of RewardsText. Text that does not parse yields a discarded value instead of an
// exception, which is not an object, so the result is an empty map; a member whose value is not a
// whole number is skipped.
std::map<std::string, int32_t> RewardsOf(const std::string& text) {
    std::map<std::string, int32_t> rewards;
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_object())
        for (const auto& [key, quantity] : json.items())
            if (quantity.is_number_integer()) rewards[key] = quantity.get<int32_t>();
    return rewards;
}

Ptr<RewardModel> EventsReward(const std::string& key, int32_t quantity) {
    auto reward = Make<RewardModel>();
    reward->SetCommodityKey(key);
    reward->SetQuantity(quantity);
    return reward;
}

}  // namespace

EventsServerFake::EventsServerFake(AccountServerFake& accounts, EconomyServerFake& economy, GameServerFake* games,
                                   DevServerDatabase* database)
    : _accounts(accounts), _economy(economy), _database(database) {
    // The stored accounts are loaded before the hook below is set, so a game that ends finds the
    // entries already held and is not paid again.
    if (_database) DevServerDatabase::Atomically(_database, [this] { Load(); });
    if (games) games->SetEndGameRewardTerms(&EventsServerFake::EndGameRewardTerms);
    if (games)
        games->AddTurnHook([this](const GameServerFake::TurnReport& report, GameServerFake::TurnOutcome& outcome) {
            // A game of one seat (a tournament's, a fast-play room's) pays through its own mode.
            if (!report.GameOver || report.Seats.size() < 2) return;
            std::vector<int> players;
            for (const auto& seat : report.Seats) players.push_back(seat.UserId);
            // Seats are passed on in the report's order, because GameEnded takes the first player
            // as the mover.
            Earned earned = GameEnded(report.GameId, players, report.WinnerId);
            // Nothing for the mover leaves the outcome untouched, including its inbox id. The
            // other players' entries have been made by now all the same.
            if (earned.Rewards.empty()) return;
            // The mover's card lists them, ahead of what later hooks add.
            outcome.GameRewards.insert(outcome.GameRewards.end(), earned.Rewards.begin(), earned.Rewards.end());
            outcome.GameRewardsInboxId = earned.RewardInboxId;
        });
}

// What the end of a finished game paid the player, as the game's replies
// tell it: the winner's diamonds alone, no reward for the score. A game of one
// seat pays through its own mode, and a winner who is not an account (the
// house bot, a phantom) is paid nothing, so neither names a winning bonus.
std::shared_ptr<EndGameRewardContext> EventsServerFake::EndGameRewardTerms(const Duvevoze::Zidavo::Common::GameDto& record,
                                                                          int userId) {
    if (!record.Player1 || !record.Player2) return nullptr;
    // A tie counts as no winner even if the record names one, and a missing winner becomes 0,
    // which the next line treats as unpaid.
    const int winner = record.Status == GameStatus::Tied ? 0 : record.WinningPlayerId.value_or(0);
    const bool paid = winner > 0 && winner != GameServerFake::HouseBotId;
    auto terms = std::make_shared<EndGameRewardContext>();
    terms->EndGameRewardEnabled = true;
    terms->CommodityKey = std::string("ZizizevEdud");
    terms->RewardAmount = 0;
    // The bonus tells both players what the win was worth, while EndGameReward is what this player
    // got. If 7 beats 9, both see a bonus of 10, but the reward is 10 for 7 and 0 for 9.
    terms->WinningBonus = paid ? WinnerDiamonds : 0;
    terms->EndGameReward = paid && winner == userId ? WinnerDiamonds : 0;
    return terms;
}

// Takes effect for games that end from now on; entries already in an inbox keep the amounts they
// were made with.
void EventsServerFake::SetEndGameRewards(EndGameRewards rewards) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _endGameRewards = rewards;
}

std::optional<EventsServerFake::EndGameRewards> EventsServerFake::ParseEndGameRewards(const std::string& text) {
    const auto rewards = WholeNumberPairIn(text, 0, 1000);
    if (!rewards) return std::nullopt;
    // Filled by position, so the order of the struct's fields matters: "5,20" gives BonusRolls 5
    // and Diamonds 20.
    return EndGameRewards{rewards->first, rewards->second};
}

// The routes this fake answers; each event feature adds its own here and in Route.
bool EventsServerFake::IsEventsRoute(const std::string& route) {
    // The last test is a prefix match, so it accepts any path below the inbox, a malformed claim
    // too. Route then answers that with an error instead of leaving it to the next fake.
    return route == "event-lobby" || route == "reward-inbox" || route.rfind(InboxPrefix, 0) == 0;
}

void EventsServerFake::SetPictureHost(std::string baseUrl) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _pictureHost = std::move(baseUrl);
}

std::optional<ScriptedReply> EventsServerFake::Handle(const RecordedRequest& request) {
    // The marquee's background, anyone's to fetch.
    if (request.Route() == MarqueeBackgroundRoute && request.Method == "GET") {
        ScriptedReply reply = ScriptedReply::Envelope(ContentServerFake::ThumbnailPicture(request.Route()));
        reply.ContentType = "image/png";
        reply.ScrambleIfEncrypted = false;
        return reply;
    }
    if (!IsEventsRoute(request.Route())) return std::nullopt;
    // The transaction surrounds the whole request, so the economy credit of a claim and the inbox
    // row that records it belong together. AddEntry and GameEnded also enter the transaction first
    // and take the lock second; keep that order, as taking them the other way round could
    // deadlock.
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> {
        const auto user = _accounts.SignedInAs(request);
        if (!user) return std::nullopt;  // the account fake answers a request without a session
        std::lock_guard<std::recursive_mutex> guard(_lock);
        return Route(request, user->Id);
    });
}

// Runs with the lock held and only for routes that IsEventsRoute accepts.
ScriptedReply EventsServerFake::Route(const RecordedRequest& request, int userId) {
    const std::string route = request.Route();
    if (route == "event-lobby") return Lobby(request);
    if (route == "reward-inbox") return InboxReply(userId);
    // What is left must start with the inbox prefix. A new route needs its branch above this line:
    // one shorter than the 13 characters of the prefix would make substr throw.
    const std::string rest = route.substr(std::string(InboxPrefix).size());
    // Where "/claim" would have to begin. For "inbox-7-1/claim", 15 characters long, that is 9,
    // and the id is the first 9 characters. The size test keeps the unsigned subtraction from
    // wrapping on a shorter text.
    const std::size_t suffix = rest.size() >= 6 ? rest.size() - 6 : std::string::npos;
    // The id must not be empty, and the suffix's slash must be the first one, so "a/b/claim" is
    // refused. Unescaping comes after this test, which lets an id contain an escaped slash.
    if (request.Method == "POST" && suffix != std::string::npos && suffix > 0 && rest.compare(suffix, 6, ClaimSuffix) == 0 &&
        rest.find('/') == suffix)
        return Claim(userId, Duvevoze::Client::Services::UnescapeDataString(rest.substr(0, suffix)));
    return ErrorReply(UnknownReward, "No such route");
}

ScriptedReply EventsServerFake::Lobby(const RecordedRequest& request) const {
    auto lobby = Make<EventsResponse>();
    lobby->Version = std::string(LobbyVersion);
    // A client that already holds this version gets the version alone, with the events and
    // marquees left unset. A change to the content below therefore needs a new LobbyVersion, or
    // such clients will not be sent it.
    if (request.QueryValue("version") == std::optional<std::string>(LobbyVersion)) return DataReply(lobby);
    const DateTime now = DateTime::UtcNow();
    lobby->Events = RecordModel::MakeList<Ptr<EventModel>>({
        Event(1, "Weekly Challenge", "Climb the weekly ladder", "Play", "game://game/weeklychallenge",
              "Score points in every game this week to climb the ladder and win prize boxes.", "Climb",
              "game://game/weeklychallenge", now.AddDays(6)),
        Event(2, "Bonus Roll Bonanza", "Extra rolls all weekend", nullptr, nullptr,
              "Every game you finish this weekend pays out diamonds to the winner.", nullptr,
              "game://game/eventLobby/open", now.AddDays(2).AddHours(3)),
    });
    auto marquee = Make<MarqueeModel>();
    marquee->Id = 1;
    marquee->Order = 1;
    marquee->StartTime = now.AddDays(-1);
    marquee->EndTime = now.AddDays(2);
    marquee->DurationSeconds = 5;
    marquee->Title = std::string("Double Diamonds");
    marquee->Subtitle = std::string("Win a game, collect your payout");
    marquee->ButtonText = std::string("Go");
    // Joined with a slash of its own, so the base address is expected without one at its end.
    if (!_pictureHost.empty()) marquee->BannerBackground = _pictureHost + "/" + MarqueeBackgroundRoute;
    // The second banner follows a link instead of opening its event, hides its
    // countdown, shows its button's default text and takes the carousel's own
    // time on screen.
    auto bonanza = Make<MarqueeModel>();
    bonanza->Id = 2;
    bonanza->Order = 2;
    bonanza->StartTime = now.AddDays(-1);
    bonanza->EndTime = now.AddDays(2).AddHours(3);
    bonanza->HideDuration = true;
    bonanza->DurationSeconds = 0;
    bonanza->Title = std::string("Bonanza Weekend");
    bonanza->Subtitle = std::string("Extra rolls for every game");
    bonanza->DeepLinkUrl = std::string("game://game/eventLobby/open");
    lobby->Marquees = RecordModel::MakeList<Ptr<MarqueeModel>>({marquee, bonanza});
    return DataReply(lobby);
}

// Returns the account, creating it with its prize on first use. Call it with the lock held and
// before AddLocked: AddLocked would also create the account, but without the prize, and a later
// call here would then find it present and skip the prize.
EventsServerFake::Account& EventsServerFake::Opened(int userId) {
    auto& account = _accountsState[userId];
    if (account) return *account;
    account = std::make_shared<Account>();
    // A first visit: the account's tournament prize waits in its inbox.
    Entry prize;
    prize.ItemType = static_cast<int32_t>(RewardInboxItemType::RegularTournament);
    prize.Title = "Tournament prize";
    prize.Rewards = {{"BonusRoll", 250}};
    AddLocked(userId, std::move(prize));
    return *account;
}

// Adds an entry and returns its id, with the lock held by the caller. An id the account already
// holds changes nothing and is returned as it is, which is what makes a game reported twice pay
// once.
std::string EventsServerFake::AddLocked(int userId, Entry entry) {
    auto& slot = _accountsState[userId];
    if (!slot) slot = std::make_shared<Account>();
    Account& account = *slot;
    if (entry.RewardId.empty())
        entry.RewardId = "inbox-" + std::to_string(userId) + "-" + std::to_string(account.NextEntry++);
    for (const Entry& held : account.Entries)
        if (held.RewardId == entry.RewardId) return held.RewardId;  // made once
    // Saved before it is appended, because Save takes the current length of the list as the
    // entry's position: the first entry gets 0, the next 1.
    Save(userId, entry, nullptr);
    account.Entries.push_back(entry);
    return entry.RewardId;
}

std::string EventsServerFake::AddEntry(int userId, Entry entry) {
    return DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        // Opens the account first so that the tournament prize comes ahead of the new entry.
        Opened(userId);
        return AddLocked(userId, std::move(entry));
    });
}

// Makes the inbox entries for a finished game and returns what the mover's card shows. With
// earnings of 5 rolls and 20 diamonds, players 7 and 9 and 7 both moving and winning, 7 gets
// "game-g1-7" with 10 diamonds and "game-g1-7-rewards" with 5 and 20. The card lists 5 rolls and
// 30 diamonds and names the second entry. Player 9 gets the same two kinds of entry, the payout
// without rewards.
EventsServerFake::Earned EventsServerFake::GameEnded(const std::string& gameId, const std::vector<int>& players,
                                                    int winnerId) {
    Earned earned;
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        std::vector<std::pair<std::string, int32_t>> rewards;
        if (_endGameRewards.BonusRolls > 0) rewards.emplace_back("BonusRoll", _endGameRewards.BonusRolls);
        if (_endGameRewards.Diamonds > 0) rewards.emplace_back("ZizizevEdud", _endGameRewards.Diamonds);
        for (const int player : players) {
            // Seats without an account get no inbox. When such a seat is the mover, the result
            // stays empty.
            if (player <= 0 || player == GameServerFake::HouseBotId) continue;
            Opened(player);
            Entry payout;
            // Built from the game and the player instead of the account's counter, so a second
            // report of the same game finds the same id.
            payout.RewardId = "game-" + gameId + "-" + std::to_string(player);
            payout.ItemType = static_cast<int32_t>(RewardInboxItemType::EndGameReward);
            payout.Title = "Game payout";
            payout.Metadata = nlohmann::json{{"gameId", gameId}}.dump();
            // A loser, or both players of a tie, still get the payout entry, with no rewards in
            // it.
            if (player == winnerId) payout.Rewards = {{"ZizizevEdud", WinnerDiamonds}};
            const std::string payoutId = AddLocked(player, std::move(payout));
            // The mover's card lists all that the game pays them: the
            // winner's diamonds join the earned rewards' own, so that the
            // counters the card's rewards fly to end at the new holdings.
            if (player == players.front() && player == winnerId) {
                earned.Rewards = rewards;
                auto diamonds = std::find_if(earned.Rewards.begin(), earned.Rewards.end(),
                                             [](const auto& reward) { return reward.first == "ZizizevEdud"; });
                if (diamonds == earned.Rewards.end()) earned.Rewards.emplace_back("ZizizevEdud", WinnerDiamonds);
                else diamonds->second += WinnerDiamonds;
                earned.RewardInboxId = payoutId;
            }
            if (rewards.empty()) continue;
            // Credited when claimed, as the payout is: the client claims every
            // entry of the game once its end-of-game cards are built.
            Entry earnedEntry;
            earnedEntry.RewardId = "game-" + gameId + "-" + std::to_string(player) + "-rewards";
            earnedEntry.ItemType = static_cast<int32_t>(RewardInboxItemType::EndGameReward);
            earnedEntry.Title = "Game rewards";
            earnedEntry.Metadata = nlohmann::json{{"gameId", gameId}}.dump();
            earnedEntry.Rewards = std::map<std::string, int32_t>(rewards.begin(), rewards.end());
            const std::string id = AddLocked(player, std::move(earnedEntry));
            // The mover is the first player.
            if (player == players.front()) {
                // A winning mover's list is already filled, with the 10 diamonds added, and must
                // not be replaced by the plain earnings. The id below is replaced either way, so
                // the card names the rewards entry when there is one.
                if (earned.Rewards.empty()) earned.Rewards = rewards;
                earned.RewardInboxId = id;
            }
        }
    });
    return earned;
}

// Lists what is still unclaimed. Claimed entries are only counted, for the version.
ScriptedReply EventsServerFake::InboxReply(int userId) {
    Account& account = Opened(userId);
    auto inbox = Make<UnclaimedRewardsResponse>();
    inbox->UnclaimedRewards = RecordModel::MakeList<Ptr<RewardInboxEntryModel>>({});
    int claimed = 0;
    for (const Entry& held : account.Entries) {
        if (held.Claimed) {
            ++claimed;
            continue;
        }
        auto entry = Make<RewardInboxEntryModel>();
        entry->RewardId = held.RewardId;
        entry->Title = held.Title;
        if (!held.Metadata.empty()) entry->Metadata = held.Metadata;
        entry->ItemType = static_cast<RewardInboxItemType>(held.ItemType);
        entry->Rewards = RecordModel::MakeList<Ptr<RewardModel>>({});
        for (const auto& [key, quantity] : held.Rewards) entry->Rewards->push_back(EventsReward(key, quantity));
        // The time of this reply: entries store no creation time, so the value differs from one
        // listing to the next.
        entry->Created = DateTime::UtcNow();
        inbox->UnclaimedRewards->push_back(entry);
    }
    // Neither number goes down, so an added entry or a claim gives a new version: three entries
    // with one claimed give "dev-inbox-3-1", and a second claim gives "dev-inbox-3-2".
    inbox->Version = "dev-inbox-" + std::to_string(account.Entries.size()) + "-" + std::to_string(claimed);
    return DataReply(inbox);
}

ScriptedReply EventsServerFake::Claim(int userId, const std::string& rewardId) {
    Account& account = Opened(userId);
    // Looked up before the entries, so a repeated claim ends here and never reaches the credit
    // below.
    if (const auto kept = account.ClaimReplies.find(rewardId); kept != account.ClaimReplies.end()) return kept->second;
    // The loop holds a reference into the vector, so nothing inside it may add an entry to this
    // account: growth could move the elements.
    for (Entry& entry : account.Entries) {
        if (entry.RewardId != rewardId) continue;
        auto reply = Make<ClaimRewardResponse>();
        reply->RewardId = rewardId;
        reply->RewardsReceived = RecordModel::MakeList<Ptr<GrantedRewardDto>>({});
        for (const auto& [key, quantity] : entry.Rewards) {
            _economy.Credit(userId, key, quantity);
            auto granted = Make<GrantedRewardDto>();
            granted->SetCommodityKey(key);
            granted->SetQuantity(quantity);
            reply->RewardsReceived->push_back(granted);
        }
        entry.Claimed = true;
        ++_claims;
        ScriptedReply sent = DataReply(reply);
        // The reply is kept in memory for repeats in this run and written to the database for
        // repeats after a restart.
        account.ClaimReplies[rewardId] = sent;
        Save(userId, entry, &sent);
        return sent;
    }
    return ErrorReply(UnknownReward, "No such reward");
}

// Returns a copy and does not open the account, so a user who has not visited yet shows an empty
// inbox, without the prize.
std::vector<EventsServerFake::Entry> EventsServerFake::Inbox(int userId) const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const auto found = _accountsState.find(userId);
    return found == _accountsState.end() ? std::vector<Entry>{} : found->second->Entries;
}

// Counts first claims over all accounts, including those loaded from the database; repeats do not
// add to it.
int EventsServerFake::Claims() const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    return _claims;
}

// ---- the database side ----

void EventsServerFake::Load() {
    // The fake's own tables, made at its first start on a database.
    _database->Run(
        "CREATE TABLE IF NOT EXISTS events_inbox (user_id INTEGER NOT NULL, reward_id TEXT NOT NULL, position INTEGER NOT "
        "NULL, item_type INTEGER NOT NULL, title TEXT NOT NULL, metadata TEXT NOT NULL, rewards TEXT NOT NULL, claimed "
        "INTEGER NOT NULL, claim_status INTEGER, claim_reply BLOB, PRIMARY KEY (user_id, reward_id))");
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _accountsState.clear();
    _database->Each(
        "SELECT user_id, reward_id, item_type, title, metadata, rewards, claimed, claim_status, claim_reply FROM "
        "events_inbox ORDER BY user_id, position",
        {}, [this](const DevServerDatabase::Row& row) {
            const int userId = static_cast<int>(row.Int(0));
            // An account with stored rows exists from here on, so Opened does not give it the
            // tournament prize a second time.
            auto& slot = _accountsState[userId];
            if (!slot) slot = std::make_shared<Account>();
            Entry entry;
            entry.RewardId = row.Text(1);
            entry.ItemType = static_cast<int32_t>(row.Int(2));
            entry.Title = row.Text(3);
            entry.Metadata = row.Text(4);
            entry.Rewards = RewardsOf(row.Text(5));
            entry.Claimed = row.Int(6) != 0;
            if (entry.Claimed) {
                // Only the status and the body were stored; the reply is rebuilt from these two.
                slot->ClaimReplies[entry.RewardId] = ScriptedReply::Envelope(row.Bytes(8), static_cast<int>(row.Int(7)));
                ++_claims;
            }
            slot->Entries.push_back(std::move(entry));
            // The counter itself is not stored. The number of entries is at least the number of
            // ids it has given out, so going past it avoids those: after a prize and two game
            // entries the next made id ends in 4, where without a restart it would have ended in
            // 2.
            slot->NextEntry = static_cast<int>(slot->Entries.size()) + 1;
        });
}

// Without a claim reply this inserts a new, unclaimed entry; with one it marks the stored entry
// claimed and keeps the reply. It opens no transaction of its own. Without a database it does
// nothing, and the state lives in memory only.
void EventsServerFake::Save(int userId, const Entry& entry, const ScriptedReply* claimReply) {
    if (!_database) return;
    std::int64_t position = 0;
    if (const auto found = _accountsState.find(userId); found != _accountsState.end() && found->second)
        position = static_cast<std::int64_t>(found->second->Entries.size());
    if (!claimReply) {
        // A row already stored under this user and reward id is left as it is.
        _database->Run(
            "INSERT OR IGNORE INTO events_inbox (user_id, reward_id, position, item_type, title, metadata, rewards, "
            "claimed) VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
            {std::int64_t{userId}, entry.RewardId, position, std::int64_t{entry.ItemType}, entry.Title, entry.Metadata,
             RewardsText(entry.Rewards)});
        return;
    }
    // Only the claim columns change; the position worked out above is for inserts, so a claimed
    // entry keeps its place in the order.
    _database->Run(
        "UPDATE events_inbox SET claimed = 1, claim_status = ?, claim_reply = ? WHERE user_id = ? AND reward_id = ?",
        {std::int64_t{claimReply->Status}, DevServerDatabase::Blob(claimReply->Body.begin(), claimReply->Body.end()),
         std::int64_t{userId}, entry.RewardId});
}

}  // namespace Dice::Testing
