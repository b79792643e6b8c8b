/*
 * Keeps the list of downloadable items up to date and puts their files on disk when somebody asks
 * for them. Run fetches the manifest, first with retries and then at a fixed period; HandleReply
 * removes outdated folders before it takes a new list over and announces it. File requests go
 * through WithDeployedFile to Deploy, which downloads and unpacks an item only when its folder is
 * missing. _pendingDeployments, _waiters and _foldersToDelete tie the routines together: one
 * deployment per item at a time, and no scheduled deletion while one is pending or awaited.
 */
#include "content/dlc/DownloadableContentManager.h"

#include <algorithm>
#include <fstream>

#include "content/ContentSupport.h"
#include "core/config/AppConfig.h"
#include "core/config/FileSystem.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "services/DeviceInfo.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"

namespace Zidavo::Client {

namespace fs = std::filesystem;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Common::GetContentResponse;

namespace {

// Searching resumes behind the inserted text, so a replacement may contain what it replaces: in
// "a.png", ".png" at 1 becomes "@2x.png" and the search goes on at 8, the end. `what` must not be
// empty, or the loop would not end.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// What a routine's callback leaves for it: the routine may be gone by then.
template <class T>
struct Outcome {
    bool Done = false;
    T Value{};
};

}  // namespace

void DownloadableContentManager::Describe(Engine::ClassBuilder<DownloadableContentManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

fs::path DownloadableContentManager::RootFolder() const {
    return fs::path(IOUtility::PersistentDataPath()) / RootFolderName;
}
// Lies beside the root, not in it: a half-unpacked item is never taken for a deployed one, and the
// final rename stays within one parent folder.
fs::path DownloadableContentManager::StagingFolder() const {
    return fs::path(IOUtility::PersistentDataPath()) / (std::string(RootFolderName) + ".partial");
}
std::string DownloadableContentManager::ExistingItemsPath() const {
    return (fs::path(IOUtility::PersistentDataPath()) / ExistingItemsFileName).string();
}

void DownloadableContentManager::OnCreated() {
    Component::OnCreated();
    Duvevoze::Common::CommonServiceFactory::Register<DownloadableContentManager>(*this);
    std::error_code error;
    // Errors are dropped here; ContentPackage::Extract creates both folders again when it needs
    // them.
    fs::create_directories(RootFolder(), error);
    // Unpacking that a crash interrupted: never deployed, so never kept.
    fs::remove_all(StagingFolder(), error);
}

void DownloadableContentManager::OnFirstFrame() {
    Component::OnFirstFrame();
    (void)StartRoutine(Run());
}

void DownloadableContentManager::OnTeardown() {
    Duvevoze::Common::CommonServiceFactory::Unregister<DownloadableContentManager>(*this);
    Component::OnTeardown();
}

Engine::Routine DownloadableContentManager::Run() {
    auto first = StartRoutine(UpdateContentUntilSuccessful());
    // The periodic refresh starts only after one manifest has arrived. From then on a failed
    // refresh is not retried early; the next period tries again.
    co_await first;
    for (;;) {
        co_await Engine::WaitRealSeconds(RefreshContentManifestPeriodSeconds);
        UpdateContent();
    }
}

Engine::Routine DownloadableContentManager::UpdateContentUntilSuccessful() {
    auto initialised = Engine::WaitUntil([] { return AppConfig::IsDuvevozeServicesInitialized(); });
    co_await initialised;
    // Waits of 0.1, 0.2, 0.4, 0.8, 1.6, 3.2 and 6.4 seconds follow failed attempts, then 10
    // seconds each time, for as long as it takes.
    double period = 0.1;
    for (;;) {
        // A fresh outcome for each attempt, shared with the callback, so a late answer has
        // somewhere to write even if this routine has ended.
        auto outcome = std::make_shared<Outcome<bool>>();
        UpdateContent([outcome](bool success) {
            outcome->Done = true;
            outcome->Value = success;
        });
        auto answered = Engine::WaitUntil([outcome] { return outcome->Done; });
        co_await answered;
        if (outcome->Value) co_return;
        co_await Engine::WaitRealSeconds(period);
        period = std::min(period * 2, 10.0);
    }
}

// Sends one request and returns; `completion`, which may be empty, gets the result later through
// HandleReply.
void DownloadableContentManager::UpdateContent(std::function<void(bool)> completion) {
    // The modest pair stays in force for a crippled device and when no device information is
    // available.
    auto formFactor = Duvevoze::Common::FormFactor::Smartphone;
    auto fidelity = Duvevoze::Common::FidelityType::Low;
    if (!DeviceQualityManager::IsCrippledDevice())
        if (auto device = Duvevoze::Client::Services::DeviceInfo::Instance()) {
            formFactor = device->FormFactor();
            fidelity = device->Fidelity();
        }
    // The version is also captured by the reply, because HandleReply must compare with what was
    // sent, not with what is cached by the time the answer comes. An override takes the cached
    // version's place.
    const std::optional<std::string> version =
        OverrideExistingManifestVersion ? OverrideExistingManifestVersion : _cachedContentManifestVersion;
    ManifestReply reply = [self = Engine::Ref<DownloadableContentManager>(this), version, completion](
                              const std::shared_ptr<const Duvevoze::Common::Error>& error,
                              const std::shared_ptr<Duvevoze::Common::Response<GetContentResponse>>& envelope) {
        // The answer can arrive after this manager is gone; the caller then still hears false.
        if (self) self->HandleReply(error, envelope, version, completion);
        else if (completion) completion(false);
    };
    // When set, RequestManifest stands in for the network, and it must call the reply itself.
    if (RequestManifest) {
        RequestManifest(formFactor, fidelity, version, std::move(reply));
        return;
    }
    using Modules::Networking::DiceNetworkRequestFactory;
    auto& factory = Duvevoze::Common::CommonServiceFactory::GetService<DiceNetworkRequestFactory>();
    NetworkService::QueueNetworkRequest(factory.GetContent(formFactor, fidelity, version, std::move(reply)));
}

void DownloadableContentManager::HandleReply(
    const std::shared_ptr<const Duvevoze::Common::Error>& error,
    const std::shared_ptr<Duvevoze::Common::Response<GetContentResponse>>& envelope,
    const std::optional<std::string>& sentVersion, const std::function<void(bool)>& completion) {
    // Runs before the version is compared, so the filter sees each reply that carries data, even
    // one that brings nothing new.
    if (ResponseFilter && envelope && envelope->Data) ResponseFilter(*envelope->Data);
    bool success = false;
    if (!envelope) {
        ContentSupport::Error("Null response for downloadable content manifest");
    } else if (error || envelope->Error) {
        const auto& e = error ? error : envelope->Error;
        ContentSupport::Error("Error refreshing downloadable content manifest: " + e->ToString());
    } else if (!envelope->Data) {
        ContentSupport::Error("Null response data for downloadable content manifest");
    } else {
        auto data = envelope->Data;
        // The same version as sent means that the current list still holds: no purge and no event,
        // yet the refresh counts as a success.
        if (data->Version != sentVersion) {
            // Purging comes first. Listeners of the ready event may ask for files at once, and
            // Deploy would answer them from an outdated folder if it were still there.
            PurgeCachedContentData(data);
            HandleGetContentResponse(*data);
        }
        _isContentReady = true;
        success = true;
    }
    if (completion) completion(success);
}

void DownloadableContentManager::SaveExistingItems(const std::shared_ptr<GetContentResponse>& manifest) {
    LocalStorage::SaveObjectAsync(ExistingItemsPath(), manifest);
}

// Compares the new manifest with the one saved on disk, not the one in memory, so that changes
// made between two runs of the app are found as well.
void DownloadableContentManager::PurgeCachedContentData(const std::shared_ptr<GetContentResponse>& manifest) {
    auto& prefs = GetWorld().GetPrefs();
    const std::string appVersion = AppConfig::AppVersion().VersionString();
    if (!prefs.HasKey(AppVersionPrefsKey) || prefs.GetString(AppVersionPrefsKey) != appVersion) {
        // A new install or app version: everything unpacked before goes, quietly.
        FileUtility::DeleteDirectory(RootFolder());
        std::error_code error;
        fs::create_directories(RootFolder(), error);
        prefs.SetString(AppVersionPrefsKey, appVersion);
        SaveExistingItems(manifest);
        return;
    }
    // Without a list there is nothing to compare with: folders and the saved manifest stay as they
    // are.
    if (!manifest->Content) return;
    auto stored = LocalStorage::GetObject<GetContentResponse>(ExistingItemsPath());
    if (stored && stored->Content) {
        const auto toTimestamps = [](const GetContentResponse& m) {
            // The vector keeps the order of first appearance and the map the last stamp. Entries
            // A:1, B:2, A:3 give A:3, B:2.
            std::vector<std::pair<std::string, int32_t>> ordered;
            std::map<std::string, int32_t> byName;
            for (const auto& item : *m.Content) {
                if (!item || !item->Item) continue;
                if (!byName.count(*item->Item)) ordered.emplace_back(*item->Item, 0);
                byName[*item->Item] = item->TimeStamp;  // a later entry wins
            }
            for (auto& [name, stamp] : ordered) stamp = byName[name];
            return ordered;
        };
        const auto fresh = toTimestamps(*manifest);
        const std::map<std::string, int32_t> freshByName(fresh.begin(), fresh.end());
        for (const auto& [name, stamp] : toTimestamps(*stored)) {
            auto found = freshByName.find(name);
            // Kept only when the name is still listed with an equal stamp. With A:5, B:7, C:1
            // stored and A:5, B:8 fresh, A stays, B goes because its stamp changed, and C goes
            // because it is no longer listed.
            if (found != freshByName.end() && found->second == stamp) continue;
            // These names come from a file on disk and are about to name a folder to delete, so
            // they are checked again. A skipped name raises no deletion event either.
            if (!ContentItem::IsSafeFolderName(name)) {
                ContentSupport::Warning("Ignoring stored content item with an unsafe name");
                continue;
            }
            ContentSupport::Info("Removing obsolete cached content for " + name + "...");
            DeleteItemFolder(name);
            ContentSupport::Info("Removed obsolete cached content for " + name);
            // Listeners are told of each obsolete item, even when it was never deployed and had no
            // folder to remove.
            _onCachedItemDeleted.Invoke(name);
        }
    }
    // Saved after the deletions: if the app dies halfway, the old list is still there and the next
    // new manifest repeats the comparison.
    SaveExistingItems(manifest);
}

void DownloadableContentManager::HandleGetContentResponse(const GetContentResponse& data) {
    _cachedContentManifestVersion = data.Version;
    // The list is replaced, not merged: an item the server no longer names is gone from it.
    // Pointers handed out earlier stay valid, as the items are shared.
    _contentManifest.clear();
    if (data.Content)
        for (const auto& item : *data.Content) {
            if (!item) continue;
            if (!item->HasSafeFolderName()) {
                ContentSupport::Warning("Ignoring content item with an unsafe name");
                continue;
            }
            // With duplicate names the later entry wins, the same rule as in
            // PurgeCachedContentData.
            _contentManifest[*item->Item] = item;
        }
    // Set before the event, so a listener that asks during Raise already finds the content ready.
    _isContentReady = true;
    ContentSupport::Info("Downloadable content manifest " + data.Version.value_or("(no version)") + " taken over: " +
                         std::to_string(_contentManifest.size()) + " items");
    Duvevoze::Client::Services::DomainEvents::Raise(DownloadableContentReadyEvent{});
}

// Returns null both for an empty name, which is logged, and for an unknown one, which is not.
DownloadableContentManager::ItemPtr DownloadableContentManager::GetContentManifestItem(
    const std::optional<std::string>& name) const {
    if (!name || name->empty()) {
        ContentSupport::Warning("Content manifest item name is empty");
        return nullptr;
    }
    auto found = _contentManifest.find(*name);
    return found == _contentManifest.end() ? nullptr : found->second;
}

std::vector<std::string> DownloadableContentManager::ContentItemNames() const {
    std::vector<std::string> names;
    for (const auto& [name, item] : _contentManifest) names.push_back(name);
    return names;
}

bool DownloadableContentManager::HasContentManifestItem(const std::optional<std::string>& name) const {
    return name && _contentManifest.count(*name) != 0;
}

// Checks the name as text, then the resolved path, which also catches a link leading out of the
// root. The folder need not exist.
std::optional<fs::path> DownloadableContentManager::ItemFolder(const std::optional<std::string>& name) const {
    if (!name || !ContentItem::IsSafeFolderName(*name)) return std::nullopt;
    fs::path folder = RootFolder() / *name;
    if (!ContentPackage::IsInside(RootFolder(), folder)) return std::nullopt;
    return folder;
}

// Has three results: nothing for a path that leaves the folder, a path with `exists` false for a
// missing file, and a path with `exists` true for a file that is there. The missing case returns
// the name as asked for.
std::optional<fs::path> DownloadableContentManager::ItemFile(const fs::path& folder, const std::string& relativePath,
                                                             bool& exists) const {
    exists = false;
    if (!ContentPackage::IsSafeEntryName(relativePath)) return std::nullopt;
    fs::path file = folder / relativePath;
    if (!ContentPackage::IsInside(folder, file)) return std::nullopt;
    std::error_code error;
    if (fs::is_regular_file(file, error)) {
        exists = true;
        return file;
    }
    // The high-resolution name ("@2x") when only that one was packed, in the
    // caller's path alone: the folders above it keep their names.
    // [dc:content-retina-name-relative]
    const std::string doubled = ReplaceAll(ReplaceAll(relativePath, ".png", "@2x.png"), ".jpg", "@2x.jpg");
    fs::path retina = folder / doubled;
    if (doubled != relativePath && ContentPackage::IsInside(folder, retina) && fs::is_regular_file(retina, error)) {
        exists = true;
        return retina;
    }
    return file;
}

void DownloadableContentManager::DeleteItemFolder(const std::string& name) {
    auto folder = ItemFolder(name);
    if (!folder) return;
    std::error_code error;
    if (fs::exists(*folder, error)) FileUtility::DeleteDirectory(*folder);
}

void DownloadableContentManager::ScheduleItemFolderDeletion(const std::string& name) {
    // Several missing files of one item lead here in the same round; only the first insert starts
    // a routine. The name leaves the set once the deletion is done.
    if (!_foldersToDelete.insert(name).second) return;
    (void)StartRoutine(DeleteItemFolderLater(name));
}

// Takes the name by value, since the routine outlives the reference its caller passed.
Engine::Routine DownloadableContentManager::DeleteItemFolderLater(std::string name) {
    // The other files of the item asked for in the same round are answered
    // first, and the worker reads them (jobs run in order) before it deletes.
    // [dc:content-missing-file-later]
    co_await Engine::WaitFrame();
    // Both are needed: when a deployment ends, its waiters have yet to run and call Deploy again,
    // and for that moment only _waiters shows that the item is in use.
    auto idle = Engine::WaitUntil(
        [this, name] { return _pendingDeployments.count(name) == 0 && _waiters.count(name) == 0; });
    co_await idle;
    auto folder = ItemFolder(name);
    auto done = std::make_shared<bool>(false);
    ContentSupport::RunInBackground(
        [folder] {
            std::error_code error;
            if (folder && fs::exists(*folder, error)) FileUtility::DeleteDirectory(*folder);
        },
        [done] { *done = true; });
    auto deleted = Engine::WaitUntil([done] { return *done; });
    co_await deleted;
    // Erased last, so a file found missing while the worker still deletes does not schedule a
    // second deletion.
    _foldersToDelete.erase(name);
}

// Asked before Deploy, so a refused path costs no download. Only the path is judged; the file may
// still be missing. A null item gives false without a log line.
bool DownloadableContentManager::IsRequestInsideRoot(const ItemPtr& item, const std::string& relativePath) const {
    auto folder = item ? ItemFolder(item->Item) : std::nullopt;
    bool unused = false;
    if (folder && ItemFile(*folder, relativePath, unused)) return true;
    if (item) ContentSupport::Error("Refusing a content path outside its item's folder: " + relativePath);
    return false;
}

void DownloadableContentManager::WithDeployedFile(ItemPtr item, const std::string& relativePath, DeployedFileUse use) {
    if (!IsRequestInsideRoot(item, relativePath)) return use(std::nullopt, false);
    Deploy(item, [self = Engine::Ref<DownloadableContentManager>(this), item, relativePath,
                  use = std::move(use)](bool deployed) {
        if (!self || !deployed) return use(std::nullopt, false);
        // The lookup is repeated after deployment: only now can it tell whether the file exists
        // and whether it was packed under its "@2x" name.
        bool exists = false;
        const auto file = self->ItemFile(*self->ItemFolder(item->Item), relativePath, exists);
        use(file, exists);
    });
}

void DownloadableContentManager::GetContentFilename(ItemPtr item, const std::string& relativePath,
                                                    std::function<void(std::optional<std::string>)> callback) {
    WithDeployedFile(item, relativePath,
                     [self = Engine::Ref<DownloadableContentManager>(this), item, callback = std::move(callback)](
                         const std::optional<fs::path>& file, bool exists) {
                         // The caller gets nothing this time. Deploy takes an existing folder for
                         // a complete item, so only removing it makes a later request download the
                         // package again.
                         if (file && !exists && self) {
                             // A damaged or incomplete deployment: download it again next time.
                             self->ScheduleItemFolderDeletion(*item->Item);
                         }
                         if (callback) callback(file && exists ? std::optional<std::string>(file->string()) : std::nullopt);
                     });
}

// Ignores whether the file exists: a missing one fails to open on the worker and ends as nothing,
// with a warning and without scheduling a deletion.
void DownloadableContentManager::GetContentData(ItemPtr item, const std::string& relativePath,
                                                std::function<void(std::optional<std::vector<uint8_t>>)> callback) {
    WithDeployedFile(item, relativePath, [callback = std::move(callback)](const std::optional<fs::path>& file, bool) {
        if (!file) {
            if (callback) callback(std::nullopt);
            return;
        }
        const std::string path = file->string();
        auto bytes = std::make_shared<std::optional<std::vector<uint8_t>>>();
        ContentSupport::RunInBackground(
            [path, bytes] {
                std::ifstream in(path, std::ios::binary);
                if (!in) return;
                // An empty file gives an empty vector, which differs from nothing, the sign of a
                // failed read.
                std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), {});
                if (!in.bad()) *bytes = std::move(data);
            },
            [path, bytes, callback] {
                if (!*bytes) ContentSupport::Warning("Failed to load deployed content from " + path);
                if (callback) callback(std::move(*bytes));
            });
    });
}

// Completes with true once the item's folder is in place. The completion may run before this
// returns, when the folder is already there or the item is refused, or much later, after a
// download.
void DownloadableContentManager::Deploy(ItemPtr item, std::function<void(bool)> completion) {
    if (!item || !item->Item || item->Item->empty()) {
        if (completion) completion(false);
        return;
    }
    const std::string name = *item->Item;
    auto folder = ItemFolder(name);
    if (!folder) {
        ContentSupport::Error("Refusing to deploy a content item with an unsafe name");
        if (completion) completion(false);
        return;
    }
    // Somebody else is already working on this item. A second download would end in a rename onto
    // a folder that already holds files, and fail.
    if (_pendingDeployments.count(name)) {
        (void)StartRoutine(WaitForDeployment(item, std::move(completion)));
        return;
    }
    _pendingDeployments.insert(name);
    std::error_code error;
    // The folder's presence is proof enough: ContentPackage::Extract renames it into place only
    // after every entry was written.
    if (fs::is_directory(*folder, error)) {
        // Released before the completion runs, so a completion that asks for the same item again
        // is answered at once instead of waiting.
        _pendingDeployments.erase(name);
        if (completion) completion(true);
        return;
    }
    (void)StartRoutine(ExtractContentToDisk(item, std::move(completion)));
}

Engine::Routine DownloadableContentManager::WaitForDeployment(ItemPtr item, std::function<void(bool)> completion) {
    const std::string name = *item->Item;
    // Counted, not just flagged, because several requests may wait for the same item.
    ++_waiters[name];
    auto finished = Engine::WaitUntil([this, name] { return _pendingDeployments.count(name) == 0; });
    co_await finished;
    // No co_await stands between this and Deploy, so DeleteItemFolderLater cannot run in between
    // and take the item for idle.
    if (--_waiters[name] == 0) _waiters.erase(name);
    // Asks again instead of passing on a result. After a success the folder is found at once;
    // after a failure the first waiter starts a new download and the others wait for that one.
    Deploy(item, std::move(completion));
}

// Relies on Deploy having put the name into _pendingDeployments. Each way out must erase it and
// then call the completion, or later requests for the item would wait without end.
Engine::Routine DownloadableContentManager::ExtractContentToDisk(ItemPtr item, std::function<void(bool)> completion) {
    const std::string name = *item->Item;
    if (!item->Url || item->Url->empty()) {
        // Nothing to download: said once, by the item's name, rather than as
        // a refused address and a download "from" nothing. [dc:content-item-without-address]
        ContentSupport::Warning("Content item " + name + " has no package address");
        _pendingDeployments.erase(name);
        if (completion) completion(false);
        co_return;
    }
    auto download = std::make_shared<Outcome<std::optional<std::vector<uint8_t>>>>();
    try {
        // Item names such as "InlineIcons>" + key contain a ">", which may not stand unescaped in
        // an address.
        const std::string url = ReplaceAll(item->Url.value_or(""), ">", "%3E");
        (void)StartRoutine(NetworkService::DownloadRawContent(
            url,
            [download](std::optional<std::vector<uint8_t>> bytes) {
                download->Value = std::move(bytes);
                download->Done = true;
            },
            static_cast<std::size_t>(PackageLimits.MaxPackageBytes)));
    } catch (const std::exception& e) {
        // The download never started: the item must not stay pending, or every
        // later request of it would wait for ever.
        ContentSupport::Error(std::string("Failed to deploy downloadable content: ") + e.what());
        if (auto folder = ItemFolder(name)) {
            std::error_code error;
            if (fs::exists(*folder, error)) {
                fs::remove_all(*folder, error);
                if (error)
                    ContentSupport::Error("Failed to cleanup download directory after deployment failed: " +
                                          error.message());
            }
        }
        _pendingDeployments.erase(name);
        if (completion) completion(false);
        co_return;
    }
    auto downloaded = Engine::WaitUntil([download] { return download->Done; });
    co_await downloaded;
    bool result = false;
    // No value means that the download failed; nothing has been written to disk at this point.
    if (!download->Value) {
        ContentSupport::Warning("Failed to download content data from " + item->Url.value_or(""));
    } else {
        // Done is needed beside Value here: an empty Value means success, and it is also what the
        // outcome holds before the worker has run.
        auto extraction = std::make_shared<Outcome<std::optional<std::string>>>();
        // The job owns the bytes and copies of paths, name and limits, so it reads no member of
        // this manager while on the worker. Extract reads the bytes in place, and the job keeps
        // them alive meanwhile.
        ContentSupport::RunInBackground(
            [extraction, bytes = std::move(*download->Value), root = RootFolder(), staging = StagingFolder(), name,
             limits = PackageLimits] { extraction->Value = ContentPackage::Extract(bytes, root, name, staging, limits); },
            [extraction] { extraction->Done = true; });
        auto extracted = Engine::WaitUntil([extraction] { return extraction->Done; });
        co_await extracted;
        if (extraction->Value)
            ContentSupport::Error("Failed to extract downloadable contents to directory [" +
                                  (RootFolder() / name).string() + "]: " + *extraction->Value);
        else
            result = true;
    }
    // Released before the completion, as in Deploy. Other requests for this item wake on their
    // own, through WaitForDeployment.
    _pendingDeployments.erase(name);
    if (completion) completion(result);
}

// Forgets the manifest but leaves the unpacked folders. With the app version key gone, the next
// manifest taken over counts as a new install, and PurgeCachedContentData then clears the whole
// root.
void DownloadableContentManager::Reset() {
    GetWorld().GetPrefs().DeleteKey(AppVersionPrefsKey);
    std::error_code error;
    if (fs::exists(ExistingItemsPath(), error)) LocalStorage::DeleteObject(ExistingItemsPath());
    // Without a cached version the next request sends none, unless an override is set.
    _cachedContentManifestVersion.reset();
    _contentManifest.clear();
    _isContentReady = false;
}

}  // namespace Zidavo::Client
