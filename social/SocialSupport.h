#pragma once
// What the social managers share: whether the signed-in player is ready (the
// services library up and the session open), the path of a cache file in the
// persistent data folder, and outside text (names, chat) made safe for the
// screens' rich text.
#include <string>
#include <string_view>

namespace Zidavo::Client::Social {

// The services library is initialised and the player is ready to play.
bool PlayerReady();
// The signed-in player's id, 0 when nobody is signed in.
int SignedInUserId();
std::string CacheFilePath(std::string_view fileName);
// Every '<' of `text` shown as itself, not as the start of a style tag.
std::string EscapeRichText(std::string_view text);

}  // namespace Zidavo::Client::Social
