// The model's encode and decode beside libprotobuf's generated code for the
// same bytes, in the same run: a reply envelope with a nested error, and a
// record with a large list of nested records. Built when the benchmark
// target generates tests/wire/proto (cmake/WireProto.cmake).
#ifdef DICE_WIRE_PROTO

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "records/envelope/Response.h"
#include "records/envelope/ServiceRecords.h"
#include "records/user/AccountRecords.h"
#include "tests/wire/WireTestRecords.h"
#include "tests/wire/proto/platform_check.pb.h"
#include "tests/wire/proto/wire_check.pb.h"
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

// ---- the sign-in reply and a batch reply ----------------------------------

std::string SignInReplyBytes() {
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
    user->SsoConnectionDate = MakeMap<SsoType, DateTime>({{SsoType::Facebook, DateTime(2024, 1, 2)}});
    user->SsoId = MakeMap<SsoType, Text>({{SsoType::Facebook, "10001234567"}});
    user->FirstLoginForGame = false;
    auto envelope = std::make_shared<Response<UserLoginResponse>>();
    envelope->Data = user;
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(std::any(envelope), writer);
    return std::string(writer.Buffer());
}

// Ten member replies of 1 KB each.
std::string BatchReplyBytes() {
    auto batch = std::make_shared<BatchedResponse>();
    batch->Data = MakeList<Bytes>();
    for (int i = 0; i < 10; ++i) {
        auto part = MakeArray<uint8_t>({});
        for (int b = 0; b < 1024; ++b) part->push_back(static_cast<uint8_t>(b * 7 + i));
        batch->Data->push_back(part);
    }
    Zidavo::Client::Wire::ProtoWriter writer;
    Zidavo::Client::Serializers().WriteRoot(std::any(batch), writer);
    return std::string(writer.Buffer());
}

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
    for (auto _ : state) {
        ProtoReader reader(bytes.data(), bytes.size());
        bool isSuccess = true;
        std::optional<std::vector<std::vector<uint8_t>>> data;
        while (uint32_t field = reader.ReadFieldHeader()) {
            if (field == 2) {
                isSuccess = reader.ReadBool();
            } else if (field == 101) {
                if (!data) data.emplace();
                std::vector<uint8_t> element;
                reader.AppendBytes(element);
                data->push_back(std::move(element));
            } else {
                reader.SkipField();
            }
        }
        benchmark::DoNotOptimize(isSuccess);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_SignInReply_Decode_Model);
BENCHMARK(BM_SignInReply_Decode_Libprotobuf);
BENCHMARK(BM_BatchReply_Decode_Model);
BENCHMARK(BM_BatchReply_Decode_Libprotobuf);
BENCHMARK(BM_BatchReply_Decode_FormerHandCodec);

}  // namespace

#endif  // DICE_WIRE_PROTO
