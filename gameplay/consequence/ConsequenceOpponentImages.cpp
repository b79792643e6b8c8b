/*
 * Starts one load for the opponent's picture and frame, and passes each result to the screen
 * through its own callback.
 */
#include "gameplay/consequence/ConsequenceOpponentImages.h"

namespace Zidavo::Client {

void LoadOpponentImages(PVPGameCompletedViewModel& screen, const Ptr<PlayerDto>& opponent, OpponentImages& images)
{
    const std::string url = opponent && screen.IsActiveAndEnabled() ? opponent->PictureUrlSmall.value_or("") : std::string();
    // Both callbacks test this reference before touching the screen.
    const Engine::Ref<PVPGameCompletedViewModel> self(&screen);
    images.Load(
        "DefaultProfilePicture", url, opponent ? opponent->EquippedVanityItems : nullptr,
        [self](SpritePtr picture) {
            if (self) self->SetOpponentProfilePicture(std::move(picture));
        },
        [self](SpritePtr frame) {
            // An empty frame is skipped, whereas the picture is passed on as it comes.
            if (self && frame) self->SetOpponentVanityFrame(std::move(frame));
        });
}

}  // namespace Zidavo::Client
