#include <string>

namespace Dice {

static double Helper(double value) { return value * 2; }

struct Scores {
    int Member() const;
};

// "namespace { int Quoted(); }" in a string is no declaration.
const char* Text() { return "namespace { int Quoted(); }"; }

int Scores::Member() const { return static_cast<int>(Helper(1.5)); }

}  // namespace Dice
