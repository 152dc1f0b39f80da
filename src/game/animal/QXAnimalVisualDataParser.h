#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKPropertyVector;
class ZKPropertyKey;
class ZKStringToken;
class ZKUVector3;

// Knows how an animal's look lies in its instance data: morphs, texture-generation descriptions and
// their operations, the colour palette, attachments and body-part selections. Lookups return the
// live objects inside the given map (first match in list order), so changes through them change the
// animal. In the matching operations the first map is the source, the second the target.
class QXAnimalVisualDataParser
{
public:
    static ZKURefCountedPtr<IZKPropertyVector> getMorphData(IZKPropertyMap const& map);
    static ZKURefCountedPtr<IZKPropertyMap> getMorphDataEntry(IZKPropertyMap const& map, ZKStringToken const& morph);
    // 0.0 without the morph or its weight.
    static float getMorphWeight(IZKPropertyMap const& map, ZKStringToken const& morph);
    static ZKURefCountedPtr<IZKPropertyVector> getTextureGenDescs(IZKPropertyMap const& map);
    // The operations of the first description of that name; null when it has none.
    static ZKURefCountedPtr<IZKPropertyVector> getTextureData(IZKPropertyMap const& map, ZKStringToken const& texture);
    // Null for an empty mask name.
    static ZKURefCountedPtr<IZKPropertyMap> getTextureMaskData(IZKPropertyMap const& map, ZKStringToken const& texture,
                                                               ZKStringToken const& mask);
    static ZKURefCountedPtr<IZKPropertyVector> getTextureColorIDColors(IZKPropertyMap const& map);
    static ZKURefCountedPtr<IZKPropertyVector> getAnimalPartSelectionList(IZKPropertyMap const& map);
    static ZKURefCountedPtr<IZKPropertyMap> getAnimalPartSelectionData(IZKPropertyMap const& map,
                                                                       ZKStringToken const& bodyPart);
    static bool isBabyAnimal(IZKPropertyMap const& map);
    static bool isFemaleAnimal(IZKPropertyMap const& map);
    // The attachment-name list; an animal without an attachment description gets an empty one,
    // so a name can always be added. Null when the description has no list.
    static ZKURefCountedPtr<IZKPropertyVector> getAttachmentData(IZKPropertyMap& map);

    // Nothing without a palette or with an index outside it.
    static void setTextureColorIDColor(IZKPropertyMap& map, unsigned long index, ZKUVector3 const& color);
    // Every operation's "LayerBlenderColor" becomes its palette colour plus its modifier, clamped
    // to 0..1; operations with no palette colour are left alone.
    static void updateAfterColorIDColorChange(IZKPropertyMap& map);
    static void matchAllColorIDColors(IZKPropertyMap const& source, IZKPropertyMap& target);
    // Each body part both animals have takes the source's selection; the target gains no parts.
    static void matchSelectionData(IZKPropertyMap const& source, IZKPropertyMap& target);
    static void matchAnimalMorphSelectionData(IZKPropertyMap const& source, IZKPropertyMap& target);
    static void matchAnimalTextureSelectionData(IZKPropertyMap const& source, IZKPropertyMap& target);
    static void matchPartPropertyInSelectionData(IZKPropertyMap const& source, IZKPropertyMap& target,
                                                 ZKPropertyKey const& key);
    // The operation's "LayerBlenderColor" becomes its palette colour plus its modifier, clamped to
    // 0..1; nothing when its "TextureColorID" is outside the palette.
    static void updateOperationColor(IZKPropertyMap& operation, IZKPropertyVector const& palette);
};
