/*
 * Reads and edits an animal's look, which is stored as nested property lists inside its map.
 * Lookups go from a top-level list to a named element, and the setters and matchers are built on
 * those lookups. A colour change takes two steps: setTextureColorIDColor or matchAllColorIDColors
 * alters only the palette, and updateAfterColorIDColorChange then carries it into the texture
 * operations. No state is kept between calls; everything lives in the maps passed in.
 */
#include "game/animal/QXAnimalVisualDataParser.h"


#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/model/ZKRPropKeys.h"

#include <algorithm>

namespace
{
// New attachment descriptions and lists live with the editor's data.
constexpr eAllocBucket kVisualDataParserNewBucket = kAllocBucketConsoleArgs;

} // namespace

ZKURefCountedPtr<IZKPropertyVector> QXAnimalVisualDataParser::getMorphData(IZKPropertyMap const& map)
{
    return map.getPropertyVector(kMorphInstanceDescToken, nullptr);
}

ZKURefCountedPtr<IZKPropertyMap> QXAnimalVisualDataParser::getMorphDataEntry(IZKPropertyMap const& map,
                                                                             ZKStringToken const& morph)
{
    return ZKAPropertyMapList::findMap(getMorphData(map).get(), kMorphTargetNameToken, morph);
}

// A missing morph and a morph with weight zero look the same here; getMorphDataEntry tells them
// apart.
float QXAnimalVisualDataParser::getMorphWeight(IZKPropertyMap const& map, ZKStringToken const& morph)
{
    ZKURefCountedPtr<IZKPropertyMap> const entry = getMorphDataEntry(map, morph);
    return entry ? entry->getFloat(kMorphWeightToken, 0.0f) : 0.0f;
}

ZKURefCountedPtr<IZKPropertyVector> QXAnimalVisualDataParser::getTextureGenDescs(IZKPropertyMap const& map)
{
    return map.getPropertyVector(kTextureGenDescsToken, nullptr);
}

// Goes down two levels: the description is found by its name, then its operations list is read.
// Null therefore means either that no description has this name or that the one found has no
// operations.
ZKURefCountedPtr<IZKPropertyVector> QXAnimalVisualDataParser::getTextureData(IZKPropertyMap const& map,
                                                                             ZKStringToken const& texture)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = ZKAPropertyMapList::findMap(getTextureGenDescs(map).get(), kNameToken, texture);
    return description ? description->getPropertyVector(kTextureGenOpsToken, nullptr) : nullptr;
}

// Adds a third level to getTextureData by finding one operation by name. The empty name is turned
// away first, so an operation without a name is never picked by it.
ZKURefCountedPtr<IZKPropertyMap> QXAnimalVisualDataParser::getTextureMaskData(IZKPropertyMap const& map,
                                                                              ZKStringToken const& texture,
                                                                              ZKStringToken const& mask)
{
    return mask.empty() ? nullptr : ZKAPropertyMapList::findMap(getTextureData(map, texture).get(), kNameToken, mask);
}

ZKURefCountedPtr<IZKPropertyVector> QXAnimalVisualDataParser::getTextureColorIDColors(IZKPropertyMap const& map)
{
    return map.getPropertyVector(kTextureColorIDListToken, nullptr);
}

ZKURefCountedPtr<IZKPropertyVector> QXAnimalVisualDataParser::getAnimalPartSelectionList(IZKPropertyMap const& map)
{
    return map.getPropertyVector(kAnimalPartSelectionListToken, nullptr);
}

// The body-part name is the key by which the matching methods pair a source selection with a
// target one.
ZKURefCountedPtr<IZKPropertyMap> QXAnimalVisualDataParser::getAnimalPartSelectionData(IZKPropertyMap const& map,
                                                                                      ZKStringToken const& bodyPart)
{
    return ZKAPropertyMapList::findMap(getAnimalPartSelectionList(map).get(), kAnimalPartSelectionBodyPartToken, bodyPart);
}

bool QXAnimalVisualDataParser::isBabyAnimal(IZKPropertyMap const& map)
{
    return map.getBool(kIsBabyAnimalToken, false);
}

bool QXAnimalVisualDataParser::isFemaleAnimal(IZKPropertyMap const& map)
{
    return map.getBool(kIsFemaleAnimalToken, false);
}

ZKURefCountedPtr<IZKPropertyVector> QXAnimalVisualDataParser::getAttachmentData(IZKPropertyMap& map)
{
    // The test is for the description, not for its list: a key that is already present is never
    // replaced, even when the list inside it is missing.
    if (map[kMeshInstanceAttachmentsDescToken].getBaseValue() != nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = map.getPropertyMap(kMeshInstanceAttachmentsDescToken, nullptr);
        return description ? description->getPropertyVector(kMeshInstanceAttachmentsToken, nullptr) : nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> const description(
        ZKPropertyMapFactory().createPropertyMap(kVisualDataParserNewBucket));
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kVisualDataParserNewBucket) ZKPropertyVector);
    // Both objects must exist before either is attached, so a failed allocation leaves the
    // animal's map unchanged.
    if (!description || !list)
    {
        return nullptr;
    }
    // The list returned is the one placed in the description, which is how names added by the
    // caller reach the animal.
    description->setProperty(kMeshInstanceAttachmentsToken, list, kAllocBucketLoading);
    map.setProperty(kMeshInstanceAttachmentsDescToken, description, kAllocBucketLoading);
    return list;
}

void QXAnimalVisualDataParser::setTextureColorIDColor(IZKPropertyMap& map, unsigned long index,
                                                      ZKUVector3 const& color)
{
    ZKURefCountedPtr<IZKPropertyVector> const palette = getTextureColorIDColors(map);
    // Only an existing entry that holds a vector is overwritten, in place; the palette never
    // grows. With three entries, indices 0 to 2 can be set and index 3 is ignored.
    ZKPropertyValue* const entry = palette && index < palette->size() ? (*palette)[index] : nullptr;
    if (ZKUVector3* const stored = entry != nullptr ? entry->tryGet<ZKUVector3>() : nullptr)
    {
        *stored = color;
    }
}

// Needed after palette edits, because the operations hold their own blended colours. Each colour
// is worked out afresh from palette and modifier, not from the previous result, so repeated calls
// do not drift.
void QXAnimalVisualDataParser::updateAfterColorIDColorChange(IZKPropertyMap& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const palette = getTextureColorIDColors(map);
    ZKURefCountedPtr<IZKPropertyVector> const descriptions = getTextureGenDescs(map);
    if (!palette || !descriptions)
    {
        return;
    }
    for (unsigned long d = 0; d < descriptions->size(); ++d)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = ZKAPropertyMapList::elementMap(*descriptions->getTypeValuePair(d));
        ZKURefCountedPtr<IZKPropertyVector> const operations =
            description ? description->getPropertyVector(kTextureGenOpsToken, nullptr) : nullptr;
        for (unsigned long o = 0; operations && o < operations->size(); ++o)
        {
            // Elements that hold no map are skipped, and the remaining operations are still
            // updated.
            if (ZKURefCountedPtr<IZKPropertyMap> const operation = ZKAPropertyMapList::elementMap(*operations->getTypeValuePair(o)))
            {
                updateOperationColor(*operation, *palette);
            }
        }
    }
}

void QXAnimalVisualDataParser::updateOperationColor(IZKPropertyMap& operation, IZKPropertyVector const& palette)
{
    // An operation without a colour ID uses palette entry 0.
    int const index = operation.getInt(kTextureColorIDToken, 0);
    // The sign is tested before the cast to unsigned. With four palette entries, IDs 0 to 3 pass,
    // while -1 and 4 leave the operation's colour as it was.
    if (index < 0 || static_cast<unsigned long>(index) >= palette.size())
    {
        return;
    }
    ZKPropertyValue const* const entry = palette[static_cast<unsigned long>(index)];
    ZKUVector3 const* const base = entry != nullptr ? entry->tryGet<ZKUVector3>() : nullptr;
    if (base == nullptr)
    {
        return;
    }
    // A missing modifier counts as zero, which leaves the palette colour itself. Each channel is
    // clamped on its own: 0.8 plus 0.3 gives 1.0, and 0.2 plus -0.5 gives 0.0.
    ZKUVector3 const modifier = operation.getVector3(kTextureColorModifierToken, ZKUVector3(0.0f, 0.0f, 0.0f));
    auto const clamp = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
    ZKUVector3 const color(clamp(base->x + modifier.x), clamp(base->y + modifier.y), clamp(base->z + modifier.z));
    operation.setProperty(kLayerBlenderColorToken, color, kAllocBucketLoading);
}

// Pairs colours by index, and the target's palette keeps its length: from five source colours to a
// target with three, indices 3 and 4 are dropped. Only the palette changes, so the target still
// needs updateAfterColorIDColorChange.
void QXAnimalVisualDataParser::matchAllColorIDColors(IZKPropertyMap const& source, IZKPropertyMap& target)
{
    ZKURefCountedPtr<IZKPropertyVector> const palette = getTextureColorIDColors(source);
    for (unsigned long index = 0; palette && index < palette->size(); ++index)
    {
        ZKPropertyValue const* const entry = (*palette)[index];
        if (ZKUVector3 const* const color = entry != nullptr ? entry->tryGet<ZKUVector3>() : nullptr)
        {
            setTextureColorIDColor(target, index, *color);
        }
    }
}

// Pairs selections by body part and not by position, so the two lists may be in different orders.
// The target lookup gives the first match; if the source lists a part twice, both are copied into
// that same entry and the later one wins.
void QXAnimalVisualDataParser::matchSelectionData(IZKPropertyMap const& source, IZKPropertyMap& target)
{
    ZKURefCountedPtr<IZKPropertyVector> const selections = getAnimalPartSelectionList(source);
    for (unsigned long index = 0; selections && index < selections->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const from = ZKAPropertyMapList::elementMap(*selections->getTypeValuePair(index));
        ZKURefCountedPtr<IZKPropertyMap> const to =
            from ? getAnimalPartSelectionData(
                       target, from->getStringToken(kAnimalPartSelectionBodyPartToken, ZKStringToken::sEmptyString))
                 : nullptr;
        // When both animals share one selection map there is nothing to copy, and the copier would
        // be writing into the map it is walking.
        if (to && to != from)
        {
            // The copier is fed the source's properties only, so a key that just the target has
            // stays.
            ZKPropertyCopierVisitorShallow copier(*to);
            from->acceptPropertyVisitor(copier);
        }
    }
}

// Changes the chosen morph package alone; the texture package and the weight of each target part
// stay as they are.
void QXAnimalVisualDataParser::matchAnimalMorphSelectionData(IZKPropertyMap const& source, IZKPropertyMap& target)
{
    matchPartPropertyInSelectionData(source, target, kAnimalPartSelectionMorphPackageToken);
}

void QXAnimalVisualDataParser::matchAnimalTextureSelectionData(IZKPropertyMap const& source, IZKPropertyMap& target)
{
    matchPartPropertyInSelectionData(source, target, kAnimalPartSelectionTexturePackageToken);
}

// Pairs parts as matchSelectionData does, but writes a single key.
void QXAnimalVisualDataParser::matchPartPropertyInSelectionData(IZKPropertyMap const& source, IZKPropertyMap& target,
                                                                ZKPropertyKey const& key)
{
    ZKURefCountedPtr<IZKPropertyVector> const selections = getAnimalPartSelectionList(source);
    for (unsigned long index = 0; selections && index < selections->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const from = ZKAPropertyMapList::elementMap(*selections->getTypeValuePair(index));
        ZKURefCountedPtr<IZKPropertyMap> const to =
            from ? getAnimalPartSelectionData(
                       target, from->getStringToken(kAnimalPartSelectionBodyPartToken, ZKStringToken::sEmptyString))
                 : nullptr;
        if (to)
        {
            // A source part without this key writes the empty token, which clears the target's
            // choice instead of keeping it.
            to->setProperty(key, from->getStringToken(key, ZKStringToken::sEmptyString), kAllocBucketLoading);
        }
    }
}
