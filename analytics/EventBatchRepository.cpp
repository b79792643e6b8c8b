/*
 * Stores serialized event batches under random ids, either as files in one folder or in memory.
 * Persist() hands out the id that Get() and Delete() take, and PersistedBatches() lists the ids
 * held. The file version counts its batches once at construction and then adjusts the count under
 * _lock, while the file work runs outside that lock. Listeners are called after the lock is
 * released, so they can call back into the repository.
 */
#include "analytics/EventBatchRepository.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "platform/talvion/TPLogger.h"

namespace Talvion {

namespace fs = std::filesystem;

// Gives 32 lowercase hex digits. One 64-bit draw serves 16 digits at 4 bits each, so an id takes
// two draws. The generator is shared by all callers, hence the lock.
std::string NewBatchId() {
    static std::mutex lock;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard guard(lock);
    static constexpr char digits[] = "0123456789abcdef";
    std::string id(32, '0');
    uint64_t bits = 0;
    for (size_t i = 0; i < id.size(); ++i) {
        if (i % 16 == 0) bits = random();
        id[i] = digits[bits & 0xF];
        bits >>= 4;
    }
    return id;
}

namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Lack of space or a folder no longer writable: the batch is not stored.
bool IsStorageFull(int error) { return error == ENOSPC || error == EROFS || error == EACCES || error == EDQUOT; }

}  // namespace

// With an empty path or a folder that cannot be created, canPersist is false and the object still
// works, only without storing. Otherwise the batch files left from earlier runs are counted,
// because the limit in Persist() includes them.
FileBasedEventBatchRepository::FileBasedEventBatchRepository(fs::path path) : docPath(std::move(path)) {
    if (docPath.empty()) {
        canPersist = false;
        return;
    }
    std::error_code error;
    if (!fs::exists(docPath, error)) {
        fs::create_directories(docPath, error);
        if (error) {
            TPLogger::LogWarning("Unable to create persistence folder at " + docPath.string() + ": " + error.message());
            canPersist = false;
            return;
        }
    }
    dirSeparator = std::string(1, static_cast<char>(fs::path::preferred_separator));
    int remaining = 0;
    for (const auto& entry : fs::directory_iterator(docPath, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != batchExtension) continue;
        std::error_code sizeError;
        // On failure file_size() returns the largest possible value, which would look oversized;
        // the sizeError test keeps such a file from being deleted.
        if (entry.file_size(sizeError) > MaximumBatchFileSize && !sizeError) {
            std::error_code removeError;
            fs::remove(entry.path(), removeError);
            if (removeError)
                TPLogger::LogWarning("Failed to delete invalid batch file [" + entry.path().string() +
                                     "]: " + removeError.message());
            else
                continue;
        }
        // An oversized file that could not be deleted is counted too, since it still takes up a
        // place in the folder.
        ++remaining;
    }
    numberOfBatches = remaining;
}

fs::path FileBasedEventBatchRepository::FileFor(const std::string& id, const char* extension) const {
    return docPath / (id + extension);
}

int FileBasedEventBatchRepository::NumberOfBatches() const {
    std::lock_guard guard(_lock);
    return numberOfBatches;
}

// No id means the limit is reached. An id alone does not prove that anything was stored: it is
// also returned when persisting is off or the disk is full, and Get() then finds nothing. Other
// write errors are thrown as std::system_error.
std::optional<std::string> FileBasedEventBatchRepository::Persist(const EventBatch& batch) {
    {
        std::lock_guard guard(_lock);
        if (numberOfBatches >= MaximumPersistedBatches) return std::nullopt;
    }
    std::string id = NewBatchId();
    if (!canPersist) return id;
    const BatchBytes bytes = batch.Serialize();
    const fs::path pending = FileFor(id, pendingBatchExtension);
    // Removes the partial file, logs, and returns the id as if the batch had been stored; the
    // count stays as it was and OnPersisted is not called.
    auto full = [&](const std::string& message) {
        std::error_code ignored;
        fs::remove(pending, ignored);
        TPLogger::LogWarning("Unable to persist event batch because the disk is full or no longer writable: " + message);
        return id;
    };
    {
        errno = 0;
        std::FILE* file = std::fopen(pending.c_str(), "wb");
        if (!file) {
            const int error = errno;
            if (IsStorageFull(error) || error == ENOENT) return full(std::generic_category().message(error));
            throw std::system_error(error, std::generic_category(), "Unable to write " + pending.string());
        }
        const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
        int error = written == bytes.size() ? 0 : errno;
        // Buffered bytes may only reach the disk on closing, so a full disk can first show here.
        // An earlier write error is kept in preference to this one.
        if (std::fclose(file) != 0 && error == 0) error = errno;
        if (error != 0 || written != bytes.size()) {
            // A short write that set no error code is treated as a full disk.
            if (error == 0 || IsStorageFull(error)) return full(std::generic_category().message(error ? error : ENOSPC));
            std::error_code ignored;
            fs::remove(pending, ignored);
            throw std::system_error(error, std::generic_category(), "Unable to write " + pending.string());
        }
    }
    std::error_code renameError;
    // The batch gets its final name only after a complete write, so Get() never opens a
    // half-written file.
    fs::rename(pending, FileFor(id, batchExtension), renameError);
    if (renameError) return full(renameError.message());
    {
        std::lock_guard guard(_lock);
        ++numberOfBatches;
    }
    if (OnPersisted) OnPersisted();
    return id;
}

void FileBasedEventBatchRepository::Delete(const std::string& id) {
    if (id.empty() || !canPersist) return;
    std::error_code error;
    const fs::path path = FileFor(id, batchExtension);
    // Only a batch file: a folder of that name was never counted or listed.
    if (!fs::is_regular_file(path, error)) return;
    // The count drops only for the call that really removed the file, so two threads deleting one
    // id lower it once.
    if (!fs::remove(path, error)) return;  // absent, or deleted by the other thread
    {
        std::lock_guard guard(_lock);
        --numberOfBatches;
    }
    if (OnDeleted) OnDeleted();
}

// The ids come in whatever order the directory gives them, which says nothing about age.
std::vector<std::string> FileBasedEventBatchRepository::PersistedBatches() {
    std::vector<std::string> ids;
    if (!canPersist) return ids;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(docPath, error)) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;  // as at start-up: files only
        std::string name = entry.path().string();
        if (const size_t cut = name.rfind(dirSeparator); cut != std::string::npos) name.erase(0, cut + dirSeparator.size());
        if (EndsWith(name, batchExtension)) ids.push_back(name.substr(0, name.size() - std::char_traits<char>::length(batchExtension)));
    }
    return ids;
}

// A missing file gives no value silently, while a failed open or read is also logged. An empty
// file gives an empty byte list, not a missing value.
std::optional<BatchBytes> FileBasedEventBatchRepository::Get(const std::string& id) {
    if (!canPersist) return std::nullopt;
    const fs::path path = FileFor(id, batchExtension);
    std::error_code error;
    if (!fs::exists(path, error)) return std::nullopt;
    auto failed = [&id](int code) {
        TPLogger::LogError("Failed to load raw saved batch id [" + id + "]: " + std::generic_category().message(code));
        return std::nullopt;
    };
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return failed(errno);
    // A stream's iterator would end quietly at a read error (a folder of the
    // batch's name reads as no bytes): the error is asked for after reading.
    BatchBytes bytes;
    char chunk[8192];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + read);
    // The error must be taken before fclose(), which ends the stream and may change errno. EIO
    // stands in when errno was not set.
    const int readError = std::ferror(file) ? (errno ? errno : EIO) : 0;
    std::fclose(file);
    if (readError) return failed(readError);
    return bytes;
}

// Has no limit, so an id is always returned. The bytes are made now, and later changes to the
// batch do not reach them.
std::optional<std::string> VolatileMemoryBatchRepository::Persist(const EventBatch& batch) {
    std::string id = NewBatchId();
    {
        std::lock_guard guard(_lock);
        persistedBatches[id] = batch.Serialize();
    }
    if (OnPersisted) OnPersisted();
    return id;
}

void VolatileMemoryBatchRepository::Delete(const std::string& id) {
    {
        std::lock_guard guard(_lock);
        persistedBatches.erase(id);
    }
    if (OnDeleted) OnDeleted();
}

std::vector<std::string> VolatileMemoryBatchRepository::PersistedBatches() {
    std::lock_guard guard(_lock);
    std::vector<std::string> ids;
    ids.reserve(persistedBatches.size());
    for (const auto& [id, bytes] : persistedBatches) ids.push_back(id);
    return ids;
}

// Returns a copy made under the lock, so a Delete() on another thread cannot affect the caller's
// bytes.
std::optional<BatchBytes> VolatileMemoryBatchRepository::Get(const std::string& id) {
    std::lock_guard guard(_lock);
    auto it = persistedBatches.find(id);
    if (it == persistedBatches.end()) return std::nullopt;
    return it->second;
}

}  // namespace Talvion
