#pragma once
#include "game/camera/IQXCameraFactory.h"

class IZKUMessageHandler;

// The game's one camera factory: a "FirstPerson" description gives the free camera, every other
// one a plain camera, each with the description's lens, view, hide list, flags and shadow box.
class QXCameraFactory : public IQXCameraFactory
{
public:
    QXCameraFactory(IZKUMessageHandler& bus, float aspectRatio);

    // Null for a null description.
    ZKCameraBase* createCameraFromDescription(CameraCreationDescription* description) override;
    float getAspectRatio() const override { return mAspectRatio; }

private:
    IZKUMessageHandler& mBus;
    float mAspectRatio;
};
