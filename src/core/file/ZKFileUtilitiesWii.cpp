/*
 * Looks a path up in the disc's file table; a path without an entry number does not exist.
 */
#include "core/file/ZKFileUtilitiesWii.h"

#include "core/file/FALPath.h"

#include "console/DVD.h"

eFileError ZKFileUtilitiesWii::doesFileExist(char16_t const* path, bool& exists) const
{
    FALPath discPath;
    exists = discPath.set(path) && DVDConvertPathToEntrynum(discPath.c_str()) != -1;
    return kFileErrorSuccess;
}
