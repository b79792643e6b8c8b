/*
 * Renders account records as text, with an absent text written as an empty one, so the two look
 * alike in the result.
 */
#include "records/user/AccountRecords.h"

namespace Duvevoze::Common {

namespace {
// Gives words, where std::to_string would turn a bool into 1 or 0.
std::string Flag(bool value) { return value ? "True" : "False"; }
}  // namespace

std::string DeviceUserDto::ToString() const {
    return "DeviceUser[Email=" + Email.value_or("") + ", ShowAds=" + Flag(ShowAds) + ", IsGuest=" + Flag(IsGuest) +
           ", Id=" + std::to_string(Id) + ", DisplayName=" + DisplayName.value_or("") + "]";
}

// The label pluginKeyUrl carries PublicKeyUrl. The line breaks also reach the text of a
// UserCreateRequest that holds this record.
std::string GameCenterAuthRequest::ToString() const {
    return "pluginKeyUrl: " + PublicKeyUrl.value_or("") + "\nplayerId: " + PlayerId.value_or("") +
           "\nbundleIdentifier: " + BundleIdentifier.value_or("") + "\ntimestamp: " + std::to_string(Timestamp);
}

// An absent SsoType or GameCenterAuthRequest leaves nothing after its equals sign.
std::string UserCreateRequest::ToString() const {
    return "UserCreateRequest[Name=" + Name.value_or("") + ", DisplayName=" + DisplayName.value_or("") +
           ", AutoGenerateName=" + Flag(AutoGenerateName) + ", Email=" + Email.value_or("") +
           ", SsoType=" + (SsoType ? RecordModel::EnumToString(*SsoType) : std::string()) +
           ", GameCenterAuthRequest=" + (GameCenterAuthRequest ? GameCenterAuthRequest->ToString() : std::string()) +
           "]";
}

}  // namespace Duvevoze::Common
