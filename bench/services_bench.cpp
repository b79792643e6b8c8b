// Client CPU of the request road (encode, sign, queue), requests per second
// against the loopback server with two in flight, and local storage beside a
// plain file write of the same bytes; the realtime pump idle and one server
// event from its parsed JSON to the raised record.
#include "services/realtime/PusherService.h"
// (the serializer interface before the record headers)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "records/envelope/Request.h"
#include "services/net/BatchedNetworkRequest.h"
#include "services/net/NetworkService.h"
#include "services/serialization/ISerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "core/registry/CommonServiceFactory.h"
#include "services/realtime/ServerEvents.h"
#include "services/serialization/ProtobufSerializer.h"
#include "devserver/LoopbackGameServer.h"
#include "wire/model/Serializers.h"

using namespace Duvevoze::Client::Services;
namespace fs = std::filesystem;

namespace {

struct BenchBody : RecordModel::RecordOf<BenchBody, Duvevoze::Common::Request> {
    std::vector<std::uint8_t> Payload;
};

std::vector<std::uint8_t> EncodeBench(const Duvevoze::Common::Request& r) {
    return dynamic_cast<const BenchBody&>(r).Payload;
}

std::shared_ptr<NetworkRequest> MakeBenchRequest(std::size_t bodyBytes, NetworkRequestPriority priority,
                                                 std::function<void(const ResponsePtr&)> done = nullptr) {
    auto body = std::make_shared<BenchBody>();
    body->Payload.assign(bodyBytes, 0x5C);
    return std::make_shared<NetworkRequest>("games/turn", std::move(done), Duvevoze::Common::HttpMethod::Post, body,
                                            priority, nullptr, nullptr, true);
}

// Per request: encode (scrambled), build the query text with its nonce, sign.
void BM_EncodeAndSign(benchmark::State& state) {
    SetRecordEncoderForTests(EncodeBench);
    NetworkService::DefaultQueryString = std::make_shared<const std::string>("device_id=bench&os=linux&version=5.0");
    for (auto _ : state) {
        auto request = MakeBenchRequest(static_cast<std::size_t>(state.range(0)), NetworkRequestPriority::High);
        request->SerializeRequest();
        auto query = NetworkService::GetQueryString(*request);
        auto signature = NetworkService::GenerateSignatureHeader(*request, query, request->Content->data(),
                                                                 request->Content->size());
        benchmark::DoNotOptimize(signature);
    }
    state.SetItemsProcessed(state.iterations());
    SetRecordEncoderForTests(nullptr);
}
BENCHMARK(BM_EncodeAndSign)->Arg(64)->Arg(1024);

// Per request: queued as Low, then packed into one batch of 10 with the body
// encoded (what a flush does on the worker).
void BM_QueueAndBatch(benchmark::State& state) {
    SetRecordEncoderForTests(EncodeBench);
    for (auto _ : state) {
        std::deque<std::shared_ptr<NetworkRequest>> queue;
        for (int i = 0; i < 10; ++i) queue.push_back(MakeBenchRequest(256, NetworkRequestPriority::Low));
        auto batch = NetworkService::BuildBatchNetworkRequest(queue);
        batch->SerializeRequest();
        benchmark::DoNotOptimize(batch->Content);
    }
    state.SetItemsProcessed(state.iterations() * 10);
    SetRecordEncoderForTests(nullptr);
}
BENCHMARK(BM_QueueAndBatch);

// Whole requests to the loopback server, two in flight, frames stepped as
// fast as the loop can.
void BM_LoopbackRequests(benchmark::State& state) {
    Dice::Testing::LoopbackGameServer server;
    BackgroundWork worker;
    worker.Start();
    NetworkService::Reset();
    NetworkService::Settings settings;
    settings.BaseUrl = server.BaseUrl();
    settings.DefaultQueryString = "device_id=bench";
    settings.Worker = &worker;
    NetworkService::Initialize(settings);
    NetworkService::DisableResponseSignatures = true;
    SetRecordEncoderForTests(EncodeBench);
    const int perRound = 20;
    for (auto _ : state) {
        int done = 0;
        for (int i = 0; i < perRound; ++i)
            NetworkService::QueueNetworkRequest(
                MakeBenchRequest(256, NetworkRequestPriority::Alone, [&done](const ResponsePtr&) { ++done; }));
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (done < perRound && std::chrono::steady_clock::now() < deadline) {
            worker.Update();
            NetworkService::Update(0.001f);
        }
        if (done < perRound) state.SkipWithError("loopback requests did not finish");
    }
    state.SetItemsProcessed(state.iterations() * perRound);
    worker.Drain();
    NetworkService::Reset();
    SetRecordEncoderForTests(nullptr);
}
BENCHMARK(BM_LoopbackRequests)->UseRealTime()->Unit(benchmark::kMillisecond);

struct BlobRecord : RecordModel::RecordOf<BlobRecord> {
    std::vector<std::uint8_t> Bytes;
};

// Stores a blob record as its own bytes, to measure storage itself.
class BlobSerializer : public Duvevoze::Common::ISerializer {
public:
    std::any Deserialize(const Duvevoze::Common::ByteBuffer& bytes, size_t length, std::type_index) const override {
        auto r = std::make_shared<BlobRecord>();
        r->Bytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        return r;
    }
    Duvevoze::Common::ByteBuffer Serialize(const std::any& object) const override {
        auto record = std::any_cast<std::shared_ptr<RecordModel::Record>>(object);
        return dynamic_cast<BlobRecord&>(*record).Bytes;
    }
    std::string MimeType() const override { return "application/x-protobuf"; }
};

const fs::path& BenchDir() {
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / "dice-services-bench";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void BM_LocalStorageWriteThenRead1MB(benchmark::State& state) {
    BackgroundWork worker;
    LocalStorage::Initialize(worker, std::make_shared<BlobSerializer>());
    auto record = std::make_shared<BlobRecord>();
    record->Bytes.assign(1 << 20, 0x33);
    const auto path = (BenchDir() / "storage.dat").string();
    for (auto _ : state) {
        LocalStorage::SaveObjectAsync(path, record);
        auto back = LocalStorage::GetObject<BlobRecord>(path);  // waits for the write, then reads
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(state.iterations() * (1 << 20));
    LocalStorage::Shutdown();
}
BENCHMARK(BM_LocalStorageWriteThenRead1MB)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PlainFileWriteThenRead1MB(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(1 << 20, 0x33);
    const auto path = (BenchDir() / "plain.dat").string();
    for (auto _ : state) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::vector<std::uint8_t> back(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(back.data()), static_cast<std::streamsize>(back.size()));
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_PlainFileWriteThenRead1MB)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A realtime service that never connects: only its queue and pump are used.
std::unique_ptr<PusherService> BenchPusherService() {
    Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(
        std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<const Zidavo::Client::Serializers>()));
    Realtime::PusherOptions options;
    options.Scheme = "ws";
    options.Host = "127.0.0.1:9";
    return std::make_unique<PusherService>(options);
}

}  // namespace

// Nothing arrived: the per-frame cost of the pump (one flag read).
static void BM_RealtimePumpIdle(benchmark::State& state) {
    auto service = BenchPusherService();
    for (auto _ : state) service->PumpEvents();
}
BENCHMARK(BM_RealtimePumpIdle);

// One ServerTestEvent: read "Type" and "Base64Data" from the event's parsed
// JSON data, queue it, pump it, decode it and raise it to one handler.
static void BM_RealtimeServerEvent(benchmark::State& state) {
    auto service = BenchPusherService();
    int64_t sum = 0;
    auto handler = DomainEvents::RegisterDomainEventHandler<Duvevoze::Common::ServerTestEvent>(
        [&](const Duvevoze::Common::ServerTestEvent& e) { sum += e.Number; });
    // {Number 7, String "x", Boolean true}
    const Realtime::JsonValue data = std::string(R"({"Type":"ServerTestEvent","Base64Data":"CAcSAXgYAQ=="})");
    for (auto _ : state) {
        service->OnEventReceived("ServerEvent", data);
        service->PumpEvents();
    }
    DomainEvents::UnregisterDomainEventHandler(handler);
    if (sum != 7 * static_cast<int64_t>(state.iterations())) state.SkipWithError("an event was not raised");
}
BENCHMARK(BM_RealtimeServerEvent);
