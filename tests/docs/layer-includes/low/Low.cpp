#include "low/Low.h"
#include "low/LowOwn.h"
#include "high/High.h"
