/*
 * Includes <vector> itself, so the struct compiles wherever this header comes first.
 */
#pragma once

#include <vector>

struct Base {
    std::vector<int> Values;
};
