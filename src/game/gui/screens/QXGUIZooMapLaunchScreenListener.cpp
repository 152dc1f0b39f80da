/*
 * Finds the family to show through a chain of lookups: the instance's data or the message gives a
 * setting name, the setting's file gives a list of families, and the first entry is used.
 * processMessage returns before either setter runs when the chain breaks, so the animal data and
 * the viewing pen, when there is one, change together or not at all. Nothing is kept between
 * messages.
 */
#include "game/gui/screens/QXGUIZooMapLaunchScreenListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXNamedMapLoader.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValue.h"

QXGUIZooMapLaunchScreenListener::QXGUIZooMapLaunchScreenListener(IZKUMessageHandler& bus,
                                                                 IZKInstanceDataManager const& instances,
                                                                 IZKUResourceManager& resources,
                                                                 QXAnimalGameData& animals,
                                                                 QXGUI3DAnimalViewUIPreparer* viewingPen)
    : ZKUListener(bus), mInstances(instances), mResources(resources), mAnimals(animals), mpViewingPen(viewingPen)
{
    bus.subscribeToMessage(QXMessageTypes::SetupGUIForSetting, this);
}

void QXGUIZooMapLaunchScreenListener::processMessage(ZKUMessage const& message)
{
    // The type test has to come before the static_cast, which checks nothing itself; a message of
    // another kind gives a null request.
    ZKURefCountedPtr<IZKPropertyMap> const request =
        message.isPropertyMapMessage() ? static_cast<ZKPropertyMapMessage const&>(message).getVal() : nullptr;
    if (!request)
    {
        return;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const instance = mInstances.getSettingInstanceData(
        ZKIdentifier(request->getStringToken(kInstanceNameToken, ZKStringToken())));
    // The pointer may refer into the map held by instance or request, so both references have to
    // stay alive until the load below is done.
    ZKPropertyValue const* setting = instance ? &(*instance)[kSettingToken] : nullptr;
    // A missing instance and an instance whose setting equals the null property both end up with
    // the message's own value.
    if (setting == nullptr || !setting->isNotEqual(ZKPropertyValue::getNullProperty()))
    {
        setting = &(*request)[kSettingToken];
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const data = QXNamedMapLoader::load(mResources, *setting);
    ZKURefCountedPtr<IZKPropertyVector> const families =
        data ? data->getPropertyVector(kFamiliesForExhibitToken, nullptr) : nullptr;
    // The size test guards at(0), so an empty list ends the same way as a missing one.
    ZKPropertyValue const* const first = families && families->size() > 0 ? families->at(0) : nullptr;
    if (first == nullptr || !first->readsAs<ZKStringToken>())
    {
        return;
    }
    mAnimals.setCurrentFamily(first->get<ZKStringToken>());
    if (mpViewingPen != nullptr)
    {
        mpViewingPen->setCurrentFamily(first->get<ZKStringToken>());
    }
}
