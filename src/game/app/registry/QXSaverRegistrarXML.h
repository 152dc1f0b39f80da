#pragma once
#include "property/xml/ZKBasicTypesSaverRegistrarXML.h"

class IZKByteSwizzler;

// The engine's basic XML savers first, then the game's: entity handles, entity-operator lists,
// interactables, buttons, textures, resources, the enumerations written by name, and texture
// streams as raw data. The map saver owns what is registered.
class QXSaverRegistrarXML
{
public:
    QXSaverRegistrarXML(ZKPropertyMapSaverXML& saver, ZKUIMessageTypeIDFinder& types,
                        IZKByteSwizzler const& swizzler);
    virtual ~QXSaverRegistrarXML() = default;
    QXSaverRegistrarXML(QXSaverRegistrarXML const&) = delete;
    QXSaverRegistrarXML& operator=(QXSaverRegistrarXML const&) = delete;

    void Register() const;

private:
    ZKBasicTypesSaverRegistrarXML mBasicTypes;
    ZKPropertyMapSaverXML& mSaver;
    IZKByteSwizzler const& mSwizzler;
};
