/*
 * Asks the resource manager for the file name behind a resource name and keeps it in a
 * text-ordered set, which drops duplicates.
 */
#include "core/file/ZKUResourceNameCollector.h"

#include "core/file/ZKUResourceName.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "resource/IZKUResourceManager.h"

bool ZKUResourceNameCollector::TextLess::operator()(ZKUnicodeString const& a, ZKUnicodeString const& b) const
{
    return a.compare(b.isNull() ? nullptr : b.c_str()) < 0;
}

void ZKUResourceNameCollector::addResourceName(ZKUnicodeString const& name)
{
    // The manager works on this local copy; the caller's name stays as given.
    ZKStaticUnicodeString<512> fileName(name);
    if (mManager.getFilename(fileName, ZKUResourceName(name), mType))
    {
        mFileNames.insert(fileName);
    }
}
