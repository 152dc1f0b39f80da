/*
 * Lists the disc directory entries that match a name pattern. FALFindFirstFile splits the pattern,
 * opens the folder and lets FALFindNextFile look for the first match; later calls read on from
 * where the open directory stands. FALFindClose ends the search and frees its data.
 */
#include "core/file/FALFindMethodsWii.h"

#include "core/file/FALFindDataWii.h"
#include "core/file/FALPath.h"
#include "core/file/NameMatcher.h"
#include "core/memory/ZKMemoryOperators.h"

bool FALFindMethodsWii::FALFindFirstFile(char16_t const* pattern, IFALFindData*& out)
{
    ZKUnicodeString const text(pattern);
    long const slash = text.rfind(u'/', 0);
    ZKUnicodeString directory(u".");
    if (slash > 0)
    {
        directory = text.substr(0, static_cast<unsigned long>(slash));
    }
    mNamePattern = text.substr(static_cast<unsigned long>(slash + 1), text.length());

    FALPath discDirectory;
    auto* data = new (kAllocBucketFileLayer) FALFindDataWii;
    // DVDOpenDir comes last because it needs both the allocated data and the converted path; on
    // failure no directory is open, so data is deleted without DVDCloseDir.
    if (data == nullptr || !discDirectory.set(directory.c_str()) ||
        DVDOpenDir(discDirectory.c_str(), &data->getDir()) == 0)
    {
        delete data;
        return false;
    }
    out = data;
    return FALFindNextFile(data);
}

bool FALFindMethodsWii::FALFindNextFile(IFALFindData* data)
{
    auto* found = static_cast<FALFindDataWii*>(data);
    while (DVDReadDir(&found->getDir(), &found->getEntry()) != 0)
    {
        if (NameMatcher(found->getFilename(), mNamePattern).matches())
        {
            return true;
        }
    }
    return false;
}

bool FALFindMethodsWii::FALFindClose(IFALFindData* data)
{
    auto* found = static_cast<FALFindDataWii*>(data);
    // The directory state lies inside the object, so it is closed before the delete.
    DVDCloseDir(&found->getDir());
    delete found;
    return true;
}
