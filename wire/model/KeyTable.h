#pragma once
// The model's key table as data: every type that travels on the wire or into
// a file has a key from 1 to 759 (FacebookError shares key 5 with Error), and
// the few replies the model's table lacks have the client's own keys from 760
// (the all-possible-inventory reply and its envelope).
// Keys only connect the lookup of a type to its routines; they never appear
// on the wire. Which C++ type stands behind a key is registered with the
// codecs (wire/model/KeyRegistry.h); this file holds the names alone.

#include <string_view>

namespace Zidavo::Client::Wire {

inline constexpr int ModelKeyCount = 759;     // the model's keys, 1 .. 759
inline constexpr int KeyCount = 762;          // keys 0 .. 761; 0 names no type
inline constexpr int TableEntryCount = 762;   // 761 keys plus FacebookError
inline constexpr int ErrorKey = 5;

// The short type name of a key ("Roll", "Response<GameGetResponse>",
// "KeyValuePair<int,List<Roll>>", "HttpStatusCode" for the HTTP status
// enumeration); empty for 0 and keys out of range.
std::string_view KeyTypeName(int key);

// The key of a table name, or -1. "FacebookError" answers 5.
int KeyOfTypeName(std::string_view name);

}  // namespace Zidavo::Client::Wire
