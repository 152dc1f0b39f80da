#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessage.h"
#include "core/string/ZKStringToken.h"
#include "property/value/IZKPropertyMap.h"

// A request to a GUI layout, named by token, with an optional property map (null when absent).
class ZKGUIMessage : public ZKUMessage
{
public:
    ZKGUIMessage(unsigned int type, ZKStringToken const& layoutName,
                 ZKURefCountedPtr<IZKPropertyMap> properties)
        : ZKUMessage(type), mLayoutName(layoutName), mProperties(properties)
    {
    }

    ZKUMessage* clone() const override { return new (kAllocBucketMessages) ZKGUIMessage(*this); }

    ZKStringToken const& getLayoutName() const { return mLayoutName; }
    ZKURefCountedPtr<IZKPropertyMap> const& getProperties() const { return mProperties; }

private:
    ZKStringToken mLayoutName;
    ZKURefCountedPtr<IZKPropertyMap> mProperties;
};
