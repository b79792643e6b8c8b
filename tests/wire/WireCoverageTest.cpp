// The standing check that nothing is left off the wire by accident:
//  - every field of every record has its wire number, unless the record or the
//    field is named in one of the tables below, each row saying why;
//  - every key of the model's table has its routines, unless a table below
//    names the key;
//  - a record whose name is in the key table is registered under that key;
//  - a record marked as the data of a reply envelope has that envelope on the
//    wire.
// A row that no longer holds (the field got its number, the key its routines)
// fails the check too, so that the tables only ever list what is really off.
// Each failure names every offender, one per line.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "tests/wire/WireCoverageFacts.h"
#include "tests/wire/WireCoverageTables.h"
#include "records/envelope/Response.h"
#include "records/settings/RecordMarkers.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KeyTable.h"

namespace WireTest {
namespace {

using namespace Zidavo::Client::Wire;
using namespace WireCoverage;

// The key of a record by the key table's spelling: the dotted name for the
// few names the table keeps dotted (two records share a short name), else the
// short one.
int KeyOfRecordName(const RecordFacts& r) {
    const int dotted = KeyOfTypeName(r.DottedName);
    return dotted >= 0 ? dotted : KeyOfTypeName(r.Name);
}

template <class Row>
std::set<std::string> NamesOf(const Row* rows, size_t count) {
    std::set<std::string> names;
    for (size_t i = 0; i < count; ++i) names.insert(std::string(rows[i].Name));
    return names;
}

template <class Row>
std::map<int, std::string_view> KeysOf(const Row* rows, size_t count) {
    std::map<int, std::string_view> keys;
    for (size_t i = 0; i < count; ++i) keys.emplace(rows[i].Key, rows[i].Name);
    return keys;
}

std::string Lines(const std::vector<std::string>& offenders) {
    std::ostringstream out;
    for (const auto& o : offenders) out << "\n  " << o;
    return out.str();
}

#define DICE_ROWS(table) table, std::size(table)

// Every table's rows are unique and its record names are records that exist.
TEST(WireCoverage, TablesNameRealRecordsOnce) {
    std::set<std::string> records;
    for (const auto& r : Records()) records.insert(r.Name);
    std::vector<std::string> offenders;
    std::set<std::string> seen;
    auto recordRows = [&](const auto& rows, std::string_view table) {
        for (const auto& row : rows) {
            if (!seen.insert(std::string(row.Name)).second)
                offenders.push_back(std::string(table) + ": " + std::string(row.Name) + " is listed twice");
            if (!records.count(std::string(row.Name)))
                offenders.push_back(std::string(table) + ": no record named " + std::string(row.Name));
        }
    };
    recordRows(NotWireTypes, "NotWireTypes");
    recordRows(RecordsWithoutLayout, "RecordsWithoutLayout");
    std::set<std::string> fields;
    for (const auto& row : ClientOnlyFields) {
        const std::string name(row.Name);
        if (!fields.insert(name).second) offenders.push_back("ClientOnlyFields: " + name + " is listed twice");
        const auto dot = name.find('.');
        if (dot == std::string::npos || !records.count(name.substr(0, dot)))
            offenders.push_back("ClientOnlyFields: no record for " + name);
        if (row.Why.empty()) offenders.push_back("ClientOnlyFields: " + name + " says no reason");
    }
    std::set<int> keys;
    auto keyRows = [&](const auto& rows, std::string_view table) {
        for (const auto& row : rows) {
            const std::string where = std::string(table) + ": key " + std::to_string(row.Key);
            if (!keys.insert(row.Key).second) offenders.push_back(where + " is listed twice");
            if (KeyTypeName(row.Key) != row.Name)
                offenders.push_back(where + " names " + std::string(row.Name) + ", the key table says " +
                                    std::string(KeyTypeName(row.Key)));
        }
    };
    keyRows(KeysWithoutLayout, "KeysWithoutLayout");
    for (const auto& row : NotWireTypes)
        if (row.Why.empty()) offenders.push_back("NotWireTypes: " + std::string(row.Name) + " says no reason");
    for (const auto& row : RecordsWithoutLayout)
        if (row.Why.empty()) offenders.push_back("RecordsWithoutLayout: " + std::string(row.Name) + " says no reason");
    for (const auto& row : KeysWithoutLayout)
        if (row.Why.empty()) offenders.push_back("KeysWithoutLayout: " + std::string(row.Name) + " says no reason");
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " faults in the tables:" << Lines(offenders);
}

// (a) No field at number 0 but the client-only ones and those of records
// that are no wire type or have no layout.
TEST(WireCoverage, EveryFieldHasItsWireNumber) {
    const auto exempt = [] {
        std::set<std::string> names = NamesOf(DICE_ROWS(NotWireTypes));
        names.merge(NamesOf(DICE_ROWS(RecordsWithoutLayout)));
        return names;
    }();
    const auto clientOnly = NamesOf(DICE_ROWS(ClientOnlyFields));
    std::vector<std::string> offenders;
    std::set<std::string> zeroFields;
    for (const auto& r : Records()) {
        for (const auto& f : r.ZeroFields) {
            const std::string name = r.Name + "." + f;
            zeroFields.insert(name);
            if (!exempt.count(r.Name) && !clientOnly.count(name)) offenders.push_back(name);
        }
    }
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " fields at number 0:" << Lines(offenders);

    // Rows that no longer hold.
    std::vector<std::string> stale;
    for (const auto& name : clientOnly)
        if (!zeroFields.count(name)) stale.push_back("ClientOnlyFields: " + name + " has its number");
    EXPECT_TRUE(stale.empty()) << stale.size() << " rows to remove:" << Lines(stale);
}

// (b) Every key of the model's table has its routines, but those no layout is
// given for.
TEST(WireCoverage, EveryKeyIsRegistered) {
    const auto exempt = KeysOf(DICE_ROWS(KeysWithoutLayout));
    std::vector<std::string> offenders, stale;
    for (int key = 1; key <= ModelKeyCount; ++key) {
        const bool registered = KnownTypes().Find(key) != nullptr;
        const bool excepted = exempt.count(key) != 0;
        const std::string line = std::to_string(key) + " " + std::string(KeyTypeName(key));
        if (!registered && !excepted) offenders.push_back(line);
        if (registered && excepted) stale.push_back(line + " is registered");
    }
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " keys without routines:" << Lines(offenders);
    EXPECT_TRUE(stale.empty()) << stale.size() << " key rows to remove:" << Lines(stale);
}

// (c) A record (or enumeration) whose name the key table lists is the type
// registered under that key.
TEST(WireCoverage, NamedRecordsAnswerTheirKey) {
    const auto exempt = KeysOf(DICE_ROWS(KeysWithoutLayout));
    const auto notWire = NamesOf(DICE_ROWS(NotWireTypes));
    std::vector<std::string> offenders;
    const auto& registry = KnownTypes();
    for (const auto& r : Records()) {
        const int key = KeyOfRecordName(r);
        if (key < 0 || exempt.count(key) || notWire.count(r.Name)) continue;
        const int registered = registry.KeyOf(r.Type);
        if (registered != key)
            offenders.push_back(r.DottedName + ": key " + std::to_string(key) +
                                (registered < 0 ? ", not registered" : ", registered under " + std::to_string(registered)));
    }
    for (const auto& [name, type] : Enums()) {
        const int key = KeyOfTypeName(name);
        if (key < 0 || exempt.count(key)) continue;
        const int registered = registry.KeyOf(type);
        if (registered != key)
            offenders.push_back(name + ": key " + std::to_string(key) +
                                (registered < 0 ? ", not registered" : ", registered under " + std::to_string(registered)));
    }
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " named types off their key:" << Lines(offenders);
}

// (d) Every record marked as travelling as the data of a reply envelope has
// Response<T> on the wire, unless a row says the key table has no key for
// that envelope or gives it no layout; a row whose envelope is on the wire
// after all fails too.
template <class... T>
void CheckEnvelopes(RecordModel::TypeList<T...>, std::vector<std::string>& missing, std::vector<std::string>& stale) {
    const auto withoutLayout = KeysOf(DICE_ROWS(KeysWithoutLayout));
    const auto withoutKey = NamesOf(DICE_ROWS(EnvelopesWithoutKey));
    const auto check = [&](std::type_index envelope, const std::string& data) {
        const std::string name = "Response<" + data + ">";
        const bool registered = KnownTypes().KeyOf(envelope) >= 0;
        const bool excepted = withoutKey.count(name) || withoutLayout.count(KeyOfTypeName(name));
        if (!registered && !excepted) missing.push_back(name);
        if (registered && withoutKey.count(name)) stale.push_back(name + " is registered");
        if (withoutKey.count(name) && KeyOfTypeName(name) >= 0) stale.push_back(name + " has a key in the table");
    };
    (check(typeid(Duvevoze::Common::Response<T>), std::string(RecordModel::ShortTypeNameOf<T>())), ...);
}

TEST(WireCoverage, EnvelopeDataRecordsHaveTheirEnvelope) {
    std::vector<std::string> missing, stale;
    CheckEnvelopes(Duvevoze::Common::GenericEnvelopeDataTypes{}, missing, stale);
    EXPECT_TRUE(missing.empty()) << missing.size() << " envelopes not on the wire:" << Lines(missing);
    EXPECT_TRUE(stale.empty()) << stale.size() << " envelope rows to remove:" << Lines(stale);
    for (const auto& row : EnvelopesWithoutKey) EXPECT_FALSE(row.Why.empty()) << row.Name;
}

}  // namespace
}  // namespace WireTest
