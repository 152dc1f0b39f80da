/*
 * Controls the life of the pen's animal, with a non-empty mInstanceName as the sign that one is
 * held. Preparing generates instance data, stores it in the pen and hands name and GUID to the
 * subscribed views, which find or create the entity themselves. Unpreparing undoes this in an
 * order that clears the views' bare pointers before the entity's removal is requested.
 */
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/animal/IQXAnimalInstanceGenerator.h"
#include "game/animal/IQXFamilyDataSource.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXGUI3DAnimalViewHandler.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "game/setting/QXInstanceDataManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/model/ZKRPropKeys.h"
#include "sound/IZKSoundManager.h"

namespace
{
constexpr eAllocBucket kQXGUI3DAnimalViewUIPreparerValues = static_cast<eAllocBucket>(4);
} // namespace

// Only references are stored, so all six services must outlive this object.
QXGUI3DAnimalViewUIPreparer::QXGUI3DAnimalViewUIPreparer(IZKUMessageHandler& bus,
                                                         IQXAnimalInstanceGenerator& generator,
                                                         IZKInstanceDataManager& instances,
                                                         IZKSettingManager const& settings, IZKSoundManager& sound,
                                                         IQXFamilyDataSource const& families)
    : mBus(bus), mSound(sound), mGenerator(generator), mInstances(instances), mSettings(settings),
      mFamilies(families)
{
}

// Uses the current family, so setCurrentFamily has to come first. If the generator returns
// nothing, the name stays empty and a later call can try again. A view that subscribes after this
// has run is told nothing until the next animal is prepared.
void QXGUI3DAnimalViewUIPreparer::prepareAnimalViewSetting()
{
    if (!mInstanceName.empty())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const instance = mGenerator.createInstanceDataForNewAnimal(mCurrentFamily);
    if (!instance)
    {
        return;
    }
    ZKString name;
    // The counter is not reset between animals: family "Lion" gives "EditorLion1", and preparing
    // it again gives "EditorLion2". A lookup by the new name therefore does not find the previous
    // animal.
    name.printf("Editor%s%u", mCurrentFamily.getStr().c_str(), mNameCounter++);
    mInstanceName = ZKStringToken(name.c_str());
    instance->setProperty(kNameToken, mInstanceName, kQXGUI3DAnimalViewUIPreparerValues);
    for (QXGUI3DAnimalViewHandler* view : mSubscribers)
    {
        view->setViewedAnimal(mCurrentFamily, mInstanceName);
    }
    instance->removeProperty(kMeshInstanceAttachmentsDescToken);
    ZKStringToken const& pen = QXInstanceDataManager::getAnimalViewingPenInstanceID();
    mInstances.addEntityInstance(pen, instance);
    // Read after the instance was added, so a GUID assigned on adding is picked up; 0 means it has
    // none.
    unsigned int const guid = instance->getUnsignedInt(kGUIDToken, 0u);
    for (QXGUI3DAnimalViewHandler* view : mSubscribers)
    {
        view->setViewedGUID(guid);
    }
    setAnimalEditorSettingInInstanceData(mCurrentFamily);
}

void QXGUI3DAnimalViewUIPreparer::unprepareAnimalViewSetting()
{
    if (mInstanceName.empty())
    {
        return;
    }
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    // The GUID has to be fetched while mInstanceName is still set, because the entity is looked up
    // by it. It stays 0 if no view ever had the entity created, and then no removal message is
    // sent.
    ZKEntityHandle const spawned = entities != nullptr ? entities->getEntity(mInstanceName) : ZKEntityHandle();
    unsigned int const guid = spawned.isValid() ? spawned.getGUID() : 0;
    mInstances.deleteAllEntityInstancesInSetting(QXInstanceDataManager::getAnimalViewingPenInstanceID());
    for (QXGUI3DAnimalViewHandler* view : mSubscribers)
    {
        view->clearAllReferencesToEntityInSetting();
    }
    if (guid != 0)
    {
        mBus.dispatchMessage(ZKUGUIDMessage(ZKAMsg::RemoveSpawnedEntity, guid));
    }
    mInstanceName = ZKStringToken();
    // Reached only when an animal was held, so a caller that mutes the sounds without preparing
    // one has to unmute them itself.
    setAnimalAsAudible(true);
}

void QXGUI3DAnimalViewUIPreparer::setAnimalAsAudible(bool audible)
{
    mSound.triggerGlobalSoundEvent(ZKStringToken(audible ? "UnmuteAnimalSounds" : "MuteAnimalSounds"));
}

void QXGUI3DAnimalViewUIPreparer::setAnimalEditorSettingInInstanceData(ZKStringToken const& family)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = mFamilies.getFamilyData(family);
    auto const* const named = data ? data->getPropertyPointerConst<ZKUnicodeStringToken>(kEditorSettingToken) : nullptr;
    // A family without a viewing setting of its own leaves the pen's as it is.
    if (named != nullptr && !named->getStr().empty())
    {
        // The file stays set on the pen after the animal is gone, so a following family without
        // its own setting is shown in this one.
        mInstances.setSettingFile(QXInstanceDataManager::getAnimalViewingPenInstanceID(), *named);
    }
}
