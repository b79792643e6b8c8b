#pragma once
// AudioSource: plays a clip on its object. Headless: it keeps the clip's
// name and counts plays; one-shot plays are recorded in order, so callers can
// see what was played over what.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace Engine::UI {

// A sound clip set with the scene; headless, only its name.
struct AudioClip {
    std::string name;
};

class AudioSource : public Component {
    ENGINE_CLASS(AudioSource, Component)
public:
    // Empty: no clip.
    std::string clipName;
    void Play() { ++playCount_; }
    int PlayCount() const { return playCount_; }
    // Plays a clip once over whatever the source is playing (nothing is cut off).
    void PlayOneShot(const AudioClip& clip) { oneShots_.push_back(clip.name); }
    const std::vector<std::string>& OneShots() const { return oneShots_; }

private:
    int playCount_ = 0;
    std::vector<std::string> oneShots_;
};

}  // namespace Engine::UI
