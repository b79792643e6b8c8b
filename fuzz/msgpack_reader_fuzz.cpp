// Reader family: the MessagePack mappers (objects by layout, lists, maps,
// texts, every integer format, dates), both copies.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "records/model/Model.h"
#include "services/serialization/msgpack/MsgPackSerializer.h"

namespace {
using namespace Talvion::Platform::MessagePack;

// Reached through Sample::Child; its map of text lists makes the mapper nest containers inside an
// object that is itself nested.
struct Nested {
    std::vector<int64_t> Values;
    std::map<std::string, std::vector<std::string>> Groups;
    static constexpr auto MessagePackMembers() {
        return std::tuple{MessagePackMember(1, "Values", &Nested::Values), MessagePackMember(2, "Groups", &Nested::Groups)};
    }
};

// Each member takes the mapper down a different path: text, signed and unsigned integers, a
// double, a date, an object, an optional and a list. Children holds Sample again, so the input
// decides how deep the reading recurses.
struct Sample {
    RecordModel::Text Name;
    int32_t Count = 0;
    uint64_t Big = 0;
    double Ratio = 0;
    Duvevoze::Common::DateTime When;
    std::shared_ptr<Nested> Child;
    std::optional<bool> Flag;
    std::vector<std::shared_ptr<Sample>> Children;
    static constexpr auto MessagePackMembers() {
        return std::tuple{MessagePackMember(1, "Name", &Sample::Name, NilImplication::Prohibit),
                          MessagePackMember(2, "Count", &Sample::Count), MessagePackMember(3, "Big", &Sample::Big),
                          MessagePackMember(4, "Ratio", &Sample::Ratio), MessagePackMember(5, "When", &Sample::When),
                          MessagePackMember(6, "Child", &Sample::Child), MessagePackMember(7, "Flag", &Sample::Flag),
                          MessagePackMember(8, "Children", &Sample::Children)};
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each mapper has its own try block, so input refused by the first still reaches the second.
    // Only MsgPackException counts as a refusal; another exception type leaves the function and
    // libFuzzer reports a crash.
    try {
        (void)MsgPackSerializer::Deserialize<Sample>(data, size);
    } catch (const MsgPackException&) {
    }
    try {
        // This mapper fills an object the caller supplies, so a fresh one per input keeps values
        // from an earlier run out.
        Sample s;
        (void)talvion::packlite::MsgPackSerializer::DeserializeObject(s, data, size, 0);
    } catch (const MsgPackException&) {
    }
    return 0;
}
