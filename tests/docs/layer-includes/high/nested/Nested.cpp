#include "high/High.h"
#include "dice/BuildSettings.h"
