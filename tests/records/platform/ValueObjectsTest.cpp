// The value-object enumerations: their fixed instance tables, look-ups and the
// two equality rules (by internal value, or by identity for reference types).

#include <gtest/gtest.h>

#include <set>

#include "records/platform/EventCategory.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/ReferenceType.h"
#include "records/platform/RewardInboxItemType.h"

namespace {

using namespace Duvevoze::Common;
using RecordModel::Make;

// Checks the fixed instance tables of four value-object types and how records decoded from outside
// relate to them. Each type has accessors for its instances and look-up tables by internal value,
// by older number or both, and these must lead to the same objects. Ledger entries, inbox item
// types and event categories compare by internal value, while reference types compare by identity.
// Comparing get() results tests for the very same object whichever rule a type has.
TEST(LedgerEntryTypes, ListHoldsEveryInstanceOnceInDeclarationOrder) {
    const auto& list = LedgerEntryType::List();
    ASSERT_EQ(list.size(), 122u);
    EXPECT_EQ(list[0], LedgerEntryType::Unknown());
    // Comparing raw pointers avoids the overloaded equality, which would also accept another
    // object with the same internal value.
    EXPECT_EQ(list[1].get(), LedgerEntryType::PurchaseCredit().get());
    EXPECT_EQ(list[2].get(), LedgerEntryType::PurchaseDebit().get());
    EXPECT_EQ(list.back().get(), LedgerEntryType::QuorvelCreditCommodity().get());
    std::set<const LedgerEntryType*> distinct;
    for (const auto& t : list) distinct.insert(t.get());
    // The set holds addresses, so an instance listed twice would make it smaller than the list.
    EXPECT_EQ(distinct.size(), 122u);
    // As many keys as instances means that no two instances share an internal value.
    EXPECT_EQ(LedgerEntryType::ValueDictionary().size(), 122u);
    // An accessor answers the same object every time: the tables are made once.
    EXPECT_EQ(LedgerEntryType::InGameUse().get(), LedgerEntryType::InGameUse().get());
}

TEST(LedgerEntryTypes, FiveInstancesAreKnownToTheServerByAnotherName) {
    const auto& byValue = LedgerEntryType::ValueDictionary();
    // The second member of each pair is a reference, so the accessors have to answer long-lived
    // objects; a returned temporary would be gone before the loop reads it.
    const std::pair<const char*, const Ptr<LedgerEntryType>&> renamed[] = {
        {"WagerPlaced", LedgerEntryType::PvPWageringChallenge()},
        {"WagerAccepted", LedgerEntryType::PvPWageringAcceptChallenge()},
        {"WagerRejected", LedgerEntryType::PvPWageringRefund()},
        {"WagerWon", LedgerEntryType::PvPWageringGameEndPayout()},
        {"ClubLevelUpAward", LedgerEntryType::ClubLeveledUp()},
    };
    for (const auto& [internal, instance] : renamed) {
        ASSERT_TRUE(byValue.count(internal)) << internal;
        EXPECT_EQ(byValue.at(internal).get(), instance.get()) << internal;
    }
    // The accessor's own name is not a key here: text from the server has to be looked up as
    // "WagerWon", not as "PvPWageringGameEndPayout".
    EXPECT_FALSE(byValue.count("PvPWageringGameEndPayout"));
    EXPECT_FALSE(byValue.count("ClubLeveledUp"));
}

TEST(LedgerEntryTypes, LegacyTableSkipsGapsAndTypesWithoutANumber) {
    const auto& byLegacy = LedgerEntryType::LegacyValueDictionary();
    // These numbers belong to no instance, so a look-up by number needs a check before at(), which
    // throws on a missing key.
    for (int gap : {17, 18, 19, 29}) EXPECT_FALSE(byLegacy.count(gap)) << gap;
    EXPECT_EQ(byLegacy.at(402).get(), LedgerEntryType::EndGameReward().get());
    EXPECT_EQ(byLegacy.at(0).get(), LedgerEntryType::Unknown().get());
    // EventAchievement has no legacy value: in the list and by value, not by number.
    const auto& eventAchievement = LedgerEntryType::EventAchievement();
    EXPECT_FALSE(eventAchievement->LegacyValue.has_value());
    for (const auto& [number, instance] : byLegacy) EXPECT_NE(instance.get(), eventAchievement.get()) << number;
    EXPECT_EQ(LedgerEntryType::ValueDictionary().at("EventAchievement").get(), eventAchievement.get());
    size_t withLegacy = 0;
    // has_value adds 1 for each instance that carries a number.
    for (const auto& t : LedgerEntryType::List()) withLegacy += t->LegacyValue.has_value();
    // If two instances shared a number, the table would be smaller than this count.
    EXPECT_EQ(byLegacy.size(), withLegacy);
}

TEST(LedgerEntryTypes, InstancesCarryTheirAnalyticsTransactionType) {
    EXPECT_EQ(LedgerEntryType::InGameUse()->VarnexTransactionType, "consume");
    EXPECT_EQ(LedgerEntryType::GiftCredit()->VarnexTransactionType, "gift");
    EXPECT_FALSE(LedgerEntryType::Unknown()->VarnexTransactionType.has_value());
    // An instance may lack both the transaction type and the number, so each has to be checked
    // before use.
    EXPECT_EQ(LedgerEntryType::DmsSeasonPrize()->VarnexTransactionType, std::nullopt);
    EXPECT_EQ(LedgerEntryType::DmsSeasonPrize()->LegacyValue, std::nullopt);
}

TEST(LedgerEntryTypes, DecodedInstancesCompareByInternalValueOnly) {
    auto decoded = Make<LedgerEntryType>();
    decoded->InternalValue = "InGameUse";
    decoded->VarnexTransactionType = "earn";  // the other properties do not count
    decoded->LegacyValue = 999;
    // Equal although the transaction type and the number differ, because only the internal value
    // is compared.
    EXPECT_TRUE(decoded == LedgerEntryType::InGameUse());
    EXPECT_TRUE(LedgerEntryType::InGameUse() == decoded);
    EXPECT_TRUE(decoded->Equals(LedgerEntryType::InGameUse().get()));
    // Equal objects must have equal hashes, or a decoded entry would not find the fixed one in a
    // hash table.
    EXPECT_EQ(decoded->GetHashCode(), LedgerEntryType::InGameUse()->GetHashCode());

    auto buy = Make<LedgerEntryType>();
    buy->InternalValue = "buy";  // a transaction type, not an entry type
    // The transaction type "buy" must not match any entry. The message dereferences InternalValue,
    // which every listed instance therefore needs.
    for (const auto& t : LedgerEntryType::List()) EXPECT_FALSE(buy == t) << *t->InternalValue;

    auto differentCase = Make<LedgerEntryType>();
    // The comparison is case-sensitive, so text in another case is a different entry.
    differentCase->InternalValue = "ingameuse";
    EXPECT_FALSE(differentCase == LedgerEntryType::InGameUse());
}

TEST(LedgerEntryTypes, AbsentSidesAndAbsentInternalValues) {
    const Ptr<LedgerEntryType> none;
    // The operator works on the pointers and accepts null on either side: two absent entries are
    // equal, and an absent one differs even from Unknown.
    EXPECT_TRUE(none == Ptr<LedgerEntryType>());
    EXPECT_FALSE(none == LedgerEntryType::Unknown());
    EXPECT_FALSE(LedgerEntryType::Unknown()->Equals(nullptr));

    const auto a = Make<LedgerEntryType>();
    const auto b = Make<LedgerEntryType>();
    EXPECT_TRUE(a == b);
    // Two records without an internal value are equal, so they share the fixed hash -1 to keep
    // hash and equality in step.
    EXPECT_EQ(a->GetHashCode(), -1);
    EXPECT_EQ(b->GetHashCode(), -1);
    // A record of another class is never equal, even with the same text.
    const auto dto = Make<LedgerEntryTypeDto>();
    dto->InternalValue = "InGameUse";
    EXPECT_FALSE(LedgerEntryType::InGameUse()->Equals(dto.get()));
}

TEST(LedgerEntryTypes, ConvertsToTheTransferForm) {
    // Null converts to null, so an optional entry can be passed on unchecked.
    EXPECT_EQ(LedgerEntryType::ToDto(nullptr), nullptr);
    const auto dto = LedgerEntryType::ToDto(LedgerEntryType::TournamentEntry());
    ASSERT_TRUE(dto);
    EXPECT_EQ(dto->InternalValue, "TournamentEntry");
    EXPECT_EQ(dto->VarnexTransactionType, "consume");
    EXPECT_EQ(dto->LegacyValue, 80);
    // The transfer form keeps reference identity: a second conversion is another record.
    EXPECT_NE(dto, LedgerEntryType::ToDto(LedgerEntryType::TournamentEntry()));
}

TEST(ReferenceTypes, TablesAndIdentity) {
    const auto& byValue = ReferenceType::ValueDictionary();
    // There are 34 types by text but only 21 by number, so 13 cannot be reached through the older
    // table.
    EXPECT_EQ(byValue.size(), 34u);
    EXPECT_EQ(ReferenceType::LegacyValueDictionary().size(), 21u);
    EXPECT_EQ(ReferenceType::LegacyValueDictionary().at(15).get(), ReferenceType::Tower().get());
    EXPECT_EQ(ReferenceType::Tower()->VarnexGameType, "dms");
    EXPECT_EQ(ReferenceType::Maze()->VarnexGameType, "maze");
    EXPECT_EQ(ReferenceType::Quorvel()->InternalValue, "Quorvel");
    EXPECT_FALSE(ReferenceType::Invite()->VarnexGameType.has_value());

    // A decoded reference type with the same text is another object: not equal.
    auto decoded = Make<ReferenceType>();
    decoded->InternalValue = "Game";
    decoded->VarnexGameType = "pvp";
    decoded->LegacyValue = 0;
    // Here the pointers themselves are compared. A decoded reference type therefore has to be
    // exchanged for the fixed one through ValueDictionary before it is compared.
    EXPECT_NE(decoded, ReferenceType::Game());
    EXPECT_EQ(ReferenceType::Game(), byValue.at("Game"));
}

TEST(RewardInboxItemTypes, InstancesFollowTheOlderNumberingWhereTheyHaveOne) {
    const auto& list = RewardInboxItemTypeV2::List();
    ASSERT_EQ(list.size(), 26u);
    EXPECT_EQ(list.front().get(), RewardInboxItemTypeV2::Unknown().get());
    EXPECT_EQ(list[22].get(), RewardInboxItemTypeV2::EndGameRewardV2().get());
    EXPECT_EQ(list.back().get(), RewardInboxItemTypeV2::DtcContributorKickback().get());

    const auto& byLegacy = RewardInboxItemTypeV2::LegacyValueDictionary();
    // Only 23 of the 26 instances have an older number. The gaps run both ways: three members of
    // the older enumeration have no instance, and DtcCompleted has no number.
    EXPECT_EQ(byLegacy.size(), 23u);
    for (auto missing : {RewardInboxItemType::RankedPlaySeason, RewardInboxItemType::RankedPlayGamePayout,
                         RewardInboxItemType::RankedPlayTierPrize})
        EXPECT_FALSE(byLegacy.count(missing));
    EXPECT_EQ(byLegacy.at(RewardInboxItemType::ClubLeveledUp).get(), RewardInboxItemTypeV2::ClubLeveledUp().get());
    EXPECT_FALSE(RewardInboxItemTypeV2::DtcCompleted()->LegacyValue.has_value());
    EXPECT_EQ(RewardInboxItemTypeV2::ValueDictionary().at("DtcCompleted").get(),
              RewardInboxItemTypeV2::DtcCompleted().get());

    // Made from the internal value alone, an instance has no legacy value and
    // still equals the fixed one.
    const auto decoded = Make<RewardInboxItemTypeV2>(std::string("SitAndGo"));
    EXPECT_FALSE(decoded->LegacyValue.has_value());
    EXPECT_TRUE(decoded == RewardInboxItemTypeV2::SitAndGo());
    EXPECT_FALSE(decoded == RewardInboxItemTypeV2::RankedPlay());
}

TEST(EventCategories, SixInstancesWithTheOlderNamesAndNumbers) {
    const auto& list = DuvevozeEventCategory::List();
    ASSERT_EQ(list.size(), 6u);
    int expected = 0;
    for (const auto& c : list) {
        // An ASSERT, because the next lines dereference the number.
        ASSERT_TRUE(c->LegacyValue);
        // The position in the list must equal the older number, 0 to 5. The increment is sound
        // inside the macro, which evaluates its argument once.
        EXPECT_EQ(static_cast<int>(*c->LegacyValue), expected++);
        // The internal text must also match the name of the older enumeration member, so renaming
        // one side alone breaks the pair.
        EXPECT_EQ(c->InternalValue, RecordModel::EnumToString(*c->LegacyValue));
    }
    EXPECT_EQ(DuvevozeEventCategory::LegacyValueDictionary().at(EventCategory::DMC).get(),
              DuvevozeEventCategory::DMC().get());
    const auto decoded = Make<DuvevozeEventCategory>();
    decoded->InternalValue = "MainLobby";
    // The decoded record has no older number set; the text alone makes it equal and gives it the
    // same hash.
    EXPECT_TRUE(decoded == DuvevozeEventCategory::MainLobby());
    EXPECT_EQ(decoded->GetHashCode(), DuvevozeEventCategory::MainLobby()->GetHashCode());
}

}  // namespace
