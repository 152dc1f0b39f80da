#pragma once
#include "logic/IZKPropertyMapPredicate.h"

class ZKPropertyValue;
class ZKUnicodeString;

// Whether a build slot shows one of its default items: the "DescriptionName" of the item it
// spawned equals, ignoring case, an entry of its building point's "DefaultBuildItemDescriptionSet".
class QXHasDefaultPredicate : public IZKPropertyMapPredicate
{
public:
    // False when the slot's item is gone or the set is missing.
    bool check(IZKPropertyMap& slot) override;

private:
    // The wide text of a wide string, wide string token or resource name value; null for anything else.
    static ZKUnicodeString const* wideText(ZKPropertyValue const& value);
};
