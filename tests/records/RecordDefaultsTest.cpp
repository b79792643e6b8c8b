// Every record of the game, user and local families starts with the empty
// value of each field unless its declaration names a default: one table of
// named defaults, checked against every field of every listed record.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "records/game/GameRecordTypes.h"
#include "records/local/LocalRecordTypes.h"
#include "records/user/UserRecordTypes.h"

namespace {

using namespace RecordModel;

// "empty" for the empty value of the field's kind; otherwise a short text of
// what the field holds ("true", "\"-1\"", "[]" for a present empty collection,
// "new" for a present record).
template <class V>
std::string Describe(const V& v) {
    if constexpr (std::is_same_v<V, bool>) {
        return v ? "true" : "empty";
    } else if constexpr (std::is_same_v<V, Text>) {
        return v ? "\"" + *v + "\"" : "empty";
    } else if constexpr (IsOptional<V>::value) {
        return v ? "some" : "empty";
    } else if constexpr (IsPtr<V>::value) {
        if (!v) return "empty";
        using E = typename V::element_type;
        if constexpr (IsListOf<E>::value || IsArrayOf<E>::value || IsMapOf<E>::value || IsSetOf<E>::value)
            return v->empty() ? "[]" : "[" + std::to_string(v->size()) + "]";
        else
            return "new";
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<int64_t>(v) == 0 ? "empty" : std::to_string(static_cast<int64_t>(v));
    } else if constexpr (std::is_arithmetic_v<V>) {
        return v == V{} ? "empty" : std::to_string(v);
    } else if constexpr (std::is_same_v<V, DateTime>) {
        return v == DateTime::MinValue() ? "empty" : v.ToIsoString();
    } else if constexpr (std::is_same_v<V, TimeSpan> || std::is_same_v<V, Decimal>) {
        return v == V{} ? "empty" : v.ToString();
    } else {
        return "?";
    }
}

// The defaults that the records name; every other field must be empty.
const std::map<std::string, std::string>& NamedDefaults() {
    static const std::map<std::string, std::string> table = {
        {"DiceGameCreateRequest.AllowDuplicate", "true"},
        {"GameListResponse.ShowGames", "[]"},
        {"GameListResponse.HideGames", "[]"},
        {"TurnState.Rolls", "[]"},  // the shared EmptyRolls
        {"MutateGameResponse.CompletedAchievements", "[]"},
        {"PlayTurnResponse.RewardsGranted", "[]"},
        {"PlayTurnResponse.TierRewardsGranted", "[]"},
        {"PlayTurnResponse.CompletedAchievements", "[]"},
        {"PlayTurnResponse.TowerRewardsGranted", "[]"},
        {"PvEMutateGameResponse.CompletedAchievements", "[]"},
        {"PvEPlayTurnResponse.CompletedAchievements", "[]"},
        {"AcceptAidResult.Rewards", "[]"},
        {"AcceptAidResults.Results", "[]"},
        {"UserInfo.Behaviors", "[]"},
        {"DiceUserInfo.Behaviors", "[]"},
        {"EquippedVanityItems.Items", "[]"},
        {"LocalGameData.gameIdString", "\"-1\""},
        {"LocalGameData.player1Gameboard", "[]"},
        {"LocalGameData.player2Gameboard", "[]"},
        {"LocalGameData.player1LastRoll", "new"},
        {"LocalGameData.player2LastRoll", "new"},
        {"LocalGameData.lastMove", "\"\""},
        {"StatsBarDto.BarHeader", "\"\""},
    };
    return table;
}

template <class T>
void CheckDefaults(std::map<std::string, std::string>& seen) {
    const RecordTypeInfo& info = TypeInfoOf<T>();
    if (!info.Create) return;  // cannot be made by itself (its sub-records are checked)
    const Ptr<Record> made = info.Create();
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->IsExactly<T>()) << info.Name;
    const T& record = static_cast<const T&>(*made);
    const std::string shortName(ShortTypeNameOf<T>());
    ForEachFieldDescriptor<T>([&](const auto& field) {
        // A computed wire form is checked through the field it is computed from;
        // a write-only property through the record's own accessor (TurnState).
        if (field.Has(FieldFlags::Computed)) return;
        const std::string key = shortName + "." + std::string(field.Name);
        std::string actual;
        if (field.CanGet()) {
            using Owner = typename std::remove_cvref_t<decltype(field)>::OwnerType;
            actual = Describe(field.Get(static_cast<const Owner&>(record)));
        } else if constexpr (std::is_same_v<T, Duvevoze::Zidavo::Common::TurnState>) {
            actual = Describe(record.HeldRolls());
        } else {
            ADD_FAILURE() << key << " cannot be read";
            return;
        }
        const auto named = NamedDefaults().find(key);
        const std::string expected = named == NamedDefaults().end() ? "empty" : named->second;
        EXPECT_EQ(actual, expected) << key;
        seen[key] = actual;
    });
}

template <class... T>
void CheckAll(TypeList<T...>, std::map<std::string, std::string>& seen) {
    (CheckDefaults<T>(seen), ...);
}

TEST(RecordDefaults, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    std::map<std::string, std::string> seen;
    CheckAll(Duvevoze::Zidavo::Common::GameRecordTypes{}, seen);
    CheckAll(Duvevoze::Common::UserRecordTypes{}, seen);
    CheckAll(Zidavo::Client::LocalDtos::LocalRecordTypes{}, seen);
    // Every named default belongs to a field that exists (no stale entries).
    for (const auto& [key, value] : NamedDefaults()) EXPECT_TRUE(seen.count(key)) << "no such field: " << key;
}

TEST(RecordDefaults, ListedRecordsHaveDistinctExactTypesAndDottedNames) {
    std::map<std::string, int> names;
    auto count = [&]<class... T>(TypeList<T...>) { (++names[TypeNameOf<T>()], ...); };
    count(Duvevoze::Zidavo::Common::GameRecordTypes{});
    count(Duvevoze::Common::UserRecordTypes{});
    count(Zidavo::Client::LocalDtos::LocalRecordTypes{});
    for (const auto& [name, n] : names) EXPECT_EQ(n, 1) << name << " listed twice";
    EXPECT_EQ(names.count("Duvevoze.Zidavo.Common.GameDto"), 1u);
    EXPECT_EQ(names.count("Duvevoze.Zidavo.Common.Messaging.UnreadMessageSummaryDto"), 1u);
    EXPECT_EQ(names.count("Zidavo.Client.LocalDtos.LocalGameData"), 1u);
    EXPECT_EQ(names.count("Duvevoze.Common.UserDto"), 1u);
}

TEST(RecordDefaults, EnumerationsNameEveryDeclaredMemberOnce) {
    auto check = [&]<class... E>(TypeList<E...>) {
        (
            [&] {
                std::map<std::string, int> seenNames;
                for (const auto& entry : EnumEntries<E>()) {
                    EXPECT_EQ(++seenNames[std::string(entry.Name)], 1) << EnumTypeName<E>() << "." << entry.Name;
                    EXPECT_EQ(EnumParse<E>(entry.Name), entry.Value);
                    EXPECT_EQ(EnumToString(entry.Value), entry.Name);
                }
            }(),
            ...);
    };
    check(Duvevoze::Zidavo::Common::GameEnumTypes{});
    check(Duvevoze::Common::UserEnumTypes{});
    EXPECT_EQ(EnumEntries<Duvevoze::Common::StartContext>().size(), 86u);
    EXPECT_EQ(EnumEntries<Duvevoze::Zidavo::Common::PushMessageType>().size(), 20u);
}

}  // namespace
