// The record model itself: field tables visited base first, exact run-time
// types, shallow clones, sub-type lists, enumeration tables and the dump.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/envelope/Error.h"
#include "records/envelope/Response.h"
#include "records/game/GameDto.h"
#include "records/tower/TowerGameModels.h"
#include "records/user/UserRecords.h"

namespace RecordModelTestTypes {
// Compares the run-time description of concrete records (field tables, type information, clones,
// dumps) with literal names, counts and text, so adding, renaming or reordering a field in those
// records shows up here. The template adds no fields of its own and serves as a generic record
// whose argument is a namespaced record. Some checks use static_assert, so breaking them stops the
// build instead of failing a test. Each test builds its own records and shares no state with the
// others.
template <class T>
struct Box : RecordModel::RecordOf<Box<T>> {};
}  // namespace RecordModelTestTypes

namespace {

using namespace RecordModel;
using namespace Duvevoze::Zidavo::Common;

TEST(RecordModel, FieldsAreVisitedRootLevelFirstInDeclarationOrder) {
    std::vector<std::string> names;
    // The visitor takes its argument as auto because descriptors carry their own OwnerType and
    // ValueType; the body is instantiated for each descriptor type.
    ForEachFieldDescriptor<GameChallengerModel>([&](const auto& f) { names.emplace_back(f.Name); });
    // ASSERT rather than EXPECT: indexing names[10] and names[11] on a shorter vector would be
    // undefined.
    ASSERT_EQ(names.size(), 16u);  // 11 of GamePlayerModel, then 5 of its own
    EXPECT_EQ(names.front(), "UserId");
    // Index 10 is the last of the 11 inherited fields and index 11 the first own one, so these two
    // lines pin the border between the levels.
    EXPECT_EQ(names[10], "EmojiImagePath");
    EXPECT_EQ(names[11], "RolledDice");
    EXPECT_EQ(names.back(), "RewindsUsed");
    EXPECT_EQ(FieldCount<GameChallengerModel>(), 16u);
    // A record that adds nothing has exactly its base's fields.
    EXPECT_EQ(FieldCount<RewindGameRequest>(), FieldCount<MutateGameRequest>());
    EXPECT_EQ(FieldCount<GameDto>(), 38u);
}

TEST(RecordModel, MemberFieldsReadAndWriteInPlace) {
    GameChallengerModel challenger;
    ForEachField(challenger, [](const auto& field, auto& record) {
        using Owner = typename std::remove_cvref_t<decltype(field)>::OwnerType;
        // This must be if constexpr: the lambda is also instantiated for fields of other types,
        // where setting the number 7 need not compile. The names can only be compared at run time,
        // hence the plain if inside.
        if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(field)>::ValueType, int32_t>) {
            // Owner is the level that declares the field, so an inherited field such as UserId is
            // written through its own class.
            if (field.Name == "UserId" || field.Name == "RewindsUsed") field.Set(static_cast<Owner&>(record), 7);
        }
    });
    EXPECT_EQ(challenger.UserId, 7);
    EXPECT_EQ(challenger.RewindsUsed, 7);
}

TEST(RecordModel, RunTimeTypeIsExactAndKnowsItsBase) {
    // Held as a plain Record pointer, so the type reported below has to come from the object and
    // not from the variable.
    Ptr<Record> challenger = Make<GameChallengerModel>();
    const RecordTypeInfo& info = challenger->GetRecordType();
    EXPECT_EQ(info.Name, "Duvevoze.Zidavo.Common.GameChallengerModel");
    ASSERT_NE(info.BaseType, nullptr);
    EXPECT_EQ(info.BaseType->Name, "Duvevoze.Zidavo.Common.GamePlayerModel");
    // The chain ends with null at the topmost declared record; the common Record class is not
    // reported as a base.
    EXPECT_EQ(info.BaseType->BaseType, nullptr);
    EXPECT_TRUE(challenger->IsExactly<GameChallengerModel>());
    EXPECT_FALSE(challenger->IsExactly<GamePlayerModel>());
    // The test only walks upwards: the challenger type finds the player type among its bases,
    // while the reverse question is false.
    EXPECT_TRUE(info.IsSameOrDerivedFrom(TypeInfoOf<GamePlayerModel>()));
    EXPECT_FALSE(TypeInfoOf<GamePlayerModel>().IsSameOrDerivedFrom(info));
    EXPECT_EQ(ShortTypeNameOf<GameChallengerModel>(), "GameChallengerModel");
    // The base of the tower actions cannot be made by itself.
    EXPECT_EQ(TypeInfoOf<MutateGameRequest>().Create, nullptr);
    ASSERT_NE(TypeInfoOf<RewindGameRequest>().Create, nullptr);
    EXPECT_TRUE(TypeInfoOf<RewindGameRequest>().Create()->IsExactly<RewindGameRequest>());
}

TEST(RecordModel, GenericRecordNamesAreDottedInsideTheirArguments) {
    using RecordModelTestTypes::Box;
    // Both the template's namespace and its argument's are dotted; the short name drops the
    // namespaces in both places, leaving Box<GameDto>.
    EXPECT_EQ(TypeNameOf<Box<GameDto>>(), "RecordModelTestTypes.Box<Duvevoze.Zidavo.Common.GameDto>");
    EXPECT_EQ(ShortTypeNameOf<Box<GameDto>>(), "Box<GameDto>");
    EXPECT_EQ(TypeNameOf<Roll>(), "Duvevoze.Zidavo.Common.Roll");
    // The plain envelope is "Response" whichever way the compiler spells its
    // default argument.
    EXPECT_EQ(ShortTypeNameOf<Duvevoze::Common::Response<>>(), "Response");
    EXPECT_EQ(ShortTypeNameOf<Duvevoze::Common::Response<GameDto>>(), "Response<GameDto>");
}

TEST(RecordModel, CloneKeepsTheExactTypeAndSharesNestedRecords) {
    auto game = Make<GameDto>();
    game->GameId = "g1";
    game->LastRoll = Make<LastRollDto>();
    // The call goes through the base class, so the copy's exact type must be chosen by the object
    // at run time.
    Ptr<Record> copy = static_cast<const Record&>(*game).CloneRecord();
    ASSERT_TRUE(copy->IsExactly<GameDto>());
    auto typed = As<GameDto>(copy);
    EXPECT_EQ(typed->GameId, "g1");
    EXPECT_EQ(typed->LastRoll, game->LastRoll);  // shallow: the same nested record
    EXPECT_NE(typed, game);
}

TEST(RecordModel, SubTypesAreListedOnTheBaseOnly) {
    using Duvevoze::Common::Error;
    using Duvevoze::Common::FacebookError;
    constexpr auto subTypes = SubTypesOf<Error>();
    // The list is a constant expression, so its length and types are checked while compiling; only
    // Number is compared at run time.
    static_assert(std::tuple_size_v<std::remove_const_t<decltype(subTypes)>> == 1);
    EXPECT_EQ(std::get<0>(subTypes).Number, 100);
    static_assert(std::is_same_v<typename std::tuple_element_t<0, std::remove_const_t<decltype(subTypes)>>::Type,
                                 FacebookError>);
    // The derived record does not inherit its base's list.
    static_assert(std::tuple_size_v<decltype(SubTypesOf<FacebookError>())> == 0);
    static_assert(std::tuple_size_v<decltype(SubTypesOf<GameDto>())> == 0);
}

TEST(RecordModel, EnumerationsHoldUnnamedNumbers) {
    using Duvevoze::Common::GameStatus;
    using Duvevoze::Common::StartContext;
    EXPECT_EQ(EnumToString(GameStatus::Finalizing), "Finalizing");
    // Zero has no declared name here, so the text falls back to the decimal number.
    EXPECT_EQ(EnumToString(static_cast<GameStatus>(0)), "0");
    EXPECT_FALSE(EnumIsDeclared(static_cast<GameStatus>(0)));
    EXPECT_EQ(EnumParse<StartContext>("LobalPlay"), StartContext::LobalPlay);
    EXPECT_EQ(static_cast<int>(StartContext::LobalPlay), -1);
    EXPECT_EQ(EnumParse<StartContext>("35"), static_cast<StartContext>(35));  // in the gap, still a value
    // Text that is neither a declared name nor a number gives nullopt, as does empty text, so
    // failure cannot be confused with an enumeration value.
    EXPECT_EQ(EnumParse<StartContext>("Nope"), std::nullopt);
    EXPECT_EQ(EnumParse<StartContext>(""), std::nullopt);
    EXPECT_EQ(EnumTypeName<StartContext>(), "StartContext");
    // An 8-bit enumeration prints as a number, not a character.
    EXPECT_EQ(EnumToString(static_cast<Duvevoze::Common::PlayerType>(65)), "65");
}

TEST(RecordModel, DumpPrintsFieldsAndRedactsSecrets) {
    Duvevoze::Common::UserUpdateRequest update;
    update.UserId = 5;
    update.Password = "hunter2";
    update.FacebookAccessToken = "EAAB-token";
    update.PresenceEnabled = true;
    const std::string text = Dump(update);
    // Absence of the secret and presence of the marker are checked separately: a dump that merely
    // left the field out would pass these two lines but fail the next two.
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_EQ(text.find("EAAB-token"), std::string::npos);
    EXPECT_NE(text.find("Password=<redacted>"), std::string::npos);
    EXPECT_NE(text.find("FacebookAccessToken=<redacted>"), std::string::npos);
    EXPECT_NE(text.find("UserId=5"), std::string::npos);
    EXPECT_NE(text.find("PresenceEnabled=true"), std::string::npos);
    EXPECT_NE(text.find("Name=null"), std::string::npos);
    // rfind with start position 0 can match only at index 0, which makes this a starts-with check.
    EXPECT_EQ(text.rfind("Duvevoze.Common.UserUpdateRequest{", 0), 0u);

    LastRollDto roll;
    roll.Category = RollCategory::FullHouse;
    roll.Points = 25;
    roll.Varo = MakeArray<int32_t>({2, 2, 3, 3, 3});
    EXPECT_EQ(Dump(roll),
              "Duvevoze.Zidavo.Common.LastRollDto{Category=FullHouse, Points=25, Varo=[2, 2, 3, 3, 3], "
              "ActiveBuffIds=null}");
}

}  // namespace
