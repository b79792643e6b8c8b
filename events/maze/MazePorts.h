#pragma once
// The maze as the layers below read it: the store's maze manager, coin
// status, currency icon and store art, and the consequence screen's maze
// icon. The maze service installs them when it is created and takes them
// back at its end.
#include <memory>

namespace Zidavo::Client {

class MazeManager;
class PortsRegistration;

std::unique_ptr<PortsRegistration> InstallMazePorts(MazeManager& manager);

}  // namespace Zidavo::Client
