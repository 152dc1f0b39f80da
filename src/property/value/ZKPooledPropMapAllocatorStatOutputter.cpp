#include "property/value/ZKPooledPropMapAllocatorStatOutputter.h"

void ZKPooledPropMapAllocatorStatOutputter::outputPoolStats(int, int, int) const {}
