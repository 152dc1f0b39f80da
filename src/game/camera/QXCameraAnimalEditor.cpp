/*
 * Links the bus to the controller of the animal-editor camera. The constructor subscribes to a
 * fixed set of message types, processMessage() passes what arrives to the controller, and the
 * destructor withdraws the same set.
 */
#include "game/camera/QXCameraAnimalEditor.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKCameraController.h"
#include "game/app/registry/QXMessageTypes.h"

QXCameraAnimalEditor::QXCameraAnimalEditor(IZKCameraDescriptionBase const& description, IZKUMessageHandler& bus)
    : ZKCameraBase(description), ZKUListener(bus)
{
    for (unsigned int type : subscribedTypes())
    {
        bus.subscribeToMessage(type, this);
    }
}

// Walks the same list as the constructor, so a type added there is withdrawn here too. The bus is
// still reachable, since the ZKUListener base is destroyed after this body.
QXCameraAnimalEditor::~QXCameraAnimalEditor()
{
    for (unsigned int type : subscribedTypes())
    {
        getMessageHandler().unsubscribeToMessage(type, this);
    }
}

// The values are the registries', known once they have run.
std::array<unsigned int, 10> QXCameraAnimalEditor::subscribedTypes()
{
    return {ZKAMsg::SwitchCameraView,
            ZKAMsg::AdjustCameraScaleFactor,
            ZKAMsg::SwitchToSnapshotThumbnailMode,
            ZKAMsg::SwitchToSnapshotButtonMode,
            ZKAMsg::SwitchToSnapshotFullBodyMode,
            ZKAMsg::SwitchToColorPickerCamera,
            ZKAMsg::RevertFromSnapshotMode,
            QXMessageTypes::ActivateExhibitHubScreen,
            QXMessageTypes::ActivateAnimalInfoScreen,
            QXMessageTypes::ActivateAnimalImportScreen};
}

// A message that comes while no controller is set is dropped.
void QXCameraAnimalEditor::processMessage(ZKUMessage const& message)
{
    if (IZKCameraController* const controller = getController())
    {
        controller->processMessage(message);
    }
}
