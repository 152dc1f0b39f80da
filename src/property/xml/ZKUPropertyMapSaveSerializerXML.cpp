/*
 * Saves a map by building a complete XML document in memory and then writing it out in one call.
 * The map is wrapped in a property value, because the map saver takes one, and the saver fills the
 * root element with it.
 */
#include "property/xml/ZKUPropertyMapSaveSerializerXML.h"

#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLElement.h"
#include "property/value/IZKPropertyMap.h"
#include "property/xml/IZKPropertySaverXML.h"
#include "property/xml/ZKPropertyXML.h"

bool ZKUPropertyMapSaveSerializerXML::saveMap(ZKURefCountedPtr<IZKPropertyMap> map,
                                              IZKUSynchronousFile& file) const
{
    ZKPropertyValue* const value =
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map);
    auto* const root = new (kAllocBucketGeneral) ZKUXMLElement(ZKPropertyXML::kPropertyString);
    ZKUXMLDocument document;
    document.addChild(root);
    bool saved = false;
    // If the value could not be created, nothing is written to the file and the result stays
    // false.
    if (value != nullptr && root != nullptr)
    {
        root->setAttributeStringToken(ZKPropertyXML::kTypeString, ZKPropertyXML::kPropertyMapString);
        mMapSaver.saveProperty(*value, *root);
        saved = document.saveFile(file, ZKUXMLUtil::kDocTypeStandard);
    }
    delete value;
    return saved;
}
