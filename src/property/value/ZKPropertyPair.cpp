/*
 * Ends a pair by deleting both values it owns.
 */
#include "property/value/ZKPropertyPair.h"

#include "property/value/ZKPropertyValue.h"

ZKPropertyPair::~ZKPropertyPair()
{
    delete mKey.value;
    delete mValue.value;
}
