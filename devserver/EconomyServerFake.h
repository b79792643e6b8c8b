#pragma once
// The economy side of the game server, with state, beside the account and
// games fakes: an inventory per account, the fetch ("inventory/me/inventory"),
// adjustments ("inventory/adjust"), the commodity manifest
// ("commodities/manifest", whose map is sent only for a new version) and the
// all-possible-inventory route. Mounted as the server's handler; routes it
// does not know go on to the games fake (or the account fake):
//
//   LoopbackGameServer server;
//   AccountServerFake accounts;
//   GameServerFake games(server, accounts);
//   EconomyServerFake economy(server, accounts, &games);  // turns with a bonus roll debit one
//   economy.SetHolding(userId, "BonusRoll", 3);
//
// An adjustment changes the inventory of the session's account: a body that
// names another user is refused (-4). A repeated TransactionId gets the first
// reply again and changes nothing. A debit beyond the holding is refused
// (15011). A credit is accepted only against a reward this server issued
// (Reward) or when developer credits are allowed (--allow-dev-credits of the
// developer server); otherwise it is refused (15030).
//
// The store side: "store/purchase" checks the receipt's Ed25519 signature
// (the stand-in's public key), takes product and transaction id from the
// receipt, refuses a listing name whose product differs (15004), a bad
// receipt (15003), a purchase over the listing's per-customer limit (15030)
// and a transaction credited to another account (15001); credits each
// transaction once and answers a repeat from the same account with the
// stored reply. "store" answers the scripted catalogue (SetStorefronts), its
// storefronts only for a version other than the client's; the query values
// are kept as received. "store/internal/purchase" buys a listing paid with
// commodities: its Debit is taken on the server (15011 when short), its
// Credit given, once per TransactionId when one is sent.
//
// The maze is the maze fake's (MazeServerFake), over this fake's holdings.
//
// Each change of an account's holdings is announced to the account's devices
// (ServerEvents::InventoryChanged, through the ServerEvents it is given).
//
// With a database (UseDatabase) every account's inventory, rewards, repeated
// adjustments and purchases (their stored replies) and purchase counts are
// kept in it, written in the request's transaction; the scripted
// faults, the catalogue and the manifest are the fake's settings, not kept.
// CreditedPurchases counts the purchases kept; AppliedAdjustments those of
// this run.
//
// Thread-safe: the server thread calls Handle while tests look at the state.
#include <cstdint>
#include <map>
#include <memory>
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

class GameServerFake;

class EconomyServerFake {
public:
    struct Commodity {
        std::string Key;
        std::string CategoryKey;
        std::string Name;
        std::string PluralName;
        // A leveled avatar frame's family and level (both or neither).
        std::optional<std::string> FrameName = std::nullopt;
        std::optional<int32_t> FrameLevel = std::nullopt;
        // A vanity die's asset bundles (content items of these names): its
        // effect under each die and its held-die outline picture.
        std::optional<std::string> VfxBundleName = std::nullopt;
        std::optional<std::string> OutlineImageBundleName = std::nullopt;
        // A vanity item's rarity grade, and the grade the store and the
        // reward screens show.
        std::optional<int32_t> Rarity = std::nullopt;
        std::optional<int32_t> StoreRarity = std::nullopt;
        // A vanity die's held-die outline gradient (top and bottom) and its
        // check mark's colour, as HTML colour texts.
        std::optional<std::string> TopOutlineColor = std::nullopt;
        std::optional<std::string> BottomOutlineColor = std::nullopt;
        std::optional<std::string> CheckmarkColor = std::nullopt;
        // A scratch ticket the catalogue knows by this flag alone (its key
        // and category are no ticket's), and a vanity item's rank among the
        // featured ones (lower first).
        std::optional<bool> UnknownScratcher = std::nullopt;
        std::optional<int32_t> FeaturePriority = std::nullopt;
    };

    // With a database, its state is loaded first (UseDatabase), so that no
    // request meets the fake empty.
    EconomyServerFake(LoopbackGameServer& server, AccountServerFake& accounts, GameServerFake* games = nullptr,
                      DevServerDatabase* database = nullptr);

    ScriptedReply Handle(const RecordedRequest& request);
    // Where the holdings' changes are announced (none until given).
    void UseServerEvents(ServerEvents events);

    // Takes the economy state kept in `database` (instead of what is held)
    // and keeps every change there from now on. The database outlives the
    // fake's use of it.
    void UseDatabase(DevServerDatabase& database);

    void SetHolding(int userId, const std::string& key, int32_t quantity);
    int32_t Holding(int userId, const std::string& key) const;
    // Adds to the account's holding on the server's side (a claimed prize),
    // announced to its devices.
    void Credit(int userId, const std::string& key, int32_t quantity);
    // Takes from the account's holding on the server's side (an entry fee),
    // announced to its devices: 15011 and nothing taken when it holds less.
    std::optional<int> Debit(int userId, const std::string& key, int32_t quantity);
    // Every holding of the account (none before its first visit).
    std::map<std::string, int32_t> HeldItems(int userId) const;
    // The manifest's commodities, as set.
    std::vector<Commodity> Manifest() const;
    // What every new account starts with.
    void SetStartingHoldings(std::map<std::string, int32_t> holdings);
    std::map<std::string, int32_t> StartingHoldings() const;
    // A reward issued to the account: credits up to this quantity are accepted.
    void Reward(int userId, const std::string& key, int32_t quantity);
    void AllowDeveloperCredits(bool allowed);
    bool DeveloperCreditsAllowed() const;
    void SetManifest(std::vector<Commodity> commodities, std::string version);
    // The next request to `route` answers with the error of that code.
    void FailNext(const std::string& route, int errorCode);
    // The next adjustment is applied, then answered with this HTTP status
    // (a reply lost on the way: the client's road retries the same body).
    void ApplyThenAnswerStatus(int httpStatus);
    // The next request to `route` is answered with a body that does not read.
    void AnswerNextUnreadable(const std::string& route);
    struct StoreProduct {
        std::string ListingName;
        std::string IapSku;
        int32_t PriceInCents = 0;
        std::map<std::string, int32_t> Credit;
        std::optional<int32_t> Limit;
        // Paid with commodities (no IapSku): what the purchase takes.
        std::map<std::string, int32_t> Debit = {};
        // The listing's display settings ("Icon").
        std::map<std::string, std::string> DisplayDetails = {};
        // On sale: the regular listing (by name) that this one replaces.
        std::string OriginalListing = {};
        // Offered instead (by name) once the player may no longer buy this one.
        std::string FallbackListing = {};
    };
    // NoAdjustments: credited, and the reply carries the inventory without
    // the credited lines.
    enum class PurchaseFault { DropAfterCrediting, Stall, Status500, Status503, NoAdjustments };
    void AddStoreListing(StoreProduct product);
    // The catalogue "store" answers: storefront name -> listing names (added
    // with AddStoreListing), in display order.
    void SetStorefronts(std::map<std::string, std::vector<std::string>> storefronts, std::string version);
    // Adds (or replaces) one storefront beside the others; the catalogue's version changes with it.
    void AddStorefront(const std::string& name, std::vector<std::string> listings);
    // The storefront stops applying at this date (a sale's end).
    void SetStorefrontEndDate(const std::string& name, Duvevoze::Common::DateTime end);
    // Another mapping of storefronts, served to a client that names it in
    // "StoreFrontMappingOverrides" (an experiment's choice): its storefronts
    // replace the regular ones of the same names.
    void AddStorefrontMapping(const std::string& mapping, std::map<std::string, std::vector<std::string>> storefronts);
    // A storefront scheduled for the players an experiment targets, served to
    // a client that names it in "TargetedScheduledStoreFronts": published
    // under `publishedAs` with its window.
    void AddScheduledStorefront(const std::string& name, const std::string& publishedAs, std::vector<std::string> listings,
                                Duvevoze::Common::DateTime start, Duvevoze::Common::DateTime end);
    // The next purchase request meets this fault (in the order added).
    void FailNextPurchase(PurchaseFault fault);
    // While on, every purchase is handled (credited once) and its reply
    // dropped: the connection closes unanswered.
    void DropPurchaseReplies(bool drop);
    // Transactions credited.
    int CreditedPurchases() const;
    // Adjustments that changed an inventory.
    int AppliedAdjustments() const;

    // The cost of a turn (a game's or a tower's) that used the bonus roll:
    // one "BonusRoll"; 6002 when none is held.
    std::optional<int> ChargeBonusRoll(int userId);

    // The developer server's defaults: a small manifest and a starting
    // holding of bonus rolls.
    void UseDeveloperDefaults();

private:
    ScriptedReply Route(const RecordedRequest& request, int userId);
    ScriptedReply Adjust(const RecordedRequest& request, int userId);
    ScriptedReply InventoryReply(int userId) const;
    // Announces the account's holdings after a change.
    void InventoryChanged(int userId) const;
    ScriptedReply StorePurchase(const RecordedRequest& request, int userId);
    ScriptedReply StoreCatalogue(const RecordedRequest& request) const;
    ScriptedReply InternalPurchase(const RecordedRequest& request, int userId);
    ScriptedReply PurchaseReply(int userId, const std::map<std::string, int32_t>& credit,
                                const std::map<std::string, int32_t>& debit, bool listAdjustments = true);
    std::map<std::string, int32_t>& Inventory(int userId);
    // The database side (EconomyServerFakeDatabase.cpp), in the caller's
    // transaction: the account's whole inventory.
    void Flush(int userId);
    void SaveReward(int userId, const std::string& key);
    void SaveAdjustment(int userId, const std::string& transactionId, const ScriptedReply& reply);
    void SaveInternalPurchase(int userId, const std::string& transactionId, const ScriptedReply& reply);
    void SavePurchase(const std::string& transactionId, int userId, const ScriptedReply& reply);
    void SavePurchaseCount(int userId, const std::string& listing);

    AccountServerFake& _accounts;
    GameServerFake* _games;
    mutable std::mutex _lock;
    std::map<int, std::map<std::string, int32_t>> _inventories;
    std::map<std::string, int32_t> _starting;
    std::map<int, std::map<std::string, int32_t>> _rewards;
    std::map<std::pair<int, std::string>, ScriptedReply> _transactions;
    std::map<std::string, std::vector<int>> _failures;
    std::set<std::string> _unreadable;
    std::optional<int> _statusAfterApplying;
    std::vector<Commodity> _manifest;
    std::string _manifestVersion;
    bool _devCredits = false;
    std::map<std::string, StoreProduct> _storeListings;
    std::map<std::string, std::vector<std::string>> _storefronts;
    std::map<std::string, Duvevoze::Common::DateTime> _storefrontEnds;
    std::string _storeVersion;
    std::map<std::string, std::map<std::string, std::vector<std::string>>> _storefrontMappings;
    struct ScheduledStorefront {
        std::string PublishedAs;
        std::vector<std::string> Listings;
        Duvevoze::Common::DateTime Start, End;
    };
    std::map<std::string, ScheduledStorefront> _scheduledStorefronts;
    std::map<std::pair<int, std::string>, ScriptedReply> _internalPurchases;
    std::map<std::string, std::pair<int, ScriptedReply>> _purchases;  // by transaction id: buyer, reply
    std::map<std::pair<int, std::string>, int> _purchaseCounts;
    std::vector<PurchaseFault> _purchaseFaults;
    int _creditedPurchases = 0;
    bool _dropPurchaseReplies = false;
    int _applied = 0;
    ServerEvents _events;
    DevServerDatabase* _database = nullptr;
};

}  // namespace Dice::Testing
