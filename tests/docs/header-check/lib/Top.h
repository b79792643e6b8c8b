/*
 * Wraps a Sets by value, relying on lib/Sets.h alone.
 */
#pragma once

#include "lib/Sets.h"

struct Top {
    Sets Inner;
};
