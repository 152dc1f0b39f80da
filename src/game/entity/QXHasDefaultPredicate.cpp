/*
 * Compares the item standing in a build slot with the default items of the slot's building point,
 * both reached through the slot's properties. A name can be stored as one of three text types, so
 * wideText first reduces each value to plain wide text, and both sides are lowered before they are
 * compared.
 */
#include "game/entity/QXHasDefaultPredicate.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/ZKEntityHandle.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

bool QXHasDefaultPredicate::check(IZKPropertyMap& slot)
{
    ZKEntityHandle const& spawned = slot.getEntityHandle(kSpawnedEntityToken, ZKEntityHandle::Null);
    IZKPropertyMap const* const item = spawned.getConst();
    ZKURefCountedConstPtr<IZKPropertyMap> const point = slot.getPropertyMapConst(kBuildingPointToken, nullptr);
    ZKURefCountedPtr<IZKPropertyVector> const set =
        point ? point->getPropertyVector(kDefaultBuildItemDescriptionSetToken, nullptr) : nullptr;
    if (item == nullptr || !set)
    {
        return false;
    }
    ZKUnicodeString const* const held = wideText((*item)[kDescriptionNameToken]);
    ZKUnicodeString heldLower = held != nullptr ? *held : ZKUnicodeString();
    heldLower.toLower();
    for (PropertyTypeValuePair const& element : *set)
    {
        ZKUnicodeString const* const listed = element.value != nullptr ? wideText(*element.value) : nullptr;
        if (listed == nullptr || held == nullptr)
        {
            // One of the two is null here, so the pointers are equal only when both are: an item
            // without readable text matches an entry without readable text. If just one is null,
            // the entry is passed over.
            if (listed == held)
            {
                return true;
            }
            continue;
        }
        ZKUnicodeString listedLower = *listed;
        listedLower.toLower();
        if (listedLower == heldLower)
        {
            return true;
        }
    }
    return false;
}

// Makes no copy: the result points at text held by the value's content, so check copies it before
// lowering the case.
ZKUnicodeString const* QXHasDefaultPredicate::wideText(ZKPropertyValue const& value)
{
    if (ZKUnicodeString const* const text = value.tryGet<ZKUnicodeString>())
    {
        return text;
    }
    if (ZKUnicodeStringToken const* const token = value.tryGet<ZKUnicodeStringToken>())
    {
        return &token->getStr();
    }
    ZKUResourceName const* const resource = value.tryGet<ZKUResourceName>();
    return resource != nullptr ? &resource->getStr() : nullptr;
}
