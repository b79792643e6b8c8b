// The games store: changes made while a file is still being read, the files
// written whole, local ids, summaries, sign-out, and the readers' answers.
#include "tests/games/GamesTestSupport.h"

#include <filesystem>

#include "services/accounts/UserEvents.h"

namespace GamesTest {
namespace {

using Duvevoze::Client::Services::DomainEvents;

// The file holds "a" and the record "b" arrives before the read has finished. Writing "b" at once
// would replace the file and lose "a", while letting the read overwrite memory would lose "b".
TEST_F(GamesStoreTest, ARollRecordWrittenWhileItsFileIsReadSurvives)
{
    StoreFile<GameRollData>(GamesManager::GameRollsFileName, {Rolls("a", 1)});
    games->LoadCachedGameRolls();
    games->UpdateCachedGameRolls(Rolls("b", 2));
    // The write waits for the read: the file's content comes in first, then
    // the new record joins it.
    Settle();
    std::vector<int> sequences;
    // The value -9 marks an id without a record, so a lost record appears as a wrong number
    // instead of a shorter list. The answers are compared right away because the callbacks run
    // during the call once the file has been read.
    for (const char* id : {"a", "b"})
        games->GetGameRollsData(id, [&](Ptr<GameRollData> r) { sequences.push_back(r ? r->currentRollSequence : -9); });
    EXPECT_EQ(sequences, (std::vector<int>{1, 2}));
    EXPECT_EQ(Dumps(Stored<GameRollData>(GamesManager::GameRollsFileName)),
              (std::vector<std::string>{RecordModel::Dump(*Rolls("a", 1)), RecordModel::Dump(*Rolls("b", 2))}));
}

TEST_F(GamesStoreTest, AForfeitStoredWhileTheLocalGamesAreReadIsKeptAsForfeited)
{
    SignIn(7);
    StoreFile<LocalGameData>(GamesManager::LocalGamesFileName, {LocalGame("-2", 1, 1)});
    games->LoadCachedLocalGames();
    auto game = LocalGameDataExtensions::GenerateLocalGameDtoFromData(*LocalGame("-3", 4, 3));
    // The resigning id is that of the signed-in player, which has to end up as player 1's forfeit
    // in the stored data.
    game->ResigningPlayerId = 7;
    games->UpdateCachedLocalGame(game, true);
    EXPECT_EQ(games->FindLocalGame("-3"), nullptr) << "waits for the read";
    Settle();
    const auto stored = games->FindLocalGame("-3");
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->wasForfiet);
    EXPECT_TRUE(stored->player1Forfiet);
    EXPECT_NE(games->FindLocalGame("-2"), nullptr);
    // Both, field for field, in the file; and a new manager reads them back.
    const auto onDisk = Stored<LocalGameData>(GamesManager::LocalGamesFileName);
    ASSERT_EQ(onDisk->size(), 2u);
    // Index 1, because the game from the file comes first and the one that waited is added behind
    // it.
    EXPECT_EQ(RecordModel::Dump(*(*onDisk)[1]), RecordModel::Dump(*stored));
    // Loads again from the file just written; the equal dump shows that no field was lost on the
    // way out and back.
    games->LoadCachedLocalGames();
    Settle();
    EXPECT_EQ(RecordModel::Dump(*games->FindLocalGame("-3")), RecordModel::Dump(*stored));
}

TEST_F(GamesStoreTest, TurnRecordsAreWrittenWholeAndRemovingAnUnknownIdStillWrites)
{
    games->ReloadData();
    Settle();
    games->UpdateCachedGameTurnDtos(Turn("g1", {1, 2}));
    games->UpdateCachedGameTurnDtos(Turn("", {3}));  // ignored: no id
    games->UpdateCachedGameTurnDtos(Turn("g2", {4}));
    // The second record for "g1" replaces the first completely, so {1, 2} becomes {5} and the two
    // are not merged. It also keeps its place ahead of "g2" in the file.
    games->UpdateCachedGameTurnDtos(Turn("g1", {5}));
    Settle();
    EXPECT_EQ(Dumps(Stored<GameTurnDto>(GamesManager::GameTurnDtosFileName)),
              (std::vector<std::string>{RecordModel::Dump(*Turn("g1", {5})), RecordModel::Dump(*Turn("g2", {4}))}));

    // The file is deleted so that its return proves a write. The two records in it come from
    // memory, as nothing was left on disk to read.
    std::filesystem::remove(FileOf(GamesManager::GameTurnDtosFileName));
    games->RemoveCachedGameTurnDtos("unknown");
    Settle();
    EXPECT_EQ(Stored<GameTurnDto>(GamesManager::GameTurnDtosFileName)->size(), 2u) << "rewritten although nothing went";

    // Starts as a real record so that the null checked below can only have come from the callback.
    // An empty id is answered during the call.
    Ptr<GameTurnDto> answer = Turn("x", {});
    bool answered = false;
    games->GetGameTurnDto("", [&](Ptr<GameTurnDto> t) { answered = true; answer = t; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer, nullptr);
}

TEST_F(GamesStoreTest, LocalIdsCountDownToTwentyThenStartAgain)
{
    std::vector<std::string> ids;
    // Calls 1 to 20 give -1 to -20, call 21 gives -1 again and call 22 gives -2. The preference
    // holds the last id handed out, not the next one, so it ends at -2.
    for (int i = 0; i < 22; ++i) ids.push_back(games->GetNextLocalGameID());
    EXPECT_EQ(ids.front(), "-1");
    EXPECT_EQ(ids[19], "-20");
    EXPECT_EQ(ids[20], "-1");
    EXPECT_EQ(ids[21], "-2");
    EXPECT_EQ(world->GetPrefs().GetInt(GamesManager::localGameLatestIdPrefsKey, 0), -2);
}

// The update comes between the start of the read and its end. When the file's content arrives, its
// "old" must not replace the newer "new", while game 11, known only to the file, must still be
// added.
TEST_F(GamesStoreTest, ASummaryUpdatedDuringTheStartUpReadSurvivesInMemoryAndOnDisk)
{
    StoreFile<GameInfoDto>(GamesManager::GameSummariesFileName, {Summary("10", "old"), Summary("11", "kept")});
    games->LoadCachedGameSummaries();
    games->UpdateGameSummary(Summary("10", "new"));
    Settle();
    ASSERT_NE(games->FindGameSummary("10"), nullptr);
    EXPECT_EQ(games->FindGameSummary("10")->LastMove, "new");
    EXPECT_EQ(games->FindGameSummary("11")->LastMove, "kept");
    // The test never calls SaveGameSummaries, so the merged result has to reach the disk by
    // itself. Game 10 keeps the first place it had in the file.
    const auto onDisk = Stored<GameInfoDto>(GamesManager::GameSummariesFileName);
    ASSERT_EQ(onDisk->size(), 2u);
    EXPECT_EQ((*onDisk)[0]->LastMove, "new");
    EXPECT_EQ((*onDisk)[1]->LastMove, "kept");
}

TEST_F(GamesStoreTest, ANudgeRecordedDuringItsFilesReadSurvives)
{
    using Duvevoze::Common::DateTime;
    using Duvevoze::Common::DateTimeKind;
    auto old = RecordModel::Make<GameNudgeStatus>();
    old->GameId = "5";
    old->LastNudgedTime = DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    auto other = RecordModel::Make<GameNudgeStatus>();
    other->GameId = "6";
    other->LastNudgedTime = DateTime(2026, 2, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    StoreFile<GameNudgeStatus>(GamesManager::NudgeStatusesFileName, {old, other});
    games->LoadCachedNudgeStatuses();
    const DateTime now(2026, 12, 28, 1, 0, 0, 0, DateTimeKind::Utc);
    // Recorded while the file is still being read, which gives game 5 two times: January from the
    // file and December from here. The one recorded here wins, in memory and on disk, and game 6
    // keeps its entry.
    games->RecordNudge("5", now);
    Settle();
    ASSERT_NE(games->FindNudgeStatus("5"), nullptr);
    EXPECT_EQ(games->FindNudgeStatus("5")->LastNudgedTime, now);
    EXPECT_NE(games->FindNudgeStatus("6"), nullptr);
    const auto onDisk = Stored<GameNudgeStatus>(GamesManager::NudgeStatusesFileName);
    ASSERT_EQ(onDisk->size(), 2u);
    EXPECT_EQ((*onDisk)[0]->LastNudgedTime, now);
}

TEST_F(GamesStoreTest, SummariesAreUpdatedInPlaceAndMessagesMarkedRead)
{
    auto held = Summary("20", "first");
    held->UnreadMessageCount = 4;
    games->UpdateGameSummary(held);
    auto update = Summary("20", "second");
    update->UnreadMessageCount = 2;
    games->UpdateGameSummary(update);
    // Compares pointers: an update is copied into the object already held, so whoever keeps it,
    // such as this test, sees the new values. Swapping in the new object would leave such holders
    // with old data.
    EXPECT_EQ(games->FindGameSummary("20"), held) << "the held object stays";
    EXPECT_EQ(held->LastMove, "second");
    EXPECT_EQ(games->GetUnreadMessageCount("20"), 2);
    games->MarkMessagesRead("unknown");
    // Marking an unknown game must not create a summary for it.
    EXPECT_EQ(games->GameSummaries().size(), 1u);
    games->MarkMessagesRead("20");
    EXPECT_EQ(held->UnreadMessageCount, 0);
    EXPECT_EQ(games->GetUnreadMessageCount("unknown"), 0);
}

TEST_F(GamesStoreTest, AShortBoardIsSkippedAndTheOtherLocalGamesLoad)
{
    auto shortBoard = LocalGame("-4", 2, 2);
    shortBoard->player2Gameboard = Board(2, 5, 12);
    // The short board stands between two good games, so a load that stopped at the first failure
    // would lose -5.
    StoreFile<LocalGameData>(GamesManager::LocalGamesFileName, {LocalGame("-3", 1, 0), shortBoard, LocalGame("-5", 0, 0)});
    games->LoadCachedLocalGames();
    Settle();
    EXPECT_EQ(games->FindLocalGame("-4"), nullptr);
    EXPECT_NE(games->FindLocalGame("-3"), nullptr);
    EXPECT_NE(games->FindLocalGame("-5"), nullptr);
    EXPECT_EQ(log.CountContaining("Local game -4 is skipped"), 1);
    // The local games join the lobby's summaries.
    ASSERT_NE(games->FindGameSummary("-3"), nullptr);
    EXPECT_FALSE(games->FindGameSummary("-3")->IsYourTurn);
    // The conversion throws for this record. The load has to catch that game by game, which is why
    // it costs one logged skip and not the whole list.
    EXPECT_THROW(LocalGameDataExtensions::GenerateLocalGameDtoFromData(*shortBoard), RecordModel::RecordConversionError);
}

TEST_F(GamesStoreTest, ALocalGameIsAnsweredAlsoWhenUnknown)
{
    StoreFile<LocalGameData>(GamesManager::LocalGamesFileName, {LocalGame("-6", 2, 1)});
    games->LoadCachedLocalGames();
    int answers = 0;
    // Only unknown starts with a game. Its null at the end must therefore come from the callback,
    // and known must be filled by its own.
    std::shared_ptr<Game> known, unknown = std::make_shared<Game>();
    games->GetLocalGame("-6", [&](std::shared_ptr<Game> g) { ++answers; known = g; });
    games->GetLocalGame("-9", [&](std::shared_ptr<Game> g) { ++answers; unknown = g; });
    EXPECT_EQ(answers, 0) << "both wait for the read";
    Settle();
    EXPECT_EQ(answers, 2);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->GameId, "-6");
    EXPECT_EQ(known->CurrentPlayerId, LocalGameDataExtensions::Player2UserId);
    EXPECT_EQ(unknown, nullptr);
}

TEST_F(GamesStoreTest, SignOutEmptiesTheStoreAndDeletesItsFiles)
{
    SignIn(7);
    games->ReloadData();
    Settle();
    games->UpdateGameSummary(Summary("30", "m"));
    // Each of the store's five files needs content before the sign-out, so every kind of record is
    // added once. The summaries are saved explicitly here.
    games->SaveGameSummaries();
    LocalGameDataExtensions::PrepareLocalGame(*games);
    games->UpdateCachedGameRolls(Rolls("30", 1));
    games->UpdateCachedGameTurnDtos(Turn("30", {1}));
    games->RecordNudge("30", Duvevoze::Common::DateTime::UtcNow());
    players->SetLatestPlayers(RecordModel::Make<PlayerDto>(), RecordModel::Make<PlayerDto>());
    Settle();
    const char* files[] = {GamesManager::GameSummariesFileName, GamesManager::LocalGamesFileName,
                           GamesManager::GameRollsFileName, GamesManager::GameTurnDtosFileName,
                           GamesManager::NudgeStatusesFileName};
    // An assertion, because the check for deleted files would mean nothing if one had never been
    // written.
    for (const char* name : files) ASSERT_TRUE(std::filesystem::exists(FileOf(name))) << name;

    // A read still in flight at the sign-out must not bring the old games back.
    games->LoadCachedGameSummaries();
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedOutEvent{});
    // Lets the read started above and the deletions run to their end; looking earlier could miss
    // old games that come back late.
    Settle();
    for (const char* name : files) EXPECT_FALSE(std::filesystem::exists(FileOf(name))) << name;
    EXPECT_TRUE(games->GameSummaries().empty());
    // The prepared local game had the first local id, -1.
    EXPECT_EQ(games->FindLocalGame("-1"), nullptr);
    EXPECT_EQ(games->FindNudgeStatus("30"), nullptr);
    bool answered = false;
    games->GetGameTurnDto("30", [&](Ptr<GameTurnDto> t) { answered = t == nullptr; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(players->LatestPlayerData(), nullptr);
    EXPECT_EQ(players->LastOpponentAdded(), nullptr);
}

// A games manager whose start routine has passed its first wait.
class StartedGamesManager : public GamesManager {
    ENGINE_CLASS(StartedGamesManager, GamesManager)
public:
    // Sets the base class's own flag directly, so a test can have a started manager without
    // running the start routine.
    void MarkStarted() { _isStarted = true; }
};

TEST_F(GamesStoreTest, AResumeSyncsOnlyOnceStarted)
{
    games->ReloadData();
    // A second manager in the same world as the fixture's. Both receive the same pause and resume,
    // and they differ only in the started flag.
    auto& started = world->CreateObject("Started").AddComponent<StartedGamesManager>();
    started.ReloadData();
    Settle();
    // Waits for this manager by name, so that its flag is set and the pause comes only after its
    // files are read.
    PumpUntil([&] { return !started.IsReadingFiles(); });
    started.MarkStarted();
    world->SetAppPaused(true);
    EXPECT_TRUE(games->LocalGamesLoaded() && started.LocalGamesLoaded()) << "a pause does nothing";
    world->SetAppPaused(false);
    EXPECT_TRUE(games->LocalGamesLoaded()) << "not started: a resume reloads nothing";
    // Checked before the world is pumped: the resume itself clears the loaded state, and the
    // reading follows later.
    EXPECT_FALSE(started.LocalGamesLoaded()) << "started: the local games are read again before the sync";
    // The loaded state has to come back, which shows that the reload finishes and does not leave
    // the manager waiting.
    PumpUntil([&] { return started.LocalGamesLoaded(); });
}

}  // namespace
}  // namespace GamesTest
