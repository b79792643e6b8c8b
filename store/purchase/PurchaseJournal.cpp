/*
 * Keeps unconfirmed purchases in a map keyed by transaction id and mirrors it to one JSON file.
 * The constructor loads the file once; after that the map is the authority, and each change
 * rewrites the whole file from it. A failed write leaves the map as changed and registers Save to
 * be run again.
 */
#include "store/purchase/PurchaseJournal.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/logging/LogManager.h"
#include "engine/DurableFile.h"

namespace Zidavo::Client {

PurchaseJournal::PurchaseJournal(std::filesystem::path file) : _file(std::move(file)) {
    Engine::RemoveStaleTemporary(_file);
    std::ifstream in(_file);
    // A file that can't be opened, as before the first save, means an empty journal and logs
    // nothing.
    if (!in) return;
    // With exceptions off, malformed or empty text yields a discarded value, which is_array()
    // rejects below.
    const auto journal = nlohmann::json::parse(in, nullptr, false);
    if (!journal.is_array()) {
        Duvevoze::Common::LogManager::GetLogger("InAppPurchaseManager")
            ->Log(Duvevoze::Common::LogLevel::Error, "The purchase journal could not be read; starting an empty one");
        return;
    }
    for (const auto& item : journal) {
        if (!item.is_object()) continue;
        PurchaseJournalEntry entry;
        entry.TransactionId = item.value("transactionId", "");
        entry.ProductId = item.value("productId", "");
        entry.ListingName = item.value("listingName", "");
        entry.Receipt = item.value("receipt", "");
        entry.Signature = item.value("signature", "");
        entry.UserId = item.value("userId", 0);
        entry.Credited = item.value("credited", false);
        // An entry without an id has no key and is dropped; of two with the same id, the later
        // wins.
        if (!entry.TransactionId.empty()) _entries[entry.TransactionId] = entry;
    }
}

PurchaseJournal::~PurchaseJournal() {
    // Its rewrite goes with it: the platform store hands an unconfirmed
    // purchase over again at the next start.
    Engine::ForgetFailedWrite(_file);
}

// The pointer refers into the map: a Put of the same id changes what it shows, and Remove leaves
// it dangling.
const PurchaseJournalEntry* PurchaseJournal::Find(const std::string& transactionId) const {
    const auto found = _entries.find(transactionId);
    return found == _entries.end() ? nullptr : &found->second;
}

void PurchaseJournal::Put(const PurchaseJournalEntry& entry) {
    _entries[entry.TransactionId] = entry;
    Save();
}

void PurchaseJournal::Remove(const std::string& transactionId) {
    // An unknown id erases nothing, so the file isn't rewritten.
    if (_entries.erase(transactionId)) Save();
}

// Returns copies, so a caller may Put or Remove while looping. Order is by id as text: "10" comes
// before "9".
std::vector<PurchaseJournalEntry> PurchaseJournal::Entries() const {
    std::vector<PurchaseJournalEntry> list;
    for (const auto& [id, entry] : _entries) list.push_back(entry);
    return list;
}

void PurchaseJournal::Save() const {
    auto journal = nlohmann::json::array();
    for (const auto& [id, e] : _entries)
        journal.push_back({{"transactionId", e.TransactionId},
                           {"productId", e.ProductId},
                           {"listingName", e.ListingName},
                           {"receipt", e.Receipt},
                           {"signature", e.Signature},
                           {"userId", e.UserId},
                           {"credited", e.Credited}});
    const std::string bytes = journal.dump();
    try {
        Engine::ReplaceFileDurably(_file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const std::system_error& e) {
        Duvevoze::Common::LogManager::GetLogger("InAppPurchaseManager")
            ->Log(Duvevoze::Common::LogLevel::Error, std::string("The purchase journal could not be saved: ") + e.what());
        // Main thread only, as every use of the journal; the rewrite ends with it.
        Engine::ReportFailedWrite(_file, e, "your purchase", [this] { Save(); });
        return;
    }
    // This write holds the whole map, so an earlier failed one has nothing left to add.
    Engine::ForgetFailedWrite(_file);
}

}  // namespace Zidavo::Client
