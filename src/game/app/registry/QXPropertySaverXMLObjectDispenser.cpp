/*
 * Unwraps a dispenser to its configuration map and gives that to the map saver.
 */
#include "game/app/registry/QXPropertySaverXMLObjectDispenser.h"

#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/QXObjectDispenser.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

void QXPropertySaverXMLObjectDispenser::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* const op = value.tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    // The value is held under the operator base type, so finding a dispenser needs a dynamic_cast.
    // It gives null for another kind of operator and for an empty pointer.
    auto const* const dispenser = op != nullptr ? dynamic_cast<QXObjectDispenser const*>(op->get()) : nullptr;
    if (dispenser == nullptr)
    {
        return;
    }
    std::unique_ptr<ZKPropertyValue> const held(
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketFrame, dispenser->getConfiguration()));
    if (held)
    {
        mSaver.saveProperty(*held, node);
    }
}
