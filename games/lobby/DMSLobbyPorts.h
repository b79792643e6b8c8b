#pragma once
// The main menu's way into the Vuzo Vadevi lobby: the app installs it
// (app/DMSLobbyWiring.cpp), which pushes the lobby screen once it is there.
namespace Zidavo::Client {

class IMenuDMSLobby {
public:
    virtual ~IMenuDMSLobby() = default;
    virtual void ShowDMSLobby() = 0;
};

}  // namespace Zidavo::Client
