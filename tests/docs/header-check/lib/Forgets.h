#pragma once

// Uses std::set without including <set>: chained after Base.h and Named.h
// (which it includes), or after the hub, it must still fail.
#include "lib/Named.h"

struct Forgets {
    Named Inner;
    std::set<int> Seen;
};
