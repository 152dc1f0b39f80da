#pragma once

class ZKPropertyMapSaverXML;
class ZKUIMessageTypeIDFinder;

// Registers the engine's XML savers of the basic, container, message and operator types with the
// map saver, which owns them; the map saver itself is the saver of "propertymap".
class ZKBasicTypesSaverRegistrarXML
{
public:
    ZKBasicTypesSaverRegistrarXML(ZKPropertyMapSaverXML& saver, ZKUIMessageTypeIDFinder& types);
    virtual ~ZKBasicTypesSaverRegistrarXML() = default;
    ZKBasicTypesSaverRegistrarXML(ZKBasicTypesSaverRegistrarXML const&) = delete;
    ZKBasicTypesSaverRegistrarXML& operator=(ZKBasicTypesSaverRegistrarXML const&) = delete;

    void Register() const;

private:
    ZKPropertyMapSaverXML& mSaver;
    ZKUIMessageTypeIDFinder& mTypes;
};
