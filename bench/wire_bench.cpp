// The model's encode and decode beside libprotobuf's generated code for the
// same bytes, in the same run: a reply envelope with a nested error, a
// record with a large list of nested records, the turn submission with a
// full game state and the game record with both players. Built when the
// benchmark target generates tests/wire/proto (cmake/WireProto.cmake).
#ifdef DICE_WIRE_PROTO

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "bench/AllocationCount.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/TournamentEntryRecords.h"
#include "records/game/GameSideRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/envelope/ServiceRecords.h"
#include "records/game/GameDto.h"
#include "records/game/TurnRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/social/PresenceRecords.h"
#include "records/user/AccountRecords.h"
#include "tests/wire/WireTestRecords.h"
#include "tests/wire/proto/platform_check.pb.h"
#include "tests/wire/proto/turn_road_check.pb.h"
#include "tests/wire/proto/wire_check.pb.h"
#include "tests/wire/GameReplySamples.h"
#include "tests/wire/proto/game_reply_rows.pb.h"
#include "tests/wire/proto/dms_check.pb.h"
#include "tests/wire/proto/leaderboard_check.pb.h"
#include "records/competition/TowerRecords.h"
#include "records/rewards/RewardRecords.h"
#include "wire/model/Serializers.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/MazeUtility.h"
#include "tests/wire/proto/rewards_seasons_check.pb.h"
#include "records/events/TreeClimbRecords.h"
#include "tests/wire/proto/treeclimb_check.pb.h"

namespace {

using namespace Duvevoze::Common;
using namespace WireTest;
namespace pb = dice::wirecheck;

// Builds a failed reply that carries the same record type twice, once as the nested Error and once
// as the payload in Data, so the encoders have to write two levels of nested message. The envelope
// benchmarks start from this value, and EnvelopeRoot reuses its Error, IsSuccess and Trace.
Response<Duvevoze::Common::Error> MakeEnvelope() {
    Response<Duvevoze::Common::Error> r;
    // The error is created through a pointer to const, so its text and status have to be complete
    // in the constructor call. Sharing the pointer, as EnvelopeRoot does, therefore cannot change
    // it later.
    r.Error = std::make_shared<const Duvevoze::Common::Error>(-19, "Network request timed out.", HttpStatusCode::BadRequest,
                                                              "at Transport.Send\nat Queue.Flush");
    r.IsSuccess = false;
    r.Trace = "trace-0123456789";
    r.Data = std::make_shared<Duvevoze::Common::Error>(6001, "It's not your turn", HttpStatusCode::Conflict);
    return r;
}

// Fills two lists of the same length, one of nested records and one of plain integers, so one
// payload exercises both kinds of repeated field. With count 10000 the last record has A = 9999 *
// 37 = 369963 and the last integer is 9999. A count of 0 leaves both lists present but empty.
Kinds MakeLargeList(int count) {
    Kinds k;
    k.InnerList = MakeList<Ptr<Inner>>();
    for (int i = 0; i < count; ++i) {
        auto inner = Make<Inner>();
        // The factor spreads the values so that the records are not all alike. The product is an
        // int, so a count above about 58 million would overflow it.
        inner->A = i * 37;
        inner->B = "item";
        k.InnerList->push_back(inner);
    }
    k.Ints = MakeList<int32_t>();
    for (int i = 0; i < count; ++i) k.Ints->push_back(i);
    return k;
}

// DICE_BENCH_ITERATIONS=N runs each benchmark exactly N times, so that an
// instruction count (valgrind --tool=callgrind) of two runs with different N
// gives the cost of one operation without the setup's.
void FixedIterations(benchmark::internal::Benchmark* b) {
    // The null test has to come first because atoi must not be given a null pointer. Text such as
    // "abc", "0" or "-5" gives a number that is not above zero, and the library then chooses the
    // iteration count itself; "500" fixes it at 500.
    if (const char* n = std::getenv("DICE_BENCH_ITERATIONS"); n && std::atoi(n) > 0) b->Iterations(std::atoi(n));
}

// Turns bytes written by the model into a generated message, which gives the libprotobuf encode
// benchmarks the same content to serialise. It throws when parsing fails, so a benchmark does not
// go on to time a partly filled message.
template <class Message>
Message Parsed(const std::string& bytes) {
    Message m;
    if (!m.ParseFromString(bytes)) throw std::runtime_error("libprotobuf could not parse the model's bytes");
    return m;
}

// The envelope is built before the loop, and the library times only the loop, so the figure covers
// encoding alone. DoNotOptimize keeps the compiler from discarding the unused result; the other
// benchmarks rely on it in the same way.
void BM_Envelope_Encode_Model(benchmark::State& state) {
    const auto envelope = MakeEnvelope();
    for (auto _ : state) benchmark::DoNotOptimize(Encode(envelope));
}
// The message is obtained by encoding with the model and parsing those bytes, not by setting its
// fields by hand. A change to MakeEnvelope therefore reaches both sides of the comparison at once.
void BM_Envelope_Encode_Libprotobuf(benchmark::State& state) {
    const auto message = Parsed<pb::ErrorResponse>(Encode(MakeEnvelope()));
    for (auto _ : state) benchmark::DoNotOptimize(message.SerializeAsString());
}
void BM_Envelope_Decode_Model(benchmark::State& state) {
    const std::string bytes = Encode(MakeEnvelope());
    for (auto _ : state) benchmark::DoNotOptimize(Decode<Response<Duvevoze::Common::Error>>(bytes));
}
// The message is declared inside the loop so that each pass pays for building and destroying it,
// as the model pays for a new record. A message reused across passes could keep memory from the
// pass before and make libprotobuf look cheaper.
void BM_Envelope_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = Encode(MakeEnvelope());
    for (auto _ : state) {
        pb::ErrorResponse message;
        benchmark::DoNotOptimize(message.ParseFromString(bytes));
    }
}

// The list length comes from the Arg given at registration, read back as state.range(0).
void BM_LargeList_Encode_Model(benchmark::State& state) {
    const auto k = MakeLargeList(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Encode(k));
    // The size is found by one more encode after the loop has ended, so that call is not timed.
    // Iterations times size is the total byte count from which the library derives bytes per
    // second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Encode(k).size()));
}
// ByteSizeLong yields the encoded length without producing the text, so no extra serialisation is
// needed to report throughput.
void BM_LargeList_Encode_Libprotobuf(benchmark::State& state) {
    const auto message = Parsed<pb::Kinds>(Encode(MakeLargeList(static_cast<int>(state.range(0)))));
    for (auto _ : state) benchmark::DoNotOptimize(message.SerializeAsString());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * message.ByteSizeLong()));
}
void BM_LargeList_Decode_Model(benchmark::State& state) {
    const std::string bytes = Encode(MakeLargeList(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Decode<Kinds>(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
// Same bytes as the model's decode, with a new message for each pass. The rate is computed from
// the input length, which makes the two decode rates directly comparable.
void BM_LargeList_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = Encode(MakeLargeList(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        pb::Kinds message;
        benchmark::DoNotOptimize(message.ParseFromString(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// ---- the turn road ---------------------------------------------------------

namespace turnroad = dice::wirecheck;
using namespace Duvevoze::Zidavo::Common;

// A state as the turn submission sends it: 13 cells, five dice, the counter,
// and three rolls of five dice.
Ptr<ClientGameState> FullState(int seed) {
    // The seed shifts the turn count, the timestamp counter and the dice, so that states made for
    // different players do not have identical content. TurnRequest passes 0, and Player passes its
    // id.
    auto state = Make<ClientGameState>();
    state->TurnCount = 7 + seed;
    state->RollDice = MakeArray<bool>({true, false, true, false, false});
    state->Timestamp = WriteTimestampCounter(1234567 + seed);
    state->TurnOver = true;
    state->LastPlayed = "2026-12-27T22:00:00Z";
    state->CurrentTurn = MakeArray<int>({1, 3, 3, 5, 6});
    state->Move = 3;
    // Thirteen cells, five of which hold -1, so the array mixes negative values with scores and is
    // not uniformly cheap to encode.
    state->GameBoard = MakeArray<int>({3, -1, 9, 12, -1, 24, -1, 22, 25, -1, 40, 50, -1});
    state->NeedsToPlay = true;
    state->Rolls = MakeList<List<Ptr<Roll>>>();
    for (int roll = 0; roll < 3; ++roll) {
        auto dice = MakeList<Ptr<Roll>>();
        for (int die = 0; die < 5; ++die) {
            auto d = Make<Roll>();
            // The remainder keeps each die between 1 and 6 for a seed that is not negative. With
            // seed 0 the first roll is 1, 2, 3, 4, 5, the second 6, 1, 2, 3, 4 and the third 5, 6,
            // 1, 2, 3. A negative seed could yield a value below 1.
            d->Die = 1 + (roll * 5 + die + seed) % 6;
            // The number of kept dice grows with the roll: none in the first, the first die in the
            // second and the first two in the third. Both values of the flag thus occur in the
            // payload.
            d->Kept = die < roll;
            dice->push_back(d);
        }
        state->Rolls->push_back(dice);
    }
    return state;
}

// The request is returned inside a std::any because WriteRoot takes its root that way. What the
// any holds is the pointer type, not the record itself, and Pairs::TurnRoot stores this same
// value.
std::any TurnRequest() {
    auto request = Make<TurnCreateRequest>();
    request->GameId = "5f3c1e0a-9b7d-4c2e-8f11-0a2b3c4d5e6f";
    request->State = FullState(0);
    // The request takes its state version through StateVersionText, while PlayerDto below is given
    // a plain number for its own version.
    request->StateVersion = TurnCreateRequest::StateVersionText(41);
    request->Accepted = true;
    request->UsedBonusRoll = true;
    return request;
}

// Derives a full player from the id, so the two players of a game differ in names, score, version
// and state. Id 2 gives a score of 122, state version 42 and a state with turn count 9.
Ptr<PlayerDto> Player(int id) {
    auto player = Make<PlayerDto>();
    player->UserId = id;
    player->Name = "player" + std::to_string(id);
    player->DisplayName = "Player " + std::to_string(id);
    player->Score = 120 + id;
    player->GameBonusRollCount = 2;
    player->State = FullState(id);
    player->StateVersion = 40 + id;
    player->PictureUrlSmall = "https://example.invalid/p/" + std::to_string(id) + "/s.png";
    // Fifteen values, as many as three rolls of five dice, held here as one flat array beside the
    // nested Rolls of the state.
    player->RolledDice = MakeArray<int32_t>({1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3});
    player->LastRoll = Make<LastRollDto>();
    player->LastRoll->Category = RollCategory::FullHouse;
    player->LastRoll->Points = 25;
    // Three fives and two threes, which agrees with the FullHouse category set above.
    player->LastRoll->Varo = MakeArray<int32_t>({3, 3, 5, 5, 5});
    player->Level = 31;
    player->RankedPlayRank = Make<RankedPlayRankModel>();
    player->RankedPlayRank->Wins = 12;
    player->DoOverStatus = Make<DoOverStatusModel>();
    player->DoOverStatus->CostCommodityKey = "BonusRoll";
    player->DoOverStatus->Cost = 1;
    return player;
}

// Assembles the largest record of the turn road: two complete players, each with a state of three
// rolls, under one game. The creation and last move dates are given as UTC explicitly.
Ptr<GameDto> GameRecord() {
    auto game = Make<GameDto>();
    game->GameId = "5f3c1e0a-9b7d-4c2e-8f11-0a2b3c4d5e6f";
    game->CreatedDate = DateTime(2026, 12, 1, 10, 30, 0, 0, DateTimeKind::Utc);
    game->CurrentPlayerId = 1;
    game->Status = Duvevoze::Common::GameStatus::Playing;
    game->LastMove = "FullHouse";
    game->LastMoveDate = DateTime(2026, 12, 27, 21, 59, 58, 0, DateTimeKind::Utc);
    game->Player1 = Player(1);
    game->Player2 = Player(2);
    game->IsGameAccepted = true;
    game->Version = 83;
    game->GameMode = Duvevoze::Common::GameMode::PvP;
    // Parse returns a result that has to be dereferenced, so the text must be a valid decimal. A
    // literal that did not parse would have no value to read here.
    game->TournamentPricePaid = *Decimal::Parse("1.5");
    return game;
}

// Encodes the game once with the model. Both game decode benchmarks call this during their setup,
// which gives them equal input.
std::string GameRecordBytes() {
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(std::any(GameRecord()), writer);
    return writer.Release();
}

// Divides the allocations made since the caller's sample by the number of passes. With 1000 before
// the loop, 6000 after it and 100 passes it reports 50 per operation. Callers take the sample as
// the last step before the loop and call this directly after it, since allocations in between
// would be charged to the operation.
void CountAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(DiceBench::HeapAllocations() - before) /
                                                     static_cast<double>(state.iterations()));
}

// The serializer object is made once, outside the timing, but the writer is new in each pass. The
// cost of growing an output buffer from nothing is therefore part of the result.
void BM_TurnRequest_Encode_Model(benchmark::State& state) {
    const Zidavo::Client::Serializers model;
    const std::any request = TurnRequest();
    for (auto _ : state) {
        Zidavo::Client::Wire::ProtoWriter writer;
        model.WriteRoot(request, writer);
        benchmark::DoNotOptimize(writer.Release());
    }
}
// The writer here is used only in the setup, to give libprotobuf a message equal to the model's
// request. The loop measures SerializeAsString alone.
void BM_TurnRequest_Encode_Libprotobuf(benchmark::State& state) {
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(TurnRequest(), writer);
    const auto message = Parsed<turnroad::TurnCreateRequest>(writer.Release());
    for (auto _ : state) benchmark::DoNotOptimize(message.SerializeAsString());
}
// The serializer and the bytes are created before the allocation sample, so neither is counted.
// ReadRoot is asked for GameDto, the record type itself, while ReadRootAs and Pairs::DecodeModel
// pass the type of the pointer that holds the record.
void BM_GameRecord_Decode_Model(benchmark::State& state) {
    const Zidavo::Client::Serializers model;
    const std::string bytes = GameRecordBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) benchmark::DoNotOptimize(model.ReadRoot(typeid(GameDto), bytes.data(), bytes.size()));
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
// The message is constructed in the loop after the sample, so the allocations for its nested
// players and states are counted in the same way as the model's.
void BM_GameRecord_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = GameRecordBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        turnroad::GameDto message;
        benchmark::DoNotOptimize(message.ParseFromString(bytes));
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// These registrations run while static objects are initialised. Apply calls FixedIterations at
// once, so the environment variable has to be set before the program starts.
BENCHMARK(BM_TurnRequest_Encode_Model)->Apply(FixedIterations);
BENCHMARK(BM_TurnRequest_Encode_Libprotobuf)->Apply(FixedIterations);
BENCHMARK(BM_GameRecord_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_GameRecord_Decode_Libprotobuf)->Apply(FixedIterations);
BENCHMARK(BM_Envelope_Encode_Model)->Apply(FixedIterations);
BENCHMARK(BM_Envelope_Encode_Libprotobuf)->Apply(FixedIterations);
BENCHMARK(BM_Envelope_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_Envelope_Decode_Libprotobuf)->Apply(FixedIterations);
// The argument becomes state.range(0) and is also added to the benchmark's printed name. The model
// and libprotobuf lines must carry the same value, or the two results would describe different
// payloads.
BENCHMARK(BM_LargeList_Encode_Model)->Arg(10000)->Apply(FixedIterations);
BENCHMARK(BM_LargeList_Encode_Libprotobuf)->Arg(10000)->Apply(FixedIterations);
BENCHMARK(BM_LargeList_Decode_Model)->Arg(10000)->Apply(FixedIterations);
BENCHMARK(BM_LargeList_Decode_Libprotobuf)->Arg(10000)->Apply(FixedIterations);

// The games list with 500 summaries, the rewrite of the stored summaries and
// a full game fetch reply, each beside libprotobuf on the same bytes.
namespace gr = dice::wirecheck;

// Encodes one root value into a string of its own. The value must hold a type the serializers can
// write as a root, which here means an envelope made by the sample builders.
std::string RootBytes(const std::any& value) {
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(value, writer);
    return writer.Release();
}

// Reads a root and unwraps it from the std::any. Holder is the pointer type, and it is used both
// to ask for the record and to cast the answer, so the two cannot drift apart.
template <class Holder>
Holder ReadRootAs(const Zidavo::Client::Serializers& model, const std::string& bytes) {
    // any_cast matches the type exactly and throws std::bad_any_cast when ReadRoot returns another
    // one, so a wrong Holder ends in an exception and not in a misread object.
    return std::any_cast<Holder>(model.ReadRoot(typeid(Holder), bytes.data(), bytes.size()));
}

// The reply goes out of scope at the end of each pass, so the time includes releasing the decoded
// summaries as well as building them. The libprotobuf version destroys its message at the same
// point.
void BM_GamesList_Decode_Model(benchmark::State& state) {
    const std::string bytes = RootBytes(Samples::GamesListReply(static_cast<int>(state.range(0))));
    const Zidavo::Client::Serializers model;
    for (auto _ : state) {
        auto reply = ReadRootAs<Ptr<Response<Duvevoze::Zidavo::Common::GameListResponse>>>(model, bytes);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_GamesList_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = RootBytes(Samples::GamesListReply(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        gr::GameListResponseReply reply;
        // A failed parse marks the run as an error in the report, so that a quick failure is not
        // taken for a quick decode.
        if (!reply.ParseFromString(bytes)) state.SkipWithError("libprotobuf could not parse the model's bytes");
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

std::vector<std::any> Summaries(int count) {
    // The reply is held: a temporary in the range of a for loop dies before the loop runs.
    const auto reply = Samples::GamesListReply(count);
    // Each element receives its own copy of the pointer to a summary. The elements can therefore
    // be used after the reply is destroyed at the end of this function.
    std::vector<std::any> elements;
    for (const auto& summary : *reply->Data->ShowGames) elements.emplace_back(summary);
    return elements;
}

// Measures WriteRootList, which takes the element type once and the elements as separate std::any
// values, in contrast to WriteRoot with its single root.
void BM_SummariesFile_Write_Model(benchmark::State& state) {
    const auto elements = Summaries(static_cast<int>(state.range(0)));
    const Zidavo::Client::Serializers model;
    // Declared outside the loop because the writer, and the buffer with it, is gone after each
    // pass. The last size is kept for the byte count; as the elements do not change, one pass
    // stands for the others.
    size_t size = 0;
    for (auto _ : state) {
        Zidavo::Client::Wire::ProtoWriter writer;
        model.WriteRootList(typeid(Duvevoze::Zidavo::Common::GameInfoDto), elements, writer);
        // The buffer is looked at in place and not released as a string, so this benchmark does
        // not include handing the result over. BM_Pair_SummariesFile500_Encode_Model does include
        // that step.
        size = writer.Buffer().size();
        benchmark::DoNotOptimize(writer.Buffer().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
void BM_SummariesFile_Write_Libprotobuf(benchmark::State& state) {
    const auto elements = Summaries(static_cast<int>(state.range(0)));
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRootList(typeid(Duvevoze::Zidavo::Common::GameInfoDto), elements, writer);
    gr::GameSummaries file;
    // Buffer's result is converted to an owned std::string for the parser. Failure throws here,
    // before the timing starts, because the loop would otherwise serialise an incomplete message.
    if (!file.ParseFromString(std::string(writer.Buffer()))) throw std::runtime_error("unparsable summaries");
    for (auto _ : state) {
        std::string out = file.SerializeAsString();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.ByteSizeLong()));
}

// The sample supplies only the payload, so it is wrapped in the envelope that both decoders expect
// as the root. The remaining envelope fields keep their defaults.
std::string FullGameReplyBytes() {
    auto envelope = std::make_shared<Response<Duvevoze::Zidavo::Common::GameGetResponse>>();
    envelope->Data = Samples::FullGameReply();
    return RootBytes(envelope);
}

// Setup, allocation sample, loop and count follow in this order on both sides. Moving the sample
// above the encoding of the bytes would add the setup's allocations to the figure per operation.
void BM_GameReply_Decode_Model(benchmark::State& state) {
    const std::string bytes = FullGameReplyBytes();
    const Zidavo::Client::Serializers model;
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        auto reply = ReadRootAs<Ptr<Response<Duvevoze::Zidavo::Common::GameGetResponse>>>(model, bytes);
        benchmark::DoNotOptimize(reply);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_GameReply_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = FullGameReplyBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        gr::GameGetResponseReply reply;
        if (!reply.ParseFromString(bytes)) state.SkipWithError("libprotobuf could not parse the model's bytes");
        benchmark::DoNotOptimize(reply);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Two list lengths let a reader see whether the cost grows in step with the number of summaries or
// whether a fixed part dominates. The tenfold step makes that ratio easy to read from the output.
BENCHMARK(BM_GamesList_Decode_Model)->Arg(50)->Arg(500)->Apply(FixedIterations);
BENCHMARK(BM_GamesList_Decode_Libprotobuf)->Arg(50)->Arg(500)->Apply(FixedIterations);
BENCHMARK(BM_SummariesFile_Write_Model)->Arg(500)->Apply(FixedIterations);
BENCHMARK(BM_SummariesFile_Write_Libprotobuf)->Arg(500)->Apply(FixedIterations);
BENCHMARK(BM_GameReply_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_GameReply_Decode_Libprotobuf)->Apply(FixedIterations);

// ---- the sign-in reply and a batch reply ----------------------------------

std::string SignInReplyBytes() {
    // Fills one user with nested pictures, dates and two maps, then encodes it inside its
    // envelope. It is a small payload of many different field kinds, where the batch reply below
    // is a few large byte strings.
    auto user = std::make_shared<UserLoginResponse>();
    user->Id = 123456;
    user->Name = "player_123456";
    user->DisplayName = "Player One";
    user->UserPicture = Make<UserPicture>();
    user->UserPicture->Small = "https://img.example/u/123456/s.jpg";
    user->UserPicture->Large = "https://img.example/u/123456/l.jpg";
    user->Email = "player@example.com";
    user->SecretKey = "0123456789abcdef0123456789abcdef";
    user->FirstLoginDate = DateTime(2024, 5, 6, 7, 8, 9);
    // Both maps are keyed by the same enum value, one leading to a date and the other to text, so
    // decoding covers two map value types with one entry each.
    user->SsoConnectionDate = MakeMap<SsoType, DateTime>({{SsoType::Facebook, DateTime(2024, 1, 2)}});
    user->SsoId = MakeMap<SsoType, Text>({{SsoType::Facebook, "10001234567"}});
    user->FirstLoginForGame = false;
    auto envelope = std::make_shared<Response<UserLoginResponse>>();
    envelope->Data = user;
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(std::any(envelope), writer);
    // The buffer is copied into a string that belongs to the caller, since the writer is destroyed
    // when this function returns.
    return std::string(writer.Buffer());
}

// Ten member replies of 1 KB each.
std::shared_ptr<BatchedResponse> BatchReply() {
    // The payload is 10 * 1024 = 10240 bytes of content plus a little framing, so decoding it is
    // mostly a matter of copying bytes.
    auto batch = std::make_shared<BatchedResponse>();
    batch->Data = MakeList<Bytes>();
    for (int i = 0; i < 10; ++i) {
        auto part = MakeArray<uint8_t>({});
        // The cast keeps the low eight bits: part 3 at b = 40 gives 283, stored as 27. As 7 is
        // odd, the pattern runs through all 256 byte values before it repeats, so each part
        // contains every value four times.
        for (int b = 0; b < 1024; ++b) part->push_back(static_cast<uint8_t>(b * 7 + i));
        batch->Data->push_back(part);
    }
    return batch;
}

std::string BatchReplyBytes() {
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(std::any(BatchReply()), writer);
    return std::string(writer.Buffer());
}

// The decoded root is a temporary, released at the end of its own statement. Its destruction is
// thus inside the timing, as it is for the generated message in the next benchmark.
void BM_SignInReply_Decode_Model(benchmark::State& state) {
    const std::string bytes = SignInReplyBytes();
    const Zidavo::Client::Serializers model;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.ReadRoot(typeid(Response<UserLoginResponse>), bytes.data(), bytes.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_SignInReply_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = SignInReplyBytes();
    for (auto _ : state) {
        pb::UserLoginResponseEnvelope message;
        benchmark::DoNotOptimize(message.ParseFromString(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Decodes the ten byte strings through the model. Its input is the same as that of the libprotobuf
// and hand-coded versions, so the three results can be read side by side.
void BM_BatchReply_Decode_Model(benchmark::State& state) {
    const std::string bytes = BatchReplyBytes();
    const Zidavo::Client::Serializers model;
    for (auto _ : state) benchmark::DoNotOptimize(model.ReadRoot(typeid(BatchedResponse), bytes.data(), bytes.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_BatchReply_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = BatchReplyBytes();
    for (auto _ : state) {
        pb::BatchedResponse message;
        benchmark::DoNotOptimize(message.ParseFromString(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
// The hand-written reader the request road used before, kept here only as
// the reference the model's batch decode replaced.
void BM_BatchReply_Decode_FormerHandCodec(benchmark::State& state) {
    const std::string bytes = BatchReplyBytes();
    using Zidavo::Client::Wire::ProtoReader;
    // The reader, the flag and the list are all new in each pass. The optional keeps a reply
    // without any list element distinct from one with an empty list, and it is only filled when
    // the first element arrives.
    for (auto _ : state) {
        ProtoReader reader(bytes.data(), bytes.size());
        // The default stands when the reply has no field 2, so an envelope that leaves the flag
        // out counts as a success.
        bool isSuccess = true;
        std::optional<std::vector<std::vector<uint8_t>>> data;
        // A field number of 0 ends the loop; any other number must be followed by exactly one read
        // or skip of its value.
        while (uint32_t field = reader.ReadFieldHeader()) {
            if (field == 2) {
                isSuccess = reader.ReadBool();
            } else if (field == 101) {
                if (!data) data.emplace();
                // A fresh vector is needed for each occurrence because AppendBytes adds to what
                // the vector already holds. Reusing one would join the parts together.
                std::vector<uint8_t> element;
                reader.AppendBytes(element);
                // Moving hands the filled buffer to the list, which saves a second copy of about 1
                // KB for each part.
                data->push_back(std::move(element));
            } else {
                // Fields the loop does not know still have to be consumed. Without this the next
                // header would be read from the middle of the skipped value.
                reader.SkipField();
            }
        }
        benchmark::DoNotOptimize(isSuccess);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_SignInReply_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_SignInReply_Decode_Libprotobuf)->Apply(FixedIterations);
BENCHMARK(BM_BatchReply_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_BatchReply_Decode_Libprotobuf)->Apply(FixedIterations);
BENCHMARK(BM_BatchReply_Decode_FormerHandCodec)->Apply(FixedIterations);



// ---- the start-up read of "Towers-v3.dat": 20 towers of 5 tiers ----------------

Ptr<Duvevoze::Common::RewardModel> TowerReward(int n) {
    // The number fixes both key and amount: 3 gives "coins-3" with a quantity of 300, and 0 gives
    // "coins-0" with a quantity of 0. StoredTower uses it at three levels: tower, tier and
    // challenge.
    auto reward = RecordModel::Make<Duvevoze::Common::RewardModel>();
    reward->SetCommodityKey("coins-" + std::to_string(n));
    reward->CategoryKey = "currency";
    reward->SetQuantity(100 * n);
    return reward;
}

Ptr<Duvevoze::Zidavo::Common::TowerInfoModel> StoredTower(int t) {
    using namespace Duvevoze::Zidavo::Common;
    // Builds one tower with its status. The index goes into the ids and names, so the twenty
    // records of the file are distinct while having the same shape.
    auto info = RecordModel::Make<TowerInfoModel>();
    // The chained assignment leaves the local name and info->Tower pointing at the same object, so
    // what is set through the short name below ends up in the stored record. challenge->Master and
    // info->Status are handled alike.
    auto tower = info->Tower = RecordModel::Make<TowerModel>();
    tower->Id = "tower-" + std::to_string(t);
    tower->Name = "The tower of masters " + std::to_string(t);
    tower->StartDate = DateTime(2026, 12, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    tower->EndDate = DateTime(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    tower->Skin = RecordModel::Make<Duvevoze::Common::PropertyGroupApiModel>();
    tower->Skin->GroupId = t;
    // The properties are JSON carried as plain text. The codecs treat it as one string, so its
    // length matters to the measurement and its structure does not.
    tower->Skin->PropertiesJson = R"({"background":"#102030","title":"Climb the tower","banner":"towers/banner.png"})";
    tower->TowerRewards = RecordModel::MakeArray<Ptr<TowerRewardModel>>();
    for (int r = 0; r < 2; ++r) {
        auto reward = RecordModel::Make<TowerRewardModel>();
        reward->CompletionCount = r + 1;
        // Neighbouring entries share a reward key: completion count 1 gives coins-0 and coins-1,
        // and count 2 gives coins-1 and coins-2.
        reward->Rewards = RecordModel::MakeArray<Ptr<Duvevoze::Common::RewardModel>>({TowerReward(r), TowerReward(r + 1)});
        tower->TowerRewards->push_back(reward);
    }
    tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>();
    // Five tiers with four challenges each make 20 challenges per tower and 400 in the whole file.
    // Nearly all of the file's strings come from this part, so changing either bound changes the
    // measured size a great deal.
    for (int i = 0; i < 5; ++i) {
        auto tier = RecordModel::Make<TierModel>();
        tier->Name = "Tier " + std::to_string(i);
        tier->Theme = "theme-" + std::to_string(i);
        tier->HeaderPath = "towers/tiers/header-" + std::to_string(i) + ".png";
        tier->HeaderPathLarge = "towers/tiers/header-" + std::to_string(i) + "@2x.png";
        tier->SetTierRewards(RecordModel::MakeArray<Ptr<Duvevoze::Common::RewardModel>>({TowerReward(i)}));
        tier->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>();
        for (int m = 0; m < 4; ++m) {
            auto challenge = RecordModel::Make<MasterChallengeModel>();
            auto master = challenge->Master = RecordModel::Make<MasterModel>();
            master->Id = "master-" + std::to_string(i) + "-" + std::to_string(m);
            master->Name = "Master " + std::to_string(m);
            master->Theme = "gold";
            master->ThemeSettings = RecordModel::Make<MasterThemeModel>();
            master->ThemeSettings->BackgroundTopColor = "#FFD700";
            master->ThemeSettings->BackgroundBottomColor = "#B8860B";
            master->ThemeSettings->BackgroundStrokeColor = "#000000";
            // The avatar paths are built from the id, which is dereferenced here and so has to be
            // set first. For tier 1 and challenge 2 the result is "masters/master-1-2.png".
            master->AvatarPath = "masters/" + *master->Id + ".png";
            master->AvatarPathLarge = "masters/" + *master->Id + "@2x.png";
            master->LockedAvatarPath = "masters/locked.png";
            master->LockedAvatarPathLarge = "masters/locked@2x.png";
            // The score range moves up by 10 with each challenge and stays 100 wide: the first is
            // 150 to 250 and the fourth 180 to 280.
            challenge->MinScore = 150 + 10 * m;
            challenge->MaxScore = 250 + 10 * m;
            challenge->SetRewards(RecordModel::MakeArray<Ptr<Duvevoze::Common::RewardModel>>({TowerReward(m)}));
            tier->MasterChallenges->push_back(challenge);
        }
        tower->Tiers->push_back(tier);
    }
    auto status = info->Status = RecordModel::Make<TowerStatusModel>();
    // Both indices start at 0 and point inside the lists built above, at the third of five tiers
    // and the second of four challenges.
    status->SetTierIndex(2);
    status->SetMasterChallengeIndex(1);
    status->MasterChallengeStatus = MasterChallengeStatus::InProgress;
    status->ExpirationCostKey = "gems";
    status->ExpirationCost = 5;
    status->EntryEndTime = DateTime(2026, 12, 29, 0, 0, 0, 0, DateTimeKind::Utc);
    status->GameCreatedDate = DateTime(2026, 12, 27, 12, 0, 0, 0, DateTimeKind::Utc);
    status->GameId = "game-" + std::to_string(t);
    status->StreakCount = 3;
    status->HighestDefeatedChallenge = RecordModel::Make<TowerPositionModel>();
    status->PayAheadCost = 0;
    status->PayAheadCostKey = "gems";
    return info;
}

// Writes the towers as a root list, not as one record that contains a list. They must therefore be
// read back with ReadRootList on the model's side and as pb::TowersFile on libprotobuf's. Both
// readers check for the count of 20 used here, so the numbers have to change together.
std::string TowersFileBytes() {
    std::vector<std::any> towers;
    for (int t = 0; t < 20; ++t) towers.emplace_back(StoredTower(t));
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRootList(typeid(Duvevoze::Zidavo::Common::TowerInfoModel), towers, writer);
    return writer.Release();
}

void BM_TowersFile_Decode_Model(benchmark::State& state) {
    const Zidavo::Client::Serializers model;
    const std::string bytes = TowersFileBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        auto towers = model.ReadRootList(typeid(Duvevoze::Zidavo::Common::TowerInfoModel), bytes.data(), bytes.size());
        // Comparing the count catches a decode that ended without an error but returned only part
        // of the file. The check runs inside the timed loop, where it costs next to nothing beside
        // the decode.
        if (towers.size() != 20) state.SkipWithError("the model read another number of towers");
        benchmark::DoNotOptimize(towers);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_TowersFile_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = TowersFileBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        pb::TowersFile file;
        // The count is looked at only when parsing succeeded, because the first condition ends the
        // test early. One message therefore covers both a failed parse and a wrong number of
        // towers.
        if (!file.ParseFromString(bytes) || file.towers_size() != 20)
            state.SkipWithError("libprotobuf could not parse the model's bytes");
        benchmark::DoNotOptimize(file);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_TowersFile_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_TowersFile_Decode_Libprotobuf)->Apply(FixedIterations);

// ---- a ranked-play leaderboard page ----------------------------------------

// 100 rows, each with a full player: names, picture, vanity items, two
// behaviours, presence and the ranked-play rank.
std::any LeaderboardPage() {
    using Duvevoze::Zidavo::Common::DiceUserInfo;
    using Duvevoze::Zidavo::Common::RankedPlayRankModel;
    // Builds the page from the rows up and wraps it in an envelope at the end. The any returned
    // holds the pointer to the envelope, so callers share one page and do not copy the 100 rows.
    auto page = std::make_shared<LeaderboardResponse<DiceUserInfo>>();
    page->Leaderboard = MakeList<Ptr<LeaderboardEntry<DiceUserInfo>>>();
    for (int i = 0; i < 100; ++i) {
        auto player = std::make_shared<DiceUserInfo>();
        player->UserId = 100000 + i;
        player->Name = "player_" + std::to_string(100000 + i);
        player->DisplayName = "Player " + std::to_string(i);
        player->UserPicture = Make<UserPicture>();
        player->UserPicture->Small = "https://img.example/u/" + std::to_string(i) + "/s.jpg";
        player->UserPicture->Medium = "https://img.example/u/" + std::to_string(i) + "/m.jpg";
        player->TotalStarsEarned = 1200 + i;
        player->Level = 40 + i % 20;
        player->StarLevel = 3;
        player->EquippedVanityItems = Make<EquippedVanityItems>();
        // Items is filled without being created here, so it relies on EquippedVanityItems
        // providing its own map. The Behaviors list of the player is used in the same way below.
        player->EquippedVanityItems->Items->emplace(EquippedVanityItems::DiceDomain, "dice_gold");
        player->EquippedVanityItems->Items->emplace(EquippedVanityItems::FramesDomain, "frame_star");
        player->EquippedVanityItems->UserId = player->UserId;
        for (const char* behavior : {"Competitive", "Social"}) {
            auto b = Make<UserBehaviorDto>();
            b->Behavior = behavior;
            b->DisplayName = behavior;
            b->Weight = 5;
            player->Behaviors->push_back(b);
        }
        player->Presence = Make<Presence::PresenceDto>();
        // The remainder keeps the minutes below 60: row 75 gets 10:15. Plain i would leave the
        // valid range from row 60 on.
        player->Presence->LastActivity = DateTime(2026, 12, 27, 10, i % 60, 0);
        player->RankedPlayRank = Make<RankedPlayRankModel>();
        player->RankedPlayRank->Wins = 10 + i;
        player->RankedPlayRank->MasterWinStreak = i % 7;
        auto entry = Make<LeaderboardEntry<DiceUserInfo>>();
        entry->UserId = player->UserId;
        entry->Rank = i + 1;
        entry->DisplayRank = i + 1;
        // Scores fall by 13 with each row, from 50000 to 48713 in row 99, so the order agrees with
        // the ranks 1 to 100 set above.
        entry->Score = 50000 - i * 13;
        entry->Player = player;
        page->Leaderboard->push_back(entry);
    }
    page->TotalEntries = 250000;
    page->Standings = Make<StandingsResponse>();
    page->Standings->PlayerHighScore = 31000;
    page->Standings->GrandPrizeScore = 50000;
    auto envelope = std::make_shared<Response<LeaderboardResponse<DiceUserInfo>>>();
    envelope->Data = page;
    return envelope;
}

std::string LeaderboardPageBytes() {
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(LeaderboardPage(), writer);
    return std::string(writer.Buffer());
}

// ReadRoot is given the envelope type and answers with a shared pointer to it, so the cast names
// std::shared_ptr<Page> and not Page itself.
void BM_LeaderboardPage_Decode_Model(benchmark::State& state) {
    using Page = Response<LeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>;
    const Zidavo::Client::Serializers model;
    const std::string bytes = LeaderboardPageBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        auto page = std::any_cast<std::shared_ptr<Page>>(model.ReadRoot(typeid(Page), bytes.data(), bytes.size()));
        if (page->Data->Leaderboard->size() != 100) state.SkipWithError("the model read another number of rows");
        benchmark::DoNotOptimize(page);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_LeaderboardPage_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = LeaderboardPageBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        pb::LeaderboardResponseEnvelope page;
        // The row count is read through the envelope's data message, which matches the place where
        // the model's check finds it, in page->Data->Leaderboard.
        if (!page.ParseFromString(bytes) || page.data().leaderboard_size() != 100)
            state.SkipWithError("libprotobuf could not parse the model's bytes");
        benchmark::DoNotOptimize(page);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_LeaderboardPage_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_LeaderboardPage_Decode_Libprotobuf)->Apply(FixedIterations);

// "WeeklyChallenges.dat": the record the weekly challenge keeps on the
// device, ten challenges with their featured prize and five milestones each,
// read as the local storage reads it once the file is unscrambled.
std::string WeeklyChallengesBytes() {
    namespace RC = Duvevoze::Common::RecurringChallenges;
    // All dates are computed from tick counts, so the challenges follow each other without gaps:
    // each starts seven days after the one before, at the moment that one ends.
    auto challenges = std::make_shared<RC::RecurringChallengesResponse>();
    challenges->Challenges = MakeList<Ptr<RC::RecurringChallengeDto>>();
    const int64_t day = TimeSpan::TicksPerDay;
    for (int i = 0; i < 10; ++i) {
        auto c = std::make_shared<RC::RecurringChallengeDto>();
        c->Id = 9000 + i;
        // The constant counts days since the Unix epoch. Day 20800 is 13 December 2026, so the
        // first challenge runs from there to 20 December and the second begins on 20 December.
        c->PeriodStartDate = DateTime(DateTime::UnixEpochTicks + (20800 + 7 * i) * day);
        c->PeriodEndDate = DateTime(DateTime::UnixEpochTicks + (20807 + 7 * i) * day);
        // The warning falls one day before the end plus one hour, taking ten million ticks to the
        // second. The LL suffix is needed because 36,000,000,000 does not fit in a 32-bit int.
        c->WarningDate = DateTime(DateTime::UnixEpochTicks + (20806 + 7 * i) * day + 3600LL * 10'000'000);
        c->CurrentScore = 1350 + i;
        c->Goal = 5000;
        c->FeaturedItem = std::make_shared<RC::RecurringChallengeFeaturedItemDto>();
        c->FeaturedItem->CommodityKey = "VanityDice.WeeklyGold" + std::to_string(i);
        c->FeaturedItem->Quantity = 1;
        c->Milestones = MakeList<Ptr<RC::RecurringChallengeMilestoneDto>>();
        for (int m = 1; m <= 5; ++m) {
            auto milestone = std::make_shared<RC::RecurringChallengeMilestoneDto>();
            milestone->Score = m * 1000;
            // The fifth milestone, at a score of 5000, coincides with the goal and is the only one
            // with the larger box.
            milestone->PrizeBoxTypeId = m == 5 ? "MegaPrizeBox" : "SmallPrizeBox";
            // Only milestones 1 and 2 receive a box id. The other three leave the field unset, so
            // the payload contains records both with and without it.
            if (m <= 2) milestone->PrizeBoxId = "pb-" + std::to_string(i) + "-" + std::to_string(m);
            c->Milestones->push_back(milestone);
        }
        challenges->Challenges->push_back(c);
    }
    // Day 20803 plus 12345 seconds is 03:25:45 on 16 December 2026, which lies within the first
    // challenge and before the start of the others.
    challenges->CurrentTime = DateTime(DateTime::UnixEpochTicks + 20803 * day + 12345LL * 10'000'000);
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(std::any(challenges), writer);
    return std::string(writer.Buffer());
}

// The file is decoded as a single root, not as a root list. The check on ten challenges must stay
// in step with the loop in WeeklyChallengesBytes, as must the one in the libprotobuf version.
void BM_WeeklyChallengesFile_Decode_Model(benchmark::State& state) {
    using Root = Duvevoze::Common::RecurringChallenges::RecurringChallengesResponse;
    const Zidavo::Client::Serializers model;
    const std::string bytes = WeeklyChallengesBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        auto root = std::any_cast<std::shared_ptr<Root>>(model.ReadRoot(typeid(Root), bytes.data(), bytes.size()));
        if (root->Challenges->size() != 10) state.SkipWithError("the model read another number of challenges");
        benchmark::DoNotOptimize(root);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_WeeklyChallengesFile_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = WeeklyChallengesBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        pb::RecurringChallengesResponse root;
        if (!root.ParseFromString(bytes) || root.challenges_size() != 10)
            state.SkipWithError("libprotobuf could not parse the model's bytes");
        benchmark::DoNotOptimize(root);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_WeeklyChallengesFile_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_WeeklyChallengesFile_Decode_Libprotobuf)->Apply(FixedIterations);

}  // namespace

// ---- the player's maze -------------------------------------------------------

#include "records/events/MazeRecords.h"
#include "tests/wire/proto/maze_check.pb.h"

namespace {

// A 20 x 20 map, every cell with its reward, three shard rewards and the
// rewards of the last exploration, in its reply envelope.
std::any MazeReply() {
    using namespace Duvevoze::Zidavo::Common::Maze;
    // Local helper for the many key and quantity pairs of the maze: cell rewards, shard rewards
    // and unlock costs. Each call makes a new record, so no two places share one.
    auto line = [](const std::string& key, int32_t quantity) {
        auto l = Make<LineItemAdjustmentDto>();
        l->SetCommodityKey(key);
        l->SetQuantity(quantity);
        return l;
    };
    auto maze = std::make_shared<MazeEventDto>();
    maze->Id = "winter-maze-2026";
    maze->Name = "Winter maze";
    maze->Description = "Find the way through the snow";
    maze->StartDate = DateTime(2026, 12, 1, 0, 0, 0);
    maze->WarningDate = DateTime(2026, 12, 29, 0, 0, 0);
    maze->EndDate = DateTime(2026, 12, 31, 0, 0, 0);
    maze->Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            auto cell = Make<UserMazeCellDto>();
            // Status, cost, reward and flags are all derived from the coordinates, so the map is
            // varied but the same on every run. Cell (2, 3) has status value 5 % 3 = 2, cost 2 + 6
            // % 5 = 3 and a reward of two "BonusRoll".
            cell->Status = static_cast<MazeCellStatus>((x + y) % 3);
            cell->Cost = 2 + (x * y) % 5;
            cell->Reward = line((x + y) % 2 ? "BonusRoll" : "Maze.Shard", 1 + (x + y) % 4);
            // The product is odd only when both coordinates are odd, so 10 * 10 = 100 of the 400
            // cells have a hidden reward. The fixed cost next to it applies to the 20 cells of the
            // diagonal.
            cell->HiddenReward = (x * y) % 2 == 1;
            cell->FixedCost = x == y;
            // emplace keeps the first entry when a key is already present. The 400 cells expected
            // by both decoders therefore depend on each coordinate pair giving its own key.
            maze->Map->emplace(MazeUtility::GetTileCoordinateKey(x, y), cell);
        }
    maze->Currency = 140;
    maze->RewardProgress = MakeMap<std::string, Ptr<UserMazeRewardProgressDto>>();
    for (int i = 0; i < 3; ++i) {
        auto reward = Make<UserMazeRewardProgressDto>();
        reward->Id = "reward-" + std::to_string(i);
        reward->Name = "Reward " + std::to_string(i);
        reward->Reward = line("Golden.VanityDice", 1);
        reward->UnlockCost = line("Maze.Shard", 10 + i);
        reward->UnlockCostOwned = 4;
        reward->InstantUnlockCost = line("Maze.Currency", 80);
        // The reward is filed under its own id, so the id must be set before this line
        // dereferences it.
        maze->RewardProgress->emplace(*reward->Id, reward);
    }
    maze->ExploreCostPerHiddenCell = 3;
    maze->EarnedRewards = MakeList<Ptr<GrantedLineItemAdjustmentDto>>();
    auto granted = Make<GrantedLineItemAdjustmentDto>();
    granted->SetCommodityKey("BonusRoll");
    granted->SetQuantity(2);
    maze->EarnedRewards->push_back(granted);
    maze->CurrencyName = "Maze coins";
    maze->CurrencyIcon = "MazeCoin";
    maze->StartingCellKey = "0,0";
    maze->MazeIcon = "Maze";
    auto envelope = std::make_shared<Response<MazeEventResponse>>();
    // Three objects lie around the maze: the envelope, its response and the event inside that
    // response. The decoders reach the map along the same path, as Data, MazeEvent and Map.
    envelope->Data = std::make_shared<MazeEventResponse>();
    envelope->Data->MazeEvent = maze;
    return envelope;
}

std::string MazeReplyBytes() {
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(MazeReply(), writer);
    return std::string(writer.Buffer());
}

void BM_MazeReply_Decode_Model(benchmark::State& state) {
    using Reply = Response<Duvevoze::Zidavo::Common::Maze::MazeEventResponse>;
    const Zidavo::Client::Serializers model;
    const std::string bytes = MazeReplyBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        auto reply = std::any_cast<std::shared_ptr<Reply>>(model.ReadRoot(typeid(Reply), bytes.data(), bytes.size()));
        // As the cells are stored in a map, the size counts distinct keys. A decoder that mixed up
        // keys would show fewer than 400 even if it had read every entry.
        if (reply->Data->MazeEvent->Map->size() != 400) state.SkipWithError("the model read another number of cells");
        benchmark::DoNotOptimize(reply);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_MazeReply_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = MazeReplyBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        pb::MazeEventResponseEnvelope reply;
        if (!reply.ParseFromString(bytes) || reply.data().mazeevent().map_size() != 400)
            state.SkipWithError("libprotobuf could not parse the model's bytes");
        benchmark::DoNotOptimize(reply);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_MazeReply_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_MazeReply_Decode_Libprotobuf)->Apply(FixedIterations);

}  // namespace

#endif  // DICE_WIRE_PROTO

// ---- the event lobby file ("Events-v3.dat", read at start-up) --------------

#ifdef DICE_WIRE_PROTO

#include "records/events/EventRecords.h"
#include "tests/wire/proto/events_check.pb.h"

namespace {

// A lobby as the server sends it: 100 events with two rewards each, 20
// marquees, 10 sections of event ids and game elements, content keys.
std::string EventLobbyFileBytes() {
    using namespace Duvevoze::Common;
    using RecordModel::Make;
    using RecordModel::MakeList;
    // Builds the whole lobby, then encodes it as one root. Event ids, content keys and section
    // contents refer to each other, so the ranges used in the three loops have to be changed
    // together.
    auto lobby = std::make_shared<EventsResponse>();
    lobby->Version = "2026-12-29T01:00:00Z#41";
    auto reward = [](const char* key, int32_t quantity) {
        auto r = Make<RewardModel>();
        r->SetCommodityKey(key);
        r->CategoryKey = "Currency";
        r->SetQuantity(quantity);
        return r;
    };
    lobby->Events = MakeList<Ptr<EventModel>>({});
    for (int i = 0; i < 100; ++i) {
        auto e = Make<EventModel>();
        e->Id = 1000 + i;
        e->Order = i;
        // The day stays between 1 and 28, which is valid in both months: event 30 runs from 3
        // December to 3 January. Each event thus lasts 31 days.
        e->StartTime = DateTime(2026, 12, 1 + i % 28, 8, 0, 0);
        e->EndTime = DateTime(2027, 1, 1 + i % 28, 8, 0, 0);
        e->IconUrl = "https://cdn.example.com/events/icon-" + std::to_string(i) + ".png";
        e->Category = static_cast<EventCategory>(i % 6);
        e->Title = "Weekend tournament " + std::to_string(i);
        e->Subtitle = "Play three games to win";
        e->ButtonText = "Play";
        e->DeepLinkUrl = "dice://tournaments/" + std::to_string(i);
        e->DetailsPageDescription = "Score the most points over three games to climb the standings and win prizes.";
        e->DetailsPageButtonText = "Enter";
        e->DetailsPageButtonDeepLinkUrl = "dice://tournaments/" + std::to_string(i) + "/enter";
        e->DetailsPageImageUrl = "https://cdn.example.com/events/details-" + std::to_string(i) + ".png";
        e->Rewards = MakeList<Ptr<RewardModel>>({reward("Coins", 100 + i), reward("BonusRoll", 3)});
        e->Metadata = R"({"theme":"winter","priority":"2"})";
        // Marks events 0, 3, 6 and so on, 34 in all. The next flag hides the last event of each
        // group of ten, so both booleans occur with either value.
        e->ShowInSuggestedCell = i % 3 == 0;
        e->HideFromEventLobby = i % 10 == 9;
        // Integer division puts ten events in each pack: events 0 to 9 use "events-pack-0" and 90
        // to 99 use "events-pack-9". The upcoming keys at the end of the lobby continue with 10
        // and 11.
        e->DlcKey = "events-pack-" + std::to_string(i / 10);
        lobby->Events->push_back(e);
    }
    lobby->Marquees = MakeList<Ptr<MarqueeModel>>({});
    for (int i = 0; i < 20; ++i) {
        auto m = Make<MarqueeModel>();
        m->Id = 500 + i;
        m->Order = i;
        m->StartTime = DateTime(2026, 12, 20, 0, 0, 0);
        m->EndTime = DateTime(2027, 1, 3, 0, 0, 0);
        m->DurationSeconds = 6;
        m->IconUrl = "https://cdn.example.com/marquees/icon-" + std::to_string(i) + ".png";
        m->BannerBackground = "https://cdn.example.com/marquees/banner-" + std::to_string(i) + ".png";
        m->Category = EventCategory::MainLobby;
        m->Title = "New dice skins";
        m->Subtitle = "Only this week";
        m->ButtonText = "Shop";
        m->DeepLinkUrl = "dice://store/skins";
        m->Rewards = MakeList<Ptr<RewardModel>>({reward("DiceSkinWinter", 1)});
        m->Metadata = "{}";
        lobby->Marquees->push_back(m);
    }
    lobby->Sections = MakeList<Ptr<SectionModel>>({});
    for (int i = 0; i < 10; ++i) {
        auto s = Make<SectionModel>();
        s->Title = "Section " + std::to_string(i);
        s->Order = i;
        s->Metadata = R"({"layout":"row"})";
        s->Content = Make<SectionContentModel>();
        s->Content->EventIds = MakeList<int32_t>({});
        // Section i lists ten consecutive ids: section 3 has 1030 to 1039. The ten sections
        // together name each id from 1000 to 1099 once, the same ids the event loop assigned.
        for (int j = 0; j < 10; ++j) s->Content->EventIds->push_back(1000 + i * 10 + j);
        auto element = Make<GameElementModel>();
        element->Key = "TreeClimb";
        element->Metadata = "{}";
        s->Content->GameElements = MakeList<Ptr<GameElementModel>>({element});
        lobby->Sections->push_back(s);
    }
    lobby->UpcomingDlcKeys = MakeList<std::string>({"events-pack-10", "events-pack-11"});
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(std::any(lobby), writer);
    return std::string(writer.Buffer());
}

void BM_EventLobbyFile_Decode_Model(benchmark::State& state) {
    using Lobby = Duvevoze::Common::EventsResponse;
    const Zidavo::Client::Serializers model;
    const std::string bytes = EventLobbyFileBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        auto lobby = std::any_cast<std::shared_ptr<Lobby>>(model.ReadRoot(typeid(Lobby), bytes.data(), bytes.size()));
        // All three top-level lists are compared, since one of them could be lost while the others
        // were complete. The figures repeat the loop bounds in EventLobbyFileBytes.
        if (lobby->Events->size() != 100 || lobby->Marquees->size() != 20 || lobby->Sections->size() != 10)
            state.SkipWithError("the model read another lobby");
        benchmark::DoNotOptimize(lobby);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_EventLobbyFile_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = EventLobbyFileBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        dice::wirecheck::EventsResponse lobby;
        if (!lobby.ParseFromString(bytes) || lobby.events_size() != 100 || lobby.marquees_size() != 20 ||
            lobby.sections_size() != 10)
            state.SkipWithError("libprotobuf could not parse the model's bytes");
        benchmark::DoNotOptimize(lobby);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_EventLobbyFile_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_EventLobbyFile_Decode_Libprotobuf)->Apply(FixedIterations);

}  // namespace

#endif  // DICE_WIRE_PROTO

// ---- the active-tournament list ------------------------------------------------

#ifdef DICE_WIRE_PROTO

#include "records/competition/TournamentRecords.h"
#include "tests/wire/proto/tournament_check.pb.h"

namespace {

// The reply of "tournaments" with 50 tournaments, each with its metadata (two
// entry costs), three prize tiers and the player's state.
std::string TournamentListBytes() {
    // Quantities arrive as text and go through Decimal::Parse, whose result is dereferenced
    // without a test. Callers must pass text that is a valid number.
    auto commodity = [](const char* key, const char* quantity) {
        auto c = Make<TournamentCommodity>();
        c->Key = key;
        c->CategoryKey = "Currency";
        c->Quantity = *Decimal::Parse(quantity);
        return c;
    };
    auto list = std::make_shared<TournamentResponseModel>();
    list->ActiveTournaments = MakeList<Ptr<TournamentModel>>();
    for (int i = 0; i < 50; ++i) {
        auto t = Make<TournamentModel>();
        t->TournamentMetadata = Make<TournamentMetadataModel>();
        // The reference saves repeating the path to the metadata. It refers to the object itself,
        // so TournamentMetadata must not be given another object while it is in use.
        auto& m = *t->TournamentMetadata;
        m.Id = "tournament-" + std::to_string(1000 + i);
        // Every fifth tournament, starting with the first, is a daily one and the rest are
        // premium, giving 10 and 40. The type below and the free entry of the player use the same
        // remainder and must agree with it.
        m.Name = i % 5 ? "Premium Showdown" : "Daily Tournament";
        m.Description = "Score high to win gems and bonus rolls";
        m.Start = DateTime(2026, 12, 28, 8, 0, 0);
        // The end falls on 29, 30 or 31 December, so the day stays within the month. The last
        // entry is one hour before the end on the same day.
        m.End = DateTime(2026, 12, 29 + i % 3, 8, 0, 0);
        m.LastEntry = DateTime(2026, 12, 29 + i % 3, 7, 0, 0);
        m.Type = i % 5 ? TournamentType::Premium : TournamentType::Daily;
        m.EntryCost = MakeList<Ptr<TournamentCommodity>>({commodity("ZizizevEdud", "250"), commodity("Gems", "5")});
        m.Status = TournamentStatus::Active;
        m.IconUrl = "https://img.example/tournaments/" + std::to_string(i) + ".png";
        t->LeaderboardId = "lb-" + std::to_string(1000 + i);
        t->BuddiesLeaderboardId = "blb-" + std::to_string(1000 + i);
        t->Standings = MakeList<Ptr<TournamentRankStanding>>();
        for (int tier = 0; tier < 3; ++tier) {
            auto s = Make<TournamentRankStanding>();
            s->Rewards = MakeList<Ptr<TournamentCommodity>>({commodity("Gems", tier == 0 ? "100" : "25")});
            // Only the first tier gets a second reward, so the nested reward lists differ in
            // length: two entries, then one and one.
            if (tier == 0) s->Rewards->push_back(commodity("BonusRoll", "3"));
            s->RankMethod = tier == 2 ? LeaderboardRankMethod::Percentage : LeaderboardRankMethod::Fixed;
            // The first two tiers use fixed ranks, 1 and then 9 + 1 = 10. The third has the
            // percentage method, for which the threshold is 10 as well.
            s->RankThreshold = tier == 2 ? 10 : tier * 9 + 1;
            s->RankScore = 1500 - tier * 400 + i;
            t->Standings->push_back(s);
        }
        t->PlayerData = Make<ActiveTournamentV4PlayerModel>();
        t->PlayerData->NumEntries = i % 4;
        t->PlayerData->HasFreeEntry = i % 5 == 0;
        // Players with no entries, at i = 0, 4, 8 and so on, keep the high score unset, so the
        // list mixes records with and without this field.
        if (i % 4) t->PlayerData->HighScore = 700 + i;
        list->ActiveTournaments->push_back(t);
    }
    auto envelope = std::make_shared<Response<TournamentResponseModel>>();
    envelope->Data = list;
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(std::any(envelope), writer);
    return std::string(writer.Buffer());
}

void BM_TournamentList_Decode_Model(benchmark::State& state) {
    using List = Response<TournamentResponseModel>;
    const Zidavo::Client::Serializers model;
    const std::string bytes = TournamentListBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        auto list = std::any_cast<std::shared_ptr<List>>(model.ReadRoot(typeid(List), bytes.data(), bytes.size()));
        // The count is taken through the envelope's Data, so this test also reads a nested object
        // the decoder has to have created.
        if (list->Data->ActiveTournaments->size() != 50) state.SkipWithError("the model read another number of tournaments");
        benchmark::DoNotOptimize(list);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_TournamentList_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = TournamentListBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        pb::TournamentResponseModelEnvelope list;
        if (!list.ParseFromString(bytes) || list.data().activetournaments_size() != 50)
            state.SkipWithError("libprotobuf could not parse the model's bytes");
        benchmark::DoNotOptimize(list);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_TournamentList_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_TournamentList_Decode_Libprotobuf)->Apply(FixedIterations);

}  // namespace

// ---- the pairs a codec change is measured by ---------------------------------
//
// Each payload encoded and decoded by the model and by libprotobuf's
// generated code, on the same bytes, with the heap allocations per operation.

namespace {

namespace Pairs {

using Zidavo::Client::Serializers;
using Zidavo::Client::Wire::ProtoWriter;

// Encodes a root with a serializer and a writer of its own. BytesOf calls it once for each
// payload, so its cost stays out of the measured loops.
std::string Written(const std::any& root) {
    ProtoWriter writer;
    Serializers().WriteRoot(root, writer);
    return writer.Release();
}

// The caller passes a root that already exists, so only writing and releasing the string are
// measured. size is set in the loop and read after it, because each pass destroys its own string.
void EncodeModel(benchmark::State& state, const std::any& root) {
    const Serializers model;
    const uint64_t before = DiceBench::HeapAllocations();
    size_t size = 0;
    for (auto _ : state) {
        ProtoWriter writer;
        model.WriteRoot(root, writer);
        std::string bytes = writer.Release();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// The message is parsed before the allocation sample, so only the output strings are counted. The
// byte rate uses the length of the input given, which is the same length the decode benchmarks
// report on.
template <class Message>
void EncodeLibprotobuf(benchmark::State& state, const std::string& bytes) {
    Message message;
    if (!message.ParseFromString(bytes)) throw std::runtime_error("libprotobuf could not parse the model's bytes");
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        std::string out = message.SerializeAsString();
        benchmark::DoNotOptimize(out);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Holder is the pointer type held in the roots, and it is used only to tell ReadRoot what to read.
// The result stays in its std::any, so there is no cast inside the timing.
template <class Holder>
void DecodeModel(benchmark::State& state, const std::string& bytes) {
    const Serializers model;
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        std::any value = model.ReadRoot(typeid(Holder), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(value);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The message lives for one pass only, so the count covers its nested objects each time and does
// not profit from memory kept by the pass before.
template <class Message>
void DecodeLibprotobuf(benchmark::State& state, const std::string& bytes) {
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        Message message;
        if (!message.ParseFromString(bytes)) state.SkipWithError("libprotobuf could not parse the model's bytes");
        benchmark::DoNotOptimize(message);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The payloads, made once.
// The plain reply envelope (the registered one) with the nested error.
const std::any& EnvelopeRoot() {
    // A static local is initialised on the first call and then kept, so the root has one address
    // for the rest of the run. BytesOf depends on that address. The lambda allows several
    // statements in the initialisation.
    static const std::any root = [] {
        const auto full = MakeEnvelope();
        auto envelope = std::make_shared<Response<>>();
        // Only the error, the flag and the trace are taken over, because the payload of
        // MakeEnvelope belongs to a Response of another type. This makes the pair's envelope
        // smaller than that of the BM_Envelope benchmarks.
        envelope->Error = full.Error;
        envelope->IsSuccess = full.IsSuccess;
        envelope->Trace = full.Trace;
        return std::any(envelope);
    }();
    return root;
}
const std::any& TurnRoot() {
    static const std::any root = TurnRequest();
    return root;
}
const std::any& GameRoot() {
    static const std::any root = GameRecord();
    return root;
}
const std::any& GameReplyRoot() {
    static const std::any root = [] {
        auto envelope = std::make_shared<Response<Duvevoze::Zidavo::Common::GameGetResponse>>();
        envelope->Data = Samples::FullGameReply();
        return std::any(envelope);
    }();
    return root;
}
const std::any& GamesListRoot() {
    // The length is fixed here, while the pair's name below contains 500 as text. A change to one
    // has to be made to the other as well.
    static const std::any root = Samples::GamesListReply(500);
    return root;
}
const std::any& LeaderboardRoot() {
    static const std::any root = LeaderboardPage();
    return root;
}
const std::any& MazeRoot() {
    static const std::any root = MazeReply();
    return root;
}
// A tournament's leaderboard page: 100 rows of the platform's user
// information, each with names, picture, vanity items, two behaviours and
// presence, and the tournament's prize scores.
const std::any& TournamentLeaderboardRoot() {
    // Has the same shape as LeaderboardPage but uses the platform's UserInfo, and its rows have a
    // player type and no ranked-play rank. The ids start at 200000 and so do not overlap with the
    // other page.
    static const std::any root = [] {
        auto page = Make<LeaderboardUserInfoResponse>();
        page->Leaderboard = MakeList<Ptr<LeaderboardUserInfoEntry>>();
        for (int i = 0; i < 100; ++i) {
            auto player = Make<UserInfo>();
            player->UserId = 200000 + i;
            player->Name = "entrant_" + std::to_string(200000 + i);
            player->DisplayName = "Entrant " + std::to_string(i);
            player->UserPicture = Make<UserPicture>();
            player->UserPicture->Small = "https://img.example/u/" + std::to_string(i) + "/s.jpg";
            player->UserPicture->Medium = "https://img.example/u/" + std::to_string(i) + "/m.jpg";
            player->TotalStarsEarned = 800 + i;
            player->Level = 20 + i % 30;
            // Rows 9, 19, 29 and so on are bots, ten in all, so the field takes both values.
            player->PlayerType = i % 10 == 9 ? PlayerType::Bot : PlayerType::Human;
            player->StarLevel = 2;
            player->EquippedVanityItems = Make<EquippedVanityItems>();
            player->EquippedVanityItems->Items->emplace(EquippedVanityItems::DiceDomain, "dice_ruby");
            player->EquippedVanityItems->UserId = player->UserId;
            for (const char* behavior : {"Competitive", "Casual"}) {
                auto b = Make<UserBehaviorDto>();
                b->Behavior = behavior;
                b->DisplayName = behavior;
                b->Weight = 3;
                player->Behaviors->push_back(b);
            }
            player->Presence = Make<Presence::PresenceDto>();
            player->Presence->LastActivity = DateTime(2026, 12, 28, 9, i % 60, 0);
            auto entry = Make<LeaderboardUserInfoEntry>();
            entry->UserId = player->UserId;
            entry->Rank = i + 1;
            entry->DisplayRank = i + 1;
            entry->Score = 9000 - i * 7;
            entry->Player = player;
            page->Leaderboard->push_back(entry);
        }
        page->TotalEntries = 4800;
        page->Standings = Make<StandingsResponse>();
        page->Standings->PlayerHighScore = 6100;
        page->Standings->GrandPrizeScore = 9000;
        auto envelope = std::make_shared<Response<LeaderboardUserInfoResponse>>();
        envelope->Data = page;
        return std::any(envelope);
    }();
    return root;
}
const std::any& BatchRoot() {
    static const std::any root = BatchReply();
    return root;
}
// The tree climb's reply: one tree with every field set, its completion
// rewards, ten milestones and five timed rewards of two line items each.
const std::any& TreeClimbRoot() {
    // Dates, scores and rewards are fixed or computed from the loop index, so each run measures
    // the same bytes. The single tree sits in a list inside the response, which itself sits in the
    // envelope.
    static const std::any root = [] {
        using namespace Duvevoze::Zidavo::Common::TreeClimb;
        auto line = [](const std::string& key, int32_t quantity) {
            auto l = Make<LineItemAdjustmentDto>();
            l->SetCommodityKey(key);
            l->SetQuantity(quantity);
            return l;
        };
        auto tree = Make<TreeClimbDto>();
        tree->Key = "winter-tree-2026";
        tree->StartDate = DateTime(2026, 12, 1, 0, 0, 0);
        tree->EndDate = DateTime(2026, 12, 31, 0, 0, 0);
        tree->WarningDate = DateTime(2026, 12, 29, 0, 0, 0);
        tree->GracePeriodEndDate = DateTime(2027, 1, 2, 0, 0, 0);
        tree->NextEntryDate = DateTime(2026, 12, 30, 12, 0, 0);
        tree->EntryCost = line("BonusRoll", 2);
        tree->CurrentScore = 340;
        tree->AcknowledgedScore = 300;
        tree->Goal = 1000;
        tree->CompletionRewards = MakeList<Ptr<LineItemAdjustmentDto>>({line("Golden.VanityDice", 1), line("Diamond", 50)});
        tree->FixedRewards = MakeList<Ptr<TreeClimbFixedRewardDto>>({});
        for (int i = 0; i < 10; ++i) {
            auto reward = Make<TreeClimbFixedRewardDto>();
            reward->Key = "milestone-" + std::to_string(i);
            // Milestones lie at 100, 200 and so on up to 1000, the last one equal to the goal. The
            // first three are claimed, which fits the acknowledged score of 300.
            reward->Score = 100 * (i + 1);
            reward->Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({line("BonusRoll", 1 + i), line("Coins", 50 * i)});
            reward->Claimed = i < 3;
            tree->FixedRewards->push_back(reward);
        }
        tree->TimedRewards = MakeList<Ptr<TreeClimbTimedRewardDto>>({});
        for (int i = 0; i < 5; ++i) {
            auto reward = Make<TreeClimbTimedRewardDto>();
            reward->Key = "timed-" + std::to_string(i);
            // Timed rewards lie at 150, 350, 550, 750 and 950, between the fixed milestones. Their
            // expiry moves from 20 to 24 December.
            reward->Score = 150 + 200 * i;
            reward->Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({line("Scratcher", 1), line("Diamond", 5 + i)});
            reward->Claimed = i == 0;
            reward->Expiration = DateTime(2026, 12, 20 + i, 18, 0, 0);
            tree->TimedRewards->push_back(reward);
        }
        tree->WinScore = 30;
        tree->LossScore = 10;
        tree->TieScore = 20;
        tree->Name = "Winter Tree";
        tree->LobbyHeaderImage = "https://cdn.example.com/treeclimb/winter/header.png";
        tree->GameCellImage = "https://cdn.example.com/treeclimb/winter/cell.png";
        tree->DlcKey = "treeclimb-winter";
        auto envelope = std::make_shared<Response<TreeClimbResponse>>();
        envelope->Data = Make<TreeClimbResponse>();
        envelope->Data->Trees = MakeList<Ptr<TreeClimbDto>>({tree});
        return std::any(envelope);
    }();
    return root;
}
const std::string& BytesOf(const std::any& root) {
    // The cache is keyed by the address of the root, not by its content. Callers must pass one of
    // the static roots: a temporary could later share its address with another value and receive
    // the wrong bytes. There is no lock around it, and no benchmark here is registered to run on
    // several threads.
    static std::map<const std::any*, std::string> written;
    auto it = written.find(&root);
    if (it == written.end()) it = written.emplace(&root, Written(root)).first;
    // References into a std::map stay valid when other entries are added, so a caller can hold
    // this string while further payloads are written.
    return it->second;
}

// The stored game summaries: a root list of 500.
const std::vector<std::any>& SummaryElements() {
    // Held for the whole run, so encoding and the preparation of the bytes work on the same 500
    // elements.
    static const std::vector<std::any> elements = Summaries(500);
    return elements;
}
const std::string& SummariesBytes() {
    // Uses WriteRootList and so cannot go through Written or BytesOf, which handle a single root.
    // The static keeps one copy for the three benchmarks that need the bytes and for the size that
    // the fourth reports.
    static const std::string bytes = [] {
        ProtoWriter writer;
        Serializers().WriteRootList(typeid(Duvevoze::Zidavo::Common::GameInfoDto), SummaryElements(), writer);
        return writer.Release();
    }();
    return bytes;
}

}  // namespace Pairs

// Defines and registers four benchmarks for one payload: encode and decode, each by the model and
// by libprotobuf. Root names a function in Pairs, Holder the pointer type that root holds, and
// Message the generated type for the same bytes. The payload and its bytes are function arguments,
// so they are ready before the helper takes its allocation sample. The last registration has no
// semicolon because the use supplies it. A type with a comma outside parentheses would be split
// into two macro arguments.
#define DICE_WIRE_PAIR(Name, Root, Holder, Message)                                                              \
    void BM_Pair_##Name##_Encode_Model(benchmark::State& state) { Pairs::EncodeModel(state, Pairs::Root()); }    \
    void BM_Pair_##Name##_Encode_Libprotobuf(benchmark::State& state) {                                          \
        Pairs::EncodeLibprotobuf<Message>(state, Pairs::BytesOf(Pairs::Root()));                                 \
    }                                                                                                            \
    void BM_Pair_##Name##_Decode_Model(benchmark::State& state) {                                                \
        Pairs::DecodeModel<Holder>(state, Pairs::BytesOf(Pairs::Root()));                                        \
    }                                                                                                            \
    void BM_Pair_##Name##_Decode_Libprotobuf(benchmark::State& state) {                                          \
        Pairs::DecodeLibprotobuf<Message>(state, Pairs::BytesOf(Pairs::Root()));                                 \
    }                                                                                                            \
    BENCHMARK(BM_Pair_##Name##_Encode_Model)->Apply(FixedIterations);                                         \
    BENCHMARK(BM_Pair_##Name##_Encode_Libprotobuf)->Apply(FixedIterations);                                   \
    BENCHMARK(BM_Pair_##Name##_Decode_Model)->Apply(FixedIterations);                                         \
    BENCHMARK(BM_Pair_##Name##_Decode_Libprotobuf)->Apply(FixedIterations)

// Yields names such as BM_Pair_Envelope_Encode_Model. Holder must match what EnvelopeRoot stores,
// a pointer to the plain Response<>, and not the typed envelope that MakeEnvelope returns.
DICE_WIRE_PAIR(Envelope, EnvelopeRoot, Ptr<Response<>>, pb::ErrorResponse);
DICE_WIRE_PAIR(TurnCreateRequest, TurnRoot, Ptr<TurnCreateRequest>, turnroad::TurnCreateRequest);
DICE_WIRE_PAIR(GameDto, GameRoot, Ptr<GameDto>, turnroad::GameDto);
DICE_WIRE_PAIR(GameReply, GameReplyRoot, Ptr<Response<Duvevoze::Zidavo::Common::GameGetResponse>>,
               gr::GameGetResponseReply);
DICE_WIRE_PAIR(GamesList500, GamesListRoot, Ptr<Response<Duvevoze::Zidavo::Common::GameListResponse>>,
               gr::GameListResponseReply);
// The type contains nested templates but no comma at the top level, so it passes through the macro
// as a single argument. The 100 in the name repeats the number of rows that LeaderboardPage
// builds.
DICE_WIRE_PAIR(LeaderboardPage100, LeaderboardRoot,
               Ptr<Response<LeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>>,
               pb::LeaderboardResponseEnvelope);
DICE_WIRE_PAIR(TournamentLeaderboardPage100, TournamentLeaderboardRoot, Ptr<Response<LeaderboardUserInfoResponse>>,
               pb::LeaderboardUserInfoResponseEnvelope);
DICE_WIRE_PAIR(BatchReply10, BatchRoot, Ptr<BatchedResponse>, pb::BatchedResponse);
DICE_WIRE_PAIR(MazeReply, MazeRoot, Ptr<Response<Duvevoze::Zidavo::Common::Maze::MazeEventResponse>>,
               pb::MazeEventResponseEnvelope);
DICE_WIRE_PAIR(TreeClimbReply, TreeClimbRoot,
               Ptr<Response<Duvevoze::Zidavo::Common::TreeClimb::TreeClimbResponse>>, pb::TreeClimbResponseEnvelope);

// Written out by hand because the macro's model helpers work on a single root with WriteRoot and
// ReadRoot, while the summaries are a root list. The libprotobuf halves can still use the shared
// helpers, since a list file is an ordinary message to them.
void BM_Pair_SummariesFile500_Encode_Model(benchmark::State& state) {
    const Pairs::Serializers model;
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        Pairs::ProtoWriter writer;
        model.WriteRootList(typeid(Duvevoze::Zidavo::Common::GameInfoDto), Pairs::SummaryElements(), writer);
        std::string bytes = writer.Release();
        benchmark::DoNotOptimize(bytes);
    }
    CountAllocations(state, before);
    // The size comes from the stored bytes. This line follows CountAllocations because the first
    // call may still have to create those bytes, and that work must not enter the count.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Pairs::SummariesBytes().size()));
}
void BM_Pair_SummariesFile500_Encode_Libprotobuf(benchmark::State& state) {
    Pairs::EncodeLibprotobuf<gr::GameSummaries>(state, Pairs::SummariesBytes());
}
void BM_Pair_SummariesFile500_Decode_Model(benchmark::State& state) {
    const Pairs::Serializers model;
    // Taking the reference here makes sure that the bytes exist before the allocation sample on
    // the next line.
    const std::string& bytes = Pairs::SummariesBytes();
    const uint64_t before = DiceBench::HeapAllocations();
    for (auto _ : state) {
        auto elements = model.ReadRootList(typeid(Duvevoze::Zidavo::Common::GameInfoDto), bytes.data(), bytes.size());
        // The 500 is the count given to Summaries in SummaryElements. Anything else means that the
        // list was not read back completely, and the run is reported as an error.
        if (elements.size() != 500) state.SkipWithError("the model read another number of summaries");
        benchmark::DoNotOptimize(elements);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_Pair_SummariesFile500_Decode_Libprotobuf(benchmark::State& state) {
    Pairs::DecodeLibprotobuf<gr::GameSummaries>(state, Pairs::SummariesBytes());
}
BENCHMARK(BM_Pair_SummariesFile500_Encode_Model)->Apply(FixedIterations);
BENCHMARK(BM_Pair_SummariesFile500_Encode_Libprotobuf)->Apply(FixedIterations);
BENCHMARK(BM_Pair_SummariesFile500_Decode_Model)->Apply(FixedIterations);
BENCHMARK(BM_Pair_SummariesFile500_Decode_Libprotobuf)->Apply(FixedIterations);

}  // namespace

#endif  // DICE_WIRE_PROTO
