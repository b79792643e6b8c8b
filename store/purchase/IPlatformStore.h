#pragma once
// The platform store as the purchase flow sees it (declared with its
// loopback stand-in in platform/store).
#include "platform/store/PlatformStore.h"
