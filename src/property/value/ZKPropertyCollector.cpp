/*
 * Hands the held vector a collecting visitor that writes to the caller's list, with room reserved
 * beforehand.
 */
#include "property/value/ZKPropertyCollector.h"

void ZKPropertyCollector::collectUnicodeStringVector(
    ZKPropertyCollectionVisitor<ZKUnicodeString>::List& out) const
{
    if (!mVector)
    {
        return;
    }
    out.reserve(mVector->size());
    ZKPropertyCollectionVisitor<ZKUnicodeString> collector(out);
    mVector->acceptPropertyVisitor(collector);
}
