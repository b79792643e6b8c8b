#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "records/model/Record.h"

namespace Duvevoze::Common {
class ISerializer;
}

namespace Duvevoze::Client::Services {

class BackgroundWork;

// Where the library and the game keep their files.
struct IOUtility {
    static std::string PersistentDataPath();
    static std::string TemporaryCachePath();
    static void SetPaths(std::string persistentDataPath, std::string temporaryCachePath);
};

// Records and byte blocks in scrambled files. Encoding happens on the
// caller's thread (the record is captured as it is at the call); file input
// and output run on the background worker, with callbacks on the main thread.
//
// Files are replaced whole and atomically: a write goes to a temporary file
// beside the target, then is renamed over it, so a crash never leaves a half
// file. A synchronous read or delete of a path first waits for the writes
// already queued for that path. I/O and decoding failures are logged and read
// as nothing stored; only argument errors (an empty path) are thrown.
class LocalStorage {
public:
    using Callback = std::function<void()>;

    static inline bool IsFilePersistenceEnabled = true;

    // Attaches the worker (started here when it is not yet) and the serializer
    // (null: the one registered in the service registry).
    static void Initialize(BackgroundWork& worker, std::shared_ptr<const Common::ISerializer> serializer = nullptr);
    static void Shutdown();
    static BackgroundWork* Worker();

    static bool IsWriting();

    template <class T>
    static void SaveObjectAsync(const std::string& filePath, const std::shared_ptr<T>& obj, Callback callback = nullptr) {
        SaveEncoded(filePath, [&] { return EncodeObject(std::any(std::shared_ptr<RecordModel::Record>(obj))); },
                    RecordText(obj.get()), std::move(callback));
    }
    static void SaveDataAsync(const std::string& filePath, std::optional<std::vector<std::uint8_t>> bytes,
                              Callback callback = nullptr);

    template <class T>
    static std::shared_ptr<T> GetObject(const std::string& filePath) {
        std::any value = ReadObject(filePath, typeid(std::shared_ptr<T>));
        if (auto* typed = std::any_cast<std::shared_ptr<T>>(&value)) return *typed;
        return nullptr;
    }
    template <class T>
    static void GetObjectAsync(const std::string& filePath, std::function<void(std::shared_ptr<T>)> callback) {
        auto result = std::make_shared<std::shared_ptr<T>>();
        ScheduleRead([filePath, result] { *result = GetObject<T>(filePath); },
                     [callback, result] {
                         if (callback) callback(*result);
                     });
    }
    static void GetDataAsync(const std::string& filePath,
                             std::function<void(std::optional<std::vector<std::uint8_t>>)> callback);
    static void DeleteObject(const std::string& filePath);

    // Blocks until the writes already queued (for one path, or for all) have
    // reached the disk. Used before synchronous reads, on pause and by the
    // disk cache's flush.
    static void WaitForPendingWrites(const std::string& filePath);
    static void WaitForAllPendingWrites();

private:
    static std::vector<std::uint8_t> EncodeObject(const std::any& object);
    static std::string RecordText(const RecordModel::Record* record);
    static void SaveEncoded(const std::string& filePath, const std::function<std::vector<std::uint8_t>()>& encode,
                            const std::string& recordText, Callback callback);
    static std::any ReadObject(const std::string& filePath, std::type_index type);
    static void ScheduleRead(std::function<void()> work, std::function<void()> completion);
};

}  // namespace Duvevoze::Client::Services
