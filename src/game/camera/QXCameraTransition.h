#pragma once
#include "core/message/ZKUListener.h"
#include "entity/render/ZKCameraBase.h"

class IZKCameraDescriptionBase;

// The transition camera: flies to another camera of its backdrop when told
// ("StartCameraTransition", passed to its controller).
class QXCameraTransition : public ZKCameraBase, public ZKUListener
{
public:
    QXCameraTransition(IZKCameraDescriptionBase const& description, IZKUMessageHandler& bus);
    ~QXCameraTransition() override;

    int getCameraType() const override { return 4; }
    void processMessage(ZKUMessage const& message) override;
};
