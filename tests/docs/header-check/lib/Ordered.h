#pragma once

#include <set>

// Included only at the end of Late.h.
struct Ordered {
    std::set<int> Keys;
};
