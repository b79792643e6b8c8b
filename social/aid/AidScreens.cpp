/*
 * Shows the aid manager's list as cells and passes the player's commands back to the manager.
 * AidViewModel asks for a refresh, hears GiftsLoaded once the reply is handled, copies the list
 * and rebuilds its child cells. Each cell gets its entry through SetData, shows defaults at once
 * and replaces them as pictures arrive. The send and accept commands change nothing on the screen
 * themselves; their result comes back through the same GiftsLoaded path.
 */
#include "social/aid/AidScreens.h"

#include "content/images/StaticImages.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "games/lobby/GameCellServices.h"
#include "records/economy/CommodityRecords.h"
#include "records/social/FacebookEvents.h"
#include "social/SocialSupport.h"
#include "social/aid/AidManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

std::string AidScreenText(std::string_view key, std::string_view english) {
    return GetLocalizedString(key, english, "The aid screen");
}

}  // namespace

// ---- AidCellViewModel ----

void AidCellViewModel::Describe(Engine::ClassBuilder<AidCellViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("PlayerName", &AidCellViewModel::PlayerName)
        .Property("PlayerProfilePicture", &AidCellViewModel::PlayerProfilePicture)
        .Property("PlayerVanityFrame", &AidCellViewModel::PlayerVanityFrame)
        .Property("AwardTextSubtitle", &AidCellViewModel::AwardTextSubtitle)
        .Property("IsReceivedAid", &AidCellViewModel::IsReceivedAid)
        .Method("HelpAndAsk", &AidCellViewModel::HelpAndAsk)
        .Method("ReceiveAidAndSend", &AidCellViewModel::ReceiveAidAndSend);
}

AidManager* AidCellViewModel::Manager() const { return FindService<AidManager>(); }

std::string AidCellViewModel::PlayerName() const {
    // A friend's name is never read as style tags. [dc:social-text-escaped]
    return _entry ? Social::EscapeRichText(_entry->FriendName.value_or("")) : std::string();
}

bool AidCellViewModel::IsReceivedAid() const {
    AidManager* manager = Manager();
    return manager && manager->IsReceivedAid(_entry);
}

std::string AidCellViewModel::AwardTextSubtitle() const {
    if (!_entry) return "";
    // The accept takes the entry out of the received set, so from then on the missing credit is
    // what marks it as received. With no manager, an entry without credit shows an empty line.
    const bool received = IsReceivedAid() || (!_entry->CommodityCredit && Manager());
    // A credit cleared after its accept (the entry stays while sending aid
    // back failed) reads "Sent" without an amount. [dc:aid-cleared-credit-subtitle]
    if (!_entry->CommodityCredit) return received ? AidScreenText("AidCellReceivedSubtitleSent", "Sent") : "";
    const std::string credit = Social::EscapeRichText(_entry->CommodityCredit->FormatName());
    return FormatShownText(received ? AidScreenText("AidCellReceivedSubtitle", "Sent {0}") : AidScreenText("AidCellSubtitle", "Needs {0}"), credit);
}

void AidCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _entry = data.TryAs<Entry>().value_or(nullptr);
    if (!_entry) return;
    auto* images = FindService<StaticImages>();
    // The default picture is chosen once, by the name in the first entry, and kept when the cell
    // is given another entry.
    if (!_hasDefault && images) {
        _defaultPicture = images->GetDefaultProfilePicture(_entry->FriendName.value_or(""));
        _hasDefault = true;
    }
    // The default goes up first, so a reused cell does not show the previous friend while the new
    // picture loads, or if it never comes.
    _picture = _defaultPicture;
    RaisePropertyChanged("PlayerProfilePicture", _picture);
    _frame = images ? Engine::Value(images->DefaultVanityFrameSprite()) : Engine::Value();
    RaisePropertyChanged("PlayerVanityFrame", _frame);
    // Numbers this binding: a picture or frame asked for under request 4 is dropped once SetData
    // has moved on to 5. It is raised before both loads because each captures it.
    const int request = ++_request;
    if (!_entry->FriendImage.value_or("").empty()) LoadPicture();
    if (_entry->EquippedVanityItems)
        if (auto* vanity = FindService<VanityItemManager>())
            vanity->LoadVanityFrameSprite(_entry->EquippedVanityItems,
                                          [self = Engine::Ref<AidCellViewModel>(this), request](Engine::Value sprite) {
                                              if (!self || self->_request != request || sprite.IsNull()) return;
                                              self->_frame = std::move(sprite);
                                              self->RaisePropertyChanged("PlayerVanityFrame", self->_frame);
                                          });
    RaisePropertyChanged("AwardTextSubtitle", AwardTextSubtitle());
}

// SetData may have run while the cell was inactive, when LoadPicture fetches nothing, so the
// picture is asked for here. The request number stays the same, as the entry has not changed.
void AidCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    if (_entry && !_entry->FriendImage.value_or("").empty()) LoadPicture();
}

// Needs an entry with a FriendImage, which is dereferenced untested; both callers check for a
// non-empty one first.
void AidCellViewModel::LoadPicture() {
    auto* textures = FindService<ICellTextures>();
    if (!GetGameObject().ActiveInHierarchy() || !textures) return RaisePropertyChanged("PlayerProfilePicture", Engine::Value());
    const int request = _request;
    textures->GetSprite(*_entry->FriendImage, [self = Engine::Ref<AidCellViewModel>(this), request](CellSprite sprite) {
        if (!self || self->_request != request || sprite.IsNull()) return;
        self->_picture = std::move(sprite);
        self->RaisePropertyChanged("PlayerProfilePicture", self->_picture);
    });
}

// A null entry may be passed on: the manager finds no address for it and stops.
void AidCellViewModel::HelpAndAsk() {
    if (AidManager* manager = Manager()) manager->HelpAndAsk(_entry);
}

void AidCellViewModel::ReceiveAidAndSend() {
    if (AidManager* manager = Manager()) manager->ReceiveAidAndSend(_entry);
}

// ---- AidViewModel ----

void AidViewModel::Describe(Engine::ClassBuilder<AidViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("AidInbox",
                  [](const AidViewModel& screen) {
                      std::vector<Engine::Value> entries;
                      for (const auto& entry : screen._inbox) entries.push_back(Engine::Value::From(entry));
                      return entries;
                  })
        .Property("ShowAcceptAllButton", &AidViewModel::ShowAcceptAllButton)
        .Property("ShowEmptyNotice", &AidViewModel::ShowEmptyNotice)
        .Method("SendAll", &AidViewModel::SendAll)
        .Method("AcceptAll", &AidViewModel::AcceptAll)
        .Method("NavigateBack", &AidViewModel::NavigateBack);
}

AidManager* AidViewModel::Manager() const { return FindService<AidManager>(); }

void AidViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<AidViewModel>(*this);
    const Engine::Ref<AidViewModel> self(this);
    _onDisconnected = DomainEvents::Subscribe<Duvevoze::Common::FacebookDisconnectedEvent>([self](const auto&) {
        if (self) self->ClearGiftsList();
    });
}

void AidViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<AidViewModel>(*this);
    _onManager = {};
    _onDisconnected = {};
    ViewModel::OnTeardown();
}

void AidViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    _started = true;
    // Listening starts before the refresh below, so the reply is heard however soon it comes. If
    // no manager is registered by this frame, the screen does not listen to one later.
    if (AidManager* manager = Manager()) {
        _onManager = manager->ListenOnPropertyChanged([self = Engine::Ref<AidViewModel>(this)](const std::string& name) {
            if (self && name == AidManager::GiftsLoadedProperty) self->TakeList();
        });
    }
    RefreshGiftsList();
}

// The first activation only sets the flag, because OnFirstFrame makes the first refresh; without
// the flag, opening the screen could fetch twice.
void AidViewModel::OnActivated() {
    ViewModel::OnActivated();
    if (_enabledOnce) RefreshGiftsList();
    _enabledOnce = true;
}

// Two entries show the button, one shows neither button nor notice, and none shows the notice.
// Before a reply has been handled both stay hidden, so a list that is merely not fetched yet is
// not reported as empty.
bool AidViewModel::ShowAcceptAllButton() const {
    AidManager* manager = Manager();
    return manager && manager->IsLoaded() && _inbox.size() > 1;
}

bool AidViewModel::ShowEmptyNotice() const {
    AidManager* manager = Manager();
    return manager && manager->IsLoaded() && _inbox.empty();
}

std::vector<AidCellViewModel*> AidViewModel::Cells() const {
    std::vector<AidCellViewModel*> cells;
    for (Engine::GameObject* child : GetGameObject().Children())
        if (auto* cell = child->GetComponent<AidCellViewModel>(); cell && !child->IsDestroyRequested()) cells.push_back(cell);
    return cells;
}

// Takes a copy, so the loops in RaiseList are not disturbed when the manager's own list changes.
void AidViewModel::TakeList() {
    AidManager* manager = Manager();
    _inbox = manager ? manager->AidList() : std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::BaseAidInboxEntry>>{};
    RaiseList();
}

// Replaces all cells instead of comparing lists, so a cell pointer must not be kept across this
// call. Cells() returns its own vector, which lets the loop destroy children while it walks.
void AidViewModel::RaiseList() {
    // One cell per entry, in the inbox's order.
    for (AidCellViewModel* cell : Cells()) GetWorld().DestroyImmediate(cell->GetGameObject());
    for (const auto& entry : _inbox) {
        auto& object = GetWorld().CreateObject("AidCell", &GetGameObject());
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<AidCellViewModel>().SetData(Engine::Value::From(entry));
    }
    // Announced after the cells are built, so a listener that calls Cells() finds them matching
    // AidInbox.
    RaisePropertyChanged("AidInbox");
    RaisePropertyChanged("ShowAcceptAllButton", ShowAcceptAllButton());
    RaisePropertyChanged("ShowEmptyNotice", ShowEmptyNotice());
}

// Without a connection the manager would return without raising anything, so the screen has to
// empty its list itself.
void AidViewModel::RefreshGiftsList() {
    auto* network = FindService<IAidSocialNetwork>();
    AidManager* manager = Manager();
    if (network && network->IsConnected() && manager) manager->RefreshGiftList();
    else ClearGiftsList();
}

// Clears the screen's copy only; the manager keeps its list and count, and the next GiftsLoaded
// copies the manager's list in again.
void AidViewModel::ClearGiftsList() {
    _inbox.clear();
    RaiseList();
}

// Does nothing while the screen is already the current one, so it is not stacked on itself.
void AidViewModel::Show() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>(); stack && stack->Current() != this) stack->Push(this, false, true);
}

void AidViewModel::NavigateBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void AidViewModel::SendAll() {
    if (AidManager* manager = Manager()) manager->SendAll();
}

void AidViewModel::AcceptAll() {
    if (AidManager* manager = Manager()) manager->AcceptAll();
}

void RegisterAidTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<AidViewModel>("Social");
    types.Register<AidCellViewModel>("Social");
}

}  // namespace Zidavo::Client
