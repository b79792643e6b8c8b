#pragma once

#include "lib/Named.h"

// Uses std::set before the include that brings it: a header included after
// the opening lines is not counted, so no unit puts Ordered.h (whose only
// includer this is) before this one.
struct Late {
    Named Inner;
    std::set<int> Seen;
};

#include "lib/Ordered.h"
