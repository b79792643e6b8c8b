/*
 * Fetches the opponents a player can challenge, keeps them with the pickers' choices, and opens
 * the pickers. The request road and the panel and picker hooks are function-local statics behind
 * static setters, so they belong to no instance and can be set before the manager exists. A
 * successful reply first replaces the kept list and then runs the caller's callback, which can
 * therefore read the new list from the manager. The flag setters store the value and then announce
 * its name, and the pickers listen and read it back.
 */
#include "social/buddies/SelectBuddiesChallengeManager.h"

#include "core/config/FeatureGate.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/BuildPolicy.h"
#include "core/startup/RegisteredSingleton.h"
#include "gameplay/ports/Registry.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/ports/GiftingPorts.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/RequestRoad.h"
#include "social/buddies/SelectBuddyViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::FeatureGate;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::Response;
using Duvevoze::Zidavo::Common::PvPWageringBuddiesListResponse;
using Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUsersResponse;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

Duvevoze::Client::Services::RequestRoad& SelectBuddiesRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

std::function<void()>& PanelPort() {
    static std::function<void()> open;
    return open;
}

std::function<void()>& PanelComingBackPort() {
    static std::function<void()> tell;
    return tell;
}

// The loader is handed what to do with the picker instead of returning one, so it can bring the
// scene in first and answer later.
std::function<void(SelectBuddiesChallengeManager::WageringPickerUse)>& WageringPickerPort() {
    static std::function<void(SelectBuddiesChallengeManager::WageringPickerUse)> load;
    return load;
}

void Queue(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    SelectBuddiesRoad().Send(std::move(request));
}

void ChallengeLog(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("SelectBuddiesChallengeManager")->Log(level, line);
}

}  // namespace

void SelectBuddiesChallengeManager::Describe(Engine::ClassBuilder<SelectBuddiesChallengeManager>& c) {
    // The flags are described with a getter only: by name they can be read, while changes go
    // through the setters, which notify.
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>(std::string(FeatureName))
        .Property("BuddySelected", &SelectBuddiesChallengeManager::BuddySelected)
        .Property("IsGiftingGame", &SelectBuddiesChallengeManager::IsGiftingGame)
        .Property("IsFeelLucky", &SelectBuddiesChallengeManager::IsFeelLucky)
        .Property("HasEnteredSearchTerm", &SelectBuddiesChallengeManager::HasEnteredSearchTerm);
}

void SelectBuddiesChallengeManager::SetRequestQueue(RequestQueue queue) { SelectBuddiesRoad().Set(std::move(queue)); }
void SelectBuddiesChallengeManager::SetPanelOpener(std::function<void()> open) { PanelPort() = std::move(open); }
bool SelectBuddiesChallengeManager::HasPanelOpener() { return static_cast<bool>(PanelPort()); }
void SelectBuddiesChallengeManager::SetPanelComingBack(std::function<void()> tell) { PanelComingBackPort() = std::move(tell); }
bool SelectBuddiesChallengeManager::HasPanelComingBack() { return static_cast<bool>(PanelComingBackPort()); }
void SelectBuddiesChallengeManager::TellPanelComingBack() {
    // Calls a copy of the hook, so a callback that replaces the hook through SetPanelComingBack
    // does not destroy the function that is still running.
    if (const auto tell = PanelComingBackPort()) tell();
}
void SelectBuddiesChallengeManager::SetWageringPickerLoader(std::function<void(WageringPickerUse)> load) {
    WageringPickerPort() = std::move(load);
}
bool SelectBuddiesChallengeManager::HasWageringPickerLoader() { return static_cast<bool>(WageringPickerPort()); }

void SelectBuddiesChallengeManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<SelectBuddiesChallengeManager>(*this);
    // Developer commands exist outside release builds only. [dc:buddies-commands-not-in-release]
    if (!BuildPolicy::FromBuildSettings().ReleaseBuild) {
        Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
        // Remembered so that teardown unregisters exactly what was registered, without asking the
        // build policy again.
        _commandsRegistered = true;
    }
}

void SelectBuddiesChallengeManager::OnTeardown() {
    // Undoes OnCreated in reverse order. The command registry and the service factory were both
    // handed this object, so both must let go of it before the base is torn down.
    if (_commandsRegistered) Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<SelectBuddiesChallengeManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

void SelectBuddiesChallengeManager::UpdateSuggestedGiftDuplicateUsers(std::function<void()> onComplete) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // Without a request factory nothing is sent and onComplete does not run, so a caller must not
    // rely on being called back.
    if (!factory) return;
    const auto* gift = FindService<IGiftDuplicateItem>();
    // With no gift service or no held item the key is empty, and the request is still sent.
    const std::string key = gift && gift->DuplicateItemCommodityKey() ? *gift->DuplicateItemCommodityKey() : std::string();
    const Engine::Ref<SelectBuddiesChallengeManager> self(this);
    Queue(factory->GetSuggestedBuddies(
        key, [self, onComplete = std::move(onComplete)](
                 const auto& error, const std::shared_ptr<Response<SuggestedGiftingGameUsersResponse>>& reply) {
            if (!self) return;
            // Three cases count as failure: a request error, no reply at all, and a reply that
            // carries an error of its own. Each leaves the earlier candidates in place.
            if (error || !reply || reply->Error) {
                ChallengeLog(LogLevel::Warn, "Failed to get the suggested gifting game users");
                return;
            }
            std::vector<Candidate> list;
            if (reply->Data && reply->Data->SuggestedUsers)
                list.assign(reply->Data->SuggestedUsers->begin(), reply->Data->SuggestedUsers->end());
            // A good reply without users stores an empty list, not none. Readers can so tell
            // "answered, nobody found" (a value with 0 entries) from "no successful reply yet" (no
            // value).
            self->_giftCandidates = std::move(list);
            if (onComplete) onComplete();
        }));
}

void SelectBuddiesChallengeManager::UpdateSuggestedUsers(const std::string& wageringTier, std::function<void()> onComplete,
                                                         std::function<void()> onFailed) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) {
        // This runs before the method returns, so a caller must be ready for onFailed during its
        // own call.
        if (onFailed) onFailed();
        return;
    }
    const Engine::Ref<SelectBuddiesChallengeManager> self(this);
    Queue(factory->GetPvPWageringBuddies(
        wageringTier, [self, onComplete = std::move(onComplete), onFailed = std::move(onFailed)](
                          const auto& error, const std::shared_ptr<Response<PvPWageringBuddiesListResponse>>& reply) {
            // The reply can come after the manager is gone; then neither callback runs.
            if (!self) return;
            if (error || !reply || reply->Error) {
                ChallengeLog(LogLevel::Warn, "Failed to get the wagering buddies");
                // The picker waiting for this list is told, so that it does not spin for ever. [dc:wagering-picker-load-failure]
                if (onFailed) onFailed();
                return;
            }
            // Cleared before the data is looked at, so a good reply without buddies leaves an
            // empty list instead of the previous tier's buddies.
            self->_suggestedUsers.clear();
            if (reply->Data && reply->Data->Buddies)
                self->_suggestedUsers.assign(reply->Data->Buddies->begin(), reply->Data->Buddies->end());
            // The server's tier, even when it is not the one asked for.
            self->_currentTierKey = reply->Data ? reply->Data->TierKey.value_or("") : std::string();
            // Runs last, so the callback finds the list and the tier key from the same reply.
            if (onComplete) onComplete();
        }));
}

void SelectBuddiesChallengeManager::LoadSelectBuddyChallengePanel() {
    if (!FeatureGate::IsOn(FeatureName)) return;
    if (PanelPort()) PanelPort()();
    else ChallengeLog(LogLevel::Info, "No gift duplicate panel to show");
}

void SelectBuddiesChallengeManager::LoadSelectPVPWageringBuddyScene() {
    // Not yet evaluated counts as off.
    const auto* activation = FindService<IPvPWageringActivation>();
    if (!activation || !activation->IsFeatureEnabled().value_or(false)) return;
    // Cleared before the loader runs: a new picker copies false on its first frame, and one
    // already listening is notified. It is cleared even when no loader is set and only the log
    // line follows.
    SetIsGiftingGame(false);
    if (!WageringPickerPort()) return ChallengeLog(LogLevel::Info, "No wagering buddy picker to show");
    WageringPickerPort()([](SelectBuddyViewModel& picker) {
        // The picker starts filling before it is pushed. Without a root view stack its data is
        // loaded but nothing is shown.
        picker.LoadData();
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(&picker, /*isIsolated=*/false, /*allowBack=*/true);
    });
}

void SelectBuddiesChallengeManager::SetBuddySelected(bool value) {
    // Stored before the announcement, because listeners do not get the value with the name: they
    // read it back from the manager while they are being notified.
    _buddySelected = value;
    RaisePropertyChanged("BuddySelected");
}

void SelectBuddiesChallengeManager::SetIsGiftingGame(bool value) {
    _isGiftingGame = value;
    RaisePropertyChanged("IsGiftingGame");
}

void SelectBuddiesChallengeManager::SetGiftDuplicateBuddySelectedInList(Candidate value) {
    _giftBuddySelected = std::move(value);
    RaisePropertyChanged("GiftDuplicateBuddySelectedInList");
}

void SelectBuddiesChallengeManager::SetIsFeelLucky(bool value) {
    _isFeelLucky = value;
    RaisePropertyChanged("IsFeelLucky");
}

// Also reached from a read: the picker's HasEnteredSearchTerm getter calls this, so each read of
// it notifies the manager's listeners.
void SelectBuddiesChallengeManager::SetHasEnteredSearchTerm(bool value) {
    _hasEnteredSearchTerm = value;
    RaisePropertyChanged("HasEnteredSearchTerm");
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> SelectBuddiesChallengeManager::Commands() {
    if (BuildPolicy::FromBuildSettings().ReleaseBuild) return {};
    // The handlers hold a reference they test before use, so a command run after the manager is
    // gone does nothing.
    const Engine::Ref<SelectBuddiesChallengeManager> self(this);
    return {{"loadselectbuddieschallenge", "Just opens panel",
             [self](auto) {
                 if (self) self->LoadSelectBuddyChallengePanel();
             }},
            {"loadselectpvpwageringbuddies", "This opens the pvpwagering select buddy scene", [self](auto) {
                 if (self) self->LoadSelectPVPWageringBuddyScene();
             }}};
}

void RegisterSelectBuddiesTypes() {
    Engine::TypeRegistry::Instance().Register<SelectBuddiesChallengeManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
