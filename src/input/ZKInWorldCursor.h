#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"

class IZKSettingManager;
class IZKUMessageHandler;
class IZKUResourceManager;
class ZKA2DScreenCursorHandler;
class ZKCreatableEntityWrapper;
class ZKUVector3;

// A player's cursor as an entity in the world: created the first time the 2-D cursor is visible in
// a setting (and again once that entity has died), then moved to the tool-plane point while the
// 2-D cursor stays visible. While it is hidden the entity stays where it was last placed.
class ZKInWorldCursor
{
public:
    static ZKStringToken const kDescription;
    static ZKStringToken const kName;

    // toolPlanePoint is the player's tool-plane cursor position, read at every update.
    ZKInWorldCursor(ZKA2DScreenCursorHandler const& screenCursor, IZKSettingManager const& settings,
                    IZKUResourceManager& resources, IZKUMessageHandler& bus, ZKUVector3 const& toolPlanePoint,
                    int player);
    ~ZKInWorldCursor();
    ZKInWorldCursor(ZKInWorldCursor const&) = delete;
    ZKInWorldCursor& operator=(ZKInWorldCursor const&) = delete;

    void update();
    ZKCreatableEntityWrapper const& getWrapper() const { return *mWrapper; }

private:
    void addInWorldEntity();
    void positionInWorldEntity();

    ZKA2DScreenCursorHandler const& mScreenCursor;
    IZKSettingManager const& mSettings;
    ZKURefCountedPtr<ZKCreatableEntityWrapper> mWrapper;
    ZKUVector3 const& mToolPlanePoint;
    int mPlayer;
};
