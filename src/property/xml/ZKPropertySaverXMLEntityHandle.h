/*
 * Declares a stateless saver that reduces an entity handle to its GUID.
 */
#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the entity's GUID.
class ZKPropertySaverXMLEntityHandle : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
