#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKUListener.h"
#include "entity/render/ZKCameraBase.h"

class IZKCameraDescriptionBase;
class ZKString;

// The magic-moment camera (camera type 6): the stage view hands it an animal and itself, it flies
// to a view of the animal and back, and hands "SwitchToStageViewCamera" and "CameraRequest" to its
// controller.
class QXCameraMagicMoment : public ZKCameraBase, public ZKUListener
{
public:
    QXCameraMagicMoment(IZKCameraDescriptionBase const& description, IZKUMessageHandler& bus);
    ~QXCameraMagicMoment() override;

    static constexpr int kType = 6;

    int getCameraType() const override { return kType; }
    void processMessage(ZKUMessage const& message) override;

    // The stage camera's present view becomes the controller's default state; the animal and the
    // stage camera are kept. False, and nothing kept, when the handle finds no animal.
    bool initStart(ZKEntityHandle const& entity, ZKCameraBase& stageCamera);
    // The stage camera's present view becomes the view the moment flies back to.
    void initFinish(ZKCameraBase const& stageCamera);
    ZKEntityHandle const& getEntityHandle() const { return mEntity; }
    // Empty before a moment started.
    ZKString getStageViewCameraName() const;

private:
    ZKEntityHandle mEntity;
    ZKCameraBase* mpStageCamera = nullptr;
};
