/*
 * Saves a count-changed operator by saving its description instead: the operator is taken out of
 * the value, its description is wrapped in a temporary property value, and the map saver writes
 * that into the same node.
 */
#include "property/xml/ZKPropertySaverXMLCountChangedPropertyMapOperator.h"

#include "core/math/ZKURefCountedPtr.h"
#include "logic/ZKCountChangedPropertyMapOperator.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketSavingCountChanged = static_cast<eAllocBucket>(13);
}

void ZKPropertySaverXMLCountChangedPropertyMapOperator::saveProperty(ZKPropertyValue const& value,
                                                                     ZKUXMLNode& node)
{
    auto const* op = value.tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    auto const* held =
        op != nullptr ? dynamic_cast<ZKCountChangedPropertyMapOperator const*>(op->get()) : nullptr;
    // A value of another type, an empty pointer and another operator class all end up null here,
    // and the node stays untouched.
    if (held == nullptr)
    {
        return;
    }
    std::unique_ptr<ZKPropertyValue> const description(ZKPropertyValueFactory::private_create_calledFromMacro(
        kAllocBucketSavingCountChanged, held->getDescription()));
    if (description)
    {
        mSaver.saveProperty(*description, node);
    }
}
