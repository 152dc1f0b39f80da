/*
 * Couples a map loader with a dispenser factory, so that one XML element becomes one property
 * value.
 */
#pragma once
#include "core/math/ZKPointerHandle.h"
#include "game/tools/QXObjectDispenserFromPrimitiveFactory.h"
#include "property/xml/IZKPropertyLoaderXML.h"

class ZKPropertyMapLoaderXML;

// "ObjectDispenser": the element's children are the dispenser's configuration, kept whole by the
// dispenser made from it.
class QXPropertyLoaderXMLObjectDispenser : public IZKPropertyLoaderXML
{
public:
    QXPropertyLoaderXMLObjectDispenser(ZKPropertyMapLoaderXML& maps, IZKUMessageHandler& handler,
                                       IZKURandom const& random, IZKSettingManager& settings,
                                       IZKUTimekeeper const& time, IZKErrorHandler& errors)
        : mMaps(maps), mFactory(handler, random, mSettings, time, errors)
    {
        mSettings.set(&settings);
    }

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    ZKPropertyMapLoaderXML& mMaps;
    // Declared before mFactory, because members are constructed in declaration order and the
    // factory's constructor is given this handle. The constructor body sets it only afterwards.
    ZKPointerHandle<IZKSettingManager> mSettings;
    QXObjectDispenserFromPrimitiveFactory mFactory;
};
