/*
 * The text is emptied first, so a null path leaves "", not an earlier path.
 */
#include "core/file/FALPath.h"

#include "core/platform/SAL.h"

bool FALPath::set(char16_t const* path)
{
    SAL const* sal = SAL::getInstance();
    mText[0] = '\0';
    return sal != nullptr && path != nullptr && sal->unicodeToChar(path, kCapacity, mText) == 0;
}
