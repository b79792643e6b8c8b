#pragma once
// What the running application knows about itself and its device: folders,
// version and identity, network reachability, and the plain frame/quality
// settings (target frame rate, vertical sync, texture quality limit,
// background-loading priority). Every value is settable (tests, the host).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class RuntimePlatform { Linux, Android, IPhone };

class World;

class Application {
public:
    explicit Application(World& world) : world_(world) {}

    // Folder for files that last (caches, records, PlayerPrefs.json). Setting
    // it creates the folder and points the player preferences at it.
    const std::filesystem::path& PersistentDataPath() const { return persistentDataPath_; }
    void SetPersistentDataPath(std::filesystem::path path);
    // Folder for throw-away files. Setting it creates the folder.
    const std::filesystem::path& TemporaryCachePath() const { return temporaryCachePath_; }
    void SetTemporaryCachePath(std::filesystem::path path);
    // The project's data folder (its "Assets" folder), where the packed
    // data assets name their places; empty unless the host sets it.
    const std::string& DataPath() const { return dataPath_; }
    void SetDataPath(std::string path) { dataPath_ = std::move(path); }
    // Read-only files packed with the app (asset bundles shipped inside it).
    const std::filesystem::path& StreamingAssetsPath() const { return streamingAssetsPath_; }
    void SetStreamingAssetsPath(std::filesystem::path path) { streamingAssetsPath_ = std::move(path); }

    const std::string& Version() const { return version_; }
    void SetVersion(std::string v) { version_ = std::move(v); }
    const std::string& Identifier() const { return identifier_; }
    void SetIdentifier(std::string v) { identifier_ = std::move(v); }
    RuntimePlatform Platform() const { return platform_; }
    void SetPlatform(RuntimePlatform p) { platform_ = p; }
    bool IsMobilePlatform() const { return platform_ != RuntimePlatform::Linux; }
    // Always true: this process is the running app (never an editor).
    bool IsPlaying() const { return true; }
    // Language name of the device ("English", "French", ...).
    const std::string& SystemLanguage() const { return systemLanguage_; }
    void SetSystemLanguage(std::string v) { systemLanguage_ = std::move(v); }

    // The operating system as the engine names it ("Android OS 8.0.0 / API-26
    // (OPR6)" on a phone), the device model and the engine's own unique
    // device identifier.
    const std::string& OperatingSystem() const { return operatingSystem_; }
    void SetOperatingSystem(std::string v) { operatingSystem_ = std::move(v); }
    const std::string& DeviceModel() const { return deviceModel_; }
    void SetDeviceModel(std::string v) { deviceModel_ = std::move(v); }
    const std::string& DeviceUniqueIdentifier() const { return deviceUniqueIdentifier_; }
    void SetDeviceUniqueIdentifier(std::string v) { deviceUniqueIdentifier_ = std::move(v); }

    NetworkReachability InternetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

    // Frames per second the host aims for; -1 means the platform default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int VSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int n) { vSyncCount_ = n; }
    // 0 = full texture resolution, 1 = half, ...
    int MasterTextureLimit() const { return masterTextureLimit_; }
    void SetMasterTextureLimit(int limit) { masterTextureLimit_ = limit; }
    // Pace of background scene loads (see World::LoadSceneAsync).
    ThreadPriority BackgroundLoadingPriority() const { return backgroundPriority_; }
    void SetBackgroundLoadingPriority(ThreadPriority p) { backgroundPriority_ = p; }

    // Opens a web page in the device's browser. The host installs the opener;
    // every address is also kept, in order, for whoever needs to know what
    // was opened (the terminal prints it, tests read it).
    void OpenURL(const std::string& url) {
        openedUrls_.push_back(url);
        if (urlOpener_) urlOpener_(url);
    }
    const std::vector<std::string>& OpenedURLs() const { return openedUrls_; }
    void SetURLOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

private:
    World& world_;
    std::vector<std::string> openedUrls_;
    std::function<void(const std::string&)> urlOpener_;
    std::filesystem::path persistentDataPath_;
    std::filesystem::path temporaryCachePath_;
    std::filesystem::path streamingAssetsPath_;
    std::string dataPath_;
    std::string version_ = "0.0.0";
    std::string identifier_ = "com.example.dice";
    RuntimePlatform platform_ = RuntimePlatform::Linux;
    std::string systemLanguage_ = "English";
    std::string operatingSystem_ = "Linux";
    std::string deviceModel_ = "linux";
    std::string deviceUniqueIdentifier_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    int masterTextureLimit_ = 0;
    ThreadPriority backgroundPriority_ = ThreadPriority::Normal;
};

}  // namespace Engine
