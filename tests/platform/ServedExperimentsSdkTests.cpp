// The served experiments client reads each text the server sends by the kind
// of its variable's default.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ServedExperimentsSdk.h"

namespace Talvion::Sdk {
namespace {

TEST(ServedExperimentsSdk, ReadsEachServedTextByTheKindOfItsDefault) {
    struct Case {
        const char* text;
        AnyValue like;
        std::optional<AnyValue> read;
    };
    const std::vector<Case> cases = {
        {"true", false, AnyValue(true)},
        {"FALSE", true, AnyValue(false)},
        {"1", false, std::nullopt},  // a flag is a word
        {"yes", false, std::nullopt},
        {"42", 0, AnyValue(42)},
        {"-7", 0, AnyValue(-7)},
        {"4.5", 0, std::nullopt},  // not an integer
        {"99999999999", 0, std::nullopt},  // beyond 32 bits
        {" 42", 0, std::nullopt},
        {"0.25", 1.0f, AnyValue(0.25f)},
        {"3", 1.0f, AnyValue(3.0f)},
        {"fast", 1.0f, std::nullopt},
        {"cards", "list_v1", AnyValue("cards")},
        {"", "list_v1", AnyValue("")},
        {"[1,\"a\"]", AnyValue::array(), AnyValue::parse("[1,\"a\"]")},
        {"{\"a\":1}", AnyValue::array(), std::nullopt},  // a map is no list
        {"{\"a\":{\"b\":true}}", AnyValue::object(), AnyValue::parse("{\"a\":{\"b\":true}}")},
        {"[1]", AnyValue::object(), std::nullopt},
        {"{broken", AnyValue::object(), std::nullopt},
        {"x", AnyValue(), std::nullopt},  // a default of no kind takes nothing
    };
    for (const Case& c : cases) {
        const auto read = ReadServedVariable(c.text, c.like);
        EXPECT_EQ(read, c.read) << "\"" << c.text << "\" as " << c.like.type_name();
        if (read && c.read) { EXPECT_EQ(read->type(), c.read->type()) << c.text; }
    }
}

}  // namespace
}  // namespace Talvion::Sdk
