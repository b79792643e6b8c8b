/*
 * Shows one blocked player in a row that can be handed another player later, and passes the
 * unblock command to BlockedManager. SetData puts up the shared default at once; the real picture
 * is asked for only from the first frame on. Each change of data raises _request, which is how a
 * download that ends late is recognised and given back.
 */
#include "social/block/BlockedUserViewModel.h"

#include "content/images/StaticImages.h"
#include "gameplay/ports/Registry.h"
#include "social/SocialSupport.h"

namespace Zidavo::Client {

void BlockedUserViewModel::Describe(Engine::ClassBuilder<BlockedUserViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("UserName", &BlockedUserViewModel::UserName)
        .Property("UserImage", &BlockedUserViewModel::UserImage)
        .Method("UnblockBuddy", &BlockedUserViewModel::UnblockBuddy)
        .Method("Unblock", &BlockedUserViewModel::Unblock);
}

void BlockedUserViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _item = data.TryAs<BlockedManager::Item>().value_or(nullptr);
    ++_request;
    // The old player's sprite is released now, because the placeholder replaces it below.
    ReleaseDownloaded();
    auto* images = FindService<StaticImages>();
    _userImage = images ? Engine::Value(images->DefaultProfilePictureSprite()) : Engine::Value();
    RaisePropertyChanged("UserName", UserName());
    RaisePropertyChanged("UserImage", _userImage);
    // Before the first frame the data is only stored; OnFirstFrame then loads the picture, so it
    // is not requested twice.
    if (_started) LoadPicture();
}

std::string BlockedUserViewModel::UserName() const {
    return _item ? Social::EscapeRichText(_item->Name.value_or("")) : std::string();
}

void BlockedUserViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    _started = true;
    LoadPicture();
}

void BlockedUserViewModel::LoadPicture() {
    if (!_item) return;
    const std::string url = _item->PictureUrlMedium.value_or("");
    auto* textures = FindService<TextureManager>();
    if (url.empty() || !textures) {
        if (auto* images = FindService<StaticImages>()) {
            _userImage = Engine::Value(images->GetDefaultProfilePicture(_item->Id));
            RaisePropertyChanged("UserImage", _userImage);
        }
        return;
    }
    // If this is 3 and SetData runs before the download ends, _request is 4 and the sprite is
    // returned instead of shown.
    const int request = _request;
    textures->GetSpriteAsync(url, [self = Engine::Ref<BlockedUserViewModel>(this), request](TextureManager::Sprite sprite) {
        if (!sprite) return;
        // A picture for a row that has since shown another player goes back at once.
        if (!self || self->_request != request) {
            if (auto* textures = FindService<TextureManager>()) textures->ReleaseSprite(sprite);
            return;
        }
        self->ReleaseDownloaded();
        self->_downloaded = sprite;
        self->_userImage = Engine::Value::BoxShared(sprite);
        self->RaisePropertyChanged("UserImage", self->_userImage);
    });
}

void BlockedUserViewModel::ReleaseDownloaded() {
    if (!_downloaded) return;
    if (auto* textures = FindService<TextureManager>()) textures->ReleaseSprite(_downloaded);
    // Cleared so that a second call cannot release the same sprite again.
    _downloaded = nullptr;
}

void BlockedUserViewModel::OnTeardown() {
    // Makes a download still under way fail the request check, so its sprite is released rather
    // than kept by a row that is finished.
    ++_request;
    ReleaseDownloaded();
    ViewModel::OnTeardown();
}

void BlockedUserViewModel::UnblockBuddy() {
    if (!_item) return;
    if (auto* blocked = FindService<BlockedManager>()) blocked->RemoveBuddy(_item->Id);
}

}  // namespace Zidavo::Client
