#pragma once
#include "game/animal/QXGUIAnimalEditorDataParser.h"
#include "property/value/IZKPropertyMap.h"

// One family's animal-editor data, loaded at construction, read together with an animal's part
// selections: which option of a body part the animal has chosen, and where that option stands in
// the list the editor offers the animal. Options are the editor data's own maps (null for none).
class QXAnimalEditorData : public QXGUIAnimalEditorDataParser
{
public:
    // What the index lookups answer when nothing matches.
    static constexpr unsigned long kNoIndex = static_cast<unsigned long>(-1);

    QXAnimalEditorData(IZKUResourceManager const& resources, ZKUResourceName const& name, IZKErrorHandler& errors);
    QXAnimalEditorData(QXAnimalEditorData const&) = delete;
    QXAnimalEditorData& operator=(QXAnimalEditorData const&) = delete;

    ZKURefCountedPtr<IZKPropertyMap> getMorphOption(ZKStringToken const& bodyPart,
                                                    ZKStringToken const& morphPackage) const;
    ZKURefCountedPtr<IZKPropertyMap> getTextureOption(ZKStringToken const& bodyPart,
                                                      ZKStringToken const& texturePackage) const;
    // The package the animal's selection for the body part names; empty without one.
    static ZKStringToken const& getActiveMorphPackageName(IZKPropertyMap const& animal, ZKStringToken const& bodyPart);
    static ZKStringToken const& getActiveTexturePackageName(IZKPropertyMap const& animal,
                                                            ZKStringToken const& bodyPart);
    // The place of the first option named as the animal's chosen package among the category's
    // options its state allows; -1 when none of those is named so.
    static int findActivePartIndex(IZKPropertyMap const& animal, IZKPropertyMap const& category,
                                   ZKStringToken const& bodyPart);
    static int findActiveTextureIndex(IZKPropertyMap const& animal, IZKPropertyMap const& category,
                                      ZKStringToken const& bodyPart);
    static unsigned long findIndexOfPart(IZKPropertyVector const& options, ZKPropertyKey const& key,
                                         ZKStringToken const& value);

private:
    static ZKStringToken const& activePackageName(IZKPropertyMap const& animal, ZKStringToken const& bodyPart,
                                                  ZKPropertyKey const& key);
    static int indexOrNone(IZKPropertyVector const* options, ZKPropertyKey const& key, ZKStringToken const& value);
};
