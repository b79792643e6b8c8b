/*
 * Adds a std::set to a Named, including <set> directly.
 */
#pragma once

#include <set>

#include "lib/Named.h"

struct Sets {
    Named Inner;
    std::set<int> Seen;
};
