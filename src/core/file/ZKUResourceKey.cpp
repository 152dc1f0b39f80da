/*
 * Splits a path into extension and base name when a key is built, then compares keys by those
 * parts and the type.
 */
#include "core/file/ZKUResourceKey.h"

#include "core/string/ZKStaticUnicodeString.h"

ZKUResourceKey::ZKUResourceKey(ZKUnicodeString const& path, ZKUResourceType type) : mType(type)
{
    long const slash = path.rfind(u'/', 0);
    // Searching from just after the last slash skips dots in folders: "a.b/c.tar.gz" has its slash
    // at 3 and its dot at 5, giving base "a.b/c" and extension ".tar.gz".
    long const dot = path.find(u'.', static_cast<unsigned long>(slash + 1));
    if (dot < 0)
    {
        mBaseName = ZKUResourceName(path);
        return;
    }
    mExtension = ZKUnicodeStringToken(path.c_str() + dot);
    ZKStaticUnicodeString<256> base;
    base.set(path.c_str(), static_cast<unsigned long>(dot));
    mBaseName = ZKUResourceName(base);
}

ZKUResourceKey ZKUResourceKey::withoutExtension() const
{
    // The default constructor leaves mExtension empty, so only the other two fields need copying.
    ZKUResourceKey key;
    key.mBaseName = mBaseName;
    key.mType = mType;
    return key;
}

bool ZKUResourceKey::matches(ZKUResourceKey const& other) const
{
    return mType == other.mType && mBaseName == other.mBaseName &&
           (mExtension == other.mExtension || !hasExtension() || !other.hasExtension());
}

bool ZKUResourceKey::operator<(ZKUResourceKey const& other) const
{
    if (mType != other.mType)
    {
        return mType < other.mType;
    }
    if (mBaseName != other.mBaseName)
    {
        return mBaseName < other.mBaseName;
    }
    return mExtension < other.mExtension;
}
