#pragma once
// The "X-Duvevoze-Signature" of a request as the client makes it, computed
// here with OpenSSL apart from the client's and the server's code: an
// HMAC-SHA256 under the upper-cased signing prefix and session token, of
// the method, the route (with its leading "/"), the query, the scrambled
// marker and the body's bytes as "0A-00", in Base64.
//
//   request.set("X-Duvevoze-Signature", ClientSignature("POST", "games/turn", "", true, sent, token));
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dice/BuildSettings.h"

namespace Dice::Testing {

inline std::string ClientSignature(const std::string& method, const std::string& route, const std::string& query,
                                   bool scrambled, const std::vector<std::uint8_t>& sent, const std::string& token) {
    std::string message = method + "\n" + (route.starts_with("/") ? "" : "/") + route + "\n" + query + "\n" +
                          (scrambled ? "obfuscated" : "");
    char hex[4];
    for (std::size_t i = 0; i < sent.size(); ++i) {
        std::snprintf(hex, sizeof hex, "%02X", sent[i]);
        if (i) message += '-';
        message += hex;
    }
    std::string key = std::string(Dice::BuildSettings::SigningPrefix) +
                      (token.empty() ? std::string(Dice::BuildSettings::DefaultSessionToken) : token);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), mac, &length);
    std::string out(4 * ((length + 2) / 3) + 1, '\0');
    out.resize(static_cast<std::size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), mac, static_cast<int>(length))));
    return out;
}

}  // namespace Dice::Testing
