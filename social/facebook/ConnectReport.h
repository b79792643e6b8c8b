#pragma once
// The report of a completed social-network log-in to the platform object's
// tracking (its connect call), with what the player's profile gave. The
// analytics layer sits above this one, so the app installs the port; without
// it nothing is reported.
#include <map>
#include <string>

namespace Zidavo::Client {

// The platform object's genders, by the same values.
enum class ConnectGender { Unknown = 0, Male = 1, Female = 2, Other = 3 };

struct ConnectProfile {
    std::string FirstName;
    std::string LastName;
    ConnectGender Gender = ConnectGender::Unknown;
    int BirthYear = 0;
    int BirthMonth = 0;
    int BirthDay = 0;
    std::string UserId;
    std::string Email;
};

class ISocialConnectReport {
public:
    virtual ~ISocialConnectReport() = default;
    virtual void TrackConnect(const std::string& connection, const ConnectProfile& profile) = 0;
};

// The profile read from the graph's named values: "gender" "male" and
// "female" (anything else Unknown), "birthday" as the network writes it,
// month/day/year (0, 0, 0 when missing or not a date).
ConnectProfile ReadConnectProfile(const std::map<std::string, std::string>& values, const std::string& userId);

}  // namespace Zidavo::Client
