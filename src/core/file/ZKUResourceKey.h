#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"

// A resource path split for caches: the extension (from the first "." after the last "/" to the
// end, dot included; none when there is no such dot), the path without it, and the type. Dots in
// folder names belong to the base name. Case counts.
class ZKUResourceKey
{
public:
    ZKUResourceKey(ZKUnicodeString const& path, ZKUResourceType type);

    bool hasExtension() const { return !mExtension.getStr().empty(); }
    ZKUnicodeStringToken const& getExtension() const { return mExtension; }
    ZKUResourceName const& getBaseName() const { return mBaseName; }
    ZKUResourceType getType() const { return mType; }
    // This key with the extension taken off.
    ZKUResourceKey withoutExtension() const;

    // Whether both keys stand for one resource: the same type and base name, and the same
    // extension unless either key has none. A name given without its extension so matches the
    // resource loaded with one. Not transitive ("a" matches "a.xml" and "a.dsc"), so it cannot
    // order a map; ZKUResourceKeyMap looks keys up this way.
    bool matches(ZKUResourceKey const& other) const;

    bool operator==(ZKUResourceKey const& other) const = default;
    // Type, then base name, then extension (tokens in intern order): a strict order, the same in
    // every run, in which a key without extension comes first among those of its base name.
    bool operator<(ZKUResourceKey const& other) const;

private:
    ZKUResourceKey() = default;

    ZKUnicodeStringToken mExtension;
    ZKUResourceName mBaseName;
    ZKUResourceType mType = kResourceTypeRaw;
};
