/*
 * Converts the entry name on request into the object's own buffer, which the next call overwrites.
 */
#include "core/file/FALFindDataWii.h"

#include "core/platform/SAL.h"

char16_t const* FALFindDataWii::getFilename() const
{
    SAL const* sal = SAL::getInstance();
    if (sal == nullptr || mEntry.name == nullptr ||
        !sal->charToUnicode(mEntry.name, kNameCapacity, mFilename))
    {
        mFilename[0] = u'\0';
    }
    return mFilename;
}
