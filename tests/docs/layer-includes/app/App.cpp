#include "high/nested/Nested.h"
