#include "services/storage/LocalStorage.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

#include "core/masking/ObfuscatorUtility.h"
#include "core/common/Exceptions.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/DurableFile.h"
#include "services/ServicesLog.h"
#include "services/serialization/ISerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/ObfuscatedFileStream.h"

namespace Duvevoze::Client::Services {

namespace fs = std::filesystem;

namespace {

struct StorageState {
    BackgroundWork* Worker = nullptr;
    std::shared_ptr<const Common::ISerializer> OwnedSerializer;
    std::mutex PathsLock;
    std::string PersistentDataPath;
    std::string TemporaryCachePath;
};

StorageState& Storage() {
    static StorageState state;
    return state;
}

// Writes queued per path, so a synchronous read can wait for them.
struct PendingWrites {
    std::mutex Lock;
    std::condition_variable Changed;
    std::map<std::string, int> ByPath;
    int Total = 0;

    void Add(const std::string& path) {
        std::lock_guard<std::mutex> g(Lock);
        ++ByPath[path];
        ++Total;
    }
    void Done(const std::string& path) {
        {
            std::lock_guard<std::mutex> g(Lock);
            if (--ByPath[path] <= 0) ByPath.erase(path);
            --Total;
        }
        Changed.notify_all();
    }
};

PendingWrites& Pending() {
    static PendingWrites pending;
    return pending;
}

const Common::ISerializer& Serializer() {
    if (Storage().OwnedSerializer) return *Storage().OwnedSerializer;
    return Common::CommonServiceFactory::GetService<Common::ISerializer>();
}

void RequirePath(const std::string& filePath) {
    if (filePath.empty()) throw std::invalid_argument("Value cannot be null or empty. (Parameter 'filePath')");
}

bool OnWorker() { return Storage().Worker && Storage().Worker->IsWorkerThread(); }

void StorageSchedule(std::function<void()> work, std::function<void()> completion) {
    if (BackgroundWork* worker = Storage().Worker) {
        worker->ScheduleBackgroundWork(std::move(work), std::move(completion));
    } else {
        // No worker attached: the job runs in place, as with threads off.
        work();
        if (completion) completion();
    }
}

// Writes that could not be made (a full disk), by path: the newest scrambled
// bytes, written again by a retry on the worker. A later write or a delete of
// the path takes its entry away, so a retry never brings back older bytes or
// a deleted file (the signed-out user's secret).
struct FailedWrites {
    std::mutex Lock;
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> ByPath;
};

FailedWrites& Failed() {
    static FailedWrites failed;
    return failed;
}

void Forget(const std::string& path) {
    {
        std::lock_guard<std::mutex> g(Failed().Lock);
        Failed().ByPath.erase(path);
    }
    Engine::ForgetFailedWrite(path);
}

void RetryWrite(const std::string& path);

// Replaces the file whole and crash-safely (engine/DurableFile.h), so a kill
// or a power cut leaves the old file or the new one. A failure is kept for a
// retry and reported (the player is told once), then thrown for the caller
// to log. Runs on the worker: the frame loop never waits for the disk.
// Every stored file keeps the one byte scramble the readers expect. [dc:guest-secret-scramble]
void WriteScrambled(const std::string& path, const std::shared_ptr<const std::vector<std::uint8_t>>& scrambled) {
    try {
        Engine::ReplaceFileDurably(path, *scrambled);
    } catch (const std::system_error& e) {
        {
            std::lock_guard<std::mutex> g(Failed().Lock);
            Failed().ByPath[path] = scrambled;
        }
        Engine::ReportFailedWrite(path, e, "your games and account", [path] { RetryWrite(path); });
        throw;
    }
    Forget(path);
}

void WriteFileAtomically(const std::string& path, std::vector<std::uint8_t>& bytes) {
    Common::ObfuscatorUtility::Obfuscate(bytes.data(), bytes.size(), 0, static_cast<int>(bytes.size()));
    WriteScrambled(path, std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
}

// Queued behind the writes already waiting, so it stays in their order.
void RetryWrite(const std::string& path) {
    Pending().Add(path);
    StorageSchedule(
        [path] {
            std::shared_ptr<const std::vector<std::uint8_t>> bytes;
            {
                std::lock_guard<std::mutex> g(Failed().Lock);
                if (const auto found = Failed().ByPath.find(path); found != Failed().ByPath.end()) bytes = found->second;
            }
            try {
                if (bytes) WriteScrambled(path, bytes);
            } catch (const std::exception&) {
                // Still failing: logged at the first failure, told to the player once.
            }
            Pending().Done(path);
        },
        nullptr);
}

// Temporary files an interrupted write of an earlier run left in the
// storage folders. Only files older than the run are taken: a write of this
// run under way keeps its own, also one started before the storage was (the
// preferences' writer shares the data folder).
void RemoveStaleTemporaries(const std::vector<std::string>& folders, fs::file_time_type startedAt) {
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (folder.empty() || !fs::is_directory(folder, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path& file = it->path();
            if (file.extension() != ".tmp" || !it->is_regular_file(ec)) continue;
            if (it->last_write_time(ec) >= startedAt || ec) continue;
            fs::path target = file;
            target.replace_extension();
            Engine::RemoveStaleTemporary(target);
        }
    }
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    auto stream = ObfuscatedFileStream::Read(path);
    std::uint64_t length = stream->Length();
    if (length > static_cast<std::uint64_t>(INT32_MAX)) throw std::runtime_error("file too large");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    std::size_t n = stream->Read(bytes.data(), 0, bytes.size());
    bytes.resize(n);
    return bytes;
}

// Reads a whole file and decodes it: none when persistence is off or the file
// is missing; a read or decoding failure is logged once and is none too.
template <class Decode>
auto ReadAndDecode(const std::string& filePath, Decode decode)
    -> std::optional<decltype(decode(std::declval<const std::vector<std::uint8_t>&>()))> {
    if (!LocalStorage::IsFilePersistenceEnabled) return std::nullopt;
    RequirePath(filePath);
    LocalStorage::WaitForPendingWrites(filePath);
    try {
        if (!fs::exists(filePath)) return std::nullopt;
        return decode(ReadWholeFile(filePath));
    } catch (const std::exception& e) {
        ServicesLog::Error("Failed to get object for filePath " + filePath + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace

std::string IOUtility::PersistentDataPath() {
    std::lock_guard<std::mutex> g(Storage().PathsLock);
    return Storage().PersistentDataPath;
}
std::string IOUtility::TemporaryCachePath() {
    std::lock_guard<std::mutex> g(Storage().PathsLock);
    return Storage().TemporaryCachePath;
}
void IOUtility::SetPaths(std::string persistentDataPath, std::string temporaryCachePath) {
    std::lock_guard<std::mutex> g(Storage().PathsLock);
    Storage().PersistentDataPath = std::move(persistentDataPath);
    Storage().TemporaryCachePath = std::move(temporaryCachePath);
}

void LocalStorage::Initialize(BackgroundWork& worker, std::shared_ptr<const Common::ISerializer> serializer) {
    Storage().Worker = &worker;
    Storage().OwnedSerializer = std::move(serializer);
    worker.Start();
    const std::vector<std::string> folders{IOUtility::PersistentDataPath(), IOUtility::TemporaryCachePath()};
    const auto startedAt = Engine::RunStartedAt();
    worker.ScheduleBackgroundWork([folders, startedAt] { RemoveStaleTemporaries(folders, startedAt); });
}

void LocalStorage::Shutdown() {
    WaitForAllPendingWrites();
    // A read still running on the worker reads this state: it finishes before the worker is let go.
    if (BackgroundWork* worker = Storage().Worker) worker->WaitUntilIdle();
    Storage().Worker = nullptr;
    Storage().OwnedSerializer.reset();
}

void LocalStorage::ForgetFailedWritesIn(const std::string& folder) {
    std::vector<std::string> paths;
    {
        std::lock_guard<std::mutex> g(Failed().Lock);
        const std::string prefix = folder + "/";
        for (const auto& [path, bytes] : Failed().ByPath)
            if (path.rfind(prefix, 0) == 0) paths.push_back(path);
    }
    for (const auto& path : paths) Forget(path);
}

void LocalStorage::ResetForTests() {
    {
        std::lock_guard<std::mutex> g(Failed().Lock);
        Failed().ByPath.clear();
    }
    Storage().Worker = nullptr;
    Storage().OwnedSerializer.reset();
    IOUtility::SetPaths({}, {});
    IsFilePersistenceEnabled = true;
}

BackgroundWork* LocalStorage::Worker() { return Storage().Worker; }

bool LocalStorage::IsWriting() { return Storage().Worker && Storage().Worker->HasWorkRemaining(); }

std::vector<std::uint8_t> LocalStorage::EncodeObject(const std::any& object) { return Serializer().Serialize(object); }

std::string LocalStorage::RecordText(const RecordModel::Record* record) {
    return record ? record->GetRecordType().Name : std::string("null");
}

void LocalStorage::SaveEncoded(const std::string& filePath, const std::function<std::vector<std::uint8_t>()>& encode,
                               const std::string& recordText, Callback callback) {
    if (!IsFilePersistenceEnabled) {
        if (callback) callback();
        return;
    }
    RequirePath(filePath);
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(encode());  // errors reach the caller
    Pending().Add(filePath);
    StorageSchedule(
        [filePath, bytes, recordText] {
            try {
                WriteFileAtomically(filePath, *bytes);
            } catch (const std::exception& e) {
                ServicesLog::Error("Error writing " + recordText + " to LocalStorage with Serializer ProtobufSerializer at " +
                                   filePath + ": " + e.what());
            }
            Pending().Done(filePath);
        },
        std::move(callback));
}

void LocalStorage::SaveDataAsync(const std::string& filePath, std::optional<std::vector<std::uint8_t>> bytes,
                                 Callback callback) {
    if (!IsFilePersistenceEnabled) {
        if (callback) callback();
        return;
    }
    RequirePath(filePath);
    if (!bytes) {
        StorageSchedule([filePath] { DeleteObject(filePath); }, std::move(callback));
        return;
    }
    // A copy: the caller's array is never scrambled.
    auto copy = std::make_shared<std::vector<std::uint8_t>>(std::move(*bytes));
    Pending().Add(filePath);
    StorageSchedule(
        [filePath, copy] {
            try {
                WriteFileAtomically(filePath, *copy);
            } catch (const std::exception& e) {
                ServicesLog::Error("Error writing bytes to LocalStorage at " + filePath + ": " + e.what());
            }
            Pending().Done(filePath);
        },
        std::move(callback));
}

std::any LocalStorage::ReadObject(const std::string& filePath, std::type_index type) {
    return ReadAndDecode(filePath, [&](const std::vector<std::uint8_t>& bytes) {
               return Serializer().Deserialize(bytes, bytes.size(), type);
           }).value_or(std::any());
}

std::vector<std::uint8_t> LocalStorage::EncodeList(std::type_index elementType,
                                                   const std::optional<std::vector<std::any>>& elements) {
    if (!elements) throw Common::ArgumentNullException("list");
    return Serializer().SerializeList(elementType, *elements);
}

std::optional<std::vector<std::any>> LocalStorage::ReadList(const std::string& filePath, std::type_index elementType) {
    return ReadAndDecode(filePath, [&](const std::vector<std::uint8_t>& bytes) {
        return Serializer().DeserializeList(bytes, bytes.size(), elementType);
    });
}

void LocalStorage::ScheduleRead(std::function<void()> work, std::function<void()> completion) {
    StorageSchedule(
        [work = std::move(work)] {
            try {
                work();
            } catch (const std::exception& e) {
                ServicesLog::Error(std::string("Exception running background job: ") + e.what());
            }
        },
        std::move(completion));
}

void LocalStorage::GetDataAsync(const std::string& filePath,
                                std::function<void(std::optional<std::vector<std::uint8_t>>)> callback) {
    if (!IsFilePersistenceEnabled) {
        callback(std::nullopt);
        return;
    }
    RequirePath(filePath);
    auto result = std::make_shared<std::optional<std::vector<std::uint8_t>>>();
    StorageSchedule(
        [filePath, result] {
            try {
                if (fs::exists(filePath)) *result = ReadWholeFile(filePath);
            } catch (const std::exception& e) {
                ServicesLog::Error("Failed to get object for filePath " + filePath + ": " + e.what());
                result->reset();
            }
        },
        [callback, result] { callback(std::move(*result)); });
}

std::optional<std::vector<std::uint8_t>> LocalStorage::GetData(const std::string& filePath) {
    return ReadAndDecode(filePath, [](const std::vector<std::uint8_t>& bytes) { return bytes; });
}

void LocalStorage::DeleteObject(const std::string& filePath) {
    if (!IsFilePersistenceEnabled) return;
    RequirePath(filePath);
    // A write queued before the delete must not bring the file back after it,
    // nor a retry of a write that failed.
    WaitForPendingWrites(filePath);
    Forget(filePath);
    try {
        std::error_code ec;
        if (fs::exists(filePath)) fs::remove(filePath);
    } catch (const std::exception& e) {
        ServicesLog::Error("Failed to delete object at filePath " + filePath + ": " + e.what());
    }
}

void LocalStorage::WaitForPendingWrites(const std::string& filePath) {
    if (OnWorker()) return;  // jobs run in order: earlier writes are done
    auto& p = Pending();
    std::unique_lock<std::mutex> lock(p.Lock);
    p.Changed.wait(lock, [&] { return p.ByPath.find(filePath) == p.ByPath.end(); });
}

void LocalStorage::WaitForAllPendingWrites() {
    if (OnWorker()) return;
    auto& p = Pending();
    std::unique_lock<std::mutex> lock(p.Lock);
    p.Changed.wait(lock, [&] { return p.Total == 0; });
}

}  // namespace Duvevoze::Client::Services
