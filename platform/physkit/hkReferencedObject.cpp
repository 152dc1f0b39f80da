/*
 * Drops a reference and deletes the object at zero, unless a loader owns it.
 */
#include "physkit/hkReferencedObject.h"

#include "physkit/hkError.h"

namespace
{
constexpr int kReferenceReport = 0x6B524546;
}

void hkReferencedObject::removeReference() const
{
    if (m_loaded)
        return;
    if (m_referenceCount <= 0)
    {
        // The count is left unchanged.
        hkError::report(kReferenceReport, "an object that holds no reference was released");
        return;
    }
    if (--m_referenceCount == 0)
        delete this;
}
