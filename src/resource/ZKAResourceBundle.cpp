/*
 * Keeps a bundle's names and deletes its key list with it; the list must not be null, as the
 * accessors dereference it.
 */
#include "resource/ZKAResourceBundle.h"

ZKAResourceBundle::ZKAResourceBundle(ZKUnicodeString const& id, ZKUnicodeString const& fileName,
                                     ResourceIDs* resourceIDs)
    : mBundleID(id), mFileName(fileName), mpResourceIDs(resourceIDs)
{
}

ZKAResourceBundle::~ZKAResourceBundle()
{
    delete mpResourceIDs;
}
