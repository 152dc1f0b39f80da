#pragma once
#include "core/message/ZKUListener.h"
#include "entity/render/ZKCameraBase.h"

#include <array>

class IZKCameraDescriptionBase;

// The camera that shows one animal up close (camera type 5): the animal editor, the exhibit hub, the
// animal info and import screens. It hands their camera messages to its controller.
class QXCameraAnimalEditor : public ZKCameraBase, public ZKUListener
{
public:
    static constexpr int kType = 5;

    QXCameraAnimalEditor(IZKCameraDescriptionBase const& description, IZKUMessageHandler& bus);
    ~QXCameraAnimalEditor() override;

    int getCameraType() const override { return kType; }
    void resetToCurrentView() override {}
    void processMessage(ZKUMessage const& message) override;

private:
    static std::array<unsigned int, 10> subscribedTypes();
};
