// The photo-select screen against the loopback server: the albums of the
// social stand-in, their photos and the crop view over a photo the developer
// server's photo host serves (200 x 150 pixels in four quadrants of plain
// colours, written with libpng by the server, not by the code under test),
// then the save: the square downloaded, cut, uploaded as JPEG (decoded here
// and compared with the quadrant's colour), shown as the temporary picture,
// and the profile polled until the server names the new picture. And what
// goes wrong: a photo that does not load, a download or an upload that fails,
// a reply after the screen is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "accounts/AuthenticationManager.h"
#include "accounts/screens/SettingsPorts.h"
#include "content/textures/DynamicImages.h"
#include "content/textures/TextureManager.h"
#include "devserver/PhotoServerFake.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ImageDecoder.h"
#include "gameplay/support/AlertEvent.h"
#include "platform/sdk/SocialSdk.h"
#include "social/facebook/FacebookManager.h"
#include "social/facebook/FacebookPhotoSelect.h"
#include "tests/games/GamesOnlineFixture.h"

namespace PhotoSelectTests {

using namespace Duvevoze::Client::Services;
using Dice::Testing::PhotoServerFake;
using Talvion::SocialSdk;
using Zidavo::Client::DragPosition;
using Zidavo::Client::DynamicImages;
using Zidavo::Client::FacebookAlbumCellViewModel;
using Zidavo::Client::FacebookManager;
using Zidavo::Client::FacebookPhotoCropper;
using Zidavo::Client::FacebookPhotoDto;
using Zidavo::Client::FacebookPhotoSelectViewModel;
using Mode = FacebookPhotoSelectViewModel::Mode;

// Each test starts signed in, with the albums fetched and the screen on its first frame. The
// loopback server answers requests while the world is pumped, so tests wait on a condition with
// Pump and only then compare. Alerts and picture updates arrive as domain events and are collected
// in the members below.
class PhotoSelect : public GamesTests::GamesOnlineTest {
protected:
    PhotoServerFake photos;
    // The server handler reads this on every photo request, so a test can let the crop view load
    // its photo first and flip the flag before the save downloads it again.
    bool failPhotos = false;
    std::vector<KivoGUI::AlertEvent> alerts;
    DomainEventSubscription onAlert;
    int pictureUpdates = 0;
    DomainEventSubscription onPictureUpdated;
    FacebookManager* facebook = nullptr;
    FacebookPhotoSelectViewModel* screen = nullptr;

    void SetUp() override {
        GamesOnlineTest::SetUp();
        SocialSdk::ResetForTests();
        DynamicImages::ResetForTests();
        accounts.ServePictures(server.BaseUrl(), 1);
        // The order matters: the failure switch comes before the photo fake, which would otherwise
        // serve the picture, and what the fake does not answer falls through to the games. rfind
        // with position 0 matches a prefix only, so "photos/9.png" is caught while a route with
        // "photos/" further along is not.
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) {
            if (request.Route().rfind("photos/", 0) == 0 && failPhotos) return Dice::Testing::ScriptedReply::Empty(500);
            if (auto reply = photos.Handle(request)) return *reply;
            return games.Handle(request);
        });
        onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
        onPictureUpdated =
            DomainEvents::Subscribe<Zidavo::Client::ProfilePictureUpdatedEvent>([this](const auto&) { ++pictureUpdates; });
        SignInGuest();
        world.CreateObject("Authentication").AddComponent<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
        world.CreateObject("Textures").AddComponent<Zidavo::Client::TextureManager>();
        facebook = &world.CreateObject("Singletons").AddComponent<FacebookManager>();
        PumpFor(0.1);
        // Consent is granted at once, without a dialog. The hook has to be in place before
        // StartLogin, whose completion the next wait depends on.
        SocialSdk::Instance().AskPlayer = [](const std::string&, std::function<void(bool)> answer) { answer(true); };
        int completed = 0;
        facebook->StartLogin(false, nullptr, [&] { ++completed; });
        ASSERT_TRUE(Pump([&] { return completed == 1; }));
        SocialSdk::Instance().SetPhotoServer(server.BaseUrl());
        int replies = 0;
        facebook->GetFacebookAlbumData([&](const auto&) { ++replies; });
        ASSERT_TRUE(Pump([&] { return replies == 1; }));
        // The screen as the client builds it: the crop view a hidden child.
        auto& object = world.CreateObject("FacebookPhotoSelect");
        object.AddComponent<Engine::UI::RectTransform>();
        screen = &object.AddComponent<FacebookPhotoSelectViewModel>();
        // The crop view hangs below the screen's object, with the image and the selector frame
        // below the view. The references are wired by hand before the first frame runs.
        auto& view = world.CreateObject("CropView", &object);
        view.AddComponent<Engine::UI::RectTransform>();
        auto& cropperObject = view.AddComponent<FacebookPhotoCropper>();
        screen->cropper = Engine::Ref<FacebookPhotoCropper>(&cropperObject);
        auto& image = world.CreateObject("UncroppedImage", &view);
        cropperObject.uncroppedImageTransform =
            Engine::Ref<Engine::UI::RectTransform>(&image.AddComponent<Engine::UI::RectTransform>());
        auto& selector = world.CreateObject("CropSelector", &view);
        cropperObject.cropSelector = Engine::Ref<Engine::UI::RectTransform>(&selector.AddComponent<Engine::UI::RectTransform>());
        // Hidden before the first step, so the screen starts in the album list and the view
        // appears only when a photo is chosen.
        view.SetActive(false);
        // A single short frame instead of Pump: the first test needs the covers still loading in
        // order to try a tap on an unfinished cell.
        world.Step(0.001f);  // its first frame: the albums listed, their covers asked for
    }
    void TearDown() override {
        DynamicImages::ResetForTests();
        SocialSdk::ResetForTests();
        GamesOnlineTest::TearDown();
    }

    // The empty check is needed because none_of is true for an empty list, which would report
    // "loaded" before any cell exists. The cells are fetched anew on each pass, since a change of
    // mode replaces them.
    bool Loaded() {
        return Pump([&] {
            const auto cells = screen->Cells();
            return !cells.empty() && std::none_of(cells.begin(), cells.end(), [](auto* c) { return c->IsLoading(); });
        });
    }
    // The Holidays album's newest photo (photo 2) in the crop view, shown.
    FacebookPhotoCropper& Cropping() {
        // A tap on a cell that is still loading is ignored, so each tap is preceded by a wait.
        // These are EXPECT checks because the ASSERT macros return without a value, which does not
        // compile in a function that returns a reference.
        EXPECT_TRUE(Loaded());
        screen->Cells().at(0)->ItemSelected();
        EXPECT_TRUE(Loaded());
        screen->Cells().at(0)->ItemSelected();
        EXPECT_TRUE(Pump([&] { return screen->cropper->AllowInteraction(); }));
        return *screen->cropper;
    }
    // Counts the PUT requests that reached the server, whatever the answer: an upload refused with
    // a 500 still counts as one. The comparison adds 1 or 0 for each request.
    int Uploads() const {
        int puts = 0;
        for (const auto& r : server.RequestsTo("me/picture")) puts += r.Method == "PUT";
        return puts;
    }
};

TEST_F(PhotoSelect, AlbumsThenPhotosThenTheCropViewAndBackAgain) {
    ASSERT_EQ(screen->CurrentMode(), Mode::Albums);
    EXPECT_EQ(screen->HeaderText(), "Select an Album");
    auto cells = screen->Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->AlbumName(), "Holidays") << "newest first";
    EXPECT_EQ(cells[0]->AlbumCount(), 3);
    EXPECT_EQ(cells[1]->AlbumName(), "Pets");
    // A tap while the cover loads does nothing.
    ASSERT_TRUE(cells[0]->IsLoading());
    cells[0]->ItemSelected();
    EXPECT_EQ(screen->CurrentMode(), Mode::Albums);
    ASSERT_TRUE(Loaded());
    EXPECT_FALSE(screen->Cells()[0]->Image().IsNull()) << "the cover photo's picture";

    screen->Cells()[0]->ItemSelected();
    EXPECT_EQ(screen->CurrentMode(), Mode::Photos);
    EXPECT_EQ(screen->HeaderText(), "Select a Photo");
    // The local list still holds the album cells after the tap, so it has to be read again before
    // the photo cells are checked.
    cells = screen->Cells();
    ASSERT_EQ(cells.size(), 3u);
    ASSERT_TRUE(cells[0]->PhotoData());
    EXPECT_EQ(cells[0]->PhotoData()->id, "photo-2") << "newest first";
    EXPECT_FALSE(cells[0]->IsAlbum());
    EXPECT_EQ(cells[0]->AlbumCount(), 0);

    ASSERT_TRUE(Loaded());
    screen->Cells()[0]->ItemSelected();
    EXPECT_EQ(screen->CurrentMode(), Mode::Cropping);
    EXPECT_EQ(screen->HeaderText(), "");
    EXPECT_TRUE(screen->Cells().empty());
    EXPECT_TRUE(screen->IsCropViewShown());
    ASSERT_TRUE(Pump([&] { return screen->cropper->AllowInteraction(); }));
    // The selection is measured in photo pixels from the photo's centre. For the 200 x 150 photo
    // the radius is 150 / 2 = 75 and the centre 0, so the square runs from -75 to 75 inside a
    // width of -100 to 100.
    const auto& crop = screen->cropper->Geometry();
    EXPECT_EQ(crop.ImageWidth(), PhotoServerFake::PhotoWidth);
    EXPECT_EQ(crop.ImageHeight(), PhotoServerFake::PhotoHeight);
    EXPECT_FLOAT_EQ(crop.Radius(), PhotoServerFake::PhotoHeight / 2.0f) << "as wide as the shorter side, centred";
    EXPECT_FLOAT_EQ(crop.CenterX(), 0);

    // Each call goes back one mode, from the crop view to the photos and from there to the albums.
    // The cells are there again at once, without a pump in between.
    screen->ExitSettings();
    EXPECT_EQ(screen->CurrentMode(), Mode::Photos);
    EXPECT_FALSE(screen->IsCropViewShown());
    EXPECT_EQ(screen->Cells().size(), 3u);
    screen->ExitSettings();
    EXPECT_EQ(screen->CurrentMode(), Mode::Albums);
    EXPECT_EQ(screen->Cells().size(), 2u);
}

TEST_F(PhotoSelect, TheSavedSquareIsUploadedAsJpegShownAtOnceAndNamedAfterThePoll) {
    FacebookPhotoCropper& cropper = Cropping();
    // The smallest square (64 pixels), pushed into the top-left corner.
    cropper.CropHandleDragged(DragPosition::Right, {1000, 0});
    // The drag distances are far larger than the photo, so the limits decide the result and not
    // the distance. The drag moves the photo beneath the selection: right and down by hand takes
    // the selection left and up on the photo.
    cropper.MoveAllHandles({1000, -1000});
    cropper.DragEnded();
    // Half of the 64 pixel minimum. The centre stops one radius from the edges: 32 - 100 = -68
    // across and 75 - 32 = 43 up, with y growing upwards.
    EXPECT_FLOAT_EQ(cropper.Geometry().Radius(), 32);
    EXPECT_FLOAT_EQ(cropper.Geometry().CenterX(), 32 - PhotoServerFake::PhotoWidth / 2.0f);
    EXPECT_FLOAT_EQ(cropper.Geometry().CenterY(), PhotoServerFake::PhotoHeight / 2.0f - 32);
    // The selection fills the view (radius 200): the photo at its native size
    // scaled by 2 * 200 / 64 and moved so that the selected corner is at the
    // view's centre, the selector frame over it twice the view's radius wide.
    const float scale = 2 * 200.0f / 64;
    const auto& image = *cropper.uncroppedImageTransform;
    EXPECT_EQ(image.SizeDelta().x, PhotoServerFake::PhotoWidth);
    EXPECT_EQ(image.SizeDelta().y, PhotoServerFake::PhotoHeight);
    EXPECT_FLOAT_EQ(image.GetTransform().LocalScale().x, scale);
    EXPECT_FLOAT_EQ(image.GetTransform().LocalScale().y, scale);
    // With a scale of 400 / 64 = 6.25 the photo moves opposite to the selected centre: -6.25 * -68
    // = 425 to the right and -6.25 * 43 = -268.75, which is downwards.
    EXPECT_FLOAT_EQ(image.AnchoredPosition().x, -scale * (32 - PhotoServerFake::PhotoWidth / 2.0f));
    EXPECT_FLOAT_EQ(image.AnchoredPosition().y, -scale * (PhotoServerFake::PhotoHeight / 2.0f - 32));
    EXPECT_FLOAT_EQ(cropper.cropSelector->SizeDelta().x, 400);
    EXPECT_FLOAT_EQ(cropper.cropSelector->SizeDelta().y, 400);
    EXPECT_FLOAT_EQ(cropper.cropSelector->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(cropper.cropSelector->AnchoredPosition().y, 0);

    const std::size_t profilesBefore = RequestsTo("me/profile");  // the sign-in's own
    screen->SaveCrop();
    screen->SaveCrop();  // a second tap while the first runs
    // The temporary picture is set only after the upload has succeeded, so when this wait ends the
    // server already holds the bytes and the upload count can be compared. The count of 1 shows
    // that the second tap started nothing.
    ASSERT_TRUE(Pump([&] { return DynamicImages::PlayerTempProfileTexture() != nullptr; }));
    EXPECT_EQ(Uploads(), 1);
    const int me = DeviceUserId();
    const auto bytes = accounts.PictureBytes(me, 1);
    ASSERT_TRUE(bytes);
    ASSERT_GE(bytes->size(), 2u);
    EXPECT_EQ((*bytes)[0], 0xFF);
    EXPECT_EQ((*bytes)[1], 0xD8) << "a JPEG";
    std::string why;
    const auto jpeg = Engine::UI::DecodeImage(*bytes, &why);
    ASSERT_TRUE(jpeg) << why;
    EXPECT_EQ(jpeg->Width, 64);
    EXPECT_EQ(jpeg->Height, 64);
    // A quadrant is 100 x 75 pixels, so the 64 pixel square in the corner lies wholly inside one
    // and the entire cut must have a single colour.
    const auto expected = PhotoServerFake::QuadrantColour(2, PhotoServerFake::Quadrant::TopLeft);
    // Nine samples cover the corners, the edges and the middle; a cut that was shifted or flipped
    // vertically would show another quadrant's colour. The index is (y * 64 + x) * 4 + k, so x 63,
    // y 31 starts at byte 8188. Alpha is skipped, and the tolerance of 12 allows for JPEG's loss.
    for (int y : {0, 31, 63})
        for (int x : {0, 31, 63})
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(jpeg->Rgba[(static_cast<std::size_t>(y) * 64 + x) * 4 + k], expected[k], 12)
                    << "pixel " << x << ", " << y << " channel " << k;
    // Kept so that the check after the poll can compare the pointer itself: the update must leave
    // this very texture in place, not swap in another one of equal size.
    const auto temporary = DynamicImages::PlayerTempProfileTexture();
    EXPECT_EQ(temporary->width, 64);
    EXPECT_EQ(temporary->name, "FacebookPhotoCrop");
    EXPECT_NE(DynamicImages::PlayerTempProfileSprite(), nullptr);
    // The screen leaves the crop view when the upload succeeds; it does not wait for the poll,
    // which is still to come.
    EXPECT_EQ(screen->CurrentMode(), Mode::Albums) << "the screen leaves the crop view";
    EXPECT_FALSE(screen->IsCropViewShown());
    EXPECT_TRUE(alerts.empty());

    // The first profile read still names no picture; the second names it.
    ASSERT_TRUE(Pump([&] { return pictureUpdates == 1; }));
    // The sign-in reads the profile too, so only the difference belongs to the poll: one read
    // without a picture and one that names it, after which the poll stops.
    EXPECT_EQ(RequestsTo("me/profile") - profilesBefore, 2u);
    const auto& user = UserService::Instance().User();
    ASSERT_TRUE(user->UserPicture);
    EXPECT_EQ(user->UserPicture->Medium, server.BaseUrl() + "/pictures/" + std::to_string(me) + "/1/medium.jpg");
    EXPECT_EQ(user->UserPicture->Small, server.BaseUrl() + "/pictures/" + std::to_string(me) + "/1/small.jpg");
    EXPECT_EQ(DynamicImages::PlayerTempProfileTexture(), temporary) << "the temporary picture stays";
    // The server serves the new picture at its address: the uploaded square.
    Zidavo::Client::TextureManager::Texture served;
    // Kept apart from the texture so that a failed load, which would deliver a null texture, also
    // ends the wait and then fails on the check of the texture instead of running out the time.
    bool answered = false;
    Engine::GameObject* host = world.FindObject("Textures");
    ASSERT_NE(host, nullptr);
    host->GetComponent<Zidavo::Client::TextureManager>()->GetTextureAsync(*user->UserPicture->Medium, [&](auto texture) {
        served = texture;
        answered = true;
    });
    ASSERT_TRUE(Pump([&] { return answered; }));
    ASSERT_TRUE(served);
    EXPECT_EQ(served->width, 64);
    EXPECT_EQ(served->height, 64);
}

TEST_F(PhotoSelect, APhotoThatDoesNotLoadCannotBeSaved) {
    ASSERT_TRUE(Loaded());
    screen->Cells()[0]->ItemSelected();
    FacebookPhotoDto missing;
    missing.id = "photo-9";
    // No such photo is served, so the load fails. The photo is handed to CropPhoto directly,
    // because none of the album's cells would lead to it.
    missing.source = server.BaseUrl() + "/photos/9.png";
    screen->CropPhoto(missing);
    ASSERT_EQ(screen->CurrentMode(), Mode::Cropping);
    ASSERT_TRUE(Pump([&] { return screen->cropper->LoadFailed(); }));
    EXPECT_FALSE(screen->cropper->AllowInteraction());
    screen->SaveCrop();
    // An upload that must not happen cannot be waited for, so a stray one is given time to arrive
    // before the count is compared.
    PumpFor(0.2);
    EXPECT_EQ(Uploads(), 0);
    EXPECT_FALSE(screen->IsSaving());
}

TEST_F(PhotoSelect, AFailedDownloadOrUploadIsToldAndTheCropViewStays) {
    // The crop view has loaded its photo by now. The save downloads the photo once more on its
    // own, which is why the failure below can hit the save alone.
    Cropping();
    const std::size_t profilesBefore = RequestsTo("me/profile");  // the sign-in's own
    // The full photo does not come this time.
    failPhotos = true;
    screen->SaveCrop();
    ASSERT_TRUE(Pump([&] { return alerts.size() == 1; }));
    EXPECT_EQ(alerts[0].Title, "Sorry!");
    EXPECT_EQ(alerts[0].Message, "We cannot upload yourimage at this time. Please try again later.");
    EXPECT_EQ(Uploads(), 0);
    // The flag has to be cleared after a failure, otherwise the second save below would be ignored
    // like a double tap.
    EXPECT_FALSE(screen->IsSaving());
    EXPECT_EQ(screen->CurrentMode(), Mode::Cropping);
    // The upload is refused.
    failPhotos = false;
    // Only the upload fails here; the download works again. The request still reaches the server,
    // hence the count of one upload, but no temporary picture may appear.
    accounts.FailNext("me/picture", 500);
    screen->SaveCrop();
    ASSERT_TRUE(Pump([&] { return alerts.size() == 2; }));
    EXPECT_EQ(alerts[1].Title, "Sorry!");
    EXPECT_EQ(Uploads(), 1);
    EXPECT_EQ(DynamicImages::PlayerTempProfileTexture(), nullptr);
    EXPECT_EQ(screen->CurrentMode(), Mode::Cropping);
    EXPECT_TRUE(screen->IsCropViewShown());
    // Longer than the one second the poll waits before its first request, so a poll started by
    // mistake would show up in the count.
    PumpFor(1.5);
    EXPECT_EQ(RequestsTo("me/profile"), profilesBefore) << "no poll after a failure";
}

TEST_F(PhotoSelect, AnUploadAnsweredAfterTheScreenIsGoneStillShowsAndPolls) {
    Cropping();
    screen->SaveCrop();
    // The wait ends as soon as the server has the request, so the screen is destroyed while the
    // save is still under way and its reply finds no screen.
    ASSERT_TRUE(Pump([&] { return Uploads() == 1; }));
    screen->GetGameObject().Destroy();
    // The pointer is dead once the object is destroyed; clearing it keeps later code from using it
    // by accident.
    screen = nullptr;
    ASSERT_TRUE(Pump([&] { return DynamicImages::PlayerTempProfileTexture() != nullptr; }));
    // The poll needs about two requests' worth of waiting, all after the screen is gone, so
    // neither it nor the upload's reply may depend on the screen object.
    ASSERT_TRUE(Pump([&] { return pictureUpdates == 1; }));
}

}  // namespace PhotoSelectTests
