#pragma once
// The photo-select screen: the player's social-network albums, then the
// photos of the chosen album, then a crop view with a square selection over
// the chosen photo. Saving cuts the square out of the full-size photo,
// uploads it as the profile picture, shows it at once as the player's
// temporary picture and polls the profile until the server has the new
// addresses (then ProfilePictureUpdatedEvent).
//
//   auto& screen = world.CreateObject("FacebookPhotoSelect").AddComponent<FacebookPhotoSelectViewModel>();
//   screen.Show();                        // pushed on the root view stack, the albums listed
//   screen.Cells()[0]->ItemSelected();    // an album: its photos
//   screen.Cells()[0]->ItemSelected();    // a photo: the crop view
//   screen.SaveCrop();
//
// The albums are the facebook manager's last reply. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Assets.h"
#include "social/facebook/FacebookAlbums.h"
#include "social/facebook/PhotoCropGeometry.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class FacebookPhotoSelectViewModel;
class IndeterminateOperationPopup;

// The crop view: the chosen photo at its native size and the square selector
// over it. Drags arrive as screen deltas and are converted to canvas units.
class FacebookPhotoCropper : public Engine::Component {
    ENGINE_CLASS(FacebookPhotoCropper, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<FacebookPhotoCropper>& c);

    bool naturalDragDirection = true;
    float canvasViewRadius = 200.0f;
    float minPixelRadius = 32.0f;
    // The layout's photo rectangle and selector frame: the photo at its
    // native size, scaled and moved so that the selection fills the view.
    Engine::Ref<Engine::UI::RectTransform> uncroppedImageTransform;
    Engine::Ref<Engine::UI::RectTransform> cropSelector;

    // Loads and shows the photo; drags are ignored until it is shown.
    void SetPhoto(const FacebookPhotoDto& photo);
    void MoveAllHandles(Engine::Vec2 screenDelta);
    void CropHandleDragged(DragPosition handle, Engine::Vec2 screenDelta);
    void DragEnded();
    CropResult CropInfo() const;

    bool AllowInteraction() const { return _allowInteraction; }
    const std::optional<FacebookPhotoDto>& Photo() const { return _photo; }
    const PhotoCropGeometry& Geometry() const { return _geometry; }
    // The shown photo (none before it arrives).
    const std::shared_ptr<Engine::UI::Texture2D>& UncroppedImage() const { return _uncroppedImage; }
    // Screen pixels to canvas units, as the root canvas converts them.
    Engine::Vec2 ScreenToCanvas(Engine::Vec2 screenDelta) const;
    // The photo could not be loaded (none while loading or once shown).
    bool LoadFailed() const { return _loadFailed; }

protected:
    void OnTeardown() override;

private:
    void Forget();
    // Places the photo and the selector after the selection changed.
    void LayOut();

    PhotoCropGeometry _geometry;
    std::optional<FacebookPhotoDto> _photo;
    bool _allowInteraction = false;
    bool _loadFailed = false;
    int _request = 0;
    std::shared_ptr<Engine::UI::Texture2D> _uncroppedImage;
    std::shared_ptr<IndeterminateOperationPopup> _busy;
};

// An edge handle of the crop view: its drags resize the selection.
class PhotoCropDragger : public Engine::Component {
    ENGINE_CLASS(PhotoCropDragger, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<PhotoCropDragger>& c);
    DragPosition position = DragPosition::Left;
    void OnDrag(Engine::Vec2 screenDelta);
    void OnEndDrag();

protected:
    void OnFirstFrame() override;

private:
    Engine::Ref<FacebookPhotoCropper> _cropper;
};

// One album or one photo of the list.
class FacebookAlbumCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FacebookAlbumCellViewModel, KivoGUI::ViewModel)
public:
    using Item = std::variant<FacebookAlbumDto, FacebookPhotoDto>;
    static void Describe(Engine::ClassBuilder<FacebookAlbumCellViewModel>& c);

    void SetItem(Item item);
    void ItemSelected();

    std::string AlbumName() const;
    int AlbumCount() const;
    bool IsAlbum() const { return _album.has_value(); }
    const Engine::Value& Image() const { return _coverImage; }
    bool IsLoading() const { return _isLoadingImage; }
    const std::optional<FacebookAlbumDto>& Album() const { return _album; }
    const std::optional<FacebookPhotoDto>& PhotoData() const { return _photo; }

    Engine::Value _defaultImage;

protected:
    void OnTeardown() override;

private:
    void Refresh();
    void FetchImage();
    void SetLoading(bool loading);

    std::optional<FacebookAlbumDto> _album;
    std::optional<FacebookPhotoDto> _photo;
    Engine::Value _coverImage;
    std::shared_ptr<Engine::UI::Sprite> _loadedSprite;
    bool _isLoadingImage = false;
    int _request = 0;
};

class FacebookPhotoSelectViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FacebookPhotoSelectViewModel, KivoGUI::ViewModel)
public:
    enum class Mode { Albums = 0, Photos = 1, Cropping = 2 };
    static void Describe(Engine::ClassBuilder<FacebookPhotoSelectViewModel>& c);

    // The crop view, a child of the screen (set where the screen is built).
    Engine::Ref<FacebookPhotoCropper> cropper;

    Mode CurrentMode() const { return _mode; }
    std::vector<FacebookAlbumCellViewModel::Item> Items() const;
    std::string HeaderText() const;
    bool AllowSave() const { return false; }
    const std::optional<FacebookAlbumDto>& SelectedAlbum() const { return _selectedAlbum; }
    // The list's cells, in the order of Items.
    std::vector<FacebookAlbumCellViewModel*> Cells() const;
    bool IsCropViewShown() const;
    // A save is under way (download, then upload).
    bool IsSaving() const { return _saving; }

    void Show();
    void SetSelectedAlbum(std::optional<FacebookAlbumDto> album);
    void CropPhoto(const FacebookPhotoDto& photo);
    void Refresh();
    void ExitSettings();
    void ExitCropperEntirely();
    void SaveSettings() {}
    void SaveCrop();

    bool IsNavigationLocked() const override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    Engine::Routine Save(CropResult crop);
    void ShowCropView(bool shown);
    void ListenToManager();
    void Enable();
    void RebuildCells();

    std::optional<FacebookAlbumDto> _selectedAlbum;
    Mode _mode = Mode::Albums;
    bool _initialized = false;
    bool _saving = false;
    std::int64_t _backConsumedFrame = -1;
    Engine::Subscription _onManager;
    Duvevoze::Client::Services::DomainEventSubscription _backHandler;
};

// The profile poll after an upload, on the application object (it outlives
// the screen): the profile is asked for through the request factory, the
// user persisted and ProfilePictureUpdatedEvent raised when the new
// addresses come.
void StartProfilePicturePoll();

void RegisterPhotoSelectTypes();

}  // namespace Zidavo::Client
