/*
 * Asks for the user's profile repeatedly, with growing pauses, until its medium picture address
 * changes, then copies the three addresses into the shared user record and calls back. It runs as
 * a routine and handles one request at a time.
 */
#include "social/facebook/ProfilePicturePoll.h"

#include "services/ServicesLog.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::ServicesLog;

Engine::Routine PollProfilePicture(std::shared_ptr<Duvevoze::Common::DeviceUserDto> user, ProfileFetch fetch,
                                   std::function<void()> updated, int maxPolls) {
    if (!user || !fetch) co_return;
    // Gives a user without a picture an empty record, so there is an address to compare with and a
    // place to write the new ones.
    if (!user->UserPicture) user->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
    const auto remembered = user->UserPicture->Medium;
    float delay = 1.0f;
    // The server may never take the picture in: the poll stops after a few
    // unchanged replies instead of asking for ever. [dc:profile-poll-cap]
    for (int poll = 0; poll < maxPolls; ++poll) {
        co_await Engine::WaitSeconds(delay);
        // The slot is shared with the callback, so the reply may come before or after the wait
        // begins.
        auto reply = std::make_shared<std::optional<ProfilePollReply>>();
        fetch([reply](ProfilePollReply r) { *reply = std::move(r); });
        // A named awaiter: gcc 12 destroys the captures of an awaited temporary twice.
        auto answered = Engine::WaitUntil([reply] { return reply->has_value(); });
        co_await answered;
        // Eight unchanged replies mean waits of 1, 1.5, 2.25 seconds and so on, about 49 seconds
        // in all besides the time the replies take.
        delay *= 1.5f;
        const auto& answer = **reply;
        if (answer.error) {
            ServicesLog::Error("Failed to get profile settings after updating profile picture: " + *answer.error);
            co_return;
        }
        if (!answer.data) {
            ServicesLog::Error("Got null data from loading profile settings after updating profile picture");
            co_return;
        }
        if (answer.data->PictureUrlMedium == remembered) continue;
        user->UserPicture->Small = answer.data->PictureUrlSmall;
        user->UserPicture->Medium = answer.data->PictureUrlMedium;
        user->UserPicture->Large = answer.data->PictureUrlLarge;
        if (updated) updated();
        co_return;
    }
    ServicesLog::Warn("The profile picture was not updated after " + std::to_string(maxPolls) +
                      " profile requests; keeping the temporary picture");
}

}  // namespace Zidavo::Client
