#pragma once
// What the login and settings screens need of features above the accounts
// layer, as ports in the service registry. The social network and the
// new-user prompts register their implementations; without them the
// screens carry on: the social network reads as not connected and its
// sign-in reports that it is not available, the prompts do nothing.
#include <functional>
#include <optional>
#include <string>

namespace Zidavo::Client {

class ILoginSocialNetwork {
public:
    virtual ~ILoginSocialNetwork() = default;
    virtual bool IsConnected() const = 0;
    // Signs in to the social network (with its own busy popup); the handler
    // hears the access token, none when cancelled or failed.
    virtual void Login(std::function<void(std::optional<std::string> accessToken)> handler) = 0;
    // Connects the network to the signed-in account; the handler runs once
    // the token has been attached.
    virtual void ConnectCurrentAccount(std::function<void()> onAttached) = 0;
    virtual void Logout() = 0;
};

class ILoginNewUserPrompts {
public:
    virtual ~ILoginNewUserPrompts() = default;
    virtual bool IsTutorial() const = 0;
    virtual void SetIsTutorial(bool isTutorial) = 0;
    virtual void StartNewGameNUX() = 0;
    virtual void HideIfViewNotActive() = 0;
};

}  // namespace Zidavo::Client
