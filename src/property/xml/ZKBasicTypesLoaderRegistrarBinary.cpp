/*
 * Fills the given manager with one newly allocated loader for each of three types, so that values
 * saved as raw bytes can be turned back into property values. The constructor does all the work
 * and the object keeps no state afterwards.
 */
#include "property/xml/ZKBasicTypesLoaderRegistrarBinary.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/xml/ZKPropertyLoaderBinaryInt.h"
#include "property/xml/ZKPropertyLoaderBinaryUnicodeString.h"
#include "property/xml/ZKPropertyLoaderBinaryUnicodeStringToken.h"
#include "property/xml/ZKUBinaryPropertyLoaderManager.h"

ZKBasicTypesLoaderRegistrarBinary::ZKBasicTypesLoaderRegistrarBinary(ZKUBinaryPropertyLoaderManager& loaders)
{
    loaders.registerLoader(kPropertyType_int, new (kAllocBucketGeneral) ZKPropertyLoaderBinaryInt);
    loaders.registerLoader(kPropertyType_unicodestring,
                           new (kAllocBucketGeneral) ZKPropertyLoaderBinaryUnicodeString);
    loaders.registerLoader(kPropertyType_unicodestringtoken,
                           new (kAllocBucketGeneral) ZKPropertyLoaderBinaryUnicodeStringToken);
}
