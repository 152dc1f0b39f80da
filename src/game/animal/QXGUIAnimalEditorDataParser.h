#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

class IZKErrorHandler;
class IZKPropertyVector;
class IZKUResourceManager;
class ZKPropertyKey;
class ZKStringToken;
class ZKUResourceName;

// Reads one family's animal-editor data: the body-part categories with their part and texture
// options, the colour palette and the voices. Without the data every lookup is empty. Names compare
// as tokens; the first match in list order wins.
class QXGUIAnimalEditorDataParser
{
public:
    QXGUIAnimalEditorDataParser(IZKUResourceManager const& resources, IZKErrorHandler& errors)
        : mResources(resources), mErrors(errors)
    {
    }

    // Replaces what was held; a resource that does not load leaves none, with a report.
    void initializeFromResourceData(ZKUResourceName const& name);

    ZKURefCountedPtr<IZKPropertyVector> getAllCategoriesForAnimalFamily() const;
    ZKURefCountedPtr<IZKPropertyMap> getCategoryDataForAnimalFamily(ZKStringToken const& category) const;
    // The first palette of "EditorColorPaletteList": colours of three channels, 0 to 255.
    ZKURefCountedPtr<IZKPropertyVector> getColorPaletteData() const;
    ZKURefCountedPtr<IZKPropertyMap> getVocalPerformanceData() const;
    ZKStringToken const& getUIVoiceSwitchValue() const;
    // The performances of the first voice entry of that "EditorVoiceOptionType".
    ZKURefCountedPtr<IZKPropertyVector> getSoundListForVoiceOption(int voice) const;

    static ZKURefCountedPtr<IZKPropertyVector> getMorphPartsForCategory(IZKPropertyMap const& category);
    // A new list of copies of the options the animal's state allows; null without a part list.
    static ZKURefCountedPtr<IZKPropertyVector> getMorphPartsForCategoryFiltered(IZKPropertyMap const& category,
                                                                              IZKPropertyMap const& animal);
    static ZKURefCountedPtr<IZKPropertyVector> getTexturesForCategory(IZKPropertyMap const& category);
    static ZKURefCountedPtr<IZKPropertyVector> getTexturesForCategoryFiltered(IZKPropertyMap const& category,
                                                                            IZKPropertyMap const& animal);
    // Null for an empty part name.
    ZKURefCountedPtr<IZKPropertyMap> getAllDataForMorphPart(ZKStringToken const& category,
                                                            ZKStringToken const& part) const;
    ZKURefCountedPtr<IZKPropertyMap> getMorphForEditorOption(ZKStringToken const& category,
                                                             ZKStringToken const& part) const;
    ZKStringToken const& getMorphNameForEditorOption(ZKStringToken const& category, ZKStringToken const& part) const;
    float getMorphWeightForEditorOption(ZKStringToken const& category, ZKStringToken const& part) const;
    ZKURefCountedPtr<IZKPropertyMap> getDataForTextureName(ZKStringToken const& category,
                                                           ZKStringToken const& texture) const;
    ZKStringToken const& getNameForAttachmentByMorphPart(ZKStringToken const& category,
                                                         ZKStringToken const& part) const;
    // Chances in percent that randomising changes the category's part or texture; 50 without one.
    static int getRandomChanceParts(IZKPropertyMap const& category);
    static int getRandomChanceTextures(IZKPropertyMap const& category);
    // Whether a baby/adult, female/male, star/non-star animal may have the option.
    static bool isAllowedByAnimalState(IZKPropertyMap const& animal, IZKPropertyMap const& option);

private:
    static ZKURefCountedPtr<IZKPropertyVector> filtered(IZKPropertyVector const* options, IZKPropertyMap const& animal);
    ZKURefCountedPtr<IZKPropertyMap> findOption(ZKStringToken const& category, ZKPropertyKey const& listKey,
                                                ZKPropertyKey const& nameKey, ZKStringToken const& name) const;

    IZKUResourceManager const& mResources;
    IZKErrorHandler& mErrors;
    ZKURefCountedConstPtr<IZKPropertyMap> mData;
};
