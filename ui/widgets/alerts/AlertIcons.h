#pragma once
// The pictures beside an alert's text: the coach for a warning of unusual
// activity, the robot for every other alert. The shared sprites of the
// content layer answer it (app/ContentWiring.cpp); without it an alert shows
// no picture.
#include "engine/Value.h"

namespace Zidavo::Client {

class IAlertIcons {
public:
    virtual ~IAlertIcons() = default;
    virtual Engine::Value Coach() const = 0;
    virtual Engine::Value Robot() const = 0;
};

}  // namespace Zidavo::Client
