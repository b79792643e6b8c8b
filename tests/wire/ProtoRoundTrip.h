#pragma once
// A record's model bytes against libprotobuf's generated message for it, both
// ways (the hand-filled cross-checks of tests/wire/*CrossCheckTest.cpp).
#ifdef DICE_WIRE_PROTO

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include <string>
#include <vector>

#include "tests/wire/WireGolden.h"

namespace WireTest {

// Every field of the message and of its nested messages is known to the schema.
inline void ExpectNoUnknownFields(const google::protobuf::Message& message, const std::string& path) {
    const google::protobuf::Reflection* reflection = message.GetReflection();
    EXPECT_EQ(reflection->GetUnknownFields(message).field_count(), 0) << path << " has fields the schema lacks";
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    reflection->ListFields(message, &fields);
    for (const auto* field : fields) {
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
        if (field->is_repeated()) {
            for (int i = 0; i < reflection->FieldSize(message, field); ++i)
                ExpectNoUnknownFields(reflection->GetRepeatedMessage(message, field, i), path + "." + field->name());
        } else {
            ExpectNoUnknownFields(reflection->GetMessage(message, field), path + "." + field->name());
        }
    }
}

// The model's bytes parse with libprotobuf into known fields only, libprotobuf
// writes them back identically, and the model reads libprotobuf's bytes into
// a record that writes them again.
template <class Proto, class T>
Proto CrossCheck(const T& record) {
    const std::string ours = Encode(record);
    Proto p;
    EXPECT_TRUE(p.ParseFromString(ours)) << Proto::descriptor()->name();
    ExpectNoUnknownFields(p, Proto::descriptor()->name());
    const std::string theirs = p.SerializeAsString();
    EXPECT_EQ(ToHex(theirs), ToHex(ours)) << Proto::descriptor()->name();
    EXPECT_EQ(ToHex(Encode(*Decode<T>(theirs))), ToHex(ours)) << Proto::descriptor()->name();
    return p;
}

}  // namespace WireTest

#endif  // DICE_WIRE_PROTO
