/*
 * Swaps one property value in and out of a map with the activation calls. The constructor copies
 * the key's current value for restoring; activate() writes mpValue and deactivate() writes that
 * copy, both through assign(). The destructor frees both values but doesn't write the map, so a
 * live switcher needs deactivate() first.
 */
#include "input/ZKPropertySwitcherInputActivator.h"

#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertySwitcherInputActivator::ZKPropertySwitcherInputActivator(
    ZKURefCountedPtr<IZKPropertyMap> const& map, ZKPropertyKey const& key, ZKPropertyValue* value)
    : mMap(map), mKey(key), mpValue(value),
      mpRestore(map ? ZKPropertyValueFactory::private_create_calledFromMacro(static_cast<eAllocBucket>(4),
                                                                             (*map)[key])
                    : nullptr)
{
}

ZKPropertySwitcherInputActivator::~ZKPropertySwitcherInputActivator()
{
    delete mpValue;
    delete mpRestore;
}

void ZKPropertySwitcherInputActivator::assign(ZKPropertyValue const* value)
{
    // Without a restore value the key was missing: the map is left alone.
    if (mpRestore == nullptr || value == nullptr)
    {
        return;
    }
    ZKPropertyValue& stored = (*mMap)[mKey];
    // A key that has lost its value since construction isn't given one again.
    if (stored.getBaseValue() != nullptr)
    {
        stored = *value;
    }
}

void ZKPropertySwitcherInputActivator::activate()
{
    assign(mpValue);
}

void ZKPropertySwitcherInputActivator::deactivate()
{
    assign(mpRestore);
}
