#pragma once
// The marker of the records that hold one server event as the server sends
// it (the event's name and its record's message in Base64); no members.

namespace Duvevoze::Common {

struct IServerEvent {};

}  // namespace Duvevoze::Common
