/*
 * Keeps one account's aid inbox and runs the sending and accepting around it. A fetch passes
 * through HandleInbox, which rebuilds the list and the received set; a send normally goes through
 * the social network's dialog first and reaches the server with the request id the dialog
 * returned. Server replies compare the generation they captured with the current one, so a
 * sign-out cuts off what was still under way. The awards badge and the aid screen learn of changes
 * through GiftCount and GiftsLoaded.
 */
#include "social/aid/AidManager.h"

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "social/SocialSupport.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkRequestPriority;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Zidavo::Common::AidInboxEntry;
using Duvevoze::Zidavo::Common::InvitableAidInboxEntry;
using Modules::Networking::DiceNetworkRequestFactory;

std::string Text(std::string_view key, std::string_view english) {
    return GetLocalizedString(key, english, "Aid between friends");
}

std::shared_ptr<Duvevoze::Common::ILogger> Log() { return Duvevoze::Common::LogManager::GetLogger("AidManager"); }

void HelpAndAskFailureMessage() {
    KivoGUI::RaiseAlert(Text("HelpAndAskErrorTitle", "Sorry!"),
                        Text("HelpAndAskErrorMessage", "There was an error while sending aid. Please try again soon."));
}

IAidSocialNetwork* Network() { return FindService<IAidSocialNetwork>(); }

RecordModel::Array<std::string> Addresses(const std::vector<std::string>& ids) {
    auto array = std::make_shared<RecordModel::ArrayOf<std::string>>();
    array->assign(ids.begin(), ids.end());
    return array;
}

}  // namespace

void AidManager::Describe(Engine::ClassBuilder<AidManager>& c) { c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>(); }

void AidManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<AidManager>(*this);
    CommonServiceFactory::Register<IAwardsAid>(*this);
}

void AidManager::OnTeardown() {
    CommonServiceFactory::Unregister<IAwardsAid>(*this);
    CommonServiceFactory::Unregister<AidManager>(*this);
    _onLoggedIn = {};
    _onLoggedOut = {};
    PropertyNotifyingComponent::OnTeardown();
}

void AidManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    const Engine::Ref<AidManager> self(this);
    // The inbox is one account's: the next player on the device starts
    // without it. [dc:aid-per-account]
    _onLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>([self](const auto&) {
        if (self) self->Forget();
    });
    StartRoutine(Start());
}

// Starts listening only once the player is ready, so a sign-in announced earlier triggers no fetch
// here.
Engine::Routine AidManager::Start() {
    co_await Engine::WaitUntil(Social::PlayerReady);
    const Engine::Ref<AidManager> self(this);
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (self) self->RefreshGiftList();
    });
}

void AidManager::Forget() {
    // A request sent at generation 3 finds 4 when its reply arrives after a sign-out, and the
    // callback stops before it touches the next player's inbox.
    ++_generation;
    _aidList.clear();
    // The set holds raw pointers to entries that _receivedHeld owns, so it is emptied first;
    // HandleInbox and AcceptAll keep the same order.
    _receivedAids.clear();
    _receivedHeld.clear();
    // Until the next reply is handled, the aid screen then shows neither the empty notice nor the
    // accept-all button.
    _isLoaded = false;
    SetGiftCount(0);
    RaisePropertyChanged(GiftsLoadedProperty);
}

void AidManager::SetGiftCount(int count) {
    _giftCount = count;
    RaisePropertyChanged(GiftCountProperty);
}

// A null entry is allowed: dynamic_cast on a null pointer gives null, both tests fail and nothing
// is returned. A returned address can still be empty, which SendAll filters out.
std::optional<std::string> AidManager::Address(const Entry& entry) {
    if (auto* invitable = dynamic_cast<const InvitableAidInboxEntry*>(entry.get())) return invitable->FriendFacebookInviteToken;
    if (auto* plays = dynamic_cast<const AidInboxEntry*>(entry.get())) return plays->FriendFacebookUserId;
    return std::nullopt;
}

// Without a connected network this returns with no alert and no property change, so the old list
// stays in place.
void AidManager::RefreshGiftList() {
    IAidSocialNetwork* network = Network();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!network || !network->IsConnected() || !factory) return;
    const Engine::Ref<AidManager> self(this);
    const int generation = _generation;
    NetworkService::QueueNetworkRequest(
        factory->GetAidInbox(true,
                             [self, generation](const auto& error, const auto& envelope) {
                                 if (!self || generation != self->_generation) return;
                                 // The request's own error goes before the one inside the
                                 // envelope. With neither error nor envelope, HandleInbox still
                                 // runs and ends with an empty list marked as loaded.
                                 self->HandleInbox(error ? error : (envelope ? envelope->Error : nullptr), envelope != nullptr,
                                                   envelope ? envelope->Data : nullptr);
                             }));
}

void AidManager::HandleInbox(const std::shared_ptr<const Duvevoze::Common::Error>& error, bool hasReply,
                             const std::shared_ptr<Duvevoze::Zidavo::Common::AidInboxResponse>& data) {
    // Emptied before the outcome is looked at, so a failed fetch leaves nothing listed; the
    // received set and its count then stay as they were.
    _aidList.clear();
    if (error) {
        KivoGUI::RaiseAlert(Text("GetAidInboxErrorTitle", "Sorry!"),
                            Text("GetAidInboxErrorMessage",
                                 "We ran into an error while trying to acces your aid inbox. Please try again in a moment."));
    } else if (hasReply && data) {
        // Received aid comes first, then the friends asking, then the invitable ones, and the
        // screen's cells keep this order. Null entries are dropped, which lets AcceptAll
        // dereference each element untested. Two received and one asking give a list of three and
        // a gift count of 2.
        if (data->AidReceived)
            for (const auto& entry : *data->AidReceived)
                if (entry) _aidList.push_back(entry);
        if (data->AidRequested)
            for (const auto& entry : *data->AidRequested)
                if (entry) _aidList.push_back(entry);
        if (data->InvitableAidRequested)
            for (const auto& entry : *data->InvitableAidRequested)
                if (entry) _aidList.push_back(entry);
        _receivedAids.clear();
        _receivedHeld.clear();
        if (data->AidReceived)
            for (const auto& entry : *data->AidReceived)
                if (entry) {
                    _receivedAids.insert(entry.get());
                    _receivedHeld.push_back(entry);
                }
    }
    // Means that a reply was handled, a failed one included.
    _isLoaded = true;
    SetGiftCount(static_cast<int>(_receivedAids.size()));
    RaisePropertyChanged(GiftsLoadedProperty);
}

void AidManager::HelpAndAsk(const Entry& entry) {
    const auto address = Address(entry);
    IAidSocialNetwork* network = Network();
    // Without an address the helper stops too, so only a missing network leads to a send here, and
    // that send carries no request id.
    if (!address || !network) return HelpAndAskHelper(entry, std::nullopt);
    const Engine::Ref<AidManager> self(this);
    network->SendGiftMessage({*address}, [self, entry](const GiftMessageResult& result) {
        if (!self || result.Cancelled) return;
        if (result.Error) return HelpAndAskFailureMessage();
        self->HelpAndAskHelper(entry, result.RequestID);
    });
}

void AidManager::HelpAndAskHelper(const Entry& entry, const std::optional<std::string>& requestId) {
    if (!entry) return;
    const auto address = Address(entry);
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!address || !factory) return;
    auto popup = std::make_shared<IndeterminateOperationPopup>(Text("HelpAndAskLoadingPopup", "Sending Aid..."), true);
    const Engine::Ref<AidManager> self(this);
    const int generation = _generation;
    NetworkService::QueueNetworkRequest(factory->SendAid(
        Addresses({*address}), requestId, [self, popup, entry, generation](const auto& error, const auto&) {
            // Released ahead of the checks below, so the popup is let go even when the manager is
            // gone or the player has signed out.
            popup->ReleaseReservation();
            if (!self || generation != self->_generation) return;
            // Removal compares pointers, so if a refetch has meanwhile filled the list with other
            // objects, nothing is erased. The property is raised after a failure as well, and the
            // screen then rebuilds its cells.
            if (error) HelpAndAskFailureMessage();
            else std::erase(self->_aidList, entry);
            self->RaisePropertyChanged(GiftsLoadedProperty);
        }));
}

// Sends aid back and accepts the gift as two separate requests: the accept does not wait for the
// dialog, so cancelling the dialog does not stop it. Accepting leaves the entry on the list; it is
// the successful send that removes it.
void AidManager::ReceiveAidAndSend(const Entry& entry) {
    if (!entry) return;
    HelpAndAsk(entry);
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<AidManager> self(this);
    const int generation = _generation;
    NetworkService::QueueNetworkRequest(factory->AcceptAid(
        Addresses({entry->FacebookRequestId.value_or("")}), [self, entry, generation](const auto& error, const auto& envelope) {
            if (!self || generation != self->_generation) return;
            if (error) LoggerExtensions::Error(*Log(), "Error while accepting aid: " + error->ToString());
            else if (!envelope) LoggerExtensions::Warn(*Log(), "Null response from accept aid");
            else {
                // Only the set shrinks. _receivedHeld still owns the object, so no new entry can
                // take its address and pass for it. Three waiting gifts become two, and erasing
                // the same entry again would leave two.
                self->_receivedAids.erase(entry.get());
                // The badge follows the accept at once, not only at the next
                // fetch. [dc:aid-gift-count-follows]
                self->SetGiftCount(static_cast<int>(self->_receivedAids.size()));
            }
            entry->CommodityCredit = nullptr;
            self->RaisePropertyChanged(GiftsLoadedProperty);
            // The reward is not added locally here, as AcceptAll does; an inventory update is
            // requested instead.
            NetworkService::QueueNetworkRequest(InventoryService::Instance().UpdateInventory(nullptr, NetworkRequestPriority::High));
        }));
}

void AidManager::SendAll() {
    std::vector<std::string> addresses;
    // The addresses are copied out, so the dialog and the send after it work on a fixed set even
    // if the list changes meanwhile. Entries with no address or an empty one are passed over, and
    // if none is left no dialog opens.
    for (const auto& entry : _aidList)
        if (auto address = Address(entry); address && !address->empty()) addresses.push_back(*address);
    IAidSocialNetwork* network = Network();
    if (addresses.empty() || !network) return;
    const Engine::Ref<AidManager> self(this);
    const int generation = _generation;
    network->SendGiftMessage(addresses, [self, addresses, generation](const GiftMessageResult& result) {
        if (!self || generation != self->_generation || result.Cancelled || result.Error) return;
        auto* factory = FindService<DiceNetworkRequestFactory>();
        if (!factory) return;
        NetworkService::QueueNetworkRequest(
            factory->SendAid(Addresses(addresses), result.RequestID, [self, generation](const auto& error, const auto&) {
                if (!self || generation != self->_generation) return;
                if (error) return HelpAndAskFailureMessage();
                self->_aidList.clear();
                self->RaisePropertyChanged(GiftsLoadedProperty);
            }));
    });
}

void AidManager::AcceptAll() {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    std::vector<std::string> ids;
    for (const auto& entry : _aidList) ids.push_back(entry->FacebookRequestId.value_or(""));
    auto popup = std::make_shared<IndeterminateOperationPopup>(Text("HelpAndAskLoadingPopup", "Sending Aid..."), true);
    const Engine::Ref<AidManager> self(this);
    const int generation = _generation;
    NetworkService::QueueNetworkRequest(factory->AcceptAid(Addresses(ids), [self, popup, generation](const auto& error, const auto& envelope) {
        popup->ReleaseReservation();
        if (!self || generation != self->_generation) return;
        if (error) {
            return KivoGUI::RaiseAlert(Text("AcceptAllAidErrorTitle", "Sorry!"),
                                       Text("AcceptAllAidErrorMessage",
                                            "There was an error while accepting your aid requests. Please try again soon."));
        }
        const auto data = envelope ? envelope->Data : nullptr;
        // A reply without results changes nothing: list, count and cells stay as they were.
        if (!data || !data->Results) return;
        // Each reward is applied by itself: two friends' rewards of 2 of the same commodity make
        // two adjustments of 2.
        for (const auto& [id, result] : *data->Results) {
            if (!result || !result->Rewards) continue;
            for (const auto& credit : *result->Rewards)
                if (credit) InventoryService::Instance().AdjustInventoryLocally(credit->CommodityKey().value_or(""), credit->Quantity());
        }
        self->_aidList.clear();
        // Everything received was accepted: no gifts wait. [dc:aid-gift-count-follows]
        self->_receivedAids.clear();
        self->_receivedHeld.clear();
        self->SetGiftCount(0);
        self->RaisePropertyChanged(GiftsLoadedProperty);
    }));
    // Does not wait for the accept's reply. SendAll takes its own copy of the addresses, so a
    // reply that clears the list afterwards removes no friend from the send.
    SendAll();
}

}  // namespace Zidavo::Client
