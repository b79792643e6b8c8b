// The games list's summaries and the head-to-head statistics on disk, through
// LocalStorage and the protocol-buffer serializer.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "core/masking/ObfuscatorUtility.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/rewards/RewardRecords.h"
#include "records/game/GameReplies.h"
#include "records/gamestate/ClientGameState.h"
#include "records/model/Dump.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/ModelStorageFixture.h"
#include "devserver/ProtoBytes.h"

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Zidavo::Common;
namespace fs = std::filesystem;

namespace {

using Dice::Testing::FileBytes;

// The byte comparison in the first test depends on these values: a field set here changes the
// first summary's bytes and needs its place in the expected ones.
RecordModel::Ptr<GameInfoDto> Summary(const std::string& gameId, uint64_t version) {
    auto summary = std::make_shared<GameInfoDto>();
    summary->GameId = gameId;
    summary->Version = version;
    summary->IsYourTurn = true;
    summary->Status = Duvevoze::Common::GameStatus::Playing;
    summary->Player1 = std::make_shared<PlayerInfoDto>();
    summary->Player1->UserId = 7;
    summary->Player1->Name = "ann";
    summary->Rivalry = std::make_shared<Rivalry::RivalryDto>();
    // A negative int32 takes ten bytes as a protocol-buffer varint, because the sign is extended
    // to 64 bits, so this -2 tests a longer form than the small positive numbers do.
    summary->Rivalry->WinStreak = -2;
    return summary;
}

class GameSummaryFilesTest : public Dice::Testing::ModelStorageTestBase {};

}  // namespace

TEST_F(GameSummaryFilesTest, ThreeSummariesAreTheRootListScrambledAndReadBackEqual) {
    const auto path = PathOf(GameInfoDto::SummariesFileName);
    // The versions cover both ends of the unsigned 64-bit range, 0 and UINT64_MAX, beside an
    // ordinary 1.
    auto summaries = RecordModel::MakeList<RecordModel::Ptr<GameInfoDto>>(
        {Summary("g1", 1), Summary("g2", UINT64_MAX), Summary("g3", 0)});
    summaries->at(2)->TournamentType = Duvevoze::Common::TournamentType::Premium;
    bool saved = false;
    LocalStorage::SaveListAsync<GameInfoDto>(path, summaries, [&] { saved = true; });
    WaitFor(saved);

    // The first summary's bytes, written field by field outside the model.
    using Dice::Testing::ProtoWriter;
    // Summary() sets no date, so field 2 of the record holds the minimum date, which is written as
    // the pair 1 and 15 and not as a count of ticks.
    const auto minDate = ProtoWriter().Varint(1, 1).Varint(2, 15);
    const auto player = ProtoWriter().Int32(1, 7).String(2, "ann").Int32(4, 0).Int32(9, 0).Int32(13, 0);
    const auto rivalry = ProtoWriter().Int32(1, 0).Int32(2, 0).Int32(6, -2);
    // Fields go out in ascending number, and unset numbers and flags are written as 0 and false.
    // Field 17 is the version and 18 the status, the 3 standing for Playing.
    const auto first = ProtoWriter()
                           .String(1, "g1").Message(2, minDate).Int32(3, 0).Bool(6, true).Message(7, player)
                           .Int32(11, 0).Int32(15, 0).Int32(16, 0).Varint(17, 1).Int32(18, 3).Bool(30, false)
                           .Int32(43, 0).Bool(44, false).Message(45, rivalry);
    const auto onDisk = FileBytes(path);
    // The list has no record around it: a summary is an element of field 1 at the root, so the
    // file starts with the tag and length of the first one, and the other two follow.
    const auto root = ProtoWriter().Message(1, first);
    // Bound by reference, so root is kept as a named variable: a reference into a temporary writer
    // would dangle.
    const auto& expected = root.Data();
    ASSERT_GT(onDisk.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(onDisk[i], Duvevoze::Common::ObfuscatorUtility::Obfuscate(expected[i])) << i;

    const auto back = LocalStorage::GetList<GameInfoDto>(path);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(RecordModel::Dump(*back->at(i)), RecordModel::Dump(*summaries->at(i)));
    // UINT64_MAX fills all 64 bits, so a narrower or floating-point type on the way would have
    // changed it.
    EXPECT_EQ(back->at(1)->Version, UINT64_MAX);
}

TEST_F(GameSummaryFilesTest, HeadToHeadDocumentUnderTheNameOfTheTwoIds) {
    // 9000000000 does not fit in 32 bits, so the ids must stay 64-bit up to the name. The next
    // line shows that a minus sign goes into the name as it is.
    EXPECT_EQ(DicePvPStatisticsDocument::StorageFileName(42, 9000000000), "42v9000000000PvPStats-v2.dat");
    EXPECT_EQ(DicePvPStatisticsDocument::StorageFileName(-1, 0), "-1v0PvPStats-v2.dat");
    const auto path = PathOf(DicePvPStatisticsDocument::StorageFileName(42, 43));
    auto document = std::make_shared<DicePvPStatisticsDocument>();
    document->Wins = 3;
    document->WinLossStreak = -1;
    document->RivalsSince = Duvevoze::Common::DateTime(2024, 5, 6);
    document->CloseGames = std::make_shared<Duvevoze::Common::CloseGamesStatDto>();
    document->CloseGames->Count = 2;
    document->RollCategories = std::make_shared<RollCategoriesDocument>();
    // The stat is left at its defaults, so what counts is that its key survives: it is stored
    // through the constant and looked up at the end by the literal "UpperBonus".
    document->RollCategories->Statistics = RecordModel::MakeMap<std::string, RecordModel::Ptr<RollCategoryStat>>(
        {{DicePvPStatisticsDocument::UpperBonusStatName, std::make_shared<RollCategoryStat>()}});
    bool saved = false;
    LocalStorage::SaveObjectAsync(path, document, [&] { saved = true; });
    WaitFor(saved);
    // Save and read share one path and would agree even on a wrong name; the literal shows where
    // the file really lies.
    ASSERT_TRUE(fs::exists(dir / "42v43PvPStats-v2.dat"));
    const auto back = LocalStorage::GetObject<DicePvPStatisticsDocument>(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordModel::Dump(*back), RecordModel::Dump(*document));
    EXPECT_EQ(back->RollCategories->Statistics->count("UpperBonus"), 1u);
}
