#pragma once
// AudioSource: plays a clip on its object. Headless: it keeps the clip's
// name and counts plays.
#include <string>

#include "engine/Component.h"

namespace Engine::UI {

class AudioSource : public Component {
    ENGINE_CLASS(AudioSource, Component)
public:
    // Empty: no clip.
    std::string clipName;
    void Play() { ++playCount_; }
    int PlayCount() const { return playCount_; }

private:
    int playCount_ = 0;
};

}  // namespace Engine::UI
