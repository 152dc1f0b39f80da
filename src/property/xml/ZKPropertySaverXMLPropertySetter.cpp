/*
 * Saves a property setter as its description, which is wrapped in a temporary property value and
 * written into the node by the map saver.
 */
#include "property/xml/ZKPropertySaverXMLPropertySetter.h"

#include "core/math/ZKURefCountedPtr.h"
#include "logic/ZKPropertyMapPropertySetter.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketSavingSetter = static_cast<eAllocBucket>(13);
}

void ZKPropertySaverXMLPropertySetter::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* op = value.tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    auto const* held = op != nullptr ? dynamic_cast<ZKPropertyMapPropertySetter const*>(op->get()) : nullptr;
    // One check for three cases: the value holds no operator, the pointer is empty, or the
    // operator is not a setter.
    if (held == nullptr)
    {
        return;
    }
    std::unique_ptr<ZKPropertyValue> const description(ZKPropertyValueFactory::private_create_calledFromMacro(
        kAllocBucketSavingSetter, held->getDescription()));
    if (description)
    {
        mSaver.saveProperty(*description, node);
    }
}
