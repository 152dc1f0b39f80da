#pragma once
#include "core/message/ZKUListener.h"
#include "entity/render/ZKCameraBase.h"

#include <array>

class IZKCameraDescriptionBase;

// The stage-view camera of an exhibit (camera type 3): it hands the stage-view messages to its
// controller and is seen from the controller's apparent position once it has one.
class QXCameraStageView : public ZKCameraBase, public ZKUListener
{
public:
    QXCameraStageView(IZKCameraDescriptionBase const& description, IZKUMessageHandler& bus);
    ~QXCameraStageView() override;

    int getCameraType() const override { return 3; }
    ZKUVector3 const& getApparentPosition() const override;
    void processMessage(ZKUMessage const& message) override;

private:
    static std::array<unsigned int, 9> subscribedTypes();

    mutable ZKUVector3 mApparentPosition;
};
