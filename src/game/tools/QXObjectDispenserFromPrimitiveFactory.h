#pragma once
#include "core/math/ZKPointerHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

class IZKErrorHandler;
class IZKPropertyMap;
class IZKSettingManager;
class IZKUMessageHandler;
class IZKURandom;
class IZKUTimekeeper;

// "ObjectDispenser": from its configuration map, a value holding a new object dispenser as a
// property-map operator. The setting manager is reached through its handle when a dispenser is made.
class QXObjectDispenserFromPrimitiveFactory : public IZKPropertyValueFromPrimitiveFactory
{
public:
    // errors hears the configurations that make no dispenser or one that hands out nothing.
    QXObjectDispenserFromPrimitiveFactory(IZKUMessageHandler& handler, IZKURandom const& random,
                                          ZKPointerHandle<IZKSettingManager> const& settings,
                                          IZKUTimekeeper const& time, IZKErrorHandler& errors)
        : mHandler(handler), mRandom(random), mSettings(settings), mTime(time), mErrors(errors)
    {
    }

    // A value that holds no map gives null.
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
    // Null, reported, without a setting manager; a configuration without "Descriptions" is reported
    // and gives a dispenser that hands out nothing.
    ZKPropertyValue* create(eAllocBucket bucket, ZKURefCountedPtr<IZKPropertyMap> const& configuration) const;

private:
    IZKUMessageHandler& mHandler;
    IZKURandom const& mRandom;
    ZKPointerHandle<IZKSettingManager> const& mSettings;
    IZKUTimekeeper const& mTime;
    IZKErrorHandler& mErrors;
};
