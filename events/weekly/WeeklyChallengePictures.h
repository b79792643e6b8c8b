#pragma once
// The pictures the weekly challenge's screens load: the shared sprite
// holder's art (commodity sprites, the default profile picture and frame),
// downloaded pictures, vanity frames, and the dice thumbnails and faces of
// the commodity assets. The client's services by default; a test sets its
// own table (each missing load falls back to the service).
//
//   WeeklyChallengePictures::Get().FetchPicture(url, [self](Engine::Value sprite) { ... });
//
// Every fetch calls its handler at most once, with a null value when there is
// no picture (or no service to ask). Main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace Zidavo::Client {

struct WeeklyChallengePictures {
    using Sprite = Engine::Value;
    using Handler = std::function<void(Sprite)>;

    // The shared holder's commodity sprite of a key (small, not dark), none without one.
    std::function<Sprite(const std::string& commodityKey)> PackedSprite;
    // The default profile picture: the holder's own, or the one it picks for a user id.
    std::function<Sprite(std::optional<int> userId)> DefaultProfilePicture;
    std::function<Sprite()> DefaultVanityFrame;
    // The player's temporary profile picture, none when not set.
    std::function<Sprite()> TemporaryProfilePicture;
    // The signed-in player's id (-1 without one) and medium picture address (empty without one).
    std::function<int()> PlayerId;
    std::function<std::string()> PlayerPictureUrl;
    std::function<void(const std::string& url, Handler)> FetchPicture;
    // Gives a fetched picture back to the texture cache that holds it for the fetcher.
    std::function<void(const Sprite& picture)> ReleasePicture;
    // The vanity frame of a commodity key.
    std::function<void(const std::string& frameKey, Handler)> FetchFrame;
    // The commodity key of the player's equipped frame.
    std::function<void(std::function<void(std::string)>)> FetchEquippedFrameKey;
    std::function<void(const std::string& diceKey, Handler)> FetchDiceThumbnail;
    // Whether the downloadable content is in, which the commodity pictures come from.
    std::function<bool()> ContentReady;
    // The faces of a dice skin, as the player's own dice.
    std::function<void(const std::string& diceKey, std::function<void(std::vector<Sprite>)>)> FetchDiceFaces;

    // The loads in use: the set table's where it has them, the services' elsewhere.
    static WeeklyChallengePictures Get();
    static void Set(std::optional<WeeklyChallengePictures> pictures);
};

}  // namespace Zidavo::Client
