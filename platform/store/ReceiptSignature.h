#pragma once
// Ed25519 signatures of purchase receipts as lower-case hexadecimal text
// (OpenSSL). Keys are 32 bytes given as 64 hexadecimal characters.
#include <string>
#include <string_view>

namespace Zidavo::Client::ReceiptSignature {

// Empty when the key does not read.
std::string Sign(std::string_view privateKeyHex, std::string_view message);
bool Verify(std::string_view publicKeyHex, std::string_view message, std::string_view signatureHex);

}  // namespace Zidavo::Client::ReceiptSignature
