#pragma once
// What the platform's Google services (the leaderboard) need of the Google
// sign-in, which the accounts layer runs: whether this device is signed in
// with Google, and the app's activity class whose methods the native bridge
// calls. The sign-in registers itself under this port while it exists:
//
//   if (CommonServiceFactory::ServiceExists<IGoogleSignIn>() &&
//       CommonServiceFactory::GetService<IGoogleSignIn>().SignedIn()) ...
namespace Zidavo::Client {

class IGoogleSignIn {
public:
    // The app's activity class: the sign-in and the games services' methods are its.
    static constexpr const char* ActivityClass = "com.dice.client.GameActivity";

    virtual ~IGoogleSignIn() = default;
    // The last Google sign-in on this device succeeded.
    virtual bool SignedIn() const = 0;
};

}  // namespace Zidavo::Client
