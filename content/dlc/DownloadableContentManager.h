#pragma once
// DownloadableContentManager: the catalogue of downloadable content and its
// packages as files. It fetches the content manifest at start-up (retrying
// after 0.1 s, doubling to 10 s, until one reply carries data) and every hour
// after, deletes the unpacked packages that became obsolete, and unpacks a
// package into "DownloadableContent/<item>" the first time a file in it is
// asked for.
//
//   auto& dlc = CommonServiceFactory::GetService<DownloadableContentManager>();
//   if (auto item = dlc.GetContentManifestItem("CommunityEvent>Spring"))
//       dlc.GetContentFilename(item, "ftue_1.png", [](std::optional<std::string> path) { ... });
//
// Server data never leaves the content folder: an item name must be one plain
// folder name (ContentItem::IsSafeFolderName; ">" is allowed), a caller's
// relative path a plain relative path, and every folder the manager creates,
// fills or deletes is checked to lie under the root first. [dc:content-names-confined]
// Packages are checked whole and unpacked on the services worker
// (ContentPackage); the completion returns to the main thread.
//
// A registered singleton; registers itself as a service when it is created.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/dlc/ContentPackage.h"
#include "core/events/IDomainEvent.h"
#include "engine/Component.h"
#include "engine/ui/Signal.h"
#include "records/envelope/Response.h"
#include "records/events/ContentRecords.h"
#include "records/platform/DeviceEnums.h"

namespace Zidavo::Client {

// Raised each time a changed manifest has been taken over.
struct DownloadableContentReadyEvent : Duvevoze::Common::IDomainEvent {};

class DownloadableContentManager : public Engine::Component {
    ENGINE_CLASS(DownloadableContentManager, Engine::Component)
public:
    using ContentItem = Duvevoze::Common::ContentItem;
    using GetContentResponse = Duvevoze::Common::GetContentResponse;
    using ItemPtr = std::shared_ptr<const ContentItem>;
    using ManifestReply =
        std::function<void(const std::shared_ptr<const Duvevoze::Common::Error>&,
                           const std::shared_ptr<Duvevoze::Common::Response<GetContentResponse>>&)>;
    // Sends one manifest request; the default goes through the game's
    // request factory and the request queue.
    using ManifestRequester = std::function<void(Duvevoze::Common::FormFactor, Duvevoze::Common::FidelityType,
                                                 const std::optional<std::string>& version, ManifestReply reply)>;

    static void Describe(Engine::ClassBuilder<DownloadableContentManager>& c);

    static constexpr const char* AppVersionPrefsKey = "DownloadableContentManager.AppVersion";
    static constexpr double RefreshContentManifestPeriodSeconds = 3600.0;
    static constexpr const char* RootFolderName = "DownloadableContent";
    static constexpr const char* ExistingItemsFileName = "ExistingDLCItems.dat";

    bool IsContentReady() const { return _isContentReady; }
    ItemPtr GetContentManifestItem(const std::optional<std::string>& name) const;
    bool HasContentManifestItem(const std::optional<std::string>& name) const;
    // Deploys the item, then calls back once with the file's full path
    // ("@2x" tried for .png and .jpg), or none. A file missing from a deployed
    // item deletes its folder, so the next request downloads it again.
    void GetContentFilename(ItemPtr item, const std::string& relativePath,
                            std::function<void(std::optional<std::string>)> callback);
    // Deploys the item, then calls back once with the file's bytes as
    // extracted, or none.
    void GetContentData(ItemPtr item, const std::string& relativePath,
                        std::function<void(std::optional<std::vector<uint8_t>>)> callback);
    void UpdateContent(std::function<void(bool)> completion = nullptr);
    Engine::Routine UpdateContentUntilSuccessful();
    void Reset();

    // Test hooks.
    std::function<void(GetContentResponse&)> ResponseFilter;
    std::optional<std::string> OverrideExistingManifestVersion;
    ManifestRequester RequestManifest;
    ContentPackageLimits PackageLimits;

    Engine::UI::Signal<const std::string&>& OnCachedItemDeleted() { return _onCachedItemDeleted; }

    std::filesystem::path RootFolder() const;
    std::filesystem::path StagingFolder() const;
    std::string ExistingItemsPath() const;
    const std::optional<std::string>& CachedManifestVersion() const { return _cachedContentManifestVersion; }
    // The names the manifest holds, in name order.
    std::vector<std::string> ContentItemNames() const;
    std::size_t PendingDeploymentCount() const { return _pendingDeployments.size(); }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine Run();
    void HandleReply(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                     const std::shared_ptr<Duvevoze::Common::Response<GetContentResponse>>& reply,
                     const std::optional<std::string>& sentVersion, const std::function<void(bool)>& completion);
    void PurgeCachedContentData(const std::shared_ptr<GetContentResponse>& manifest);
    void HandleGetContentResponse(const GetContentResponse& data);
    void Deploy(ItemPtr item, std::function<void(bool)> completion);
    Engine::Routine WaitForDeployment(ItemPtr item, std::function<void(bool)> completion);
    Engine::Routine ExtractContentToDisk(ItemPtr item, std::function<void(bool)> completion);
    // root/name when the name is a safe folder name lying under the root.
    std::optional<std::filesystem::path> ItemFolder(const std::optional<std::string>& name) const;
    // The file of a caller's relative path in the item (with the "@2x"
    // fallback), or none when the path is not safe.
    std::optional<std::filesystem::path> ItemFile(const std::filesystem::path& folder, const std::string& relativePath,
                                                  bool& exists) const;
    void DeleteItemFolder(const std::string& name);
    // The item's name and the caller's path keep the request under the root (else one error).
    bool IsRequestInsideRoot(const ItemPtr& item, const std::string& relativePath) const;
    // The two content requests' common road: the path checked, the item
    // deployed, then `use` called once with the file (and whether it exists),
    // or with none when the path is refused or the deployment failed.
    using DeployedFileUse = std::function<void(const std::optional<std::filesystem::path>& file, bool exists)>;
    void WithDeployedFile(ItemPtr item, const std::string& relativePath, DeployedFileUse use);
    // The missing-file rule: the folder goes once this round of requests is answered.
    void ScheduleItemFolderDeletion(const std::string& name);
    Engine::Routine DeleteItemFolderLater(std::string name);
    void SaveExistingItems(const std::shared_ptr<GetContentResponse>& manifest);

    std::map<std::string, std::shared_ptr<ContentItem>> _contentManifest;
    std::optional<std::string> _cachedContentManifestVersion;
    bool _isContentReady = false;
    std::set<std::string> _pendingDeployments;
    std::set<std::string> _foldersToDelete;
    std::map<std::string, int> _waiters;  // requests waiting for a deployment, by item
    Engine::UI::Signal<const std::string&> _onCachedItemDeleted;
};

}  // namespace Zidavo::Client
