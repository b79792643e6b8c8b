#pragma once
// After a new profile picture is uploaded the server takes a moment to make
// its addresses: the profile is asked for again, after 1 s, then 1.5 times
// longer each time, until its medium picture differs from the one the player
// had. The addresses are then copied into the user, and `updated` runs
// (persist the user, raise the picture event). An error, a reply without data
// or MaxProfilePicturePolls unchanged replies end the poll; the temporary
// picture stays shown.
//
//   owner.StartRoutine(PollProfilePicture(users.User(), fetchProfile, [&] { persistAndRaise(); }));
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"

namespace Zidavo::Client {

inline constexpr int MaxProfilePicturePolls = 8;

struct ProfilePollReply {
    std::optional<std::string> error;  // the failure's text, none on success
    std::shared_ptr<const Duvevoze::Common::UserGetResponse> data;
};
using ProfileFetch = std::function<void(std::function<void(ProfilePollReply)> reply)>;

Engine::Routine PollProfilePicture(std::shared_ptr<Duvevoze::Common::DeviceUserDto> user, ProfileFetch fetch,
                                   std::function<void()> updated, int maxPolls = MaxProfilePicturePolls);

}  // namespace Zidavo::Client
