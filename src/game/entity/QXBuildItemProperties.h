#pragma once

class IZKPropertyVector;
class ZKStringToken;
class ZKUResourceName;
struct PropertyTypeValuePair;

// Reading the tag vectors and description-name vectors of build slots and build items.
class QXBuildItemProperties
{
public:
    // Whether the vector of string tokens lists the tag; false without a vector.
    static bool hasTag(IZKPropertyVector const* tags, ZKStringToken const& tag);
    // Whether some token of one vector is also in the other; false when either is missing.
    static bool shareTag(IZKPropertyVector const* a, IZKPropertyVector const* b);
    // The description an element of a set or sequence names: a resource name or a wide string (token);
    // the invalid name for anything else.
    static ZKUResourceName resourceName(PropertyTypeValuePair const& element);
};
