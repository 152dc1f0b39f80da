/*
 * Gives the map saver raw-data savers for three types. Each is a pair: an inner binary saver that
 * produces the bytes and a wrapper that lets the map saver use it like an XML saver. Since they
 * are meant to replace the XML savers, this must run after ZKBasicTypesSaverRegistrarXML on the
 * same map saver.
 */
#include "property/xml/ZKBasicTypesSaverRegistrarBinaryAsXML.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKPropertySaverBinaryAsXML.h"
#include "property/xml/ZKPropertySaverBinaryInt.h"
#include "property/xml/ZKPropertySaverBinaryUnicodeString.h"
#include "property/xml/ZKPropertySaverBinaryUnicodeStringToken.h"

ZKBasicTypesSaverRegistrarBinaryAsXML::ZKBasicTypesSaverRegistrarBinaryAsXML(ZKPropertyMapSaverXML& saver)
{
    // The wrappers report through the map saver's handler, so failures in raw data and in elements
    // end up in the same place.
    IZKErrorHandler& errors = saver.getErrorHandler();
    saver.addPropertySaver(kPropertyType_int,
                           new (kAllocBucketGeneral) ZKPropertySaverBinaryAsXML(
                               new (kAllocBucketGeneral) ZKPropertySaverBinaryInt, errors));
    saver.addPropertySaver(kPropertyType_unicodestring,
                           new (kAllocBucketGeneral) ZKPropertySaverBinaryAsXML(
                               new (kAllocBucketGeneral) ZKPropertySaverBinaryUnicodeString, errors));
    saver.addPropertySaver(kPropertyType_unicodestringtoken,
                           new (kAllocBucketGeneral) ZKPropertySaverBinaryAsXML(
                               new (kAllocBucketGeneral) ZKPropertySaverBinaryUnicodeStringToken, errors));
}
