/*
 * Gives the text of the shared tokens used as tags, attribute names and type names in XML property
 * files. The spelling is part of the file format, so changing one affects existing files.
 */
#include "property/xml/ZKPropertyXML.h"

ZKStringToken const ZKPropertyXML::kPropertyString("Property");
ZKStringToken const ZKPropertyXML::kNameString("name");
ZKStringToken const ZKPropertyXML::kTypeString("type");
ZKStringToken const ZKPropertyXML::kValString("val");
ZKStringToken const ZKPropertyXML::kPropertyMapString("propertymap");
ZKStringToken const ZKPropertyXML::kKeyString("Key");
ZKStringToken const ZKPropertyXML::kValueString("Value");
ZKStringToken const ZKPropertyXML::kEnumString("enum");
ZKStringToken const ZKPropertyXML::kPropKeysString("propKeys");
ZKStringToken const ZKPropertyXML::kSourceKeyString("sourceKey");
