#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKAGUICommunicator.h"
#include "core/string/ZKStringToken.h"

class IZKPropertyMap;
class IZKPropertyVector;
class IZKRCameraMgr;
class ZKRRenderer;

// Keeps a Flash element over an entity: shows it (with extra arguments) when an entity is set, hides
// it when the null handle is set, and every update tells the screen where the entity lies, at
// (-2000, -2000) when it is behind the camera. An entity that no longer resolves is not reported.
class QXEntityOverlayUpdater : public IZKUpdateable
{
public:
    static constexpr float kOffScreen = -2000.0f;

    QXEntityOverlayUpdater(IZKUMessageHandler& bus, ZKRRenderer const& renderer, ZKStringToken const& target,
                           char const* showAction, char const* updateAction, int elementIndex);

    void update() override;
    virtual void setEntity(ZKEntityHandle const& entity, ZKURefCountedPtr<IZKPropertyVector> extraArguments);
    virtual void setCameraManager(IZKRCameraMgr const* cameras) { mpCameras = cameras; }

private:
    void showOverlay(bool visible, IZKPropertyVector const* extraArguments);
    void updateOverlay();
    bool isInFrontOfCamera(ZKUVector3 const& point) const;

    ZKAGUICommunicator mGUI;
    ZKRRenderer const& mRenderer;
    IZKRCameraMgr const* mpCameras = nullptr;
    ZKStringToken mTarget;
    ZKEntityHandle mEntity;
    ZKURefCountedPtr<IZKPropertyVector> mShowArguments;
    ZKURefCountedPtr<IZKPropertyVector> mPosition;
    ZKURefCountedPtr<IZKPropertyMap> mShowMap;
    ZKURefCountedPtr<IZKPropertyMap> mUpdateMap;
};
