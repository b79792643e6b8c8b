#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "records/model/Record.h"
#include "records/model/TypeName.h"
#include "records/model/Types.h"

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
// as nothing stored; only argument errors (an empty path) are thrown. A write
// that fails (a full disk) is reported once to the player and made again when
// there is room (Engine::ReportFailedWrite); a later write or a delete of the
// file replaces it.
class LocalStorage {
public:
    using Callback = std::function<void()>;

    static inline bool IsFilePersistenceEnabled = true;

    // Attaches the worker (started here when it is not yet) and the serializer
    // (null: the one registered in the service registry).
    static void Initialize(BackgroundWork& worker, std::shared_ptr<const Common::ISerializer> serializer = nullptr);
    static void Shutdown();
    // As at process start: no worker or serializer attached (a worker a test
    // left is not waited for), no paths, persistence on.
    static void ResetForTests();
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
    // A list of records as the file's root, in the serializer's root-list form
    // (one field 1 per element): "GameTurnDtos-v1.dat", "LocalGames-v4.dat",
    // "GameRollsData-v3.dat". The list is encoded at the call; a missing list
    // is an argument error, a missing element an encoding error (both thrown).
    template <class T>
    static void SaveListAsync(const std::string& filePath, const RecordModel::List<std::shared_ptr<T>>& list,
                              Callback callback = nullptr) {
        SaveEncoded(
            filePath,
            [&] {
                return EncodeList(typeid(T), list ? std::optional<std::vector<std::any>>(std::in_place, list->begin(),
                                                                                          list->end())
                                                  : std::nullopt);
            },
            "List<" + std::string(RecordModel::ShortTypeNameOf<T>()) + ">", std::move(callback));
    }
    // The stored list, or none: no file, persistence off, or a file that cannot
    // be read or decoded (logged once, as for a single record).
    template <class T>
    static RecordModel::List<std::shared_ptr<T>> GetList(const std::string& filePath) {
        auto elements = ReadList(filePath, typeid(std::shared_ptr<T>));
        if (!elements) return nullptr;
        auto list = std::make_shared<RecordModel::ListOf<std::shared_ptr<T>>>();
        list->reserve(elements->size());
        for (const std::any& element : *elements)
            if (const auto* typed = std::any_cast<std::shared_ptr<T>>(&element)) list->push_back(*typed);
        return list;
    }
    template <class T>
    static void GetListAsync(const std::string& filePath,
                             std::function<void(RecordModel::List<std::shared_ptr<T>>)> callback) {
        auto result = std::make_shared<RecordModel::List<std::shared_ptr<T>>>();
        ScheduleRead([filePath, result] { *result = GetList<T>(filePath); },
                     [callback, result] {
                         if (callback) callback(*result);
                     });
    }

    static void GetDataAsync(const std::string& filePath,
                             std::function<void(std::optional<std::vector<std::uint8_t>>)> callback);
    // The stored bytes at once (after the writes queued for the path), or
    // none: no file, persistence off, or a file that cannot be read.
    static std::optional<std::vector<std::uint8_t>> GetData(const std::string& filePath);
    static void DeleteObject(const std::string& filePath);
    // Drops the retries of failed writes of files in `folder` (a folder
    // removed whole, as the disk cache on sign-out).
    static void ForgetFailedWritesIn(const std::string& folder);

    // Blocks until the writes already queued (for one path, or for all) have
    // reached the disk. Used before synchronous reads, on pause and by the
    // disk cache's flush.
    static void WaitForPendingWrites(const std::string& filePath);
    static void WaitForAllPendingWrites();

private:
    static std::vector<std::uint8_t> EncodeObject(const std::any& object);
    static std::vector<std::uint8_t> EncodeList(std::type_index elementType,
                                                const std::optional<std::vector<std::any>>& elements);
    static std::optional<std::vector<std::any>> ReadList(const std::string& filePath, std::type_index elementType);
    static std::string RecordText(const RecordModel::Record* record);
    static void SaveEncoded(const std::string& filePath, const std::function<std::vector<std::uint8_t>()>& encode,
                            const std::string& recordText, Callback callback);
    static std::any ReadObject(const std::string& filePath, std::type_index type);
    static void ScheduleRead(std::function<void()> work, std::function<void()> completion);
};

}  // namespace Duvevoze::Client::Services
