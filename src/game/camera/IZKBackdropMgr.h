#pragma once

class IZKBackdrop;
class IZKEntityMgr;
class IZKPropertyMap;
class ZKIdentifier;
class ZKUnicodeStringToken;
template <class T> class ZKURefCountedPtr;

// The backdrops a setting may show, by name, one of them main.
class IZKBackdropMgr
{
public:
    virtual ~IZKBackdropMgr() = default;
    // Replaces the file of a name already described.
    virtual void addBackdropDescription(ZKIdentifier const& name, ZKUnicodeStringToken const& file) = 0;
    // A new backdrop kept by the manager, or null (reported) when the file does not make one.
    virtual IZKBackdrop* createBackdrop(IZKEntityMgr& entities, ZKIdentifier const& name,
                                        ZKUnicodeStringToken const& file,
                                        ZKURefCountedPtr<IZKPropertyMap> const& settings) = 0;
    // The loaded backdrop of the name's file (names sharing a file share a backdrop), else a new one.
    virtual IZKBackdrop* getOrLoadBackdrop(ZKIdentifier const& name) = 0;
    // Loads, activates and makes main; its default camera becomes current. The current main
    // backdrop's name changes nothing.
    virtual void setMainBackdrop(ZKIdentifier const& name) = 0;
    virtual void activateBackdrop(ZKIdentifier const& name) = 0;
};
