#pragma once
#include "core/string/ZKUnicodeString.h"
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as wide text. Reads into a buffer of its own that later values reuse, so it is not
// re-entrant.
class ZKPropertyLoaderXMLUnicodeString : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    ZKUnicodeString mScratch;
};
