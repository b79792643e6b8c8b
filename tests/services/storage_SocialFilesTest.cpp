// The device's copies of the suggested opponents ("SuggestedUsers-v4.dat",
// one cache as the root) and of the block list ("BlockList-v2.dat", a root
// list of entries) through LocalStorage and the protocol-buffer serializer.

#include <gtest/gtest.h>

#include "core/masking/ObfuscatorUtility.h"
#include "records/competition/RivalryRecords.h"
#include "records/model/Dump.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/ModelStorageFixture.h"
#include "devserver/ProtoBytes.h"

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Common;

namespace {

using Dice::Testing::FileBytes;
using Dice::Testing::ProtoWriter;
using Duvevoze::Zidavo::Common::SuggestedUser;
using Duvevoze::Zidavo::Common::SuggestedUserType;
using Zidavo::Client::LocalDtos::SuggestedUsersCache;
using RecordModel::Ptr;

// The epoch as the file keeps it: the date message carries no kind.
DateTime SocialFilesEpoch() { return DateTime(DateTime::UnixEpochTicks); }

// Sets only the id, name and type. Whatever else the record holds keeps its constructor's value,
// and UserBytes has to match those values too.
Ptr<SuggestedUser> User(int32_t id, const std::string& name, SuggestedUserType type) {
    auto user = std::make_shared<SuggestedUser>();
    user->Id = id;
    user->Name = name;
    user->Type = type;
    return user;
}

// A suggested user written field by field outside the model.
ProtoWriter UserBytes(int32_t id, const std::string& name, int32_t type) {
    // Fields 13 and 15 are expected although User does not set them: a false and a zero are part
    // of the stored form. The type comes in as a plain number, so that a renumbered enum value
    // fails the test.
    return ProtoWriter().Int32(1, id).String(2, name).Int32(9, type).Bool(13, false).Int32(15, 0);
}

// Compares only the first expected.size() bytes, so a longer file passes here and the read-back in
// the tests covers the rest. The ASSERT keeps the loop inside onDisk; when it fails it leaves this
// helper only, and the calling test goes on.
void ExpectScrambled(const std::string& path, const Dice::Testing::Bytes& expected) {
    const auto onDisk = FileBytes(path);
    ASSERT_GE(onDisk.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(onDisk[i], Duvevoze::Common::ObfuscatorUtility::Obfuscate(expected[i])) << i;
}

class SocialFilesTest : public Dice::Testing::ModelStorageTestBase {};

}  // namespace

TEST_F(SocialFilesTest, ThreeSuggestedUsersAreWrittenAndReadBackEqual) {
    EXPECT_EQ(SuggestedUsersCache::StorageFileName, "SuggestedUsers-v4.dat");
    const auto path = PathOf(SuggestedUsersCache::StorageFileName);
    auto cache = std::make_shared<SuggestedUsersCache>();
    cache->LastRefreshed = SocialFilesEpoch();
    cache->SuggestedUsers->push_back(User(1, "ann", SuggestedUserType::Buddy));
    cache->SuggestedUsers->push_back(User(2, "bo", SuggestedUserType::RandomBots));
    cache->SuggestedUsers->push_back(User(3, "cy", SuggestedUserType::PromotedBuddy));
    // MatchOfTheDay is a single user beside the list. It has its own field in the file and must
    // not turn up as a fourth suggestion.
    cache->MatchOfTheDay = User(4, "dee", SuggestedUserType::MatchOfTheDay);
    bool saved = false;
    LocalStorage::SaveObjectAsync(path, cache, [&] { saved = true; });
    // The file is read only after the save has reported back. The wait also keeps saved alive for
    // the lambda that refers to it.
    WaitFor(saved);

    // The epoch is a distance of zero, so its date message is present but empty. The three listed
    // users repeat field 2 in list order, and the match of the day follows in field 3. The last
    // number of each user is its type: Buddy is 2, RandomBots 9, PromotedBuddy 10 and
    // MatchOfTheDay 11.
    const auto root = ProtoWriter()
                          .Message(1, ProtoWriter())
                          .Message(2, UserBytes(1, "ann", 2))
                          .Message(2, UserBytes(2, "bo", 9))
                          .Message(2, UserBytes(3, "cy", 10))
                          .Message(3, UserBytes(4, "dee", 11));
    ExpectScrambled(path, root.Data());

    const auto back = LocalStorage::GetObject<SuggestedUsersCache>(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordModel::Dump(*back), RecordModel::Dump(*cache));
    // The count is checked by itself to show that the user in field 3 was not added to the list.
    ASSERT_EQ(back->SuggestedUsers->size(), 3u);
    EXPECT_EQ(back->LastRefreshed, DateTime::UnixEpoch());
    EXPECT_EQ(back->MatchOfTheDay->Type, SuggestedUserType::MatchOfTheDay);
}

TEST_F(SocialFilesTest, TwoBlockedUsersAreWrittenAsARootListAndReadBackEqual) {
    EXPECT_EQ(BlockListItem::StorageFileName, "BlockList-v2.dat");
    const auto path = PathOf(BlockListItem::StorageFileName);
    // The two entries leave out opposite fields: the first has a name and no small picture, the
    // second a picture and no name.
    auto first = std::make_shared<BlockListItem>();
    first->Id = 7;
    first->Name = "eve";
    first->Created = SocialFilesEpoch();
    auto second = std::make_shared<BlockListItem>();
    second->Id = 8;
    second->PictureUrlSmall = "s";
    second->Created = SocialFilesEpoch();
    auto list = RecordModel::MakeList<Ptr<BlockListItem>>({first, second});
    bool saved = false;
    LocalStorage::SaveListAsync<BlockListItem>(path, list, [&] { saved = true; });
    WaitFor(saved);

    // A text that is not set has no bytes at all. The first entry therefore goes from field 2
    // straight to 5, and the second from 1 to 3. Writing an empty text instead would shift the
    // bytes that follow and fail the comparison.
    const auto root =
        ProtoWriter()
            .Message(1, ProtoWriter().Int32(1, 7).String(2, "eve").Message(5, ProtoWriter()))
            .Message(1, ProtoWriter().Int32(1, 8).String(3, "s").Message(5, ProtoWriter()));
    ExpectScrambled(path, root.Data());

    const auto back = LocalStorage::GetList<BlockListItem>(path);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(RecordModel::Dump(*(*back)[i]), RecordModel::Dump(*(*list)[i])) << i;
    // An unset text must come back without a value, which is not the same as an empty string.
    EXPECT_FALSE((*back)[0]->PictureUrlSmall.has_value());
    EXPECT_FALSE((*back)[1]->Name.has_value());
}
