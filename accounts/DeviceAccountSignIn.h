#pragma once
// Signing the device in to the account the server remembers for it. The
// server hands that account's secret out on device identity alone, so the
// client adopts it only after the player says the account is theirs: the
// login screen (or the terminal) registers the question.
//
//   CommonServiceFactory::Register<IDeviceAccountConfirmation>(std::make_shared<MyQuestion>());
//   SignInToDeviceAccount([](DeviceAccountOutcome outcome, const ErrorPtr& error) { ... });
//
// Without a registered question nothing is adopted (Declined). The reply is
// never logged. Main thread.
#include <functional>
#include <memory>
#include <string>

namespace Duvevoze::Common {
class Error;
}

namespace Zidavo::Client {

class IDeviceAccountConfirmation {
public:
    virtual ~IDeviceAccountConfirmation() = default;
    // Asks the player whether the account shown by `displayName` is theirs;
    // `answer` is called once, on the main thread.
    virtual void Confirm(const std::string& displayName, std::function<void(bool)> answer) = 0;
};

enum class DeviceAccountOutcome {
    SignedIn,   // the player confirmed and the account is now the device user
    NoAccount,  // the server knows no account for this device
    Declined,   // the player said no (or nobody could be asked)
    Failed,     // a request failed (see the error)
};

using DeviceAccountCallback =
    std::function<void(DeviceAccountOutcome, const std::shared_ptr<const Duvevoze::Common::Error>&)>;

// Asks the server for the device's account, asks the player, and signs in on
// a yes. The callback runs once.
void SignInToDeviceAccount(DeviceAccountCallback callback);

}  // namespace Zidavo::Client
