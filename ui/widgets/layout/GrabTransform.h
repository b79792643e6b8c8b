#pragma once
// Components that name a transform by a rule resolved when asked:
//   GrabTransform              its own transform
//   GrabTransformByChildIndex  the child of _root at _index (from the last
//                              child with _bottomUp); none when out of range
//   GrabTransformByName        the first active object of that name in the
//                              loaded scenes
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Zidavo::Client {

class GrabTransform : public Engine::Component {
    ENGINE_CLASS(GrabTransform, Engine::Component)
public:
    virtual Engine::Transform* Grab();
};

class GrabTransformByChildIndex : public GrabTransform {
    ENGINE_CLASS(GrabTransformByChildIndex, GrabTransform)
public:
    Engine::Ref<Engine::GameObject> _root;
    int _index = 0;
    bool _bottomUp = false;
    Engine::Transform* Grab() override;
};

class GrabTransformByName : public GrabTransform {
    ENGINE_CLASS(GrabTransformByName, GrabTransform)
public:
    std::string _transformName;
    Engine::Transform* Grab() override;
};

}  // namespace Zidavo::Client
