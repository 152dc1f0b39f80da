/*
 * Answers the animal editor's questions from one loaded property map. initializeFromResourceData
 * must run first; until it succeeds, the getters that read the data return null, zero or an empty
 * token. Most lookups go down the same path: the category list, the category with the given name,
 * its list of parts or textures, then the option with the given name. The filtered lists take a
 * category already found and keep the options that the animal's age, sex and star state allow.
 */
#include "game/animal/QXGUIAnimalEditorDataParser.h"


#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKAnimalVocalTraitValues.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

namespace
{
// Filtered option lists are the editor screen's.
constexpr eAllocBucket kEditorDataParserListBucket = kAllocBucketConsoleArgs;
constexpr int kEditorDataParserDefaultChance = 50;

// The entry's voice: the enumerated value the keys declare, or a plain number; -1 without one.
int editorDataParserVoiceType(IZKPropertyMap const& entry)
{
    using ZKAnimalVocalTraitValues::eAnimalVoiceTraitValues;
    // The enumerated type is tried first, because the same key may hold either type and a typed
    // lookup finds only its own.
    if (auto const* named = entry.getPropertyPointerConst<eAnimalVoiceTraitValues>(kEditorVoiceOptionTypeToken))
    {
        return *named;
    }
    int const* const number = entry.getPropertyPointerConst<int>(kEditorVoiceOptionTypeToken);
    return number != nullptr ? *number : -1;
}
} // namespace

void QXGUIAnimalEditorDataParser::initializeFromResourceData(ZKUResourceName const& name)
{
    // The old data is let go even when the new load fails, so a failed reload leaves the parser
    // empty and not on its former data.
    mData = mResources.loadTypedConst<IZKPropertyMap>(name, true, IZKPropertyMap::getStaticResourceType());
    if (!mData)
    {
        ZKString report;
        report.convert(name.getStr().c_str());
        report.append(": the animal editor data does not load; the editor offers nothing.");
        mErrors.report(report.c_str());
    }
}

ZKURefCountedPtr<IZKPropertyVector> QXGUIAnimalEditorDataParser::getAllCategoriesForAnimalFamily() const
{
    return mData ? mData->getPropertyVector(kEditorCategoryListToken, nullptr) : nullptr;
}

ZKURefCountedPtr<IZKPropertyMap> QXGUIAnimalEditorDataParser::getCategoryDataForAnimalFamily(
    ZKStringToken const& category) const
{
    // The list is null when no data is loaded, so findMap has to accept a null list.
    return ZKAPropertyMapList::findMap(getAllCategoriesForAnimalFamily().get(), kEditorCategoryNameToken, category);
}

ZKURefCountedPtr<IZKPropertyVector> QXGUIAnimalEditorDataParser::getColorPaletteData() const
{
    ZKURefCountedPtr<IZKPropertyVector> const palettes =
        mData ? mData->getPropertyVector(kEditorColorPaletteListToken, nullptr) : nullptr;
    // Only the first palette in the list is used. An empty list, or a first element that is not a
    // vector, gives null.
    ZKPropertyValue const* const first = palettes && palettes->size() != 0 ? (*palettes)[0] : nullptr;
    auto const* palette = first != nullptr ? first->tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
    return palette != nullptr ? *palette : nullptr;
}

ZKURefCountedPtr<IZKPropertyMap> QXGUIAnimalEditorDataParser::getVocalPerformanceData() const
{
    // mData is held as const while the return type points to a mutable map, hence the cast. The
    // result belongs to the loaded data, so writing to it would change what later lookups read.
    return mData ? const_cast<IZKPropertyMap&>(*mData).getPropertyMap(kEditorVocalPerformanceDataToken, nullptr)
                 : nullptr;
}

ZKStringToken const& QXGUIAnimalEditorDataParser::getUIVoiceSwitchValue() const
{
    ZKURefCountedPtr<IZKPropertyMap> const voices = getVocalPerformanceData();
    // The data stays held, so the token outlives the call.
    return voices ? voices->getStringToken(kEditorUIVoiceSoundSwitchToken, ZKStringToken::sEmptyString)
                  : ZKStringToken::sEmptyString;
}

// The first entry whose voice type equals the given one decides, even if it has no performance
// list, in which case the result is null. Entries without a type count as -1, so asking for -1
// finds the first of those.
ZKURefCountedPtr<IZKPropertyVector> QXGUIAnimalEditorDataParser::getSoundListForVoiceOption(int voice) const
{
    ZKURefCountedPtr<IZKPropertyMap> const voices = getVocalPerformanceData();
    ZKURefCountedPtr<IZKPropertyVector> const entries =
        voices ? voices->getPropertyVector(kEditorVocalPerformanceSoundListToken, nullptr) : nullptr;
    for (unsigned long index = 0; entries && index < entries->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = ZKAPropertyMapList::elementMap(*entries->getTypeValuePair(index));
        if (entry && editorDataParserVoiceType(*entry) == voice)
        {
            return entry->getPropertyVector(kEditorVoiceOptionPerformanceListToken, nullptr);
        }
    }
    return nullptr;
}

ZKURefCountedPtr<IZKPropertyVector> QXGUIAnimalEditorDataParser::getMorphPartsForCategory(IZKPropertyMap const& category)
{
    return category.getPropertyVector(kEditorPartListToken, nullptr);
}

ZKURefCountedPtr<IZKPropertyVector> QXGUIAnimalEditorDataParser::getMorphPartsForCategoryFiltered(
    IZKPropertyMap const& category, IZKPropertyMap const& animal)
{
    return filtered(getMorphPartsForCategory(category).get(), animal);
}

ZKURefCountedPtr<IZKPropertyVector> QXGUIAnimalEditorDataParser::getTexturesForCategory(IZKPropertyMap const& category)
{
    return category.getPropertyVector(kEditorTextureGroupListToken, nullptr);
}

ZKURefCountedPtr<IZKPropertyVector> QXGUIAnimalEditorDataParser::getTexturesForCategoryFiltered(
    IZKPropertyMap const& category, IZKPropertyMap const& animal)
{
    return filtered(getTexturesForCategory(category).get(), animal);
}

// Builds a new list of the options allowed for the animal, in their original order. A null result
// means there was no list to filter or no memory for the new one; a list whose options are all
// refused gives an empty vector instead.
ZKURefCountedPtr<IZKPropertyVector> QXGUIAnimalEditorDataParser::filtered(IZKPropertyVector const* options,
                                                                          IZKPropertyMap const& animal)
{
    if (options == nullptr)
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyVector> const allowed(new (kEditorDataParserListBucket) ZKPropertyVector);
    for (unsigned long index = 0; allowed && index < options->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const option = ZKAPropertyMapList::elementMap(*options->getTypeValuePair(index));
        if (!option || !isAllowedByAnimalState(animal, *option))
        {
            continue;
        }
        // Each option is copied into a map of its own, so that adding or removing keys in the
        // filtered list leaves the loaded data as it was.
        ZKURefCountedPtr<IZKPropertyMap> const copy(ZKPropertyMapFactory().createPropertyMap(kEditorDataParserListBucket));
        ZKPropertyValue* const value =
            copy ? ZKPropertyValueFactory::private_create_calledFromMacro(kEditorDataParserListBucket, copy) : nullptr;
        // An option that cannot be copied is left out, and the rest are still tried.
        if (value == nullptr)
        {
            continue;
        }
        ZKPropertyCopierVisitorShallow copier(*copy);
        // The value was made around the still empty map; it refers to the same map, so the
        // properties copied here are seen through it.
        option->acceptPropertyVisitor(copier);
        allowed->addProperty(kPropertyType_propertymap, value);
    }
    return allowed;
}

// The shared lookup behind the part and texture getters: listKey picks the list within the
// category, and nameKey is the key compared with name. An unknown category leads to a null list,
// which findMap has to accept.
ZKURefCountedPtr<IZKPropertyMap> QXGUIAnimalEditorDataParser::findOption(ZKStringToken const& category,
                                                                         ZKPropertyKey const& listKey,
                                                                         ZKPropertyKey const& nameKey,
                                                                         ZKStringToken const& name) const
{
    ZKURefCountedPtr<IZKPropertyMap> const categoryData = getCategoryDataForAnimalFamily(category);
    ZKURefCountedPtr<IZKPropertyVector> const options =
        categoryData ? categoryData->getPropertyVector(listKey, nullptr) : nullptr;
    return ZKAPropertyMapList::findMap(options.get(), nameKey, name);
}

ZKURefCountedPtr<IZKPropertyMap> QXGUIAnimalEditorDataParser::getAllDataForMorphPart(ZKStringToken const& category,
                                                                                     ZKStringToken const& part) const
{
    // An empty part name is answered with null before any search, whereas getDataForTextureName
    // searches for whatever name it is given.
    return part.empty() ? nullptr : findOption(category, kEditorPartListToken, kEditorPartNameToken, part);
}

ZKURefCountedPtr<IZKPropertyMap> QXGUIAnimalEditorDataParser::getMorphForEditorOption(ZKStringToken const& category,
                                                                                      ZKStringToken const& part) const
{
    // Null has two meanings here: the part was not found, or it was found but has no base morph.
    ZKURefCountedPtr<IZKPropertyMap> const option = getAllDataForMorphPart(category, part);
    return option ? option->getPropertyMap(kEditorBaseMorphToken, nullptr) : nullptr;
}

// The returned reference points into data that mData keeps alive, or to the shared empty token.
// Copy it if it must last beyond the next initializeFromResourceData.
ZKStringToken const& QXGUIAnimalEditorDataParser::getMorphNameForEditorOption(ZKStringToken const& category,
                                                                              ZKStringToken const& part) const
{
    ZKURefCountedPtr<IZKPropertyMap> const morph = getMorphForEditorOption(category, part);
    return morph ? morph->getStringToken(kEditorMorphNameToken, ZKStringToken::sEmptyString)
                 : ZKStringToken::sEmptyString;
}

float QXGUIAnimalEditorDataParser::getMorphWeightForEditorOption(ZKStringToken const& category,
                                                                 ZKStringToken const& part) const
{
    ZKURefCountedPtr<IZKPropertyMap> const morph = getMorphForEditorOption(category, part);
    // A weight of 0.0 may be a stored value or stand for an unknown part, a part without a morph
    // or a morph without a level; a caller that has to tell them apart should ask
    // getMorphForEditorOption.
    return morph ? morph->getFloat(kEditorMorphEffectLevelToken, 0.0f) : 0.0f;
}

ZKURefCountedPtr<IZKPropertyMap> QXGUIAnimalEditorDataParser::getDataForTextureName(ZKStringToken const& category,
                                                                                    ZKStringToken const& texture) const
{
    return findOption(category, kEditorTextureGroupListToken, kEditorTextureNameToken, texture);
}

ZKStringToken const& QXGUIAnimalEditorDataParser::getNameForAttachmentByMorphPart(ZKStringToken const& category,
                                                                                  ZKStringToken const& part) const
{
    ZKURefCountedPtr<IZKPropertyMap> const option = getAllDataForMorphPart(category, part);
    // The attachment name is read from the option itself, not from its base morph, so a part
    // without a morph can still have one.
    return option ? option->getStringToken(kEditorAttachmentNameToken, ZKStringToken::sEmptyString)
                  : ZKStringToken::sEmptyString;
}

int QXGUIAnimalEditorDataParser::getRandomChanceParts(IZKPropertyMap const& category)
{
    // A category that sets no chance gets 50, the same default the textures use.
    return category.getInt(kRandomChancePartsToken, kEditorDataParserDefaultChance);
}

int QXGUIAnimalEditorDataParser::getRandomChanceTextures(IZKPropertyMap const& category)
{
    return category.getInt(kRandomChanceTexturesToken, kEditorDataParserDefaultChance);
}

// Each flag on the option can only forbid, so an option without flags is open to every animal. An
// animal without flags counts as an adult male that is no star.
bool QXGUIAnimalEditorDataParser::isAllowedByAnimalState(IZKPropertyMap const& animal, IZKPropertyMap const& option)
{
    bool const baby = animal.getBool(kIsBabyAnimalToken, false);
    bool const female = animal.getBool(kIsFemaleAnimalToken, false);
    bool const star = animal.getBool(kIsStarAnimalToken, false);
    // For a female baby that is no star, an option with only AdultDisable set passes, since that
    // flag is looked at for adults alone; one with FemaleDisable is refused, and so is one marked
    // IsStarAnimal. The last test works one way: a star animal may also use options that are not
    // marked.
    return !(baby && option.getBool(kBabyDisableToken, false)) && !(!baby && option.getBool(kAdultDisableToken, false)) &&
           !(female && option.getBool(kFemaleDisableToken, false)) &&
           !(!female && option.getBool(kMaleDisableToken, false)) && (star || !option.getBool(kIsStarAnimalToken, false));
}
