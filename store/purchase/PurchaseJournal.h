#pragma once
// The purchases paid in the platform store and not yet settled with the game
// server, one entry per platform transaction, in "PurchaseJournal-v1.json"
// of the persistent data folder. Every change is written at once and
// crash-safely, so a purchase interrupted by a kill is sent (or confirmed)
// again at the next start. An entry keeps its buyer: it is sent only while
// that user is signed in. `Credited` marks an entry the server has credited
// whose platform confirmation is still to be made, so the credit is
// announced once.
//
// A write that fails (a full disk) ends nothing: the entries stay in memory,
// the purchase goes on, the player is told once and the file is written again
// when there is room (Engine::ReportFailedWrite). The file is the user's
// alone (0600, in the owner-only data folder).
//
// The file holds receipts: it is never logged. An unreadable file is logged
// once (without its content) and read as empty; the platform store's own
// re-delivery then brings the purchases back, and the server's dedupe on
// the transaction id keeps each credited once.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Zidavo::Client {

struct PurchaseJournalEntry {
    std::string TransactionId;
    std::string ProductId;
    std::string ListingName;
    std::string Receipt;
    std::string Signature;
    int32_t UserId = 0;
    bool Credited = false;
};

class PurchaseJournal {
public:
    static constexpr const char* FileName = "PurchaseJournal-v1.json";

    explicit PurchaseJournal(std::filesystem::path file);
    ~PurchaseJournal();
    PurchaseJournal(const PurchaseJournal&) = delete;
    PurchaseJournal& operator=(const PurchaseJournal&) = delete;

    const PurchaseJournalEntry* Find(const std::string& transactionId) const;
    // Adds or replaces the entry, then writes the file.
    void Put(const PurchaseJournalEntry& entry);
    void Remove(const std::string& transactionId);
    std::vector<PurchaseJournalEntry> Entries() const;
    bool Empty() const { return _entries.empty(); }

private:
    // Writes the entries; a failure is reported and kept to be written again.
    void Save() const;

    std::filesystem::path _file;
    std::map<std::string, PurchaseJournalEntry> _entries;
};

}  // namespace Zidavo::Client
