/*
 * Saves a predicate operator by way of its description: the description is fetched from the
 * operator, wrapped in a temporary property value and written into the same node by the map saver.
 */
#include "property/xml/ZKPropertySaverXMLPropertyMapOperatorPredicate.h"

#include "core/math/ZKURefCountedPtr.h"
#include "logic/ZKPropertyMapOperatorPredicate.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketSavingPredicate = static_cast<eAllocBucket>(13);
}

void ZKPropertySaverXMLPropertyMapOperatorPredicate::saveProperty(ZKPropertyValue const& value,
                                                                  ZKUXMLNode& node)
{
    auto const* op = value.tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    auto const* predicate =
        op != nullptr ? dynamic_cast<ZKPropertyMapOperatorPredicate const*>(op->get()) : nullptr;
    // Null for a value of another type, an empty pointer or an operator of another class; the node
    // then gets nothing.
    if (predicate == nullptr)
    {
        return;
    }
    std::unique_ptr<ZKPropertyValue> const description(ZKPropertyValueFactory::private_create_calledFromMacro(
        kAllocBucketSavingPredicate, predicate->getDescription()));
    if (description)
    {
        mSaver.saveProperty(*description, node);
    }
}
