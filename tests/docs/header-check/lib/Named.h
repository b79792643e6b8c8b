/*
 * Puts a string beside a Base, including what both members need.
 */
#pragma once

#include <string>

#include "lib/Base.h"

struct Named {
    Base Inner;
    std::string Name;
};
