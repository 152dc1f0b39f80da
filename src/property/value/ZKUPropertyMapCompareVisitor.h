#pragma once
#include "property/value/IZKPropertyVisitor.h"

class IZKPropertyMap;

// Tells whether every visited property is matched in another map: the match is one-directional
// (the visited container included in the other map). Maps compare by value equality, except that
// properties reported as maps or vectors compare by content: a map when every non-empty entry of
// it is matched in the other's map, a vector when every element of it matches some element of the
// other's vector, in any order. Since maps report Unknown, content comparison applies to what is
// reached through vectors.
class ZKUPropertyMapCompareVisitor final : public IZKPropertyVisitor
{
public:
    explicit ZKUPropertyMapCompareVisitor(IZKPropertyMap const& other) : mOther(other) {}

    bool didMapsMatch() const { return mMatch; }
    // Empty values are skipped; after the first mismatch nothing is compared.
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value) override;

private:
    // Whether b matches a, both read as type. When a holds no container of its type, they compare
    // as values; when b holds none, it does not match.
    static bool compareProperties(ZKPropertyValue const& a, ZKPropertyValue const& b, ZKPropertyType type);
    static bool compareMaps(ZKPropertyValue const& a, ZKPropertyValue const& b);
    static bool compareVectors(ZKPropertyValue const& a, ZKPropertyValue const& b);

    bool mMatch = true;
    IZKPropertyMap const& mOther;
};
