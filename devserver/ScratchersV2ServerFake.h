#pragma once
// The second version's scratch cards on the game server: prize boxes each
// account holds, paged newest first, redeemed one by one or in batches, the
// redeem crediting the economy fake with the card's contents. Mounted by the
// first version's fake (ScratchersServerFake::Handle asks it first):
//
//   ScratchersV2ServerFake cards(accounts, economy, &games, database.get());
//   cards.UseServerEvents(events);            // a finished game's card is announced
//   if (auto reply = cards.Handle(request)) return *reply;
//
// Routes, each for a signed-in session (else the next handler answers):
// - GET "me/scratchers/v2/" with "limit" (1..500, 100 when absent) and
//   "before" (a date: only older cards): the held cards newest first, and
//   HasMore when more are held past the page;
// - GET "me/scratchers/v2/get" with "ids" ("a,b"): the account's cards of
//   those ids, in that order (a redeemed one marked Claimed);
// - POST "me/scratchers/v2/redeem/{id}": one held card redeemed, its
//   contents credited once, the card as the reply; a card not held (or
//   already redeemed) is refused with NotHeld and nothing changes;
// - POST "me/scratchers/v2/redeem" with a RedeemScratchersRequest: every id
//   of the batch held and none twice, else NotHeld and nothing changes; the
//   redeemed cards as a ScratchersResponse;
// - GET "scratchers/v2/types" and "scratchers/v2/type/{id}" (UnknownType
//   for another id): the three card types.
// Bad input (a limit or date that does not read, a batch without ids) is
// refused with BadRequest.
//
// Each account starts with CardsPerAccount cards (3 unless set): a
// "CommonScratcher" (5 "BonusRoll" to match, 10 "Stars" at once), a
// "SuperScratcher" (2 "ZizizevEdud" to match) and a "MegaScratcher" (the die
// "Paws.VanityDice" to match), newest first, repeating in that order for
// more. Each finished game grants each of its players a common card, sent to
// the player's devices as a ScratcherObtainedEvent.
//
// With a database every card is kept in it, in the request's transaction.
// Thread-safe.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/ServerEvents.h"

namespace Dice::Testing {

class EconomyServerFake;
class GameServerFake;

class ScratchersV2ServerFake {
public:
    static constexpr const char* CardsRoute = "me/scratchers/v2/";
    static constexpr const char* ByIdsRoute = "me/scratchers/v2/get";
    static constexpr const char* RedeemRoute = "me/scratchers/v2/redeem";
    static constexpr const char* RedeemPrefix = "me/scratchers/v2/redeem/";
    static constexpr const char* TypesRoute = "scratchers/v2/types";
    static constexpr const char* TypePrefix = "scratchers/v2/type/";
    static constexpr const char* CommonType = "CommonScratcher";
    static constexpr const char* SuperType = "SuperScratcher";
    static constexpr const char* MegaType = "MegaScratcher";
    static constexpr int DefaultCardsPerAccount = 3;
    static constexpr int DefaultLimit = 100;
    static constexpr int MaxLimit = 500;
    static constexpr int NotHeld = 7111;
    static constexpr int UnknownType = 7112;
    static constexpr int BadRequest = 7113;

    ScratchersV2ServerFake(AccountServerFake& accounts, EconomyServerFake& economy, GameServerFake* games = nullptr,
                           DevServerDatabase* database = nullptr);

    void UseServerEvents(ServerEvents events);
    // How many cards an account not seen before starts with (0 to 1000).
    void SetCardsPerAccount(int count);
    // The reply to a second-version route, none for another route.
    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    // The next request of that route's kind (a single redeem's and a type's
    // by their prefix) answers this error.
    void FailNext(const std::string& route, int errorCode);
    // The ids of the cards the account holds, newest first.
    std::vector<std::string> HeldIds(int userId);
    // How many cards the account has redeemed.
    int Redeemed(int userId) const;
    // A new card of `typeId` for the account, announced; its id.
    std::string Grant(int userId, const std::string& typeId);

private:
    struct Card {
        std::string Id;
        int UserId = 0;
        std::string TypeId;
        std::int64_t DateMs = 0;
        bool Redeemed = false;
    };

    std::optional<ScriptedReply> Answer(const RecordedRequest& request, int userId, const std::string& route);
    ScriptedReply Page(int userId, const RecordedRequest& request);
    ScriptedReply ByIds(int userId, const RecordedRequest& request);
    ScriptedReply RedeemOne(int userId, const std::string& id);
    ScriptedReply RedeemBatch(int userId, const RecordedRequest& request);
    // Under the lock: the account's starting cards, the first time it is seen.
    void SeedLocked(int userId);
    Card& AddLocked(int userId, const std::string& typeId, std::int64_t dateMs);
    void RedeemLocked(Card& card);
    std::vector<const Card*> HeldLocked(int userId) const;
    static std::string FailureKey(const std::string& route);
    void Load();

    AccountServerFake& _accounts;
    EconomyServerFake& _economy;
    DevServerDatabase* _database;
    ServerEvents _events;
    mutable std::mutex _lock;
    int _cardsPerAccount = DefaultCardsPerAccount;
    std::map<std::string, Card> _cards;  // by id
    std::set<int> _seeded;
    std::int64_t _lastDateMs = 0;
    std::int64_t _nextNumber = 1;
    std::map<std::string, std::vector<int>> _failures;
};

}  // namespace Dice::Testing
