#pragma once
#include "core/string/ZKIdentifier.h"
#include "property/value/ZKPropertyMapMessage.h"

// "LoadingNewBackdropThroughPropertyMap": a backdrop's description map, about to be applied, and
// the backdrop's name.
class QXBackdropPropertyMapMessage : public ZKPropertyMapMessage
{
public:
    QXBackdropPropertyMapMessage(ZKURefCountedPtr<IZKPropertyMap> description, ZKIdentifier const& name);

    // The same type, map and name.
    ZKUMessage* clone() const override;
    ZKIdentifier const& getBackdropName() const { return mName; }

private:
    ZKIdentifier mName;
};
