// The photo-select screen in `dice-client online`, opened from the settings
// ("settings photo", as the picture button): while it is on top the terminal
// prints its albums ("1. Holidays, 3 photos (album 1)"), then the chosen
// album's photos ("1. Photo of 2026-08-02 (photo 1)"), then the crop view's
// square in the photo's pixels. Its words: "album N", "photo N", "crop move
// DX DY" (the square moved DX pixels right and DY down), "crop size D" (the
// square made D pixels wide), "crop save" and "back" (the screen's back
// control: the crop view to the photos, the photos to the albums, the albums
// to the settings). The moves and sizes are drags of the crop view, so the
// square stays inside the photo as a finger's drags keep it. Once the upload
// is in the picture is said to show; once the server has it, its address.
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "accounts/screens/SettingsPorts.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "content/textures/DynamicImages.h"
#include "core/events/DomainEvents.h"
#include "gameplay/ports/Registry.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/accounts/UserService.h"
#include "social/facebook/FacebookPhotoSelect.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Client::Services::UserService;
using Args = OnlineTerminal::Arguments;
using Mode = FacebookPhotoSelectViewModel::Mode;

// Gives the registered photo screen only while it is the view on top and not in a transition, and
// null at other times. The words and Watch look it up again on each use, so none of them keeps a
// pointer to a screen that may have closed.
FacebookPhotoSelectViewModel* ShownPhotos() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* screen = FindService<FacebookPhotoSelectViewModel>();
    return stack && screen && stack->Current() == screen && !screen->IsTransitioningInHierarchy() ? screen : nullptr;
}

// Accepts a word only when the whole of it is an integer: "-5" gives -5, while "12x" and "3.5"
// fail because a character is left after the number. An empty word or a number too large for int
// fails in the first read.
std::optional<int> Number(const std::string& word) {
    std::istringstream in(word);
    int n = 0;
    char rest = 0;
    if (!(in >> n) || (in >> rest)) return std::nullopt;
    return n;
}

// Halves go away from zero: 10.5 becomes 11 and -10.5 becomes -11.
int Rounded(float value) { return static_cast<int>(std::lround(value)); }

// Watch reports by comparing the screen with what was last printed; the words only act on the
// screen, and most of their results show up in Watch's next pass. The callbacks capture this, so
// the object has to stay at one address while the terminal can call them.
class OnlinePhotos final {
public:
    explicit OnlinePhotos(OnlineTerminal& terminal)
        : _terminal(terminal),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                       return dynamic_cast<FacebookPhotoSelectViewModel*>(&view) ? std::optional<std::string>("Photos")
                                                                                 : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { AddWords(words); }) {
        // The event only says that something changed: the address is read from the user record
        // when it arrives. Without a user, a picture or a medium address the sentence ends after
        // "ready".
        _onUpdated = DomainEvents::Subscribe<ProfilePictureUpdatedEvent>([this](const ProfilePictureUpdatedEvent&) {
            const auto& user = UserService::Instance().User();
            const std::string medium = user && user->UserPicture ? user->UserPicture->Medium.value_or("") : "";
            _terminal.Print("Your new picture is ready" + (medium.empty() ? std::string(".") : ": " + Console::SafeText(medium) + "."));
        });
    }

    // Runs on each pass of the terminal's watcher, so each branch has to remember what it has said
    // or it would repeat itself endlessly.
    void Watch() {
        // Comes before the early return below, so the words are also followed while the photo
        // screen is not on top.
        _screens.Follow();
        // Tested before the screen is looked up, so an upload is reported even if the photo screen
        // has closed by then. The same texture on later passes compares equal and stays quiet.
        if (auto temporary = DynamicImages::PlayerTempProfileTexture(); temporary != _temporary.lock()) {
            _temporary = temporary;
            // A texture that went away is recorded without a message, which lets the next upload
            // count as new.
            if (temporary)
                _terminal.Print("Picture uploaded (" + std::to_string(temporary->width) + " x " +
                                std::to_string(temporary->height) +
                                " pixels): it shows as your picture while the server prepares it.");
        }
        FacebookPhotoSelectViewModel* screen = ShownPhotos();
        // Forgetting the mode makes the list or the crop view print again when the screen returns,
        // also after another view covered it for a while.
        if (!screen) {
            _printed.reset();
            _cropShown = false;
            return;
        }
        const auto mode = screen->CurrentMode();
        // A list is printed on a change of mode and also when its number of cells changes: albums
        // that arrive after an empty first pass take the count from 0 to, say, 4 and are printed
        // then. The count is ignored while cropping, where no list is shown.
        if (_printed != mode || (mode != Mode::Cropping && _count != screen->Cells().size())) {
            _printed = mode;
            _cropShown = false;
            if (mode != Mode::Cropping) PrintList(*screen);
            else _terminal.Print("Loading the photo...");
        }
        // Until the photo can be dragged or its loading has failed, neither branch runs and the
        // next pass looks again. Both outcomes set _cropShown, so just one of them is told for
        // each visit to the crop view.
        if (mode == Mode::Cropping && screen->cropper) {
            if (!_cropShown && screen->cropper->AllowInteraction()) {
                _cropShown = true;
                PrintCrop(*screen);
            } else if (!_cropShown && screen->cropper->LoadFailed()) {
                _cropShown = true;
                _terminal.Print("The photo could not be loaded. Say back for the photos.");
            }
        }
    }

private:
    // Row numbers are the cells' positions counted from 1, the same numbers Choose turns back into
    // cells.
    void PrintList(FacebookPhotoSelectViewModel& screen) {
        const auto cells = screen.Cells();
        // Taken from the very cells printed below, so Watch compares against what the player has
        // seen.
        _count = cells.size();
        _terminal.Print(screen.HeaderText() + ":");
        if (cells.empty())
            _terminal.Print(screen.CurrentMode() == Mode::Albums ? "  (no albums)" : "  (no photos in this album)");
        int row = 0;
        for (FacebookAlbumCellViewModel* cell : cells) {
            ++row;
            if (cell->IsAlbum()) {
                const int count = cell->AlbumCount();
                _terminal.Print("  " + std::to_string(row) + ". " + Console::TerminalText(cell->AlbumName()) + ", " +
                                std::to_string(count) + (count == 1 ? " photo" : " photos") + " (album " +
                                std::to_string(row) + ")");
            } else {
                // Keeps the first ten characters, the day: "2026-08-02T10:15:00" becomes
                // "2026-08-02". Shorter text is kept whole, and a cell without photo data or time
                // prints just "Photo".
                const std::string taken = cell->PhotoData() ? cell->PhotoData()->created_time.substr(0, 10) : "";
                _terminal.Print("  " + std::to_string(row) + ". Photo" +
                                (taken.empty() ? std::string() : " of " + Console::SafeText(taken)) + " (photo " +
                                std::to_string(row) + ")");
            }
        }
        _terminal.Print(screen.CurrentMode() == Mode::Albums ? "Say: album N, back." : "Say: photo N, back.");
    }

    // The geometry gives the centre as an offset from the photo's middle with y upwards; the
    // player gets a top-left corner with y downwards. For a 200 x 100 photo, centre (10, 20) and
    // radius 30, the side is 60, left is 100 + 10 - 30 = 80 and top is 50 - 20 - 30 = 0.
    void PrintCrop(FacebookPhotoSelectViewModel& screen) {
        const PhotoCropGeometry& crop = screen.cropper->Geometry();
        const int w = crop.ImageWidth(), h = crop.ImageHeight();
        const int side = Rounded(2 * crop.Radius());
        const int left = Rounded(w / 2.0f + crop.CenterX() - crop.Radius());
        const int top = Rounded(h / 2.0f - crop.CenterY() - crop.Radius());
        _terminal.Print("Crop: the photo is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; the square is " +
                        std::to_string(side) + " x " + std::to_string(side) + " pixels, its top-left corner at (" +
                        std::to_string(left) + ", " + std::to_string(top) + ").");
        _terminal.Print("Say: crop move DX DY (pixels right and down), crop size D (pixels wide), crop save, back.");
    }

    // A drag in canvas units, given to the crop view as the screen delta the
    // root canvas turns into it.
    static Engine::Vec2 ScreenDelta(const FacebookPhotoCropper& cropper, Engine::Vec2 canvas) {
        // Converting one screen unit per axis shows how many canvas units it makes; dividing by
        // that reverses the conversion. At 0.5 canvas units per pixel, a canvas drag of 30 needs
        // 60 pixels. An axis that converts to 0 is passed through undivided.
        const Engine::Vec2 unit = cropper.ScreenToCanvas({1, 1});
        return {unit.x != 0 ? canvas.x / unit.x : canvas.x, unit.y != 0 ? canvas.y / unit.y : canvas.y};
    }

    // Each refusal returns before the cropper is touched, so a mistyped word leaves the square
    // where it was.
    void Crop(const Args& args) {
        FacebookPhotoSelectViewModel* screen = ShownPhotos();
        if (!screen || screen->CurrentMode() != Mode::Cropping || !screen->cropper)
            return _terminal.Print("Choose a photo first: photo N.");
        FacebookPhotoCropper& cropper = *screen->cropper;
        if (!cropper.AllowInteraction()) return _terminal.Print("The photo is not shown yet.");
        const std::string word = args.empty() ? "" : args[0];
        // With natural dragging the cropper reverses a drag. Multiplying by the same sign here
        // cancels that, so "right" and "wider" mean the same under both settings.
        const float sign = cropper.naturalDragDirection ? -1.0f : 1.0f;
        const float s = cropper.Geometry().Scale();
        // For "crop move 10 -5" at scale 2 and sign 1, the canvas drag is (40, 20); divided by 2 x
        // 2, the centre goes 10 pixels right and 5 up.
        if (word == "move" && args.size() == 3) {
            const auto dx = Number(args[1]), dy = Number(args[2]);
            if (!dx || !dy) return _terminal.Print("Say how far in whole pixels: crop move 10 -5.");
            // The centre moves by the canvas drag times sign / (2 s); y counts upwards.
            cropper.MoveAllHandles(ScreenDelta(cropper, {*dx * 2 * s * sign, -*dy * 2 * s * sign}));
            cropper.DragEnded();
            // The numbers are read back from the geometry, so a move stopped at the photo's edge
            // shows the place reached, not the one asked for.
            return PrintCrop(*screen);
        }
        if (word == "size" && args.size() == 2) {
            const auto side = Number(args[1]);
            // Negative numbers make sense for a move but not for a width, so zero and below are
            // refused here.
            if (!side || *side <= 0) return _terminal.Print("Say how wide in whole pixels: crop size 40.");
            // The right handle adds its drag (times sign) to the radius.
            const float change = *side / 2.0f - cropper.Geometry().Radius();
            // "crop size 40" with a radius of 30 gives a change of 20 - 30 = -10, which pulls the
            // right handle inwards.
            cropper.CropHandleDragged(DragPosition::Right, ScreenDelta(cropper, {change * sign, 0}));
            cropper.DragEnded();
            return PrintCrop(*screen);
        }
        if (word == "save" && args.size() == 1) {
            // Keeps a repeated "crop save" from starting a second upload while the first one runs.
            if (screen->IsSaving()) return _terminal.Print("The picture is being uploaded.");
            _terminal.Print("Uploading the square as your picture.");
            return screen->SaveCrop();
        }
        // Reached by an unknown word and also by a known one with the wrong number of arguments,
        // such as "crop move 10".
        _terminal.Print("Say: crop move DX DY, crop size D, crop save.");
    }

    // Serves both "album N" and "photo N"; mode is the list that must be showing, so a number
    // meant for one list cannot pick from the other.
    void Choose(const Args& args, Mode mode) {
        FacebookPhotoSelectViewModel* screen = ShownPhotos();
        if (!screen) return;
        if (screen->CurrentMode() != mode)
            return _terminal.Print(mode == Mode::Albums ? "Albums are not listed now: say back for them." : "Choose an album first: album N.");
        const auto cells = screen->Cells();
        // A missing or extra argument becomes "no number" and gets the same answer as one out of
        // range.
        const auto n = args.size() == 1 ? Number(args[0]) : std::nullopt;
        if (!n || *n < 1 || *n > static_cast<int>(cells.size()))
            return _terminal.Print("Say which one: 1 to " + std::to_string(cells.size()) + ".");
        // Cells are fetched anew for each choice, as those printed earlier may have been replaced.
        FacebookAlbumCellViewModel* cell = cells[static_cast<std::size_t>(*n - 1)];
        if (cell->IsLoading()) return _terminal.Print("Its picture is still loading; try again in a moment.");
        // Nothing is printed here: the change of mode makes Watch print the photos or the crop
        // view.
        cell->ItemSelected();
    }

    void AddWords(TerminalWords::Registration& words) {
        words.Add("album", "album N: the photos of album N", [this](const Args& args) { Choose(args, Mode::Albums); });
        words.Add("photo", "photo N: crop photo N", [this](const Args& args) { Choose(args, Mode::Photos); });
        words.Add("crop", "crop move DX DY, crop size D, crop save", [this](const Args& args) { Crop(args); });
        words.Add("back", "the photos, the albums, then the settings", [](const Args&) {
            // The same call serves all modes; Watch prints the list it leads to.
            if (auto* screen = ShownPhotos()) screen->ExitSettings();
        });
    }

    // A plain reference: the terminal holds this object through its watcher, so owning the
    // terminal in return would make a cycle.
    OnlineTerminal& _terminal;
    StackScreenWords _screens;
    DomainEventSubscription _onUpdated;
    // Empty means nothing has been printed since the screen last came on top.
    std::optional<Mode> _printed;
    std::size_t _count = 0;
    bool _cropShown = false;
    // Weak, so that remembering the last upload does not keep its texture in memory.
    std::weak_ptr<Engine::UI::Texture2D> _temporary;
};

}  // namespace

void AddPhotoCommands(OnlineTerminal& terminal) {
    // The watcher's copy of this pointer is what keeps the object alive after the function
    // returns.
    auto photos = std::make_shared<OnlinePhotos>(terminal);
    terminal.AddWatcher([photos](OnlineTerminal&) { photos->Watch(); });
}

}  // namespace Zidavo::Client
