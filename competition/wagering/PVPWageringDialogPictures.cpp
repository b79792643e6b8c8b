// The wagering dialog's two players as pictures: each one's avatar, vanity
// frame and level badge, the defaults standing in until (or unless) the
// downloaded ones arrive.
#include "competition/wagering/PVPWageringDialogViewModel.h"

#include "competition/wagering/PVPWageringManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/Registry.h"
#include "records/local/DataTransferObjectShims.h"
#include "services/accounts/UserService.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

// Without an opponent the level reads as 1, so the badge picture below still has a level to ask
// for.
int PVPWageringDialogViewModel::OpponentLevelValue() const { return _opponentInfo ? _opponentInfo->Level : 1; }

Engine::Value PVPWageringDialogViewModel::PlayerLevelImage() const {
    auto* images = FindService<StaticImages>();
    return images ? images->LevelBadgeImageSprite(_playerLevel) : Engine::Value{};
}

// Falls back to white when no image service is registered, so a binding gets a usable colour
// either way.
Engine::Color PVPWageringDialogViewModel::PlayerBadgeTitleColor() const {
    auto* images = FindService<StaticImages>();
    return images ? images->GetBadgeTitleColorForLevel(_playerLevel) : Engine::Color::White();
}

Engine::Value PVPWageringDialogViewModel::OpponentLevelImage() const {
    auto* images = FindService<StaticImages>();
    return images ? images->LevelBadgeImageSprite(OpponentLevelValue()) : Engine::Value{};
}

Engine::Color PVPWageringDialogViewModel::OpponentBadgeTitleColor() const {
    auto* images = FindService<StaticImages>();
    // Unlike the badge picture, which falls back to level 1, the title colour goes white as soon
    // as there is no opponent.
    if (!_opponentInfo || !images) return Engine::Color::White();
    return images->GetBadgeTitleColorForLevel(OpponentLevelValue());
}

// Puts the opponent's side back to the defaults at once, with -1 as the user id because no user is
// known any more. The dialog reaches this through ClearSelectedOpponent, on decline and on close.
void PVPWageringDialogViewModel::ClearOpponentPictures() {
    ++_pictures;  // a picture still on its way is not the cleared opponent's
    _opponentInfo = nullptr;
    auto* images = FindService<StaticImages>();
    _opponentVanityFrame = images ? images->DefaultVanityFrameSprite() : Engine::Value{};
    _opponentPicture = images ? images->GetDefaultProfilePicture(-1) : Engine::Value{};
    RaisePropertyChanged("OpponentVanityFrame");
    RaisePropertyChanged("OpponentPicture");
}

// Sets defaults for both players first and then asks for the real pictures, so a slow, failed or
// absent download leaves something to show. It runs again on each Refresh, and each run makes the
// answers of the run before it stale.
void PVPWageringDialogViewModel::RefreshPictures() {
    // The number taken here marks this run's requests. If the counter goes from 4 to 5 here and a
    // second run makes it 6, an answer carrying 5 no longer matches and is dropped. One counter
    // covers both players, so a bump ends the pending requests of both.
    const uint64_t pictures = ++_pictures;
    const Engine::Ref<PVPWageringDialogViewModel> self(this);
    // The reference is tested before the counter is read, because an answer may come after the
    // dialog is gone.
    const auto current = [self, pictures] { return self && self->_pictures == pictures; };
    auto* images = FindService<StaticImages>();
    auto* vanity = FindService<VanityItemManager>();

    const auto* manager = FindService<PVPWageringManager>();
    // The conditional makes a temporary that this reference keeps alive to the end of the method,
    // so the opponent can still be read below.
    const auto& buddy = manager ? manager->SelectedOpponent() : nullptr;
    _opponentInfo = buddy ? DataTransferObjectShims::PvpWageringBuddyToPlayerDto(buddy.get()) : nullptr;
    _opponentVanityFrame = images ? images->DefaultVanityFrameSprite() : Engine::Value{};
    _opponentPicture = images ? images->GetDefaultProfilePicture(-1) : Engine::Value{};
    if (_opponentInfo) {
        // The first default was for nobody; with an opponent the default is chosen by their user
        // id, and it stays if they have no picture address.
        if (images) _opponentPicture = images->GetDefaultProfilePicture(_opponentInfo->UserId);
        if (vanity && _opponentInfo->EquippedVanityItems)
            vanity->LoadVanityFrameSprite(_opponentInfo->EquippedVanityItems, [self, current](Engine::Value frame) {
                // A null frame is ignored, so the default frame set above stays instead of being
                // replaced by nothing.
                if (!current() || frame.IsNull()) return;
                self->_opponentVanityFrame = std::move(frame);
                self->RaisePropertyChanged("OpponentVanityFrame");
            });
        if (_opponentInfo->PictureUrlMedium && !_opponentInfo->PictureUrlMedium->empty())
            FetchPicture(*_opponentInfo->PictureUrlMedium, [self, current](Engine::Value picture) {
                if (!current() || picture.IsNull()) return;
                self->_opponentPicture = std::move(picture);
                self->RaisePropertyChanged("OpponentPicture");
            });
    }
    // Raised even when nothing is downloaded, since the defaults may have replaced the pictures of
    // an earlier opponent.
    RaisePropertyChanged("OpponentVanityFrame");
    RaisePropertyChanged("OpponentPicture");

    // The service is checked for before Instance() is used; with no service or no user, the
    // player's side stays on the defaults for id -1.
    const auto& user = CommonServiceFactory::ServiceExists<UserService>() ? UserService::Instance().User() : nullptr;
    _playerInfo = user ? DataTransferObjectShims::DeviceUserInfoToPlayerDto(user.get()) : nullptr;
    _playerVanityFrame = images ? images->DefaultVanityFrameSprite() : Engine::Value{};
    _playerPicture = images ? images->GetDefaultProfilePicture(_playerInfo ? _playerInfo->UserId : -1) : Engine::Value{};
    RaisePropertyChanged("PlayerVanityFrame");
    RaisePropertyChanged("PlayerPicture");
    // The player's own frame takes two steps: first the key of the equipped item, then the sprite
    // for that key. The dialog may be refreshed or cleared between them, so both answers repeat
    // the check.
    if (vanity)
        vanity->GetEquippedCommodityKeyFromDomain("VanityFrames", [self, current](std::string key) {
            // Looked up again instead of captured, because the manager found earlier may be gone
            // by the time the key arrives. An empty key keeps the default frame.
            auto* items = FindService<VanityItemManager>();
            if (!current() || !items || key.empty()) return;
            items->LoadVanityFrameSpriteFromCommodityKey(key, [self, current](Engine::Value frame) {
                if (!current() || frame.IsNull()) return;
                self->_playerVanityFrame = std::move(frame);
                self->RaisePropertyChanged("PlayerVanityFrame");
            });
        });
    LoadPlayerProfilePicture(_playerInfo, [self, current](Engine::Value picture) {
        if (!current() || picture.IsNull()) return;
        self->_playerPicture = std::move(picture);
        self->RaisePropertyChanged("PlayerPicture");
    });
}

// The handler is called only when a picture arrives. With no player or no address it returns
// without a word, so callers must set their default beforehand.
void PVPWageringDialogViewModel::LoadPlayerProfilePicture(const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player,
                                                          std::function<void(Engine::Value)> handler) {
    if (!player || !player->PictureUrlMedium || player->PictureUrlMedium->empty()) return;
    FetchPicture(*player->PictureUrlMedium, std::move(handler));
}

void PVPWageringDialogViewModel::FetchPicture(const std::string& url, std::function<void(Engine::Value)> handler) {
    auto* textures = FindService<TextureManager>();
    if (!textures) return;
    // The closure holds its own copy of the handler, since the download may finish after this
    // method has returned. A null sprite never reaches the handler.
    textures->GetSpriteAsync(url, [handler](TextureManager::Sprite sprite) {
        if (sprite) handler(Engine::Value::BoxShared(std::move(sprite)));
    });
}

}  // namespace Zidavo::Client
