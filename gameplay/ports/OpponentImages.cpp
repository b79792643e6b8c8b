/*
 * Shows placeholders first and swaps in the downloaded picture and frame as their callbacks
 * arrive. Callbacks reach the shared Loads state through a weak pointer and compare request
 * numbers, so an answer that comes after a newer Load or after the holder's end changes nothing on
 * screen.
 */
#include "gameplay/ports/OpponentImages.h"

#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

// Lives apart from OpponentImages so that callbacks can test whether it still exists; the owner
// keeps the lasting strong reference.
struct OpponentImages::Loads {
    int request = 0;
    SpritePtr downloaded;

    void GiveBack(SpritePtr picture)
    {
        if (!picture) return;
        if (auto* pictures = FindService<IBoardPictures>()) pictures->ReleasePicture(std::move(picture));
    }
};

OpponentImages::OpponentImages() : _loads(std::make_shared<Loads>()) {}

OpponentImages::~OpponentImages() { _loads->GiveBack(std::move(_loads->downloaded)); }

void OpponentImages::Load(const std::string& placeholderPicture, const std::string& pictureUrl,
                          const std::shared_ptr<Duvevoze::Common::EquippedVanityItems>& equipped, Show showPicture,
                          Show showFrame)
{
    // Each Load takes a new number: if load 2 starts while load 1 is pending, the answer carrying
    // 1 no longer matches.
    const int request = ++_loads->request;
    const auto& content = BoardScreenPorts().Content;
    showPicture(content.StaticSprite(placeholderPicture));
    // Comes after the placeholder is handed to showPicture, so the old picture is not released
    // while the screen was last told to show it.
    _loads->GiveBack(std::move(_loads->downloaded));
    showFrame(content.StaticSprite("DefaultVanityFrame"));
    const std::weak_ptr<Loads> loads = _loads;
    auto* pictures = FindService<IBoardPictures>();
    if (pictures && !pictureUrl.empty() && pictureUrl != "(null)")
        pictures->GetPicture(pictureUrl, [loads, request, showPicture](SpritePtr picture) {
            if (!picture) return;
            const auto held = loads.lock();
            // A late picture still has to be given back, and the service is looked up again
            // because the pointer from Load may be out of date by now.
            if (!held || held->request != request) {
                if (auto* owner = FindService<IBoardPictures>()) owner->ReleasePicture(std::move(picture));
                return;
            }
            held->GiveBack(std::move(held->downloaded));
            held->downloaded = picture;
            showPicture(std::move(picture));
        });
    if (auto* frames = FindService<IOpponentVanityFrames>())
        frames->LoadVanityFrameSprite(equipped, [loads, request, showFrame](SpritePtr frame) {
            // Unlike pictures, frames are neither kept nor given back; a late one is simply
            // dropped.
            const auto held = loads.lock();
            if (frame && held && held->request == request) showFrame(std::move(frame));
        });
}

}  // namespace Zidavo::Client
