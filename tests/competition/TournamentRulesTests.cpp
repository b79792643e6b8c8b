// The rules read off a tournament record: the target score, the entry price
// the player pays, the entry window, finality, the type texts and the ids.
#include "CompetitionFixture.h"

#include "competition/tournaments/TournamentRules.h"

namespace CompetitionTests {
namespace {

using Zidavo::Client::TournamentRules::AcceptedLinkId;
using Zidavo::Client::TournamentRules::FromModel;
using Zidavo::Client::TournamentRules::GetMyEntryCost;
using Zidavo::Client::TournamentRules::IsAcceptedId;
using Zidavo::Client::TournamentRules::IsEnterable;
using Zidavo::Client::TournamentRules::IsFinalized;
using Zidavo::Client::TournamentRules::TypeText;
using Zidavo::Client::TournamentRules::Truncated;
using Duvevoze::Client::Services::Inventory;

// A fixed moment for the rules that take the time as an argument or read it from the record, so
// their results do not depend on the day the tests run.
const DateTime Now(2026, 12, 29, 10, 0, 0, 0, DateTimeKind::Utc);

// Builds an inventory from key and quantity pairs. A key left out is one the player does not hold.
std::shared_ptr<Inventory> Holding(std::vector<std::pair<std::string, int32_t>> items) {
    auto inventory = std::make_shared<Inventory>();
    for (const auto& [key, quantity] : items) inventory->Create(key)->Quantity = quantity;
    return inventory;
}

TEST(TournamentRules, EntryCostIsTheFirstAffordableOptionElseTheFirstVisible) {
    struct Case {
        const char* name;
        std::vector<Ptr<TournamentCommodity>> costs;
        std::vector<std::pair<std::string, int32_t>> held;
        std::optional<std::string> key;  // none: no cost
        int32_t quantity;
    };
    // First row: 3 of A do not cover 10, 7 of B cover 5, so B at 5 is charged. With 2 of B neither
    // can be paid and the price falls back to A at 10. In the last row the hidden H can be paid
    // and is therefore chosen, and being hidden it yields no cost; the search does not go on to A.
    const std::vector<Case> cases = {
        {"B affordable", {Cost("A", 10), Cost("B", 5)}, {{"A", 3}, {"B", 7}}, "B", 5},
        {"none affordable: first shown", {Cost("A", 10), Cost("B", 5)}, {{"A", 3}, {"B", 2}}, "A", 10},
        {"exactly enough of A", {Cost("A", 10), Cost("B", 5)}, {{"A", 10}}, "A", 10},
        {"hidden skipped as fallback", {Cost("H", 1, true), Cost("A", 10)}, {}, "A", 10},
        {"hidden affordable: no cost", {Cost("H", 1, true), Cost("A", 10)}, {{"H", 1}}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        ClientTournamentDto dto = *FromModel(*Model("t1", TournamentType::Premium, Now, c.costs));
        const auto cost = GetMyEntryCost(dto, Holding(c.held).get());
        // Asserts that a cost exists exactly when the row names a key, so the rows without one can
        // be left at the next line.
        ASSERT_EQ(cost != nullptr, c.key.has_value()) << c.name;
        if (!cost) continue;
        EXPECT_EQ(cost->Key, c.key) << c.name;
        EXPECT_EQ(Truncated(cost->Quantity), c.quantity) << c.name;
    }
}

TEST(TournamentRules, FreeEntryOrNoListHasNoCost) {
    // A free entry wins over the price list: with 100 of A the price of 10 could be paid, and
    // still there is no cost.
    auto free = FromModel(*Model("t1", TournamentType::Daily, Now, {Cost("A", 10)}, /*freeEntry=*/true));
    EXPECT_EQ(GetMyEntryCost(*free, Holding({{"A", 100}}).get()), nullptr);
    auto unpriced = FromModel(*Model("t2", TournamentType::Daily, Now));
    EXPECT_EQ(GetMyEntryCost(*unpriced, Holding({}).get()), nullptr);
    // Without a known inventory the first visible option is the one asked for.
    auto priced = FromModel(*Model("t3", TournamentType::Premium, Now, {Cost("A", 10)}));
    ASSERT_NE(GetMyEntryCost(*priced, nullptr), nullptr);
    EXPECT_EQ(GetMyEntryCost(*priced, nullptr)->Key, "A");
}

// The fraction is cut towards zero, not rounded down: -1.5 becomes -1, not -2.
TEST(TournamentRules, QuantitiesAreTruncated) {
    EXPECT_EQ(Truncated(*Decimal::Parse("10.9")), 10);
    EXPECT_EQ(Truncated(*Decimal::Parse("0.5")), 0);
    EXPECT_EQ(Truncated(*Decimal::Parse("-1.5")), -1);
}

// Both ends are open. The start and the last entry moment themselves are refused, one tick inside
// each is accepted.
TEST(TournamentRules, EnterableStrictlyInsideTheWindow) {
    auto dto = FromModel(*Model("t1", TournamentType::Daily, Now));
    const DateTime start = dto->TournamentMetadata->Start;
    const DateTime last = *dto->TournamentMetadata->LastEntry;
    EXPECT_FALSE(IsEnterable(*dto, start));
    EXPECT_TRUE(IsEnterable(*dto, start.AddTicks(1)));
    EXPECT_TRUE(IsEnterable(*dto, last.AddTicks(-1)));
    EXPECT_FALSE(IsEnterable(*dto, last));
    // Without a last entry time there is no window, so even Now, when the record was made, is
    // refused.
    dto->TournamentMetadata->LastEntry.reset();
    EXPECT_FALSE(IsEnterable(*dto, Now));
}

// LastUpdated starts at the minimum value, so a fresh record cannot pass as final. Reaching the
// end is enough: one tick before is not final, the end itself is.
TEST(TournamentRules, FinalOnlyWhenAListReplyCameAtOrAfterTheEnd) {
    auto dto = FromModel(*Model("t1", TournamentType::Daily, Now));
    const DateTime end = *dto->TournamentMetadata->End;
    EXPECT_FALSE(IsFinalized(*dto)) << "a record of no list reply";
    dto->LastUpdated = end.AddTicks(-1);
    EXPECT_FALSE(IsFinalized(*dto));
    dto->LastUpdated = end;
    EXPECT_TRUE(IsFinalized(*dto));
    dto->TournamentMetadata->End.reset();
    EXPECT_FALSE(IsFinalized(*dto)) << "no end: never final";
}

TEST(TournamentRules, TypeTexts) {
    auto clock = std::make_shared<TestClock>();
    // This suite has no fixture to supply a clock, so the test registers one for the texts and
    // removes it at the end, which keeps it away from later tests.
    CommonServiceFactory::Register<Zidavo::Client::IServerClock>(clock);
    const std::vector<std::pair<TournamentType, std::string>> cases = {
        {TournamentType::Premium, "premium"}, {TournamentType::Weekly, "weekly"},
        {TournamentType::Monthly, "monthly"}, {TournamentType::Leveled, "unknown"},
        {TournamentType::Daily, "daily"},     {TournamentType::Unknown, "unknown"},
    };
    for (const auto& [type, text] : cases) EXPECT_EQ(TypeText(*FromModel(*Model("t", type, clock->Now))), text);
    // A free daily is "daily" whatever else.
    EXPECT_EQ(TypeText(*FromModel(*Model("t", TournamentType::Daily, clock->Now, {}, true))), "daily");
    // A record without metadata has no type to read and must give the fallback text.
    EXPECT_EQ(TypeText(ClientTournamentDto{}), "unknown");
    CommonServiceFactory::Unregister<Zidavo::Client::IServerClock>();
}

TEST(TournamentRules, OnlyPlainIdsAreAccepted) {
    // The length limit is 64: this id passes, and one more letter is refused below.
    const std::string longest(64, 'a');
    // c_str keeps all entries of the list the same type, as a braced list of mixed strings and
    // literals would not compile here.
    for (const std::string id : {"t-42_a", "A", "0123456789", longest.c_str()}) EXPECT_TRUE(IsAcceptedId(id)) << id;
    for (const std::string id : {"", "../x", "a/b", "a?b", "a b", "a.b", "%2e%2e", "a\\b", "\xc3\xa9"})
        EXPECT_FALSE(IsAcceptedId(id)) << id;
    EXPECT_FALSE(IsAcceptedId(longest + "a"));
    // Link values are decoded first, then checked.
    EXPECT_EQ(AcceptedLinkId("abc%2D1"), "abc-1");
    // The escapes decode to two dots, which no plain id may contain. The lone percent sign further
    // down is an incomplete escape and gives no id either.
    EXPECT_EQ(AcceptedLinkId("%2e%2e"), std::nullopt);
    EXPECT_EQ(AcceptedLinkId("a%2Fb"), std::nullopt);
    EXPECT_EQ(AcceptedLinkId("%"), std::nullopt);
}

// The buddies board id is dropped on purpose while the other board id is kept. The metadata
// comparison is one of pointers: record and model share the object, so a change through one shows
// in the other.
TEST(TournamentRules, CopiesTheServerRecordWithoutTheBuddiesBoard) {
    auto model = Model("t1", TournamentType::Daily, Now);
    model->BuddiesLeaderboardId = "buddies";
    const auto dto = FromModel(*model);
    EXPECT_EQ(dto->LeaderboardId, "lb-t1");
    EXPECT_EQ(dto->BuddiesLeaderboardId, std::nullopt);
    EXPECT_EQ(dto->TournamentMetadata, model->TournamentMetadata);
    EXPECT_EQ(dto->LastUpdated, DateTime::MinValue());
}

}  // namespace
}  // namespace CompetitionTests
