// The model's encode and decode beside libprotobuf's generated code for the
// same bytes, in the same run: a reply envelope with a nested error, and a
// record with a large list of nested records. Built when the benchmark
// target generates tests/wire/proto (cmake/WireProto.cmake).
#ifdef DICE_WIRE_PROTO

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "records/envelope/Response.h"
#include "tests/wire/WireTestRecords.h"
#include "tests/wire/proto/wire_check.pb.h"
#include "tests/wire/GameReplySamples.h"
#include "tests/wire/proto/game_reply_check.pb.h"
#include "wire/model/Serializers.h"

namespace {

using namespace Duvevoze::Common;
using namespace WireTest;
namespace pb = dice::wirecheck;

Response<Duvevoze::Common::Error> MakeEnvelope() {
    Response<Duvevoze::Common::Error> r;
    r.Error = std::make_shared<const Duvevoze::Common::Error>(-19, "Network request timed out.", HttpStatusCode::BadRequest,
                                                              "at Transport.Send\nat Queue.Flush");
    r.IsSuccess = false;
    r.Trace = "trace-0123456789";
    r.Data = std::make_shared<Duvevoze::Common::Error>(6001, "It's not your turn", HttpStatusCode::Conflict);
    return r;
}

Kinds MakeLargeList(int count) {
    Kinds k;
    k.InnerList = MakeList<Ptr<Inner>>();
    for (int i = 0; i < count; ++i) {
        auto inner = Make<Inner>();
        inner->A = i * 37;
        inner->B = "item";
        k.InnerList->push_back(inner);
    }
    k.Ints = MakeList<int32_t>();
    for (int i = 0; i < count; ++i) k.Ints->push_back(i);
    return k;
}

template <class Message>
Message Parsed(const std::string& bytes) {
    Message m;
    if (!m.ParseFromString(bytes)) throw std::runtime_error("libprotobuf could not parse the model's bytes");
    return m;
}

void BM_Envelope_Encode_Model(benchmark::State& state) {
    const auto envelope = MakeEnvelope();
    for (auto _ : state) benchmark::DoNotOptimize(Encode(envelope));
}
void BM_Envelope_Encode_Libprotobuf(benchmark::State& state) {
    const auto message = Parsed<pb::ErrorResponse>(Encode(MakeEnvelope()));
    for (auto _ : state) benchmark::DoNotOptimize(message.SerializeAsString());
}
void BM_Envelope_Decode_Model(benchmark::State& state) {
    const std::string bytes = Encode(MakeEnvelope());
    for (auto _ : state) benchmark::DoNotOptimize(Decode<Response<Duvevoze::Common::Error>>(bytes));
}
void BM_Envelope_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = Encode(MakeEnvelope());
    for (auto _ : state) {
        pb::ErrorResponse message;
        benchmark::DoNotOptimize(message.ParseFromString(bytes));
    }
}

void BM_LargeList_Encode_Model(benchmark::State& state) {
    const auto k = MakeLargeList(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Encode(k));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Encode(k).size()));
}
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
void BM_LargeList_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = Encode(MakeLargeList(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        pb::Kinds message;
        benchmark::DoNotOptimize(message.ParseFromString(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_Envelope_Encode_Model);
BENCHMARK(BM_Envelope_Encode_Libprotobuf);
BENCHMARK(BM_Envelope_Decode_Model);
BENCHMARK(BM_Envelope_Decode_Libprotobuf);
BENCHMARK(BM_LargeList_Encode_Model)->Arg(10000);
BENCHMARK(BM_LargeList_Encode_Libprotobuf)->Arg(10000);
BENCHMARK(BM_LargeList_Decode_Model)->Arg(10000);
BENCHMARK(BM_LargeList_Decode_Libprotobuf)->Arg(10000);

// The games list with 500 summaries, the rewrite of the stored summaries and
// a full game fetch reply, each beside libprotobuf on the same bytes.
namespace gr = dice::gamereplycheck;

std::string RootBytes(const std::any& value) {
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(value, writer);
    return writer.Release();
}

template <class Holder>
Holder ReadRootAs(const Zidavo::Client::Serializers& model, const std::string& bytes) {
    return std::any_cast<Holder>(model.ReadRoot(typeid(Holder), bytes.data(), bytes.size()));
}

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
        if (!reply.ParseFromString(bytes)) state.SkipWithError("libprotobuf could not parse the model's bytes");
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

std::vector<std::any> Summaries(int count) {
    std::vector<std::any> elements;
    for (const auto& summary : *Samples::GamesListReply(count)->Data->ShowGames) elements.emplace_back(summary);
    return elements;
}

void BM_SummariesFile_Write_Model(benchmark::State& state) {
    const auto elements = Summaries(static_cast<int>(state.range(0)));
    const Zidavo::Client::Serializers model;
    size_t size = 0;
    for (auto _ : state) {
        Zidavo::Client::Wire::ProtoWriter writer;
        model.WriteRootList(typeid(Duvevoze::Zidavo::Common::GameInfoDto), elements, writer);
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
    if (!file.ParseFromString(std::string(writer.Buffer()))) throw std::runtime_error("unparsable summaries");
    for (auto _ : state) {
        std::string out = file.SerializeAsString();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.ByteSizeLong()));
}

std::string FullGameReplyBytes() {
    auto envelope = std::make_shared<Response<Duvevoze::Zidavo::Common::GameGetResponse>>();
    envelope->Data = Samples::FullGameReply();
    return RootBytes(envelope);
}

void BM_GameReply_Decode_Model(benchmark::State& state) {
    const std::string bytes = FullGameReplyBytes();
    const Zidavo::Client::Serializers model;
    for (auto _ : state) {
        auto reply = ReadRootAs<Ptr<Response<Duvevoze::Zidavo::Common::GameGetResponse>>>(model, bytes);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_GameReply_Decode_Libprotobuf(benchmark::State& state) {
    const std::string bytes = FullGameReplyBytes();
    for (auto _ : state) {
        gr::GameGetResponseReply reply;
        if (!reply.ParseFromString(bytes)) state.SkipWithError("libprotobuf could not parse the model's bytes");
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_GamesList_Decode_Model)->Arg(50)->Arg(500);
BENCHMARK(BM_GamesList_Decode_Libprotobuf)->Arg(50)->Arg(500);
BENCHMARK(BM_SummariesFile_Write_Model)->Arg(500);
BENCHMARK(BM_SummariesFile_Write_Libprotobuf)->Arg(500);
BENCHMARK(BM_GameReply_Decode_Model);
BENCHMARK(BM_GameReply_Decode_Libprotobuf);

}  // namespace

#endif  // DICE_WIRE_PROTO
