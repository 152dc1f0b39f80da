#include "physkit/hkReferencedObject.h"

void hkReferencedObject::removeReference()
{
    if (--m_referenceCount == 0)
        delete this;
}
