#pragma once
// Where flushed batches wait for their post. The analytics service uses a
// repository from the main thread and the platform worker at once, so every
// repository here is safe to call from both.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "analytics/EventBatch.h"

namespace Talvion {

using BatchBytes = std::vector<uint8_t>;

class IEventBatchRepository {
public:
    virtual ~IEventBatchRepository() = default;
    // The new local id, or nullopt when the repository refuses the batch.
    virtual std::optional<std::string> Persist(const EventBatch& batch) = 0;
    virtual void Delete(const std::string& id) = 0;
    virtual std::vector<std::string> PersistedBatches() = 0;
    virtual std::optional<BatchBytes> Get(const std::string& id) = 0;

    std::function<void()> OnPersisted;
    std::function<void()> OnDeleted;
};

// 32 lower-case hexadecimal digits of a new random id.
std::string NewBatchId();

// One file per batch in the app's persistent data folder: written as
// "<id>.pendingbatch", then renamed "<id>.batch", so a listed batch is whole.
class FileBasedEventBatchRepository : public IEventBatchRepository {
public:
    static constexpr int MaximumPersistedBatches = 100;
    static constexpr uintmax_t MaximumBatchFileSize = 102400;
    static constexpr const char* batchExtension = ".batch";
    static constexpr const char* pendingBatchExtension = ".pendingbatch";

    // An empty folder stores nothing (ids are still given out).
    explicit FileBasedEventBatchRepository(std::filesystem::path docPath);

    std::optional<std::string> Persist(const EventBatch& batch) override;
    void Delete(const std::string& id) override;
    std::vector<std::string> PersistedBatches() override;
    std::optional<BatchBytes> Get(const std::string& id) override;

    int NumberOfBatches() const;
    bool CanPersist() const { return canPersist; }

private:
    std::filesystem::path FileFor(const std::string& id, const char* extension) const;

    std::filesystem::path docPath;
    std::string dirSeparator;  // the platform's, as text; set once the folder is usable
    bool canPersist = true;
    mutable std::mutex _lock;  // keeps numberOfBatches exact across threads
    int numberOfBatches = 0;
};

class DesktopEventBatchRepository : public FileBasedEventBatchRepository {
    using FileBasedEventBatchRepository::FileBasedEventBatchRepository;
};
class AndroidEventBatchRepository : public FileBasedEventBatchRepository {
    using FileBasedEventBatchRepository::FileBasedEventBatchRepository;
};
class iOSEventBatchRepository : public FileBasedEventBatchRepository {
    using FileBasedEventBatchRepository::FileBasedEventBatchRepository;
};

// Batches in memory only, lost when the process ends; no limit.
class VolatileMemoryBatchRepository : public IEventBatchRepository {
public:
    std::optional<std::string> Persist(const EventBatch& batch) override;
    void Delete(const std::string& id) override;
    std::vector<std::string> PersistedBatches() override;  // a snapshot
    std::optional<BatchBytes> Get(const std::string& id) override;

private:
    std::mutex _lock;
    std::map<std::string, BatchBytes> persistedBatches;
};

}  // namespace Talvion
