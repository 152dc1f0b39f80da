/*
 * Saves an applier through a new property map that is given just its key: the map is wrapped in a
 * temporary value and the map saver writes it into the node. A value that holds no applier writes
 * nothing.
 */
#include "property/xml/ZKPropertySaverXMLPropertyMapOperatorApplier.h"

#include "core/math/ZKURefCountedPtr.h"
#include "logic/ZKPropertyMapOperatorApplier.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketSavingApplier = static_cast<eAllocBucket>(13);
}

void ZKPropertySaverXMLPropertyMapOperatorApplier::saveProperty(ZKPropertyValue const& value,
                                                                ZKUXMLNode& node)
{
    auto const* op = value.tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    auto const* applier =
        op != nullptr ? dynamic_cast<ZKPropertyMapOperatorApplier const*>(op->get()) : nullptr;
    ZKURefCountedPtr<IZKPropertyMap> const map(
        applier != nullptr ? ZKPropertyMapFactory().createPropertyMap(kAllocBucketSavingApplier) : nullptr);
    // A map is made only when an applier was found, so this check covers both, and applier can be
    // dereferenced after it.
    if (!map)
    {
        return;
    }
    map->setProperty(kPropertyKeyToken, applier->getKey(), kAllocBucketSavingApplier);
    std::unique_ptr<ZKPropertyValue> const held(
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSavingApplier, map));
    if (held)
    {
        mSaver.saveProperty(*held, node);
    }
}
