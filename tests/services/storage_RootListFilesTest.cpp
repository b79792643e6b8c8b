// The cached game files through LocalStorage and the protocol-buffer
// serializer: lists of records in the root-list form, scrambled on disk;
// a stored count past its field's range.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <unistd.h>

#include "core/masking/ObfuscatorUtility.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/gamestate/TurnRecords.h"
#include "records/local/LocalRecords.h"
#include "records/model/Dump.h"
#include "records/social/PresenceRecords.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/TestLogCapture.h"
#include "tests/services/ModelStorageFixture.h"
#include "devserver/ProtoBytes.h"

using namespace Duvevoze::Client::Services;
using namespace Zidavo::Client::LocalDtos;
namespace fs = std::filesystem;

namespace {

using Dice::Testing::FileBytes;

// Turns each record into its text dump so that two lists can be compared by content. The elements
// are shared pointers, and comparing the lists directly would only compare addresses, which differ
// after a read. The list and its elements are dereferenced unchecked, so a test that wants a clear
// failure asserts the list is not null first.
template <class T>
std::vector<std::string> Dumps(const RecordModel::List<RecordModel::Ptr<T>>& list) {
    std::vector<std::string> out;
    for (const auto& element : *list) out.push_back(RecordModel::Dump(*element));
    return out;
}

// One cached turn: a roll of one held die, and the dealt dice left.
RecordModel::Ptr<GameTurnDto> CachedTurn(const std::string& gameId, int face) {
    auto roll = std::make_shared<RollDataDto>(RecordModel::MakeArray<RecordModel::Ptr<DieDto>>(
        {std::make_shared<DieDto>(face, true)}));
    auto turn = std::make_shared<TurnDataDto>(RecordModel::MakeList<RecordModel::Ptr<RollDataDto>>({roll}), false);
    // The last array holds face + 1, so it differs from the die in the same turn: CachedTurn("g1",
    // 1) has a die of 1 and a remaining die of 2. A mix-up of the two fields would therefore show.
    return std::make_shared<GameTurnDto>(gameId, turn, RecordModel::MakeArray<int32_t>({face + 1}));
}

// The same turn written field by field, independently of the model.
Dice::Testing::ProtoWriter CachedTurnBytes(const std::string& gameId, int face) {
    using Dice::Testing::ProtoWriter;
    // The numbers passed first are the protocol-buffer field numbers. They are spelled out here by
    // hand so that a renumbered field in the model fails the test instead of changing both sides
    // together.
    const auto die = ProtoWriter().Int32(1, face).Bool(2, true);
    const auto roll = ProtoWriter().Message(1, die);
    const auto turn = ProtoWriter().Message(1, roll).Bool(2, false);
    // The one-element array appears as a single tagged number, the unpacked form of a repeated
    // field. The packed form would put a length in front of the value, and the size check would
    // fail.
    return ProtoWriter().String(1, gameId).Message(2, turn).Int32(3, face + 1);
}

// Adds nothing to its base, which supplies PathOf, SaveAndWait, WaitFor and the worker used below.
class RootListFilesTest : public Dice::Testing::ModelStorageTestBase {};

}  // namespace

TEST_F(RootListFilesTest, CachedTurnsAreTheRootListScrambled) {
    const auto path = PathOf("GameTurnDtos-v1.dat");
    auto turns = RecordModel::MakeList<RecordModel::Ptr<GameTurnDto>>(
        {CachedTurn("g1", 1), CachedTurn("g2", 2), CachedTurn("-3", 3)});
    SaveAndWait<GameTurnDto>(path, turns);

    // A root list has no count and no wrapper of its own: the elements follow one another, each as
    // field 1 with its length.
    Dice::Testing::ProtoWriter plain;
    plain.Message(1, CachedTurnBytes("g1", 1)).Message(1, CachedTurnBytes("g2", 2)).Message(1, CachedTurnBytes("-3", 3));
    const auto onDisk = FileBytes(path);
    // The sizes must match exactly, which also shows that scrambling keeps the length. It is an
    // ASSERT because the loop below indexes both buffers with the same i.
    ASSERT_EQ(onDisk.size(), plain.Data().size());
    for (std::size_t i = 0; i < onDisk.size(); ++i)
        EXPECT_EQ(onDisk[i], Duvevoze::Common::ObfuscatorUtility::Obfuscate(plain.Data()[i])) << i;

    const auto back = LocalStorage::GetList<GameTurnDto>(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Dumps(back), Dumps(turns));
    RecordModel::List<RecordModel::Ptr<GameTurnDto>> async;
    bool called = false;
    // The lambda writes to locals by reference, so the test has to stay in this scope until it has
    // run. It stores the list before it sets the flag that ends the wait.
    LocalStorage::GetListAsync<GameTurnDto>(path, [&](auto list) {
        async = list;
        called = true;
    });
    // The wait keeps updating the worker by hand; the short sleep leaves the processor to the
    // background read between updates.
    while (!called) {
        worker.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(async, nullptr);
    EXPECT_EQ(async->size(), 3u);
}

TEST_F(RootListFilesTest, LocalGamesAndRollsInProgressReadBackEqual) {
    auto first = std::make_shared<LocalGameData>();
    first->gameIdString = "-1001";
    // Thirteen entries: 3, then eleven times -1, then 50. Negative and positive numbers side by
    // side show that neither the sign nor the position is lost.
    auto board = RecordModel::MakeArray<int32_t>({3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 50});
    first->SetPlayer1Gameboard(board);
    // player2LastRoll is used without being assigned first, so this relies on the constructor of
    // LocalGameData creating it.
    first->player2LastRoll->Points = 25;
    auto second = std::make_shared<LocalGameData>();
    second->gameIdString = "-1002";
    // The second game sets other fields than the first, so a value leaking from one element into
    // the next would change a dump.
    second->wasForfiet = true;
    second->player1Forfiet = true;
    const auto games = RecordModel::MakeList<RecordModel::Ptr<LocalGameData>>({first, second});
    SaveAndWait<LocalGameData>(PathOf("LocalGames-v4.dat"), games);
    EXPECT_EQ(Dumps(LocalStorage::GetList<LocalGameData>(PathOf("LocalGames-v4.dat"))), Dumps(games));

    auto player = std::make_shared<PlayerDto>();
    player->UserId = 12;
    player->State = std::make_shared<Duvevoze::Zidavo::Common::ClientGameState>();
    player->State->GameBoard = Duvevoze::Zidavo::Common::ClientGameState::CreateEmptyGameboard();
    player->State->Timestamp = Duvevoze::Zidavo::Common::WriteTimestampCounter(4);
    // Zeros and false values inside arrays have to be kept as elements. If they were dropped like
    // absent fields, {0, 4, 0, 0, 0} would come back as {4}, and the 4 would move from index 1 to
    // index 0.
    auto roll = std::make_shared<GameRollData>("g9", 1, false, player, RecordModel::MakeArray<int32_t>({0, 4, 0, 0, 0}),
                                               RecordModel::MakeArray<int32_t>({1, 4, 2, 6, 6}),
                                               RecordModel::MakeArray<bool>({false, true, false, false, false}), 5);
    const auto rolls = RecordModel::MakeList<RecordModel::Ptr<GameRollData>>({roll});
    SaveAndWait<GameRollData>(PathOf("GameRollsData-v3.dat"), rolls);
    EXPECT_EQ(Dumps(LocalStorage::GetList<GameRollData>(PathOf("GameRollsData-v3.dat"))), Dumps(rolls));
}

TEST_F(RootListFilesTest, NothingStoredAndACutFileReadAsNothing) {
    TestLogCapture log;
    // A file that does not exist gives null, not an empty list. This read uses another path than
    // the reads below, so it does not enter the error count for path.
    EXPECT_EQ(LocalStorage::GetList<GameTurnDto>(PathOf("GameTurnDtos-v1.dat")), nullptr);
    const auto path = PathOf("LocalGames-v4.dat");
    SaveAndWait<LocalGameData>(path, RecordModel::MakeList<RecordModel::Ptr<LocalGameData>>(
                                         {std::make_shared<LocalGameData>(), std::make_shared<LocalGameData>()}));
    // Cut inside the second element.
    const auto whole = FileBytes(path);
    fs::resize_file(path, whole.size() - 3);
    // The first element is still whole on disk, yet it is not returned: a damaged list is refused
    // as a whole.
    EXPECT_EQ(LocalStorage::GetList<LocalGameData>(path), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to get object for filePath " + path), 1u);
    // An empty list is an empty file and reads back as an empty list.
    SaveAndWait<LocalGameData>(path, RecordModel::MakeList<RecordModel::Ptr<LocalGameData>>());
    EXPECT_EQ(fs::file_size(path), 0u);
    const auto empty = LocalStorage::GetList<LocalGameData>(path);
    // Null and empty mean different things to the caller: null is nothing stored or nothing
    // readable, empty is a list that was saved with no elements.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
    // No list at all is the caller's error.
    EXPECT_THROW(LocalStorage::SaveListAsync<LocalGameData>(path, nullptr), std::invalid_argument);
}

// A stored count past the 32 bits of its field (a score of the local-games
// file, written by a 64-bit writer) makes the file unreadable, with one error
// line, as a cut file does; never a score of its low bits.
TEST_F(RootListFilesTest, AStoredCountPastItsFieldsRangeReadsAsNothing) {
    const auto path = PathOf("LocalGames-v4.dat");
    struct Case {
        const char* Name;
        std::uint64_t Score;
        // The score expected after the read; nullopt means that the read must give no list at all.
        std::optional<std::int32_t> Read;
    };
    // A value is accepted when its 64 bits, taken as signed, fit in 32. So -1, with all 64 bits
    // set, reads as -1, while 2^32 - 1 is refused although its low 32 bits are the same. Cutting
    // 2^32 + 7 to its low bits would give a believable score of 7.
    for (const Case& c : {Case{"2^31 - 1", (std::uint64_t{1} << 31) - 1, INT32_MAX},
                          Case{"-1", static_cast<std::uint64_t>(std::int64_t{-1}), -1},
                          Case{"2^31", std::uint64_t{1} << 31, std::nullopt},
                          Case{"2^32 - 1", (std::uint64_t{1} << 32) - 1, std::nullopt},
                          Case{"2^32", std::uint64_t{1} << 32, std::nullopt},
                          Case{"2^32 + 7", (std::uint64_t{1} << 32) + 7, std::nullopt},
                          Case{"2^63 - 1", static_cast<std::uint64_t>(INT64_MAX), std::nullopt}}) {
        SCOPED_TRACE(c.Name);
        using Dice::Testing::ProtoWriter;
        // One list element with the game id in field 1 and the raw score in field 8. The bytes are
        // written by hand because the model's 32-bit field could not hold most of these values.
        // The result is kept by value, since the writer is a temporary.
        auto plain = ProtoWriter().Message(1, ProtoWriter().String(1, "-1").Varint(8, c.Score)).Data();
        bool saved = false;
        LocalStorage::SaveDataAsync(path, plain, [&] { saved = true; });
        WaitFor(saved);
        // A new capture for each case, so that the counts below see only the lines of this read.
        TestLogCapture log;
        const auto games = LocalStorage::GetList<LocalGameData>(path);
        if (c.Read) {
            ASSERT_NE(games, nullptr);
            ASSERT_EQ(games->size(), 1u);
            EXPECT_EQ(games->at(0)->player1Score, *c.Read);
        } else {
            EXPECT_EQ(games, nullptr);
            EXPECT_EQ(log.Count(LogLevel::Error, "Failed to get object for filePath " + path), 1u);
            EXPECT_EQ(log.Count(LogLevel::Error, "past the range of its 32-bit integer"), 1u);
        }
    }
}
