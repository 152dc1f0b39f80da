#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class IZKSettingManager;

// "val" as the GUID of an entity of the current setting; without a setting the handle has no
// entity manager.
class ZKPropertyLoaderXMLEntityHandle : public IZKPropertyLoaderXML
{
public:
    explicit ZKPropertyLoaderXMLEntityHandle(IZKSettingManager& settings) : mSettings(settings) {}
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    IZKSettingManager& mSettings;
};
