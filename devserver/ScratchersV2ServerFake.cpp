/*
 * Serves the second-version scratch card routes from cards kept in memory, with a copy in the
 * database when one is given. A request goes through Handle, which checks route, session and
 * scripted failures, to Answer, which picks the handler for the route. The card handlers share
 * _cards and _seeded under _lock, and deal an account its starting cards before looking anything
 * up. Redeeming marks a card and credits its contents to the economy fake, while Grant adds and
 * announces new cards. Methods ending in Locked expect _lock to be held already; a database
 * transaction is entered before that lock.
 */
#include "devserver/ScratchersV2ServerFake.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "core/values/DateTime.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "devserver/OptionNumbers.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "services/net/UriEscaping.h"

namespace Dice::Testing {

using namespace Duvevoze::Zidavo::Common::ScratchersV2;
using Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto;
using Duvevoze::Common::PrizeBoxes::PrizeBoxDto;
using Duvevoze::Common::PrizeBoxes::PrizeBoxLootDto;
using RecordModel::Make;
using RecordModel::Ptr;

namespace {

// One line of a type's fixed contents. Match only decides whether the card's line carries the
// "Match" tag; RedeemLocked credits lines with and without it alike.
struct ScratchersV2FakeContent {
    const char* Key;
    int32_t Quantity;
    bool Match;
};

struct ScratchersV2FakeType {
    const char* Id;
    const char* Name;
    const char* PluralName;
    int32_t RewardLevel;
    int32_t Priority;
    std::vector<ScratchersV2FakeContent> Contents;
};

// The three card types, in the order new accounts receive them.
const std::vector<ScratchersV2FakeType>& ScratchersV2FakeTypes() {
    // Built on first use and kept until the program ends, which lets ScratchersV2FakeTypeOf hand
    // out pointers into it. SeedLocked picks types by index, so reordering the rows changes which
    // cards a new account gets.
    static const std::vector<ScratchersV2FakeType> types = {
        {ScratchersV2ServerFake::CommonType, "Common Scratcher", "Common Scratchers", 1, 1,
         {{"BonusRoll", 5, true}, {"Stars", 10, false}}},
        {ScratchersV2ServerFake::SuperType, "Super Scratcher", "Super Scratchers", 2, 2, {{"ZizizevEdud", 2, true}}},
        {ScratchersV2ServerFake::MegaType, "Mega Scratcher", "Mega Scratchers", 4, 3, {{"Paws.VanityDice", 1, true}}},
    };
    return types;
}

// Null for an unknown id, which callers have to handle: Answer turns it into UnknownType, a card's
// record keeps empty contents, and a redeem credits nothing.
const ScratchersV2FakeType* ScratchersV2FakeTypeOf(const std::string& id) {
    for (const auto& type : ScratchersV2FakeTypes())
        if (id == type.Id) return &type;
    return nullptr;
}

Ptr<ScratcherTypeDto> ScratchersV2FakeTypeRecord(const ScratchersV2FakeType& type) {
    auto record = Make<ScratcherTypeDto>();
    record->Id = type.Id;
    record->Name = type.Name;
    record->PluralName = type.PluralName;
    record->MatchCount = 3;
    record->Priority = type.Priority;
    record->Loot = RecordModel::MakeList<Ptr<PrizeBoxLootDto>>();
    for (const auto& content : type.Contents) {
        auto loot = Make<PrizeBoxLootDto>();
        loot->CommodityKey = content.Key;
        // The contents are not random, so minimum and maximum are the same number and the chance
        // is 100: the common type reads as 5 to 5 "BonusRoll" and 10 to 10 "Stars".
        loot->SetMin(content.Quantity);
        loot->SetMax(content.Quantity);
        loot->SetChance(100);
        record->Loot->push_back(loot);
    }
    return record;
}

// The system clock can be set back, so the callers take the larger of this and a value above
// _lastDateMs before dating a card.
std::int64_t ScratchersV2FakeNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

ScratchersV2ServerFake::ScratchersV2ServerFake(AccountServerFake& accounts, EconomyServerFake& economy,
                                               GameServerFake* games, DevServerDatabase* database)
    : _accounts(accounts), _economy(economy), _database(database) {
    // Stored cards are read before the hook below is added, so a card granted by a finishing game
    // is numbered and dated after them.
    if (_database) DevServerDatabase::Atomically(_database, [this] { Load(); });
    if (games)
        games->AddTurnHook([this](const GameServerFake::TurnReport& report, GameServerFake::TurnOutcome&) {
            if (!report.GameOver) return;
            // Seats without a positive user id and the house bot are passed over. The remaining
            // players get the same common card whoever won.
            for (const auto& seat : report.Seats)
                if (seat.UserId > 0 && seat.UserId != GameServerFake::HouseBotId) Grant(seat.UserId, CommonType);
        });
}

void ScratchersV2ServerFake::UseServerEvents(ServerEvents events) {
    std::lock_guard<std::mutex> guard(_lock);
    _events = events;
}

void ScratchersV2ServerFake::SetCardsPerAccount(int count) {
    std::lock_guard<std::mutex> guard(_lock);
    // A count out of range is pulled in, not refused: -5 becomes 0 and 5000 becomes 1000. With 0
    // an account is still marked as seen, so raising the count later deals it nothing.
    _cardsPerAccount = std::clamp(count, 0, 1000);
}

// Folds a route to the key its scripted failures are queued under.
// "me/scratchers/v2/redeem/scratcher-4" and any other single redeem share RedeemPrefix, while the
// batch route, lacking the last slash, keeps its own key. FailNext and Handle must both go through
// here or the keys would not meet.
std::string ScratchersV2ServerFake::FailureKey(const std::string& route) {
    if (route.rfind(RedeemPrefix, 0) == 0) return RedeemPrefix;
    if (route.rfind(TypePrefix, 0) == 0) return TypePrefix;
    if (route + "/" == CardsRoute) return CardsRoute;
    return route;
}

void ScratchersV2ServerFake::FailNext(const std::string& route, int errorCode) {
    std::lock_guard<std::mutex> guard(_lock);
    _failures[FailureKey(route)].push_back(errorCode);
}

std::optional<ScriptedReply> ScratchersV2ServerFake::Handle(const RecordedRequest& request) {
    std::string route = request.Route();
    if (route + "/" == CardsRoute) route = CardsRoute;
    const bool ours = route == CardsRoute || route == ByIdsRoute || route == RedeemRoute ||
                      route.rfind(RedeemPrefix, 0) == 0 || route == TypesRoute || route.rfind(TypePrefix, 0) == 0;
    // Decided before the transaction starts, so requests meant for other handlers do not open one
    // here.
    if (!ours) return std::nullopt;
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> {
        const auto user = _accounts.SignedInAs(request);
        if (!user) return std::nullopt;  // the account fake answers a request without a session
        {
            // The inner scope frees _lock before Answer runs. The handlers take the same mutex,
            // which is not recursive, so holding it on would deadlock.
            std::lock_guard<std::mutex> guard(_lock);
            auto& failing = _failures[FailureKey(route)];
            if (!failing.empty()) {
                const int code = failing.front();
                // Codes are used up in the order they were queued, one per signed-in request, and
                // before the handler runs, so a scripted failure leaves the cards as they were.
                failing.erase(failing.begin());
                return ErrorReply(code, "Scratchers failure (asked for)");
            }
        }
        return Answer(request, user->Id, route);
    });
}

std::optional<ScriptedReply> ScratchersV2ServerFake::Answer(const RecordedRequest& request, int userId,
                                                            const std::string& route) {
    if (route == TypesRoute) {
        auto reply = Make<ScratcherTypesResponse>();
        reply->ScratcherTypes = RecordModel::MakeList<Ptr<ScratcherTypeDto>>();
        for (const auto& type : ScratchersV2FakeTypes()) reply->ScratcherTypes->push_back(ScratchersV2FakeTypeRecord(type));
        return DataReply(reply);
    }
    if (route.rfind(TypePrefix, 0) == 0) {
        const auto* type = ScratchersV2FakeTypeOf(
            Duvevoze::Client::Services::UnescapeDataString(route.substr(std::string(TypePrefix).size())));
        if (!type) return ErrorReply(UnknownType, "No such scratcher type");
        return DataReply(ScratchersV2FakeTypeRecord(*type));
    }
    if (route == CardsRoute) return Page(userId, request);
    if (route == ByIdsRoute) return ByIds(userId, request);
    // Only the redeem routes are left at this point, since Handle lets no others through. The
    // method is checked before a card is touched, so a GET here redeems nothing.
    if (request.Method != "POST") return ErrorReply(BadRequest, "Redeem with POST");
    if (route == RedeemRoute) return RedeemBatch(userId, request);
    return RedeemOne(userId, Duvevoze::Client::Services::UnescapeDataString(route.substr(std::string(RedeemPrefix).size())));
}

namespace {

// Builds the wire record from plain values, so it needs no lock itself. Grant accepts any type id;
// a card of an unknown one comes out with empty contents and no reward level set.
Ptr<ScratcherDto> ScratchersV2FakeRecord(const std::string& id, const std::string& typeId, std::int64_t dateMs,
                                         bool claimed) {
    auto card = Make<ScratcherDto>();
    card->Id = id;
    card->PrizeBoxTypeId = typeId;
    card->Date = Duvevoze::Common::DateTime::FromUnixMilliseconds(dateMs);
    card->Claimed = claimed;
    card->Contents = RecordModel::MakeList<Ptr<PrizeBoxContentDto>>();
    if (const auto* type = ScratchersV2FakeTypeOf(typeId)) {
        card->RewardLevel = type->RewardLevel;
        for (const auto& content : type->Contents) {
            auto line = Make<PrizeBoxContentDto>();
            line->CommodityKey = content.Key;
            line->Quantity = content.Quantity;
            if (content.Match) line->Tags = RecordModel::MakeList<std::string>({"Match"});
            card->Contents->push_back(line);
        }
    }
    return card;
}

}  // namespace

ScriptedReply ScratchersV2ServerFake::Page(int userId, const RecordedRequest& request) {
    int limit = DefaultLimit;
    // The query is checked before the lock and the seeding, so a refused request does not deal the
    // account its starting cards.
    if (const auto text = request.QueryValue("limit")) {
        const auto number = WholeNumberIn(*text, 1, MaxLimit);
        if (!number) return ErrorReply(BadRequest, "limit takes a number from 1 to 500");
        limit = *number;
    }
    std::optional<std::int64_t> beforeMs;
    if (const auto text = request.QueryValue("before")) {
        const auto before = Duvevoze::Common::DateTime::ParseIso(*text);
        if (!before) return ErrorReply(BadRequest, "before takes a date");
        beforeMs = before->ToUnixMilliseconds();
    }
    std::lock_guard<std::mutex> guard(_lock);
    SeedLocked(userId);
    auto reply = Make<ScratchersResponse>();
    reply->Scratchers = RecordModel::MakeList<Ptr<ScratcherDto>>();
    int listed = 0;
    for (const Card* card : HeldLocked(userId)) {
        // Strictly older, so a client that passes the date of the last card it got does not
        // receive that card again.
        if (beforeMs && card->DateMs >= *beforeMs) continue;
        // Reached only when one more matching card exists beyond a full page. With limit 2 and
        // three cards held, the third sets HasMore and ends the loop; with two held, the loop ends
        // by itself and HasMore is left alone.
        if (listed == limit) {
            reply->HasMore = true;
            break;
        }
        reply->Scratchers->push_back(ScratchersV2FakeRecord(card->Id, card->TypeId, card->DateMs, false));
        ++listed;
    }
    return DataReply(reply);
}

ScriptedReply ScratchersV2ServerFake::ByIds(int userId, const RecordedRequest& request) {
    const std::string ids = request.QueryValue("ids").value_or("");
    std::lock_guard<std::mutex> guard(_lock);
    SeedLocked(userId);
    auto reply = Make<ScratchersResponse>();
    reply->Scratchers = RecordModel::MakeList<Ptr<ScratcherDto>>();
    std::size_t start = 0;
    // Walks the comma-separated pieces. For "a,b" the pieces start at 0 and 2, then start becomes
    // 4, past the size of 3, and the loop ends. An id named twice is listed twice.
    while (start <= ids.size()) {
        std::size_t end = ids.find(',', start);
        if (end == std::string::npos) end = ids.size();
        const auto found = _cards.find(ids.substr(start, end - start));
        // Unknown ids and other accounts' cards are left out without an error, so the reply can be
        // shorter than the list asked for.
        if (found != _cards.end() && found->second.UserId == userId)
            reply->Scratchers->push_back(
                ScratchersV2FakeRecord(found->second.Id, found->second.TypeId, found->second.DateMs, found->second.Redeemed));
        start = end + 1;
    }
    return DataReply(reply);
}

ScriptedReply ScratchersV2ServerFake::RedeemOne(int userId, const std::string& id) {
    std::lock_guard<std::mutex> guard(_lock);
    SeedLocked(userId);
    const auto found = _cards.find(id);
    // An unknown id, another account's card and a card already redeemed get the same answer. The
    // Redeemed test is what keeps a repeated request from crediting the contents twice.
    if (id.empty() || found == _cards.end() || found->second.UserId != userId || found->second.Redeemed)
        return ErrorReply(NotHeld, "No such scratcher held");
    RedeemLocked(found->second);
    const Card& card = found->second;
    const auto record = ScratchersV2FakeRecord(card.Id, card.TypeId, card.DateMs, true);
    // The single redeem answers the prize box itself (without the card's own fields).
    auto box = Make<PrizeBoxDto>();
    box->Id = record->Id;
    box->PrizeBoxTypeId = record->PrizeBoxTypeId;
    box->Date = record->Date;
    box->Claimed = record->Claimed;
    box->Contents = record->Contents;
    return DataReply(box);
}

ScriptedReply ScratchersV2ServerFake::RedeemBatch(int userId, const RecordedRequest& request) {
    const auto body = DecodeBody<RedeemScratchersRequest>(request);
    if (!body || !body->Ids || body->Ids->empty()) return ErrorReply(BadRequest, "A batch names its scratchers");
    std::lock_guard<std::mutex> guard(_lock);
    SeedLocked(userId);
    // Every card checked before any is redeemed: a batch goes through whole or not at all.
    std::vector<Card*> batch;
    std::set<std::string> seen;
    for (const auto& id : *body->Ids) {
        const auto found = _cards.find(id);
        // insert reports false for an id seen earlier in the batch. Without that test a batch of
        // "a" and "a" would pass, as neither is marked redeemed yet, and would credit the card
        // twice.
        if (!seen.insert(id).second || found == _cards.end() || found->second.UserId != userId || found->second.Redeemed)
            return ErrorReply(NotHeld, "Not every scratcher of the batch is held: " + id);
        // Pointers into the map stay valid because std::map does not move its nodes, and _lock is
        // held until the batch is done.
        batch.push_back(&found->second);
    }
    auto reply = Make<ScratchersResponse>();
    reply->Scratchers = RecordModel::MakeList<Ptr<ScratcherDto>>();
    for (Card* card : batch) {
        RedeemLocked(*card);
        reply->Scratchers->push_back(ScratchersV2FakeRecord(card->Id, card->TypeId, card->DateMs, true));
    }
    return DataReply(reply);
}

// Expects a card its caller has checked as held, as it tests nothing itself. The economy fake is
// credited while _lock is held, so crediting must not lead back into a method here that takes the
// lock.
void ScratchersV2ServerFake::RedeemLocked(Card& card) {
    card.Redeemed = true;
    if (_database) _database->Run("UPDATE scratchers_v2_cards SET redeemed = 1 WHERE id = ?", {card.Id});
    if (const auto* type = ScratchersV2FakeTypeOf(card.TypeId))
        for (const auto& content : type->Contents) _economy.Credit(card.UserId, content.Key, content.Quantity);
}

std::string ScratchersV2ServerFake::Grant(int userId, const std::string& typeId) {
    Ptr<ScratcherObtainedEvent> obtained;
    ServerEvents events;
    std::string id;
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        SeedLocked(userId);
        // One millisecond past the latest date at the least, so two cards granted within the same
        // millisecond still differ in date and the paging by date can tell them apart.
        const Card& card = AddLocked(userId, typeId, std::max(ScratchersV2FakeNowMs(), _lastDateMs + 1));
        id = card.Id;
        obtained = Make<ScratcherObtainedEvent>();
        obtained->Scratchers = RecordModel::MakeList<Ptr<ScratcherDto>>({ScratchersV2FakeRecord(card.Id, card.TypeId, card.DateMs, false)});
        events = _events;
    });
    // Sent once the lock is free and the card is in place, so a client that reacts at once finds
    // it. The sender was copied under the lock because UseServerEvents may replace it meanwhile.
    events.Send(userId, *obtained);
    return id;
}

void ScratchersV2ServerFake::SeedLocked(int userId) {
    // The insert both tests and marks the account, so its cards are dealt once however many
    // requests follow.
    if (!_seeded.insert(userId).second) return;
    // The account is stored apart from its cards because one that started with 0 cards would
    // otherwise look new after a restart.
    if (_database) _database->Run("INSERT OR IGNORE INTO scratchers_v2_accounts (user_id) VALUES (?)", {std::int64_t{userId}});
    // Newest first in the types' order: the first type's card a second newer than the next.
    const std::int64_t newest = std::max(ScratchersV2FakeNowMs(), _lastDateMs + std::int64_t{_cardsPerAccount} * 1000);
    const auto& types = ScratchersV2FakeTypes();
    // Runs from the oldest card to the newest, so numbers rise with dates. With 3 cards the mega
    // card is dated newest - 2000, the super card newest - 1000 and the common card newest; a
    // fourth wraps round to common. As newest is at least _lastDateMs + 3000, even the oldest
    // falls after all earlier cards.
    for (int i = _cardsPerAccount - 1; i >= 0; --i)
        AddLocked(userId, types[static_cast<std::size_t>(i) % types.size()].Id, newest - std::int64_t{i} * 1000);
}

ScratchersV2ServerFake::Card& ScratchersV2ServerFake::AddLocked(int userId, const std::string& typeId, std::int64_t dateMs) {
    Card card;
    card.Id = "scratcher-" + std::to_string(_nextNumber++);
    card.UserId = userId;
    card.TypeId = typeId;
    card.DateMs = dateMs;
    _lastDateMs = std::max(_lastDateMs, dateMs);
    if (_database)
        _database->Run("INSERT INTO scratchers_v2_cards (id, user_id, type_id, date_ms, redeemed) VALUES (?, ?, ?, ?, 0)",
                       {card.Id, std::int64_t{userId}, typeId, dateMs});
    // The key is copied from card.Id before the assignment moves the card's fields. The returned
    // reference stays good when further cards are added.
    return _cards[card.Id] = std::move(card);
}

std::vector<const ScratchersV2ServerFake::Card*> ScratchersV2ServerFake::HeldLocked(int userId) const {
    std::vector<const Card*> held;
    for (const auto& [id, card] : _cards)
        if (card.UserId == userId && !card.Redeemed) held.push_back(&card);
    // The id settles equal dates so the order is the same on each call. It is compared as text,
    // which puts "scratcher-9" ahead of "scratcher-10".
    std::sort(held.begin(), held.end(), [](const Card* a, const Card* b) {
        return a->DateMs != b->DateMs ? a->DateMs > b->DateMs : a->Id > b->Id;
    });
    return held;
}

std::vector<std::string> ScratchersV2ServerFake::HeldIds(int userId) {
    std::vector<std::string> ids;
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        SeedLocked(userId);
        for (const Card* card : HeldLocked(userId)) ids.push_back(card->Id);
    });
    return ids;
}

// Does not seed, unlike HeldIds: asking about an account not seen before gives 0 and leaves it
// unseen.
int ScratchersV2ServerFake::Redeemed(int userId) const {
    std::lock_guard<std::mutex> guard(_lock);
    return static_cast<int>(std::count_if(_cards.begin(), _cards.end(), [userId](const auto& entry) {
        return entry.second.UserId == userId && entry.second.Redeemed;
    }));
}

void ScratchersV2ServerFake::Load() {
    _database->Run(
        "CREATE TABLE IF NOT EXISTS scratchers_v2_cards (id TEXT PRIMARY KEY, user_id INTEGER NOT NULL, "
        "type_id TEXT NOT NULL, date_ms INTEGER NOT NULL, redeemed INTEGER NOT NULL)");
    _database->Run("CREATE TABLE IF NOT EXISTS scratchers_v2_accounts (user_id INTEGER PRIMARY KEY)");
    std::lock_guard<std::mutex> guard(_lock);
    _cards.clear();
    _seeded.clear();
    _database->Each("SELECT id, user_id, type_id, date_ms, redeemed FROM scratchers_v2_cards", {},
                    [this](const DevServerDatabase::Row& row) {
                        Card card;
                        card.Id = row.Text(0);
                        card.UserId = static_cast<int>(row.Int(1));
                        card.TypeId = row.Text(2);
                        card.DateMs = row.Int(3);
                        card.Redeemed = row.Int(4) != 0;
                        // Redeemed cards count too, so cards dated from now on fall after every
                        // stored one.
                        _lastDateMs = std::max(_lastDateMs, card.DateMs);
                        _cards[card.Id] = std::move(card);
                    });
    _database->Each("SELECT user_id FROM scratchers_v2_accounts", {},
                    [this](const DevServerDatabase::Row& row) { _seeded.insert(static_cast<int>(row.Int(0))); });
    // The row count gives the next free number only while ids run from 1 without gaps: five rows
    // lead to "scratcher-6". Redeemed cards stay as rows for this reason too; deleting some would
    // make new ids collide with kept ones.
    _nextNumber = static_cast<std::int64_t>(_cards.size()) + 1;
}

}  // namespace Dice::Testing
