/*
 * Keeps one layout in step with two bus messages, opening and closing it through GUI messages but
 * passing the animal by a direct command. The layout is looked up once in the constructor; if it
 * is null, the open and close messages still go out and the animal is not sent. Activation needs a
 * property map, while closing needs no payload.
 */
#include "game/gui/screens/QXGUIMagicMomentsListener.h"

#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
ZKStringToken const& magicMomentsLayoutName()
{
    static ZKStringToken const sName("MagicMoments");
    return sName;
}
} // namespace

QXGUIMagicMomentsListener::QXGUIMagicMomentsListener(IZKUMessageHandler& bus, IZKGUIManager& gui)
    : ZKUListener(bus), mpLayout(gui.findUILayoutByName(magicMomentsLayoutName())),
      mAnimal(QXScreenArguments::make({kPropertyType_UnsignedInt}))
{
    bus.subscribeToMessage(QXMessageTypes::ActivateMagicMomentScreen, this);
    bus.subscribeToMessage(QXMessageTypes::CloseMagicMomentScreen, this);
}

void QXGUIMagicMomentsListener::processMessage(ZKUMessage const& message)
{
    // Closing is handled before the payload check. Whatever else arrives is taken as an
    // activation, which holds while only these two types are subscribed.
    if (message.getTypeId() == QXMessageTypes::CloseMagicMomentScreen)
    {
        getMessageHandler().dispatchMessage(
            ZKGUIMessage(ZKUIMessageVals::CloseGUI, magicMomentsLayoutName()));
        return;
    }
    auto const* const request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (request != nullptr && request->getVal())
    {
        open(*request->getVal());
    }
}

void QXGUIMagicMomentsListener::open(IZKPropertyMap const& request)
{
    if (mpLayout == nullptr || !mpLayout->isOpen())
    {
        getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, magicMomentsLayoutName()));
    }
    if (mpLayout == nullptr || !mAnimal)
    {
        return;
    }
    // Without a second entity the null handle's GUID is written, so the reused argument never
    // carries over the previous animal.
    mAnimal->at(0)->get<unsigned int>() =
        request.getEntityHandle(kSecondEntityToken, ZKEntityHandle::Null).getGUID();
    mpLayout->sendCommand("setCurrentAnimalGuid", &mAnimal);
}
