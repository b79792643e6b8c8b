/*
 * Drives the cell of a suggested user, with its use of the shared tooltip, and the popup shown
 * after a friend was invited. A cell picks the tooltip's state from the user's type and sends
 * "ToggleTooltip" up to the strip, which holds the visible flag. The popup gets its friend in Show
 * before it is pushed, loads the picture when the segue completes, and drops both on deactivation.
 * Every change of picture goes through SetPlayerProfilePicture, which decides when a downloaded
 * sprite is released.
 */
#include "social/buddies/InviteCells.h"

#include "content/images/StaticImages.h"
#include "core/scenes/SceneLoader.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "engine/Reflection.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "records/local/DataTransferObjectShims.h"
#include "services/economy/CommodityStringHelper.h"
#include "social/SocialSupport.h"
#include "social/buddies/BuddiesStrip.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/ToolTipViewModel.h"
#include "vanity/AvatarViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Zidavo::Common::SuggestedUserType;

// ---- InviteCellViewModel ----

void InviteCellViewModel::Describe(Engine::ClassBuilder<InviteCellViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("PlayerName", &InviteCellViewModel::PlayerName)
        .Method("ShowTooltip", &InviteCellViewModel::ShowTooltip)
        .Method("HideTooltip", &InviteCellViewModel::HideTooltip);
}

void InviteCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    auto user = data.TryAs<std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser>>();
    // Two cases hide the cell: the value is of another type, or it holds a null user.
    if (!user || !*user) {
        _suggestedUser = nullptr;
        GetGameObject().SetActive(false);
        return;
    }
    _suggestedUser = *user;
    // The cell's avatar shows the user as a player.
    if (auto* avatar = GetGameObject().GetComponentInChildren<AvatarViewModel>(true))
        avatar->ShowPlayer(::DataTransferObjectShims::SuggestedUserToPlayerDto(_suggestedUser.get()));
    RaisePropertyChanged("PlayerName", PlayerName());
}

std::string InviteCellViewModel::PlayerName() const {
    // [dc:buddy-names-escaped]
    return _suggestedUser ? Social::EscapeRichText(_suggestedUser->DisplayName.value_or("")) : std::string();
}

// No value means the type has no tooltip, which ShowTooltip answers by hiding instead.
std::optional<int> InviteCellViewModel::TooltipState() const {
    if (!_suggestedUser) return std::nullopt;
    switch (_suggestedUser->Type) {
        case SuggestedUserType::PromotedBuddy: return 0;
        case SuggestedUserType::MatchOfTheDay: return 1;
        case SuggestedUserType::FacebookFriendsWithoutAccounts: return 2;
        default: return std::nullopt;
    }
}

void InviteCellViewModel::ShowTooltip() {
    auto* tooltip = KivoGUI::ToolTipViewModel::Find();
    if (!tooltip) return;
    const auto state = TooltipState();
    if (!state) return HideTooltip();
    // This flips the strip's flag rather than setting it. A cell outside any strip has no
    // receiver, which the option allows.
    GetGameObject().SendMessageUpwards("ToggleTooltip", {}, Engine::SendMessageOptions::DontRequireReceiver);
    tooltip->SetCurrentState(*state);
    tooltip->SetPosition(GetGameObject());
}

void InviteCellViewModel::HideTooltip() {
    auto* tooltip = KivoGUI::ToolTipViewModel::Find();
    if (!tooltip) return;
    // Hiding toggles the strip's tooltip only while it shows: a tap on a cell
    // without a tooltip never brings it up. [dc:invite-cell-hide-never-shows]
    const auto* strip = GetComponentInParent<BuddiesViewModel>();
    // Without a strip above the cell the flag cannot be read, so the message is sent anyway.
    if (!strip || strip->IsTooltipVisible())
        GetGameObject().SendMessageUpwards("ToggleTooltip", {}, Engine::SendMessageOptions::DontRequireReceiver);
    // Done whether or not a toggle was sent, so the tooltip does not stay placed at a cell.
    tooltip->ResetPosition();
}

// ---- InviteSentViewModel ----

void InviteSentViewModel::Describe(Engine::ClassBuilder<InviteSentViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("PlayerName", &InviteSentViewModel::PlayerName)
        .Property("PlayerProfilePicture", &InviteSentViewModel::PlayerProfilePicture,
                  &InviteSentViewModel::WritePlayerProfilePicture)
        .Property("RewardText", &InviteSentViewModel::RewardText)
        .Method("Continue", &InviteSentViewModel::Continue);
}

InviteSentViewModel* InviteSentViewModel::Find() { return FindService<InviteSentViewModel>(); }

void InviteSentViewModel::Show(const Friend& invitedFriend) {
    if (!invitedFriend) return;
    // Captures the friend by value, because the scene may finish loading after Show has returned.
    const auto show = [invitedFriend](InviteSentViewModel& popup) {
        // Set before the push, since HandleSegueComplete does nothing while there is no friend.
        popup._friend = invitedFriend;
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(&popup, /*isIsolated=*/true, /*allowBack=*/true);
    };
    // A scene listed for this view model is preferred. Otherwise a popup that already exists is
    // used, and with neither nothing is shown.
    auto* loader = FindService<SceneLoader>();
    if (loader && loader->FindOptionsForViewModel(StaticType().Name())) return loader->LoadSceneForViewModel<InviteSentViewModel>(show);
    if (auto* popup = Find()) show(*popup);
}

void InviteSentViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<InviteSentViewModel>(*this);
}

void InviteSentViewModel::OnTeardown() {
    // An empty picture makes the setter release the downloaded sprite still held.
    SetPlayerProfilePicture(Engine::Value(), false);
    CommonServiceFactory::Unregister<InviteSentViewModel>(*this);
    ViewModel::OnTeardown();
}

// No value, rather than empty text, when there is no friend or the friend has no name.
std::optional<std::string> InviteSentViewModel::PlayerName() const {
    if (!_friend || !_friend->Name) return std::nullopt;
    // [dc:buddy-names-escaped]
    return Social::EscapeRichText(*_friend->Name);
}

void InviteSentViewModel::SetPlayerProfilePicture(Engine::Value picture, bool isDefault, TextureManager::Sprite downloaded) {
    // Releases the old sprite only if the new one differs; setting the same sprite again would
    // otherwise release the picture about to be shown. The flag still describes the old picture
    // here, so it must be updated after this test.
    if (_downloaded && _downloaded != downloaded && !_isDefaultPlayerProfilePicture)
        if (auto* textures = FindService<TextureManager>()) textures->ReleaseSprite(_downloaded);
    _downloaded = std::move(downloaded);
    _playerProfilePicture = std::move(picture);
    _isDefaultPlayerProfilePicture = isDefault;
    RaisePropertyChanged("PlayerProfilePicture", _playerProfilePicture);
}

void InviteSentViewModel::WritePlayerProfilePicture(Engine::Value picture) {
    // Writing back the value already shown changes nothing and announces nothing.
    if (picture == _playerProfilePicture) return;
    // A sprite inside the written value becomes the held one and is released when replaced; any
    // other value leaves no sprite held.
    TextureManager::Sprite sprite = picture.TryAs<TextureManager::Sprite>().value_or(nullptr);
    SetPlayerProfilePicture(std::move(picture), false, std::move(sprite));
}

std::string InviteSentViewModel::RewardText() const {
    // Only the first incentive is shown, and a gap anywhere on the way to it gives an empty text.
    if (!_friend || !_friend->Incentives || _friend->Incentives->empty() || !_friend->Incentives->front()) return {};
    const auto& incentive = *_friend->Incentives->front();
    const std::string sprite = CommodityStringHelper::GetSprite(incentive.CommodityKey).value_or("");
    // The two ~ marks take the quantity and the sprite in that order: a quantity of 5 reads "you
    // get 5", then the sprite's text, which is empty if the commodity has none.
    return StringExtensions::LeanFormat(GetLocalizedString("InviteSentRewardText", "If your buddy plays a turn, you get ~ ~!",
                                                           "Shown on the popup after inviting a friend who has no account yet"),
                                        incentive.Quantity, sprite);
}

void InviteSentViewModel::Continue() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void InviteSentViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    // Skips a segue that ends with the popup inactive or after OnDeactivated has cleared the
    // friend.
    if (!GetGameObject().ActiveSelf() || !_friend) return;
    LoadPicture();
    RaiseAllPropertiesChanged();
}

void InviteSentViewModel::LoadPicture() {
    // Needed even when there is a picture to download, because the default is the fallback if that
    // fails.
    auto* images = FindService<StaticImages>();
    if (!images || !_friend) return;
    const std::string name = _friend->Name.value_or("");
    const std::string url = _friend->PictureUrl.value_or("");
    auto* textures = FindService<TextureManager>();
    if (url.empty() || !textures) return SetPlayerProfilePicture(images->GetDefaultProfilePicture(name), true);
    // Keeps the friend it was asked for and compares pointers on arrival. The name is copied so
    // that a failed download gets the same default picture as a friend without a URL.
    textures->GetSpriteAsync(url, [self = Engine::Ref<InviteSentViewModel>(this), invited = _friend, name](TextureManager::Sprite sprite) {
        // A picture that comes after the popup moved on to another friend is not shown.
        if (!self || self->_friend != invited) return;
        auto* shared = FindService<StaticImages>();
        if (!sprite) {
            if (shared) self->SetPlayerProfilePicture(shared->GetDefaultProfilePicture(name), true);
            return;
        }
        // Boxed before the sprite is moved on the next line; the other way round the value would
        // be made from an empty pointer.
        Engine::Value picture = Engine::Value::BoxShared(sprite);
        self->SetPlayerProfilePicture(std::move(picture), false, std::move(sprite));
    });
}

void InviteSentViewModel::OnDeactivated() {
    ViewModel::OnDeactivated();
    // With the friend cleared, a download still under way no longer matches and is not shown on
    // the closed popup. The next Show sets a new friend.
    _friend = nullptr;
    SetPlayerProfilePicture(Engine::Value(), false);
    RaiseAllPropertiesChanged();
}

void RegisterInviteCellTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<InviteCellViewModel>("Social");
    types.Register<InviteSentViewModel>("Social");
}

}  // namespace Zidavo::Client
