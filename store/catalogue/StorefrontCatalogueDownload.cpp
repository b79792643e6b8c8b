// The catalogue's download: the start-up loop, the variables, the refresh
// routine with its retries, and the reply with the cache file behind it.
#include <algorithm>
#include <filesystem>

#include "accounts/PlayerReadiness.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/storage/LocalStorage.h"
#include "services/net/RequestRoad.h"
#include "store/catalogue/StorefrontsManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;

// The static is created on first use, so the hook can be set before a manager exists and is shared
// by all of them.
StorefrontsManager::VariablesLoadedHook& VariablesLoadedPort() {
    static StorefrontsManager::VariablesLoadedHook hook;
    return hook;
}

Duvevoze::Client::Services::RequestRoad& StorefrontsRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

// Starts out as PlayerReadyToPlay; SetReadyToPlayTest swaps the test that StartUp waits on.
ReadyCheck& Ready() {
    static ReadyCheck check(PlayerReadyToPlay);
    return check;
}

void Log(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("StorefrontsManager")->Log(level, line);
}

}  // namespace

// One download attempt: answered once the reply (and any cache read it
// started) is in.
struct StorefrontsManager::Attempt {
    // First the version this attempt asks for. A failure sets it to "none", and the download loop
    // carries it into the next attempt.
    std::string RequestedVersion;
    bool Answered = false;
    bool Success = false;
};

void StorefrontsManager::SetVariablesLoadedHook(VariablesLoadedHook hook) { VariablesLoadedPort() = std::move(hook); }

void StorefrontsManager::SetRequestQueue(RequestQueue queue) { StorefrontsRoad().Set(std::move(queue)); }

void StorefrontsManager::SetReadyToPlayTest(std::function<bool()> test) { Ready().SetTest(std::move(test)); }

std::string StorefrontsManager::CurrentStoreVersion() {
    // "none" stands for no usable cached version: it is the answer before the first save and after
    // a failure has deleted the key.
    return GetWorld().GetPrefs().GetString(CachedStoreVersionPrefsKey, "none");
}

void StorefrontsManager::SetCurrentStoreVersion(const std::string& version) {
    auto& prefs = GetWorld().GetPrefs();
    prefs.SetString(CachedStoreVersionPrefsKey, version);
    prefs.Save();
}

std::string StorefrontsManager::CachedStorefrontsFilename() {
    return (std::filesystem::path(IOUtility::PersistentDataPath()) / std::string(Duvevoze::Common::StoreDto::StorageFileName))
        .string();
}

void StorefrontsManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    StartRoutine(StartUp());
}

Engine::Routine StorefrontsManager::StartUp() {
    // Defined at the start, when the experiments service has come.
    DefineVariables();
    const Engine::Ref<StorefrontsManager> self(this);
    // A developer's choice made before the first frame stands.
    if (!_useDebug) _storefrontRedesignVariableDebugValue = StorefrontDisplayVariableValue();
    if (VariablesLoadedPort()) {
        VariablesLoadedPort()([self] {
            if (self) self->HandleVariables();
        });
    } else {
        // No experiments service: the variables count as delivered once.
        HandleVariables();
    }
    auto ready = Engine::WaitUntil([self] { return !self || (Ready()() && self->_areVariablesReady); });
    co_await ready;
    for (;;) {
        // Starts the download as a routine of its own, so a long series of retries does not hold
        // up this timer; a round that finds one still running does nothing.
        RefreshStoreListings();
        co_await Engine::WaitSeconds(static_cast<float>(RefreshSeconds));
    }
}

void StorefrontsManager::HandleVariables() {
    auto value = [](const char* name) {
        return VariableText(name).value_or("");
    };
    _storefrontMappingName = value(MappingVariable);
    _scheduledStoreFronts = value(ScheduledVariable);
    // The first delivery does not download, because StartUp's loop does so once the player is
    // ready. Later deliveries fetch again with the new values.
    if (_hasLoaded) RefreshStoreListings();
    _areVariablesReady = true;
    _hasLoaded = true;
}

void StorefrontsManager::RefreshStoreListings() { StartRoutine(UpdateStoreListings()); }

Engine::Routine StorefrontsManager::UpdateStoreListings() {
    // One download at a time, and none while the listings are overridden. The flag is set before
    // the first wait, so a second call cannot slip in.
    if (_isUpdatingStoreListings || _areListingsOverridden) co_return;
    _isUpdatingStoreListings = true;
    // Cleared however the routine ends, also when it is stopped while it waits.
    struct Running {
        Engine::Ref<StorefrontsManager> self;
        ~Running() {
            if (self) self->_isUpdatingStoreListings = false;
        }
    } running{Engine::Ref<StorefrontsManager>(this)};

    // Built once per run, so retries repeat the same overrides even if HandleVariables changes the
    // members meanwhile. Each non-empty value is sent whole, as a list of one entry.
    Duvevoze::Common::StoreListRequest request;
    if (!_storefrontMappingName.empty())
        request.StoreFrontMappingOverrides = RecordModel::MakeList<std::string>({_storefrontMappingName});
    if (!_scheduledStoreFronts.empty())
        request.TargetedScheduledStoreFronts = RecordModel::MakeList<std::string>({_scheduledStoreFronts});

    std::string requested = CurrentStoreVersion();
    bool success = false;
    while (!success) {
        // Shared with the callbacks, so a reply that comes after this routine was stopped still
        // has a valid object to write to. Each try gets a new one, which keeps old answers out of
        // the next.
        auto attempt = std::make_shared<Attempt>();
        attempt->RequestedVersion = requested;
        const Engine::Ref<StorefrontsManager> self(this);
        auto sent = CommonServiceFactory::GetService<Modules::Networking::DiceNetworkRequestFactory>().GetStore(
            requested, &request, [self, attempt](const auto& error, const auto& response) {
                if (self) self->OnStoreReply(attempt, error, response);
                else attempt->Answered = true;
            });
        StorefrontsRoad().Send(std::move(sent));
        auto answered = Engine::WaitUntil([attempt] { return attempt->Answered; });
        co_await answered;
        success = attempt->Success;
        // Carries "none" over after a failure, so the next try does not name a version whose cache
        // could not be used.
        requested = attempt->RequestedVersion;
        if (!success) {
            Log(LogLevel::Warn, "Failed to download storefronts, will retry...");
            // Waits first and doubles afterwards: a period of 4 seconds is waited out in full and
            // the next is 8, up to MaxRetrySeconds. The lower bound lifts a period that doubles to
            // less than 1 second.
            co_await Engine::WaitSeconds(_storefrontsRetryPeriod);
            _storefrontsRetryPeriod = std::clamp(_storefrontsRetryPeriod * 2, 1.0f, MaxRetrySeconds);
        }
        const std::string current = CurrentStoreVersion();
        if (_announcedVersion != current) {
            RaisePropertyChanged(StoreFrontProperty);
            _announcedVersion = current;
        }
    }
}

void StorefrontsManager::LogErrorOnce(const std::string& line) {
    // Retries can fail many times in a row, so the error is logged for the first failure and later
    // ones leave just the warnings.
    if (_hasLoggedError) return;
    _hasLoggedError = true;
    Log(LogLevel::Error, line);
}

// Sorts a reply into three cases: a failure, which forgets the stored version; a store without
// StoreFronts, which is answered from the cache file; and a full store, which is used and then
// saved.
void StorefrontsManager::OnStoreReply(const std::shared_ptr<Attempt>& attempt,
                                      const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                      const std::shared_ptr<Duvevoze::Common::Response<Duvevoze::Common::StoreResponseDto>>& reply) {
    attempt->Answered = true;
    const auto response = reply ? reply->Data : nullptr;
    bool failed = true;
    // Tested first because the branches after it read from the reply. The transport's error is
    // preferred over the one inside the reply.
    if (!reply) {
        Log(LogLevel::Warn, "Null response for stores data, will retry...");
    } else if (error || reply->Error) {
        const auto& cause = error ? error : reply->Error;
        LogErrorOnce("Error getting stores data, will retry: " + cause->Message.value_or(std::to_string(cause->ErrorCode)));
    } else if (!response) {
        LogErrorOnce("Error getting stores data - null data, will retry...");
    } else if (!response->Store) {
        LogErrorOnce("Null Stores in response for stores data, will retry...");
    } else {
        failed = false;
    }
    if (failed) {
        Log(LogLevel::Warn, "Failed to get store data - will request again...");
        GetWorld().GetPrefs().DeleteKey(CachedStoreVersionPrefsKey);
        attempt->RequestedVersion = "none";
        return;
    }
    const auto store = response->Store;
    if (!store->StoreFronts) {
        // Nothing newer than the version asked for: the cache file holds it.
        attempt->Answered = false;
        const Engine::Ref<StorefrontsManager> self(this);
        const std::string path = CachedStorefrontsFilename();
        LocalStorage::GetObjectAsync<Duvevoze::Common::StoreDto>(
            path, [self, attempt, path](std::shared_ptr<Duvevoze::Common::StoreDto> cached) {
                attempt->Answered = true;
                if (!self) return;
                if (cached) {
                    self->UpdateStoreListings(cached->StoreFronts);
                    attempt->Success = true;
                    return;
                }
                Log(LogLevel::Warn, "Failed to load cached store data from [" + path + "] - will request new data...");
                // The version is known but its data is not, so asking for it again could bring the
                // same empty reply. Without the key the next attempt asks for "none".
                self->GetWorld().GetPrefs().DeleteKey(CachedStoreVersionPrefsKey);
                attempt->RequestedVersion = "none";
            });
        return;
    }
    UpdateStoreListings(store->StoreFronts);
    attempt->Success = true;
    auto copy = std::make_shared<Duvevoze::Common::StoreDto>(*store);
    const Engine::Ref<StorefrontsManager> self(this);
    // The version is stored from the save's callback, after the file. Stored earlier, it could
    // name data the file does not hold yet, and a reply without StoreFronts would then load the
    // wrong listings or none.
    LocalStorage::SaveObjectAsync(CachedStorefrontsFilename(), copy, [self, version = copy->Version.value_or("")] {
        if (self) self->SetCurrentStoreVersion(version);
    });
}

}  // namespace Zidavo::Client
