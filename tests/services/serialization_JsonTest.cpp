#include <gtest/gtest.h>

#include <sstream>

#include "services/serialization/TreeJsonSerializer.h"

namespace Duvevoze::Common {
namespace {

TEST(TreeJsonSerializer, TreesOfJsonTexts) {
    TreeJsonSerializer json;
    EXPECT_EQ(json.MimeType(), "application/json");
    const auto members = json.Deserialize<JsonObject>(std::string(R"({"Type":"t","Base64Data":"AA=="})"));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members.begin()->first, "Type");
    EXPECT_EQ(members.at("Base64Data"), "AA==");
    EXPECT_TRUE(json.DeserializeMetadata("").empty());
    EXPECT_TRUE(json.DeserializeTree("5").is_number_integer());
    EXPECT_TRUE(json.DeserializeTree("5").is_number_unsigned() == false);
    EXPECT_TRUE(json.DeserializeTree("5.0").is_number_float());
    const ByteBuffer bytes = json.Serialize(JsonValue::parse(R"({"b":1,"a":[true,null]})"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), R"({"b":1,"a":[true,null]})");
    // The type argument plays no part.
    EXPECT_EQ(std::any_cast<JsonValue>(json.Deserialize(bytes, typeid(int))),
              std::any_cast<JsonValue>(json.Deserialize(bytes, typeid(std::string))));
    EXPECT_THROW(json.Deserialize<JsonObject>(std::string("[1]")), ::Zidavo::Client::Wire::InvalidCastException);
    EXPECT_THROW(json.DeserializeTree("{"), ::Zidavo::Client::Wire::SerializationException);
    EXPECT_THROW(json.DeserializeTree("18446744073709551615"), ::Zidavo::Client::Wire::SerializationException);
    std::stringstream stream(R"({"x":2})");
    EXPECT_EQ(json.Deserialize<JsonObject>(stream).at("x"), 2);
}

}  // namespace
}  // namespace Duvevoze::Common
