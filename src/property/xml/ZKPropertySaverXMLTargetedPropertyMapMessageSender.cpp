/*
 * Saves a targeted message sender by delegating to the plain sender's saver, mSenders, and handing
 * it a small extra map when the target key has to be written too. The extra map lives only for the
 * duration of that call.
 */
#include "property/xml/ZKPropertySaverXMLTargetedPropertyMapMessageSender.h"

#include "core/math/ZKURefCountedPtr.h"
#include "logic/ZKATargetedPropertyMapMessageSender.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/xml/ZKPropertySaverXMLPropMapPropMapMessageSender.h"

namespace
{
constexpr eAllocBucket kAllocBucketSavingTargeted = static_cast<eAllocBucket>(69);
}

void ZKPropertySaverXMLTargetedPropertyMapMessageSender::saveProperty(ZKPropertyValue const& value,
                                                                      ZKUXMLNode& node)
{
    auto const* op = value.tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    auto const* sender =
        op != nullptr ? dynamic_cast<ZKATargetedPropertyMapMessageSender const*>(op->get()) : nullptr;
    // With no extra map the key is left out, so "GUID" is the implied default. A value that holds
    // no such sender takes this path as well.
    if (sender == nullptr || sender->getTargetKey() == kGUIDToken)
    {
        mSenders.saveProperty(value, node, nullptr);
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const extra(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketSavingTargeted));
    if (extra)
    {
        extra->setProperty(kPropertyKeyToken, sender->getTargetKey(), kAllocBucketSavingTargeted);
    }
    mSenders.saveProperty(value, node, extra.get());
}
