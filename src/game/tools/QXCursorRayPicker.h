#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "physics/IZKWorldRayCast.h"

class IZKPickingRayProvider;
class IZKPropertyMap;
class IZKSettingManager;

// Casts a player's cursor ray into the current setting once a frame and keeps every hit within
// 400 units, nearest first, bare surfaces included. The layer is the map's "CollisionLayer", read
// live so that a switcher can change it; a map without one picks on "CollidesWithVisibleAndPicking".
class QXCursorRayPicker
{
public:
    static constexpr float kPickLength = 400.0f;

    QXCursorRayPicker(IZKPickingRayProvider const& ray, IZKSettingManager const& settings, unsigned int id,
                      ZKURefCountedPtr<IZKPropertyMap> map);

    void update();
    unsigned int getId() const { return mId; }
    IZKWorldRayCast::Hits const& getOutputs() const { return mOutputs; }
    eZKCollisionLayer getCollisionLayer() const;

private:
    IZKPickingRayProvider const& mRay;
    IZKWorldRayCast::Hits mOutputs;
    IZKSettingManager const& mSettings;
    unsigned int mId;
    ZKURefCountedPtr<IZKPropertyMap> mMap;
};
