// Receipt signatures of the platform-store stand-in against values made with
// the openssl command line from the stand-in's test key:
//   openssl pkeyutl -sign -inkey key.pem -rawin -in receipt.txt | xxd -p -c 128
#include <gtest/gtest.h>

#include "dice/StoreStandInKeys.h"
#include "platform/store/PlatformStore.h"
#include "platform/store/ReceiptSignature.h"

namespace {

using namespace Zidavo::Client;

// Signs one fixed receipt and compares the result with a signature made outside the program, then
// verifies that same pair with the public key, so signing and verifying are held to an outside
// tool and not just to each other. A table then spoils one input at a time and expects a refusal.
// The two constants belong together: an edit to the receipt text, even to its spacing, needs a new
// signature. The price rows check a separate formatter and use neither constant.
constexpr const char* Receipt = R"({"productId":"dice.rolls50","store":"loopback","time":1,"transactionId":"LB-1"})";
constexpr const char* OpensslSignature =
    "d82c5eb237e7457ca1baa01b78b56b49bbd95fc52dca5644591c8a34e9b4a8d8"
    "189ff8036a7323d4ea38153a074b6df349029f9d55aca9fb725cde69511a740f";

// Comparing the whole text works because signing the same bytes with the same key gives the same
// signature each time, written in lower-case hexadecimal.
TEST(ReceiptSignatureTest, MatchesTheOpensslCommandLine) {
    EXPECT_EQ(ReceiptSignature::Sign(Dice::BuildSettings::StoreStandInPrivateKey, Receipt), OpensslSignature);
    EXPECT_TRUE(ReceiptSignature::Verify(Dice::BuildSettings::StoreStandInPublicKey, Receipt, OpensslSignature));
}

TEST(ReceiptSignatureTest, RefusesChangedReceiptsSignaturesAndBadKeys) {
    std::string changed = Receipt;
    // The first "50" sits in the product id, so dice.rolls50 becomes dice.rolls90 and the length
    // stays the same.
    changed[changed.find("50")] = '9';
    std::string flipped = OpensslSignature;
    // Picks a digit that differs from the present one, so the text stays valid hexadecimal and
    // only its value is wrong.
    flipped[0] = flipped[0] == 'd' ? 'e' : 'd';
    // The short signature loses one whole byte (126 digits), while the row of z's has the right
    // length of 128, so only its digits can give it away.
    const struct {
        const char* what;
        std::string key, message, signature;
    } rows[] = {
        {"another product", Dice::BuildSettings::StoreStandInPublicKey, changed, OpensslSignature},
        {"a flipped signature byte", Dice::BuildSettings::StoreStandInPublicKey, Receipt, flipped},
        {"a short signature", Dice::BuildSettings::StoreStandInPublicKey, Receipt, std::string(OpensslSignature).substr(2)},
        {"not hexadecimal", Dice::BuildSettings::StoreStandInPublicKey, Receipt, std::string(128, 'z')},
        {"no key", "", Receipt, OpensslSignature},
    };
    for (const auto& row : rows) EXPECT_FALSE(ReceiptSignature::Verify(row.key, row.message, row.signature)) << row.what;
    // An unusable key gives an empty text and no exception, so a caller has to check for empty.
    EXPECT_EQ(ReceiptSignature::Sign("abc", Receipt), "");
}

TEST(PlatformStoreTest, UsdPriceText) {
    // The cents are padded to two digits (5 gives $0.05) and the dollars grouped by thousands
    // (123450 gives $1,234.50).
    const std::pair<int, const char*> rows[] = {{199, "$1.99"}, {0, "$0.00"}, {5, "$0.05"}, {123450, "$1,234.50"}, {100000000, "$1,000,000.00"}};
    for (const auto& [cents, text] : rows) EXPECT_EQ(UsdPriceText(cents), text);
}

}  // namespace
