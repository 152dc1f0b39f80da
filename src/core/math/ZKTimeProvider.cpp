/*
 * Looks up the system layer on each call rather than keeping a pointer.
 */
#include "core/math/ZKTimeProvider.h"

#include "core/platform/SAL.h"

unsigned int ZKTimeProvider::getCurrentTime() const
{
    SAL const* sal = SAL::getInstance();
    return sal != nullptr ? sal->getCurrentTime() : 0;
}
