/*
 * Keeps the data of the avatar on show and loads a picture, a frame and a level badge for it.
 * SetData turns a player record into AvatarData and passes it to SetAvatarData, which stores it,
 * calls LoadPicture when the data changed and starts LoadFrame when the equipped items call for
 * it. Answers that come later are matched against a copy of the data they were asked for, so the
 * new data has to be stored before a load starts.
 */
#include "vanity/AvatarViewModel.h"

#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "records/game/PlayerDto.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/app/KivoApplication.h"
#include "vanity/EquippedVanityItemsExtensions.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Client::Services::UserService;

template <class T>
T* Find() {
    return CommonServiceFactory::FindService<T>();
}

}  // namespace

void AvatarViewModel::Describe(Engine::ClassBuilder<AvatarViewModel>& c) {
    using V = AvatarViewModel;
    c.Namespace("Zidavo.Client")
        .Property("PlayerAvatar", &V::PlayerAvatar)
        .Property("PlayerVanityFrame", &V::PlayerVanityFrame)
        .Property("Level", &V::Level)
        .Property("BadgeTitleColor", &V::BadgeTitleColor)
        .Property("LevelImage", &V::LevelImage)
        .Property("PlayerName", &V::PlayerName)
        .Property("AvatarData", [](const V& vm) { return Engine::Value::Box(vm.GetAvatarData()); },
                  [](V& vm, const Engine::Value& value) {
                      // A value of another type is ignored and the avatar stays as it is.
                      if (const auto data = value.TryAs<AvatarData>()) vm.SetAvatarData(*data);
                  });
}

void AvatarViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    const auto player = data.TryAs<std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto>>();
    // Covers both a value that holds no player pointer and one that holds a null pointer. The last
    // avatar data is kept; only the object is hidden.
    if (!player || !*player) {
        GetGameObject().SetActive(false);
        return;
    }
    // An active binding on the object decides its visibility itself.
    if (!GetGameObject().GetComponent<KivoGUI::ActiveBinding>()) GetGameObject().SetActive(true);
    const auto& p = **player;
    SetAvatarData(AvatarData(p.UserId, p.Level, p.PictureUrlMedium, p.EquippedVanityItems, p.DisplayName));
}

// A null record is passed on as an empty value, which SetData reads as no player.
void AvatarViewModel::ShowPlayer(const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player) {
    SetData(player ? Engine::Value::BoxShared(player) : Engine::Value());
}

void AvatarViewModel::SetAvatarData(AvatarData value) {
    // While no items are stored, every call loads a frame, even for equal data; otherwise only
    // items that differ from the stored ones do.
    const bool newFrame = !_currentAvatarData.EquippedVanityItems ||
                          value.EquippedVanityItems != _currentAvatarData.EquippedVanityItems;
    // The frame's load is started once the value is stored: a frame that is
    // at hand at once (the default one) is delivered inside the call and must
    // find its avatar already shown.
    AvatarData shown = value;
    // The copy in shown is needed because value is moved from here, while LoadFrame below still
    // has to be given the data.
    if (!(value == _currentAvatarData)) {
        // The first data raises the badge properties even if its level equals the one an empty
        // AvatarData holds.
        const bool levelChanged = _currentAvatarData.IsEmpty() || _currentAvatarData.Level != value.Level;
        _currentAvatarData = std::move(value);
        LoadPicture();
        if (levelChanged) {
            RaisePropertyChanged("Level", Engine::Value(Level()));
            RaisePropertyChanged("BadgeTitleColor", Engine::Value::From(BadgeTitleColor()));
            RaisePropertyChanged("LevelImage", LevelImage());
        }
    }
    if (newFrame) {
        ++_frameLoads;
        // [dc:avatar-stale-frame] Each load remembers the avatar it was for; a
        // slower earlier answer never replaces a later one.
        KivoGUI::KivoApplication::StartApplicationRoutine(LoadFrame(Engine::Ref<AvatarViewModel>(this), std::move(shown)));
    }
}

void AvatarViewModel::LoadPicture() {
    const auto& url = _currentAvatarData.PictureUrl;
    if (!url || url->empty()) {
        const auto* images = Find<StaticImages>();
        _playerAvatar = images ? images->GetDefaultProfilePicture(_currentAvatarData.PlayerId) : Engine::Value();
        RaisePropertyChanged("PlayerAvatar", _playerAvatar);
        return;
    }
    auto* textures = Find<TextureManager>();
    if (!textures) return;
    const Engine::Ref<AvatarViewModel> self(this);
    const AvatarData shown = _currentAvatarData;
    // [dc:avatar-stale-picture] A download that finishes after the avatar was
    // given other data is someone else's picture: it is dropped.
    textures->GetSpriteAsync(*url, [self, shown](std::shared_ptr<Engine::UI::Sprite> sprite) {
        // self is tested first, since the members can't be read once the view is gone.
        if (!self || !(self->_currentAvatarData == shown)) return;
        self->_playerAvatar = sprite ? Engine::Value::From(sprite) : Engine::Value();
        self->RaisePropertyChanged("PlayerAvatar", self->_playerAvatar);
    });
}

// Static, with the view passed as a reference that is tested after the wait, because the routine
// can outlast the view. It waits for the sign-in first: until then there is no user to compare the
// avatar's player with.
Engine::Routine AvatarViewModel::LoadFrame(Engine::Ref<AvatarViewModel> self, AvatarData shown) {
    auto signedIn = Engine::WaitUntil([] { return UserService::Instance().IsLoggedIn(); });
    co_await signedIn;
    auto* vanity = Find<VanityItemManager>();
    if (!self || !vanity) co_return;
    // Shared by the three ways to a frame below. If the frame of player 7 arrives when the avatar
    // already shows player 9, the data differs and the frame is dropped.
    const auto deliver = [self, shown](Engine::Value sprite) {
        if (self && self->_currentAvatarData == shown) self->SetFrameTexture(sprite);
    };
    // Whether the avatar it was started for is the device player's.
    const auto& user = UserService::Instance().User();
    // For the signed-in player the manager is asked for the key first, and a second step turns the
    // key into a sprite. The manager is looked up again there because the key may come later.
    if (user && user->Id == shown.PlayerId) {
        vanity->GetEquippedCommodityKeyFromDomain(VanityItemManager::VanityFrameDomain, [deliver](std::string key) {
            if (auto* manager = Find<VanityItemManager>()) manager->LoadVanityFrameSpriteFromCommodityKey(key, deliver);
        });
        co_return;
    }
    const auto key = EquippedVanityItemsExtensions::GetCommodityKeyForDomain(shown.EquippedVanityItems.get(),
                                                                             VanityItemManager::VanityFrameDomain);
    // A player with nothing equipped in the domain gets the shared default frame. Without the
    // shared images the sprite is null, and SetFrameTexture ignores it.
    if (!key || key->empty()) {
        const auto* images = Find<StaticImages>();
        deliver(images ? images->DefaultVanityFrameSprite() : Engine::Value());
        co_return;
    }
    vanity->LoadVanityFrameSprite(shown.EquippedVanityItems, deliver);
}

// Without a user there is no id to compare, so no avatar counts as the device player's.
bool AvatarViewModel::IsDevicePlayer() const {
    const auto& user = UserService::Instance().User();
    return user && user->Id == _currentAvatarData.PlayerId;
}

void AvatarViewModel::SetFrameTexture(const Engine::Value& sprite) {
    if (sprite.IsNull()) return;
    _playerVanityFrame = sprite;
    RaisePropertyChanged("PlayerVanityFrame", _playerVanityFrame);
}

Engine::Color AvatarViewModel::BadgeTitleColor() const {
    const auto* images = Find<StaticImages>();
    return images ? images->GetBadgeTitleColorForLevel(Level()) : Engine::Color::White();
}

Engine::Value AvatarViewModel::LevelImage() const {
    const auto* images = Find<StaticImages>();
    return images ? images->LevelBadgeImageSprite(Level()) : Engine::Value();
}

}  // namespace Zidavo::Client
