#pragma once
// The account fake's passwords as a server keeps them: salted PBKDF2-SHA256
// ("pbkdf2-sha256$<rounds>$<salt hex>$<hash hex>"), never the password
// itself, so that the developer server's database holds no password
// [dc:dev-server-password-hashes].
#include <string>
#include <string_view>

namespace Dice::Testing {

// Empty for an empty password (an account without one).
std::string HashPassword(std::string_view password);
// Whether `password` is the one `hashed` was made from (in constant time).
bool PasswordMatches(const std::string& hashed, std::string_view password);

}  // namespace Dice::Testing
