// Two files of one library, each with a helper of the same name: in one
// unity batch a call may reach the other file's.
#include <string>

namespace Dice {
namespace {

int Helper(int value) { return value + 1; }

constexpr int Limit = 6;

}  // namespace

struct Rolls {
    int Member() const;
};

int Rolls::Member() const { return Helper(Limit); }

}  // namespace Dice
