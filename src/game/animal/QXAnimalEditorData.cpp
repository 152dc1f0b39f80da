/*
 * Pairs a family's editor data with an animal's own selections. The option getters read the data
 * loaded by the constructor, while the static lookups work only from their arguments. An index
 * lookup reads the chosen package name from the animal's selection, then searches for it in the
 * category's options as filtered for that animal.
 */
#include "game/animal/QXAnimalEditorData.h"

#include "core/string/ZKStringToken.h"
#include "game/animal/QXAnimalVisualDataParser.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

// findIndexOfPart() passes the list's answer through unchanged and indexOrNone() compares it with
// this class's constant. If the two differed, a miss would be returned as a found index.
static_assert(QXAnimalEditorData::kNoIndex == ZKAPropertyMapList::kNoIndex);

QXAnimalEditorData::QXAnimalEditorData(IZKUResourceManager const& resources, ZKUResourceName const& name,
                                       IZKErrorHandler& errors)
    : QXGUIAnimalEditorDataParser(resources, errors)
{
    initializeFromResourceData(name);
}

ZKURefCountedPtr<IZKPropertyMap> QXAnimalEditorData::getMorphOption(ZKStringToken const& bodyPart,
                                                                    ZKStringToken const& morphPackage) const
{
    return getAllDataForMorphPart(bodyPart, morphPackage);
}

ZKURefCountedPtr<IZKPropertyMap> QXAnimalEditorData::getTextureOption(ZKStringToken const& bodyPart,
                                                                      ZKStringToken const& texturePackage) const
{
    return getDataForTextureName(bodyPart, texturePackage);
}

// The result refers either to a token in the animal's selection or to the shared empty token, so
// copy it before changing that selection or releasing the animal.
ZKStringToken const& QXAnimalEditorData::activePackageName(IZKPropertyMap const& animal,
                                                           ZKStringToken const& bodyPart, ZKPropertyKey const& key)
{
    ZKURefCountedPtr<IZKPropertyMap> const selection =
        QXAnimalVisualDataParser::getAnimalPartSelectionData(animal, bodyPart);
    // The selection lives in the animal's map, so the token outlives the call.
    return selection ? selection->getStringToken(key, ZKStringToken::sEmptyString) : ZKStringToken::sEmptyString;
}

ZKStringToken const& QXAnimalEditorData::getActiveMorphPackageName(IZKPropertyMap const& animal,
                                                                   ZKStringToken const& bodyPart)
{
    return activePackageName(animal, bodyPart, kAnimalPartSelectionMorphPackageToken);
}

ZKStringToken const& QXAnimalEditorData::getActiveTexturePackageName(IZKPropertyMap const& animal,
                                                                     ZKStringToken const& bodyPart)
{
    return activePackageName(animal, bodyPart, kAnimalPartSelectionTexturePackageToken);
}

// Turns the unsigned "not found" value into -1 and treats a null list as a miss: a match in third
// place gives 2, no match or no list gives -1.
int QXAnimalEditorData::indexOrNone(IZKPropertyVector const* options, ZKPropertyKey const& key,
                                    ZKStringToken const& value)
{
    unsigned long const index = options != nullptr ? findIndexOfPart(*options, key, value) : kNoIndex;
    return index != kNoIndex ? static_cast<int>(index) : -1;
}

// The index counts places in the filtered list, not in the whole category: with options A, B and
// C, of which A is filtered out, a chosen C gives 1. The temporary pointer keeps the filtered list
// alive until the search returns.
int QXAnimalEditorData::findActivePartIndex(IZKPropertyMap const& animal, IZKPropertyMap const& category,
                                            ZKStringToken const& bodyPart)
{
    return indexOrNone(getMorphPartsForCategoryFiltered(category, animal).get(), kEditorPartNameToken,
                       getActiveMorphPackageName(animal, bodyPart));
}

// Works like findActivePartIndex(), but over texture names; an animal without a selection for the
// body part is searched for under the empty name.
int QXAnimalEditorData::findActiveTextureIndex(IZKPropertyMap const& animal, IZKPropertyMap const& category,
                                               ZKStringToken const& bodyPart)
{
    return indexOrNone(getTexturesForCategoryFiltered(category, animal).get(), kEditorTextureNameToken,
                       getActiveTexturePackageName(animal, bodyPart));
}

unsigned long QXAnimalEditorData::findIndexOfPart(IZKPropertyVector const& options, ZKPropertyKey const& key,
                                                  ZKStringToken const& value)
{
    return ZKAPropertyMapList::findIndex(&options, key, value);
}
