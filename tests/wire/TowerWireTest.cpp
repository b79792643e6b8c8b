// The Vuzo Vadevi towers on the wire, byte for byte: tower definitions, tiers,
// masters, chests and schedules; the player's standing in a tower; the tower
// list, its stored root-list form and the defeated-master history.

#include <gtest/gtest.h>

#include "records/competition/TowerRecords.h"
#include "records/envelope/Response.h"
#include "records/rewards/RewardRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::DayOfWeek;
using Duvevoze::Common::RewardModel;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The date-time message of the smallest date (the marker scale 15, value -1).
constexpr const char* TowerWireMinDate = "04 08 01 10 0F";

// Sets the key alone. Such a reward still takes seven bytes, 0A 01 63 18 00 28 00 for "c", because
// fields 3 and 5 are written even at zero.
Ptr<RewardModel> TowerWireReward(const char* key) {
    auto reward = Make<RewardModel>();
    reward->SetCommodityKey(std::string(key));
    return reward;
}

// Fills in the tower's Id and leaves Status null, so "t" encodes as 0A 03 0A 01 74: field 1 holds
// a three-byte tower, whose own field 1 is the Id. The list tests wrap these five bytes once more.
Ptr<TowerInfoModel> Tower(const char* id) {
    auto info = Make<TowerInfoModel>();
    info->Tower = Make<TowerModel>();
    info->Tower->Id = std::string(id);
    return info;
}

// A row gives a title, a lambda that changes a fresh record, and the expected bytes. An empty
// lambda therefore pins what the constructor's defaults put on the wire, so changing a default or
// a field's write condition shows up here.
TEST(TowerWire, DefinitionRows) {
    CheckGolden({
        Golden<RecurringSettingModel>("a fresh schedule writes only its minutes", [](auto&) {}, "18 00"),
        Golden<RecurringSettingModel>("the weekdays never travel",
                                      [](RecurringSettingModel& s) {
                                          // Setting the weekdays must leave the bytes equal to
                                          // those of a fresh schedule: the value is lost on a
                                          // write, and no error reports it.
                                          s.WeekdayIndices = MakeArray<DayOfWeek>({DayOfWeek::Monday, DayOfWeek::Friday});
                                      },
                                      "18 00"),
        Golden<RecurringSettingModel>("start time and minutes",
                                      [](RecurringSettingModel& s) {
                                          s.StartTime = "ab";
                                          s.ScheduledMinutes = 90;
                                      },
                                      "12 02 61 62 18 5A"),
        Golden<StreakChestRewardModel>("a fresh chest", [](auto&) {}, "08 00 10 00"),
        Golden<MasterModel>("an undefined size travels as it is", [](MasterModel& m) { m.Size = static_cast<AvatarSize>(7); },
                            "48 07"),
        Golden<MasterModel>("Normal is written too", [](MasterModel& m) { m.Id = "m"; }, "0A 01 6D 48 00"),
        Golden<TierModel>("a fresh tier writes nothing", [](auto&) {}, ""),
        Golden<MasterChallengeModel>("a fresh challenge writes its score range", [](auto&) {}, "10 00 18 00"),
        Golden<TowerModel>("a fresh tower writes nothing", [](auto&) {}, ""),
        Golden<TowerModel>("a start date is a date-time message",
                           [](TowerModel& t) { t.StartDate = DateTime::UnixEpoch(); }, "2A 00"),
        Golden<TowerModel>("a null tier is left out",
                           [](TowerModel& t) {
                               auto tier = [](const char* name) {
                                   auto made = Make<TierModel>();
                                   made->Name = std::string(name);
                                   return made;
                               };
                               // Tiers is an array, and a null in it vanishes without a gap, so
                               // three elements become two runs of field 4 and the positions after
                               // the null shift down by one. List fields behave differently: a
                               // null there makes the write throw.
                               t.Tiers = MakeArray<Ptr<TierModel>>({tier("a"), nullptr, tier("b")});
                           },
                           "22 03 0A 01 61 22 03 0A 01 62"),
        Golden<TimedChestRewardModel>("a fresh schedule writes nothing", [](auto&) {}, ""),
        Golden<TowerRewardModel>("a completion reward", [](TowerRewardModel& r) {
            r.CompletionCount = 2;
            r.Rewards = MakeArray<Ptr<RewardModel>>({TowerWireReward("c")});
        }, "08 02 12 07 0A 01 63 18 00 28 00"),
    });

    // Field 1 of any wire type is skipped: the weekdays stay as the constructor left them.
    auto schedule = Decode<RecurringSettingModel>(Hex("0A 02 01 02 08 05 18 07"));
    // The input carries field 1 first as two length-prefixed bytes and then as the varint 5. Both
    // must be stepped over by their wire type for the reader to reach 18 07, the minutes.
    EXPECT_EQ(schedule->ScheduledMinutes, 7);
    EXPECT_EQ(schedule->WeekdayIndices, nullptr);

    // AvatarSize is not checked against its declared values in either direction, unlike
    // MasterChallengeStatus, which throws on an undeclared number.
    EXPECT_EQ(Decode<MasterModel>(Hex("48 07"))->Size, static_cast<AvatarSize>(7));
    const auto tower = Decode<TowerModel>(Hex("22 03 0A 01 61 22 03 0A 01 62"));
    ASSERT_EQ(tower->Tiers->size(), 2u);
    EXPECT_EQ(*(*tower->Tiers)[1]->Name, "b");
    // With no date on the wire the optional stays unset. That differs from the Unix epoch, which
    // is present as an empty message, 2A 00.
    const auto undated = Decode<TowerModel>(Hex("0A 01 74"));
    EXPECT_FALSE(undated->StartDate.has_value());
    EXPECT_FALSE(undated->EndDate.has_value());

    // A second theme merges into the first.
    const auto master = Decode<MasterModel>(Hex("22 03 0A 01 61 22 03 12 01 62"));
    // Field 4 comes twice, first with the top colour and then with the bottom one. If the second
    // message replaced the first, "a" would be gone.
    EXPECT_EQ(*master->ThemeSettings->BackgroundTopColor, "a");
    EXPECT_EQ(*master->ThemeSettings->BackgroundBottomColor, "b");
}

TEST(TowerWire, SharedEmptyRewardsAreNeverFilledByARead) {
    // The pointer is taken before any read so that the end of this block can show two things: the
    // shared array is still empty, and it is still the same object. A reader that appended to it
    // would leak one tier's rewards into others.
    const auto empty = TierModel::EmptyRewards();
    const auto tier = Decode<TierModel>(Hex(""));
    ASSERT_NE(tier->TierRewards(), nullptr);
    EXPECT_TRUE(tier->TierRewards()->empty());

    // Two runs of field 7 around a field 6 give one new array, in order.
    const auto read = Decode<TierModel>(Hex("3A 03 0A 01 61 32 00 3A 03 0A 01 62"));
    ASSERT_EQ(read->TierRewards()->size(), 2u);
    // A tier that has rewards must own a separate array, since the shared one also serves tiers
    // without any.
    EXPECT_NE(read->TierRewards(), TierModel::EmptyRewards());
    EXPECT_EQ(*(*read->TierRewards())[1]->CommodityKey(), "b");
    EXPECT_TRUE(TierModel::EmptyRewards()->empty());
    EXPECT_EQ(TierModel::EmptyRewards(), empty);

    const auto challenge = Decode<MasterChallengeModel>(Hex("10 00 18 00 22 03 0A 01 61"));
    ASSERT_EQ(challenge->Rewards()->size(), 1u);
    EXPECT_TRUE(MasterChallengeModel::EmptyRewards()->empty());
    // ExpectGolden hands back the record read from the bytes. They hold no field 4, yet Rewards
    // comes back as an empty array and not as null, so callers can loop over it directly.
    const auto fresh = ExpectGolden(MasterChallengeModel{}, "10 00 18 00");
    ASSERT_NE(fresh->Rewards(), nullptr);
    EXPECT_TRUE(fresh->Rewards()->empty());
}

// These fields are lists, and a null element makes the whole Encode throw, whether it stands alone
// or after a good element. A separate record is used for each case, so that one failure cannot
// hide another.
TEST(TowerWire, NullElementsOfListsFailTheWrite) {
    TimedChestRewardModel chests;
    chests.StreakRewards = MakeList<Ptr<StreakChestRewardModel>>({Make<StreakChestRewardModel>(), nullptr});
    EXPECT_THROW(Encode(chests), NullReferenceException);
    StreakChestRewardModel chest;
    chest.Rewards = MakeList<Ptr<RewardModel>>({nullptr});
    EXPECT_THROW(Encode(chest), NullReferenceException);
    TowerModel tower;
    tower.DynamicChestRewards = MakeList<Ptr<TimedChestRewardModel>>({nullptr});
    EXPECT_THROW(Encode(tower), NullReferenceException);
    DefeatedMastersResponse history;
    history.DefeatedMasters = MakeList<Ptr<DefeatedMasterModel>>({nullptr});
    EXPECT_THROW(Encode(history), NullReferenceException);
    DefeatedMasterModel defeated;
    defeated.Rewards = MakeList<Ptr<RewardModel>>({Make<RewardModel>(), nullptr});
    EXPECT_THROW(Encode(defeated), NullReferenceException);
}

TEST(TowerWire, StatusRows) {
    // Tags above field 15 take two bytes: A8 06 is 0x28 + 6 * 128 = 808, which is field 101 as a
    // varint, and F2 06 is 882, field 110 with a length. The date constant starts with its own
    // length byte, so it follows the tag directly.
    const std::string fresh = std::string("08 00 10 00 A8 06 00 B0 06 00 C0 06 00 F2 06 ") + TowerWireMinDate + " 80 07 00 B0 07 00";
    CheckGolden({
        Golden<TowerPositionModel>("a fresh position", [](auto&) {}, "08 00 10 00"),
        Golden<TowerStatusModel>("a fresh status: 1, 2, 101, 102, 104, 110, 112, 118", [](auto&) {}, fresh),
        Golden<TowerStatusModel>("pay-ahead at 0 travels",
                                 [](TowerStatusModel& s) { s.PayAheadCost = 0; },
                                 std::string("08 00 10 00 A8 06 00 B0 06 00 C0 06 00 F2 06 ") + TowerWireMinDate +
                                     " 80 07 00 A0 07 00 B0 07 00"),
        Golden<TowerStatusModel>("expired, in tier 1",
                                 [](TowerStatusModel& s) {
                                     // Tier 1 changes field 1, which the status shares with a
                                     // plain position. Expired is 2 in field 101, and NeverPlayed
                                     // turns field 104 to 1.
                                     s.SetTierIndex(1);
                                     s.MasterChallengeStatus = MasterChallengeStatus::Expired;
                                     s.NeverPlayed = true;
                                 },
                                 std::string("08 01 10 00 A8 06 02 B0 06 00 C0 06 01 F2 06 ") + TowerWireMinDate +
                                     " 80 07 00 B0 07 00"),
        Golden<ResurrectionOptionModel>("a free fresh start", [](auto&) {}, "08 00 10 00 A8 06 00"),
        Golden<DefeatedMasterModel>("a fresh defeated master",
                                    [](auto&) {}, std::string("12 ") + TowerWireMinDate + " 18 00 20 00"),
        Golden<TowerInfoModel>("a tower without status", [](TowerInfoModel& t) { t = *Tower("t"); }, "0A 03 0A 01 74"),
    });
    // Unset and 0 are different states of PayAheadCost: unset leaves out field 116, while 0 is
    // written as A0 07 00 and must come back as a present zero.
    EXPECT_FALSE(Decode<TowerStatusModel>(Hex(fresh))->PayAheadCost.has_value());
    const auto zero = Decode<TowerStatusModel>(Hex(
        std::string("08 00 10 00 A8 06 00 B0 06 00 C0 06 00 F2 06 ") + TowerWireMinDate + " 80 07 00 A0 07 00 B0 07 00"));
    EXPECT_EQ(zero->PayAheadCost, 0);
    EXPECT_EQ(zero->GameCreatedDate, DateTime::MinValue());

    // A second field 113 merges into the first position.
    const auto merged = Decode<TowerStatusModel>(Hex("8A 07 02 10 05 8A 07 02 08 02"));
    // The first message carries just the challenge index 5 and the second just the tier index 2.
    // Both survive only if the second is read into the existing position.
    EXPECT_EQ(merged->HighestDefeatedChallenge->TierIndex(), 2);
    EXPECT_EQ(merged->HighestDefeatedChallenge->MasterChallengeIndex(), 5);

    // An enum has no message of its own, so as a root it travels in field 1: Expired, 2, becomes
    // 08 02.
    EXPECT_EQ(ToHex(EncodeRoot(MasterChallengeStatus::Expired)), "08 02");
    EXPECT_EQ(DecodeRoot<MasterChallengeStatus>("08 01"), MasterChallengeStatus::InProgress);
}

TEST(TowerWire, UndefinedChallengeStatesAndDerivedPositionsFail) {
    // The declared states shown go up to Expired, 2, so 3 is the first number past it. The
    // ten-byte varint on the next line is -1, which must fail as well and not be cut down to a
    // valid state.
    EXPECT_THROW(Decode<TowerStatusModel>(Hex("A8 06 03")), UndeclaredEnumValueException);
    EXPECT_THROW(Decode<TowerStatusModel>(Hex("A8 06 FF FF FF FF FF FF FF FF FF 01")), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<MasterChallengeStatus>("08 03"), UndeclaredEnumValueException);
    TowerStatusModel status;
    status.MasterChallengeStatus = static_cast<MasterChallengeStatus>(3);
    EXPECT_THROW(Encode(status), UndeclaredEnumValueException);

    // Both properties expect a plain TowerPositionModel. A derived object can be assigned to them
    // in C++, but the writer rejects it and does not cut it down to its base fields.
    TowerStatusModel derived;
    derived.HighestDefeatedChallenge = Make<ResurrectionOptionModel>();
    EXPECT_THROW(Encode(derived), UnexpectedSubTypeException);
    // The first property has to be cleared, or it would throw again and the check of the second
    // would prove nothing.
    derived.HighestDefeatedChallenge = nullptr;
    derived.CurrentHighestDefeatedChallenge = Make<TowerStatusModel>();
    EXPECT_THROW(Encode(derived), UnexpectedSubTypeException);
}

TEST(TowerWire, TheTowerListSkipsNullsAndJoinsRuns) {
    TowersResponse towers;
    towers.Towers = MakeArray<Ptr<TowerInfoModel>>({Tower("a"), nullptr, Tower("b")});
    const auto back = ExpectGolden(towers, "0A 05 0A 03 0A 01 61 0A 05 0A 03 0A 01 62");
    ASSERT_EQ(back->Towers->size(), 2u);
    EXPECT_EQ(*(*back->Towers)[1]->Tower->Id, "b");

    // Two runs apart (a field 2 between them) give one array.
    const auto runs = Decode<TowersResponse>(Hex("0A 05 0A 03 0A 01 61 10 01 0A 05 0A 03 0A 01 62 0A 00"));
    // The trailing 0A 00 is an element of length zero. It still counts, which gives three, but it
    // carries no tower, so just the first two are looked into.
    ASSERT_EQ(runs->Towers->size(), 3u);
    EXPECT_EQ(*(*runs->Towers)[0]->Tower->Id, "a");
    EXPECT_EQ(*(*runs->Towers)[1]->Tower->Id, "b");

    // The test sets nothing but Data, so the 10 01 comes from the envelope's own default. The
    // empty payload is still written, as field 101 with length 0.
    Duvevoze::Common::Response<TowersResponse> reply;
    reply.Data = Make<TowersResponse>();
    ExpectGolden(reply, "10 01 AA 06 00");
}

TEST(TowerWire, TheStoredTowerListIsARootList) {
    const Zidavo::Client::Serializers model;
    auto first = Tower("a");
    first->Status = Make<TowerStatusModel>();
    first->Status->GameId = "g";
    // The root-list calls take the element type at run time, so the towers are held as std::any.
    // What is stored is the pointer type Ptr of TowerInfoModel, and the casts below must name
    // exactly that type, or std::any_cast throws.
    const std::vector<std::any> towers{first, Tower("b")};
    Zidavo::Client::Wire::ProtoWriter writer;
    model.WriteRootList(typeid(TowerInfoModel), towers, writer);
    const std::string bytes = writer.Release();
    // GameId, field 111, falls between 110 and 112 because fields go out in ascending order. The
    // status is 30 bytes, hence 12 1E. With its two-byte header and the five bytes of the tower
    // that makes 37, hence 0A 25.
    const std::string status = std::string("08 00 10 00 A8 06 00 B0 06 00 C0 06 00 F2 06 ") + TowerWireMinDate +
                               " FA 06 01 67 80 07 00 B0 07 00";
    EXPECT_EQ(ToHex(bytes), "0A 25 0A 03 0A 01 61 12 1E " + status + " 0A 05 0A 03 0A 01 62");
    const auto back = model.ReadRootList(typeid(TowerInfoModel), bytes.data(), bytes.size());
    ASSERT_EQ(back.size(), 2u);
    const auto a = std::any_cast<Ptr<TowerInfoModel>>(back[0]);
    EXPECT_EQ(*a->Status->GameId, "g");
    // The second element has no field 2, so its Status stays null and takes nothing over from the
    // element before it.
    EXPECT_EQ(std::any_cast<Ptr<TowerInfoModel>>(back[1])->Status, nullptr);
}

}  // namespace
}  // namespace WireTest
