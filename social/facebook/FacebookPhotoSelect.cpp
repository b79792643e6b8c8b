/*
 * Takes the player from the album list to a photo list, then to a crop view, and uploads the
 * square cut there. One mode value in the screen's view model decides which items are listed, and
 * Refresh shows a change of mode by destroying the old cells and building new ones. A tapped cell
 * finds the screen as a registered service and moves it on. Handles pass their drags to the
 * cropper, which owns the selection and hands it to the save routine. Image replies arrive later,
 * so the cropper and the cells number their requests and drop replies whose number is out of date.
 */
#include "social/facebook/FacebookPhotoSelect.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "accounts/screens/SettingsPorts.h"
#include "content/textures/DynamicImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/BoxedLists.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "services/ServicesLog.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "social/facebook/FacebookManager.h"
#include "social/facebook/ProfilePicturePoll.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Client::Services::ServicesLog;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Modules::Networking::DiceNetworkRequestFactory;

// Fills in the third argument shared by this screen's texts, so a caller gives only the key and
// its English wording.
std::string PhotoText(std::string_view key, std::string_view english) {
    return GetLocalizedString(key, english, "The photo-select screen");
}

}  // namespace

// ---- FacebookPhotoCropper ----

void FacebookPhotoCropper::Describe(Engine::ClassBuilder<FacebookPhotoCropper>& c) {
    c.Namespace("Zidavo.Client")
        .Field("naturalDragDirection", &FacebookPhotoCropper::naturalDragDirection)
        .Field("canvasViewRadius", &FacebookPhotoCropper::canvasViewRadius)
        .Field("minPixelRadius", &FacebookPhotoCropper::minPixelRadius)
        .Method("DragEnded", &FacebookPhotoCropper::DragEnded);
}

// Forget runs before the base teardown, so the held texture and the busy popup are given up even
// when the photo is still loading.
void FacebookPhotoCropper::OnTeardown() {
    Forget();
    Engine::Component::OnTeardown();
}

// Puts the cropper back to holding nothing. Raising the request number first makes a load still
// under way stale, so its reply releases its own texture instead of showing it. Both pointers are
// cleared after their release, so a second call, such as SetPhoto followed by teardown, does not
// release the same thing twice.
void FacebookPhotoCropper::Forget() {
    ++_request;
    if (_uncroppedImage)
        if (auto* textures = FindService<TextureManager>()) textures->ReleaseTexture(_uncroppedImage);
    _uncroppedImage = nullptr;
    if (_busy) _busy->ReleaseReservation();
    _busy = nullptr;
}

void FacebookPhotoCropper::SetPhoto(const FacebookPhotoDto& photo) {
    Forget();
    // Interaction stays off until a texture with a real size has arrived. SaveCrop checks the same
    // flag, so neither a drag nor a save can act on a selection that has no photo behind it.
    _allowInteraction = false;
    _loadFailed = false;
    _photo = photo;
    // A fresh geometry has not been started, so LayOut does nothing until Start is given the new
    // photo's size.
    _geometry = PhotoCropGeometry{};
    // The three settings are copied here, so a change to the component's fields takes effect with
    // the next SetPhoto and not on the photo being cropped.
    _geometry.canvasViewRadius = canvasViewRadius;
    _geometry.minPixelRadius = minPixelRadius;
    _geometry.naturalDragDirection = naturalDragDirection;
    auto* textures = FindService<TextureManager>();
    if (!textures) {
        _loadFailed = true;
        return;
    }
    _busy = std::make_shared<IndeterminateOperationPopup>();
    // The number is read after Forget has raised it, and the popup is already in place, so the
    // reply below works the same whether it comes at once or much later.
    const int request = _request;
    textures->GetTextureAsync(
        photo.source,
        [self = Engine::Ref<FacebookPhotoCropper>(this), request](TextureManager::Texture texture) {
            // A reply for an earlier photo, or for a cropper that is gone, still carries a texture
            // that must be given back. It must not touch the popup, which by now may belong to a
            // newer request.
            if (!self || self->_request != request) {
                if (texture)
                    if (auto* manager = FindService<TextureManager>()) manager->ReleaseTexture(texture);
                return;
            }
            if (self->_busy) self->_busy->ReleaseReservation();
            self->_busy = nullptr;
            if (!texture || texture->width <= 0 || texture->height <= 0) {
                // The crop view stays without a photo: nothing can be saved from it.
                self->_loadFailed = true;
                return;
            }
            self->_uncroppedImage = std::move(texture);
            // The geometry needs the photo's pixel size before LayOut can place anything, and
            // drags are let in only after both.
            self->_geometry.Start(self->_uncroppedImage->width, self->_uncroppedImage->height);
            self->LayOut();
                    self->_allowInteraction = true;
        });
}

// Without the canvas service the delta is used as it came, one screen pixel counting as one canvas
// unit.
Engine::Vec2 FacebookPhotoCropper::ScreenToCanvas(Engine::Vec2 screenDelta) const {
    auto* canvas = FindService<KivoGUI::RootCanvasInfoService>();
    return canvas ? canvas->TransformScreenDeltaToCanvas(screenDelta) : screenDelta;
}

void FacebookPhotoCropper::MoveAllHandles(Engine::Vec2 screenDelta) {
    if (!_allowInteraction) return;
    const Engine::Vec2 d = ScreenToCanvas(screenDelta);
    _geometry.MoveAllHandles(d.x, d.y);
    LayOut();
}

void FacebookPhotoCropper::CropHandleDragged(DragPosition handle, Engine::Vec2 screenDelta) {
    if (!_allowInteraction) return;
    const Engine::Vec2 d = ScreenToCanvas(screenDelta);
    _geometry.CropHandleDragged(handle, d.x, d.y);
    LayOut();
}

// UpdateSelector runs once when the drag ends rather than with each delta, and LayOut follows so
// that the view shows its result.
void FacebookPhotoCropper::DragEnded() {
    if (!_allowInteraction) return;
    _geometry.UpdateSelector();
    LayOut();
}

void FacebookPhotoCropper::LayOut() {
    if (!_geometry.Started()) return;
    const float s = _geometry.Scale();
    const Engine::Vec2 centre{_geometry.CenterX(), _geometry.CenterY()};
    // The photo moves against the selection's centre, which keeps that centre at the anchor. With
    // a scale of 0.5 and a centre of (30, -10) the photo goes to (-30, 10).
    const Engine::Vec2 imagePosition{-2 * s * centre.x, -2 * s * centre.y};
    if (auto* image = uncroppedImageTransform.Get()) {
        image->SetSizeDelta({static_cast<float>(_geometry.ImageWidth()), static_cast<float>(_geometry.ImageHeight())});
        image->SetAnchoredPosition(imagePosition);
        image->GetTransform().SetLocalScale({2 * s, 2 * s});
    }
    if (auto* selector = cropSelector.Get()) {
        const float side = 4 * s * _geometry.Radius();  // always twice the view's radius
        selector->SetSizeDelta({side, side});
        // The two terms cancel, so the selector stays at the anchor and the photo moves beneath
        // it. For the centre (30, -10) at scale 0.5 this is 30 - 30 and -10 + 10, that is (0, 0).
        selector->SetAnchoredPosition({2 * s * centre.x + imagePosition.x, 2 * s * centre.y + imagePosition.y});
    }
}

// With no photo set the address is empty, and Save then skips the download and reports a failure.
CropResult FacebookPhotoCropper::CropInfo() const { return _geometry.CropInfo(_photo ? _photo->source : std::string()); }

// ---- PhotoCropDragger ----

void PhotoCropDragger::Describe(Engine::ClassBuilder<PhotoCropDragger>& c) {
    c.Namespace("Zidavo.Client").Method("OnEndDrag", &PhotoCropDragger::OnEndDrag);
}

// The parent is looked up once. Until then, or when no parent has a cropper, the reference is
// empty and drags are ignored.
void PhotoCropDragger::OnFirstFrame() { _cropper = Engine::Ref<FacebookPhotoCropper>(GetComponentInParent<FacebookPhotoCropper>(true)); }

void PhotoCropDragger::OnDrag(Engine::Vec2 screenDelta) {
    if (_cropper) _cropper->CropHandleDragged(position, screenDelta);
}

void PhotoCropDragger::OnEndDrag() {
    if (_cropper) _cropper->DragEnded();
}

// ---- FacebookAlbumCellViewModel ----

void FacebookAlbumCellViewModel::Describe(Engine::ClassBuilder<FacebookAlbumCellViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("AlbumName", &FacebookAlbumCellViewModel::AlbumName)
        .Property("AlbumCount", &FacebookAlbumCellViewModel::AlbumCount)
        .Property("IsAlbum", &FacebookAlbumCellViewModel::IsAlbum)
        .Property("Image", &FacebookAlbumCellViewModel::Image)
        .Property("IsLoading", &FacebookAlbumCellViewModel::IsLoading)
        // The flag's change is announced under this name too: bound as well,
        // it reaches a view. [dc:album-cell-loading-image]
        .Property("IsLoadingImage", &FacebookAlbumCellViewModel::IsLoading)
        .Method("ItemSelected", &FacebookAlbumCellViewModel::ItemSelected);
}

// A photo cell has no album, so it gives an empty name here and a count of 0 below.
std::string FacebookAlbumCellViewModel::AlbumName() const { return _album ? _album->name : std::string(); }
int FacebookAlbumCellViewModel::AlbumCount() const { return _album ? _album->count : 0; }

// Both members are cleared before one is filled, so a cell that is given a second item never holds
// an album and a photo together. IsAlbum, FetchImage and ItemSelected rely on that.
void FacebookAlbumCellViewModel::SetItem(Item item) {
    _album.reset();
    _photo.reset();
    if (auto* album = std::get_if<FacebookAlbumDto>(&item)) _album = std::move(*album);
    else _photo = std::move(std::get<FacebookPhotoDto>(item));
    Refresh();
}

void FacebookAlbumCellViewModel::Refresh() {
    FetchImage();
    RaisePropertyChanged("AlbumName", AlbumName());
    RaisePropertyChanged("AlbumCount", AlbumCount());
    RaisePropertyChanged("IsAlbum", IsAlbum());
}

// One flag is announced under two names because both are bound. A view listening to either one
// follows the change.
void FacebookAlbumCellViewModel::SetLoading(bool loading) {
    _isLoadingImage = loading;
    RaisePropertyChanged("IsLoadingImage", loading);
    RaisePropertyChanged("IsLoading", loading);
}

// Raising the number makes a pending picture stale, so its reply gives the sprite back instead of
// storing it in a cell that is going away.
void FacebookAlbumCellViewModel::OnTeardown() {
    ++_request;
    if (_loadedSprite)
        if (auto* textures = FindService<TextureManager>()) textures->ReleaseSprite(_loadedSprite);
    ViewModel::OnTeardown();
}

void FacebookAlbumCellViewModel::FetchImage() {
    // Each fetch takes a new number, which cancels the effect of the one before. Every early
    // return below must switch loading off again, since ItemSelected ignores taps while it is on.
    const int request = ++_request;
    SetLoading(true);
    // An album uses its cover's address and a photo its picture address. A photo with an empty
    // picture address counts as having none and gets the default image.
    const std::optional<std::string> url = _album ? CoverPictureUrl(*_album)
                                           : _photo && !_photo->picture.empty() ? std::optional<std::string>(_photo->picture)
                                                                                : std::nullopt;
    if (!url) {
        _coverImage = _defaultImage;
        RaisePropertyChanged("Image", _coverImage);
        return SetLoading(false);
    }
    auto* textures = FindService<TextureManager>();
    // A cell under an inactive screen fetches nothing. The screen rebuilds its cells when it is
    // activated, and the new ones fetch their own pictures.
    if (!GetGameObject().ActiveInHierarchy() || !textures) return SetLoading(false);
    _coverImage = _defaultImage;
    RaisePropertyChanged("IsLoading", true);
    RaisePropertyChanged("Image", _coverImage);
    textures->GetSpriteAsync(*url, [self = Engine::Ref<FacebookAlbumCellViewModel>(this), request](TextureManager::Sprite sprite) {
        if (!self || self->_request != request) {
            if (sprite)
                if (auto* manager = FindService<TextureManager>()) manager->ReleaseSprite(sprite);
            return;
        }
        // The earlier sprite is released before the new one takes its place. A null reply is
        // stored too, so teardown cannot release the earlier sprite a second time.
        if (self->_loadedSprite)
            if (auto* manager = FindService<TextureManager>()) manager->ReleaseSprite(self->_loadedSprite);
        self->_loadedSprite = sprite;
        self->SetLoading(false);
        // A picture that did not come leaves the default image.
        if (sprite) self->_coverImage = Engine::Value::BoxShared(sprite);
        self->RaisePropertyChanged("Image", self->_coverImage);
        self->RaisePropertyChanged("IsLoading", false);
    });
}

// Taps are ignored while the picture loads, and also when no screen is registered.
void FacebookAlbumCellViewModel::ItemSelected() {
    if (_isLoadingImage) return;
    auto* screen = FindService<FacebookPhotoSelectViewModel>();
    if (!screen) return;
    if (_album) screen->SetSelectedAlbum(*_album);
    else if (_photo) screen->CropPhoto(*_photo);
}

// ---- FacebookPhotoSelectViewModel ----

void FacebookPhotoSelectViewModel::Describe(Engine::ClassBuilder<FacebookPhotoSelectViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Items",
                  [](const FacebookPhotoSelectViewModel& screen) {
                      return Engine::BoxEach(screen.Items());
                  })
        .Property("HeaderText", &FacebookPhotoSelectViewModel::HeaderText)
        .Property("AllowSave", &FacebookPhotoSelectViewModel::AllowSave)
        .Method("ExitSettings", &FacebookPhotoSelectViewModel::ExitSettings)
        .Method("ExitCropperEntirely", &FacebookPhotoSelectViewModel::ExitCropperEntirely)
        .Method("SaveSettings", &FacebookPhotoSelectViewModel::SaveSettings)
        .Method("SaveCrop", &FacebookPhotoSelectViewModel::SaveCrop);
}

// Registration is what lets a cell reach the screen through FindService without holding a pointer
// to it.
void FacebookPhotoSelectViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<FacebookPhotoSelectViewModel>(*this);
}

// The service entry goes first, so cells can no longer find the screen, and then the two
// subscriptions are dropped.
void FacebookPhotoSelectViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<FacebookPhotoSelectViewModel>(*this);
    _onManager = {};
    _backHandler = {};
    ViewModel::OnTeardown();
}

void FacebookPhotoSelectViewModel::ListenToManager() {
    // The screen may be built before the manager starts: it listens from its
    // first frame or, failing that, from its first showing.
    if (_onManager) return;
    const Engine::Ref<FacebookPhotoSelectViewModel> self(this);
    if (auto* manager = FindService<FacebookManager>())
        _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
            // Other property changes of the manager are ignored. In Photos mode a new album reply
            // rebuilds the cells from the screen's own copy of the chosen album, so the listed
            // photos do not change under the player.
            if (self && name == "FacebookAlbumData") self->Refresh();
        });
}

void FacebookPhotoSelectViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<FacebookPhotoSelectViewModel> self(this);
    ListenToManager();
    _backHandler = DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self](const auto&) {
        if (!self || !self->GetGameObject().ActiveInHierarchy()) return;
        auto* stack = FindService<KivoGUI::RootViewStack>();
        // Only the screen on top of the stack answers the back key; one lying under another view
        // leaves it alone.
        if (!stack || stack->Current() != self.Get()) return;
        // Back from the photos or the crop view is the album list, not the
        // screen's end: the stack's own pop is held for this key.
        if (self->_mode != Mode::Albums) self->_backConsumedFrame = self->GetWorld().GetTime().FrameCount();
        // This sets the mode back to Albums, so the mode test above has to come first. In Albums
        // mode no frame is recorded, and the stack stays free to pop the screen.
        self->SetSelectedAlbum(std::nullopt);
        self->ShowCropView(false);
    });
    // Set before Enable so that later activations refresh the screen. An activation before the
    // first frame is skipped by OnActivated and made up for here.
    _initialized = true;
    Enable();
}

void FacebookPhotoSelectViewModel::OnActivated() {
    ViewModel::OnActivated();
    if (_initialized) Enable();
}

void FacebookPhotoSelectViewModel::Enable() {
    ListenToManager();
    Refresh();
    ShowCropView(false);
}

// The lock lasts for the frame in which the back key was used. If back is pressed in frame 120
// while photos are listed, navigation is locked during frame 120 and free again in frame 121. The
// starting value of -1 matches no frame.
bool FacebookPhotoSelectViewModel::IsNavigationLocked() const {
    return ViewModel::IsNavigationLocked() || _backConsumedFrame == GetWorld().GetTime().FrameCount();
}

// Cropping matches neither branch and gives an empty list, so the cells disappear while the crop
// view is up.
std::vector<FacebookAlbumCellViewModel::Item> FacebookPhotoSelectViewModel::Items() const {
    std::vector<FacebookAlbumCellViewModel::Item> items;
    if (_mode == Mode::Albums) {
        if (auto* manager = FindService<FacebookManager>())
            for (auto& album : AlbumsNewestFirst(manager->FacebookAlbumData())) items.emplace_back(std::move(album));
    } else if (_mode == Mode::Photos && _selectedAlbum) {
        for (auto& photo : PhotosNewestFirst(*_selectedAlbum)) items.emplace_back(std::move(photo));
    }
    return items;
}

std::string FacebookPhotoSelectViewModel::HeaderText() const {
    switch (_mode) {
        case Mode::Albums: return PhotoText("SelectAlbumHeader", "Select an Album");
        case Mode::Photos: return PhotoText("SelectPhotoHeader", "Select a Photo");
        case Mode::Cropping: break;
    }
    return "";
}

// Children without a cell component, such as the crop view, are left out, which is why
// RebuildCells does not destroy them. Children already marked for destruction are skipped as well.
std::vector<FacebookAlbumCellViewModel*> FacebookPhotoSelectViewModel::Cells() const {
    std::vector<FacebookAlbumCellViewModel*> cells;
    for (Engine::GameObject* child : GetGameObject().Children())
        if (auto* cell = child->GetComponent<FacebookAlbumCellViewModel>(); cell && !child->IsDestroyRequested())
            cells.push_back(cell);
    return cells;
}

bool FacebookPhotoSelectViewModel::IsCropViewShown() const {
    return cropper && cropper->GetGameObject().ActiveSelf();
}

void FacebookPhotoSelectViewModel::ShowCropView(bool shown) {
    if (cropper) cropper->GetGameObject().SetActive(shown);
}

void FacebookPhotoSelectViewModel::Show() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (!stack || stack->Current() == this) return;
    // The mode is reset before the push, so that an activation caused by it lists albums rather
    // than the photos of the last visit.
    _mode = Mode::Albums;
    _selectedAlbum.reset();
    stack->Push(this, true, true);
    // Shown again while it was still active (its transition out unfinished):
    // the albums of now, not of its last showing.
    if (_initialized && GetGameObject().ActiveInHierarchy()) Enable();
}

void FacebookPhotoSelectViewModel::RebuildCells() {
    // Cells returns its own list of pointers, so destroying children does not disturb the loop.
    // The old cells go before the new ones are created, which keeps the children in the order of
    // Items.
    for (FacebookAlbumCellViewModel* cell : Cells()) GetWorld().DestroyImmediate(cell->GetGameObject());
    for (auto& item : Items()) {
        auto& object = GetWorld().CreateObject("FacebookAlbumCell", &GetGameObject());
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<FacebookAlbumCellViewModel>().SetItem(std::move(item));
    }
}

void FacebookPhotoSelectViewModel::Refresh() {
    // The cells are rebuilt before the changes are announced, so a listener that reads Cells
    // already finds the new ones.
    RebuildCells();
    RaisePropertyChanged("AllowSave", false);
    RaisePropertyChanged("Items");
    RaisePropertyChanged("HeaderText", HeaderText());
}

// The mode follows from the argument: an album means Photos, none means Albums. The crop view is
// not touched, so a caller leaving it must hide it with ShowCropView.
void FacebookPhotoSelectViewModel::SetSelectedAlbum(std::optional<FacebookAlbumDto> album) {
    _selectedAlbum = std::move(album);
    _mode = _selectedAlbum ? Mode::Photos : Mode::Albums;
    Refresh();
}

void FacebookPhotoSelectViewModel::CropPhoto(const FacebookPhotoDto& photo) {
    // Cropping can be entered only from the photo list, so a chosen album is present during it.
    // ExitSettings needs that album to go back to its photos.
    if (_mode != Mode::Photos) return;
    _mode = Mode::Cropping;
    Refresh();
    ShowCropView(true);
    if (cropper) cropper->SetPhoto(photo);
}

// Goes one step back: from the crop view to the photos, from the photos to the albums, and from
// the albums off the stack, provided the screen is on top.
void FacebookPhotoSelectViewModel::ExitSettings() {
    switch (_mode) {
        case Mode::Albums:
            if (auto* stack = FindService<KivoGUI::RootViewStack>(); stack && stack->Current() == this) stack->Pop(nullptr);
            return;
        case Mode::Photos:
            return SetSelectedAlbum(std::nullopt);
        case Mode::Cropping:
            ShowCropView(false);
            // Choosing the same album again brings the mode back to Photos and rebuilds its cells.
            return SetSelectedAlbum(_selectedAlbum);
    }
}

void FacebookPhotoSelectViewModel::ExitCropperEntirely() {
    ShowCropView(false);
    for (;;) {
        // The mode is read before the step, since the loop has to end after the round that began
        // in Albums, whether or not a pop happened. From the crop view that makes three rounds: to
        // Photos, to Albums, then off the stack.
        const Mode before = _mode;
        ExitSettings();
        if (before == Mode::Albums) return;
    }
}

void FacebookPhotoSelectViewModel::SaveCrop() {
    // One save at a time: a second tap while the first runs would upload twice.
    if (_saving || !cropper || !cropper->AllowInteraction()) return;
    // Set before the routine starts, because its failure branch clears the flag and would
    // otherwise be overwritten. The selection is read here once, so later drags do not change what
    // is uploaded.
    _saving = true;
    StartRoutine(Save(cropper->CropInfo()));
}

namespace {

void UploadFailed() {
    KivoGUI::RaiseAlert(PhotoText("CannotUpdatePictureErrorTitle", "Sorry!"),
                        PhotoText("CannotUpdatePictureErrorMessage",
                             "We cannot upload yourimage at this time. Please try again later."));
}

}  // namespace

Engine::Routine FacebookPhotoSelectViewModel::Save(CropResult crop) {
    auto busy = std::make_shared<IndeterminateOperationPopup>(PhotoText("UploadingPicturePopup", "Uploading Image..."));
    // The download's callback hands its result over through this shared box. It writes to the heap
    // and not to the routine's frame, so the box stays valid for as long as the callback exists.
    auto held = std::make_shared<std::shared_ptr<Engine::UI::Texture2D>>();
    auto* textures = FindService<TextureManager>();
    if (textures && !crop.url.empty()) {
        auto download = textures->DownloadReadableTemporaryTexture(
            crop.url, [held, crop](const TextureManager::Texture& texture) {
                // Each return in this callback leaves the box empty: no texture, one that is not
                // writable, or a block that yields no pixels. The check after the download treats
                // them alike.
                if (!texture || !texture->IsWritable()) return;
                Engine::UI::DecodedImage image;
                image.Width = texture->width;
                image.Height = texture->height;
                image.Rgba = texture->pixels;
                // The block is worked out from the size of the downloaded texture, not from the
                // size the cropper was showing.
                const CropBlock block = CropBlockOf(crop.pixelCropRect, image.Width, image.Height);
                auto pixels = CopyCropBlock(image, block);
                if (!pixels) return;
                auto made = Engine::UI::Texture2D::CreateWritable(pixels->Width, pixels->Height, "FacebookPhotoCrop");
                made->pixels = std::move(pixels->Rgba);
                made->Apply();
                *held = std::move(made);
            });
        co_await download;
    }
    std::shared_ptr<Engine::UI::Texture2D> cropped = *held;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    auto& users = UserService::Instance();
    // No await lies between this check and the use of the user below, so the user tested here is
    // the one whose picture is sent.
    if (!cropped || !factory || !users.User()) {
        // A photo that did not download (or a signed-out player) is told as
        // an upload that failed; the popup never stays up. [dc:crop-download-failure-told]
        busy->ReleaseReservation();
        _saving = false;
        UploadFailed();
        co_return;
    }
    const Engine::Texture2D upload(cropped->width, cropped->height, cropped->pixels);
    NetworkService::QueueNetworkRequest(factory->UpdateProfilePicture(
        users.User()->Id, &upload,
        [self = Engine::Ref<FacebookPhotoSelectViewModel>(this), busy, cropped](const auto& error, const auto&) {
            // The popup closes and the saving flag clears for both outcomes, before either is
            // handled, so the player can try again after a failure.
            busy->ReleaseReservation();
            if (self) self->_saving = false;
            if (error) {
                UploadFailed();
                // On failure nothing else takes the cropped texture, so it is destroyed here. On
                // success it is handed on as the temporary picture and has to stay alive.
                cropped->Destroy();
                return;
            }
            // The upload is the player's whatever became of the screen: the
            // picture shows and the poll runs even when the screen is gone.
            DynamicImages::SetPlayerTempProfileTexture(cropped);
            if (self) self->ExitCropperEntirely();
            StartProfilePicturePoll();
        }));
}

void StartProfilePicturePoll() {
    auto& users = UserService::Instance();
    // With nobody signed in there is no profile to poll, and no routine is started.
    if (!users.User()) return;
    // Turns one profile request into one reply made of an error text and the data. A missing
    // factory and a failed request both come back as an error, so the poll gets an answer either
    // way. A reply without an envelope has no error and null data.
    ProfileFetch fetch = [](std::function<void(ProfilePollReply)> reply) {
        auto* factory = FindService<DiceNetworkRequestFactory>();
        if (!factory) return reply({std::string("no request factory"), nullptr});
        NetworkService::QueueNetworkRequest(factory->LoadProfileSettings([reply](const auto& error, const auto& envelope) {
            if (error) return reply({error->ToString(), nullptr});
            reply({std::nullopt, envelope ? envelope->Data : nullptr});
        }));
    };
    KivoGUI::KivoApplication::StartApplicationRoutine(PollProfilePicture(users.User(), std::move(fetch), [] {
        // The user is persisted before the event is raised, so listeners run after the save has
        // been asked for.
        UserService::Instance().PersistUserInfo();
        DomainEvents::Raise(ProfilePictureUpdatedEvent{});
    }));
}

// A further component type for this screen needs its own line here, under the same group name.
void RegisterPhotoSelectTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<FacebookPhotoSelectViewModel>("Social");
    types.Register<FacebookAlbumCellViewModel>("Social");
    types.Register<FacebookPhotoCropper>("Social");
    types.Register<PhotoCropDragger>("Social");
}

}  // namespace Zidavo::Client
