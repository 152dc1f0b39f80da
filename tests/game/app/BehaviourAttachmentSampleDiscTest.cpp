// The setting's behavioural attachment manager on the baked sample disc: the animal's graph holds a
// toy through the kit manager its behaviour component was given, and the animal's perception,
// the toy's "IsAttached" and its body follow, through the program's own services.
#include "ai/JVRAIController.h"
#include "ai/JVRPerceptionController.h"
#include "ai/JVRPropKeys.h"
#include "animation/behaviour/ZKBehaviorComponentBase.h"
#include "animation/behaviour/ZKHavokBehavioralAttachmentManager.h"
#include "animation/behaviour/hkbSimpleCharacter.h"
#include "behaviour/hkbAttachmentManager.h"
#include "console/OS.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/entity/QXControllerManager.h"
#include "game/setting/QXSetting.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkMatrix3.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/ePerceptionInfoTypes.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <vector>

// Takes a toy through one full cycle of being made, noticed, held and let go, and checks after
// each stage that the parties involved agree. The graph's attachment kit does the holding. The
// setting's attachment manager, the animal's perception record and the toy's own property are then
// read to see that they followed. The stages depend on order: the toy must exist and have been
// perceived before it is attached, and frames must run between a change and the checks of the
// perception. The toy's inertia is saved at the start, because holding replaces it and letting go
// must restore it.
TEST(BehaviourAttachmentSampleDiscTest, TheAnimalHoldsAToyItsPerceptionKnowsItHolds)
{
    // Declared before the services, so the stepped clock is in place while they are built and is
    // destroyed after them.
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    // Without a save, the load reports the missing zoo files; nothing after it may report.
    unsigned int const loadReports = services.getReportCount();
    QXSettingManager& view = services.getSettingManager();
    auto* const setting = dynamic_cast<QXSetting*>(view.getSetting());
    ASSERT_NE(setting, nullptr);
    ZKHavokBehavioralAttachmentManager* const attachments = setting->getBehavioralAttachmentManager();
    ASSERT_NE(attachments, nullptr);
    IZKEntityMgr& entities = *setting->getEntityManager();
    ZKEntityHandle animal = entities.getEntity(ZKStringToken("Animal"));
    ASSERT_TRUE(animal.isValid());
    QXTimeHandler& time = services.getGameTime();
    // Plays n frames by hand instead of running the game loop: pump the console layer, advance the
    // game time, then update the setting manager, which thus runs on the new time.
    auto const frames = [&](unsigned int n)
    {
        for (unsigned int i = 0; i < n; ++i)
        {
            OSStandInPump();
            time.update();
            view.update();
        }
    };

    // The animal's graph attaches through the setting's kit manager.
    auto const* const component = dynamic_cast<ZKBehaviorComponentBase const*>(
        animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken)->get());
    ASSERT_NE(component, nullptr);
    hkbAttachmentManager* const kit = component->getAttachmentManager();
    // Both must be the same object: the test attaches through the component's kit and reads the
    // result from the setting's manager.
    ASSERT_EQ(kit, attachments->getAttachmentManager());

    // A toy that can be carried, made through the setting's entity manager and perceived.
    ZKURefCountedPtr<IZKPropertyMap> const creation(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    creation->setProperty(kDescriptionToken, ZKStringToken("Objects/Exhibit/ToyBall.dsc"),
                          kAllocBucketGeneral);
    creation->setProperty(kNameToken, ZKStringToken("CarriedToy"), kAllocBucketGeneral);
    // Starts the toy two units to the side of the animal and one above its origin, apart from the
    // place where it will be held.
    creation->setProperty(kPositionToken,
                          animal->getWorldTransform().getTranslation() + ZKUVector3(2.0f, 1.0f, 0.0f),
                          kAllocBucketGeneral);
    creation->setProperty(kControllerTypeToken, kControllerPhysics, kAllocBucketGeneral);
    creation->setProperty(kPerceivableToken, true, kAllocBucketGeneral);
    creation->setProperty(kPerceptionInfoTypeToken, static_cast<int>(ePerceptionInfo_Toy),
                          kAllocBucketGeneral);
    // Comes back as the attachable flag of the animal's perception record, which is checked before
    // the toy is attached.
    creation->setProperty(kAttachableToken, true, kAllocBucketGeneral);
    ZKEntityHandle toy = entities.createEntity(creation, ZKIdentifier(ZKStringToken("Toys")), 0);
    ASSERT_TRUE(toy.isValid());
    IZKPhysicsComponent const* const system = IZKPhysicsComponent::of(*toy.operator->());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getControllerType(), kControllerPhysics);
    std::vector<hkpRigidBody*> toyBodies;
    // The world holds the bodies of the whole exhibit, so the toy's are picked out by their
    // owner's GUID. Exactly one is required, since the handle below can name just one body.
    for (hkpRigidBody* const body : services.getPhysicsWorld().getWorld()->getRigidBodies())
    {
        if (ZKHavokUtil::ownerGUID(*body) == toy.getGUID())
        {
            toyBodies.push_back(body);
        }
    }
    ASSERT_EQ(toyBodies.size(), 1u);
    hkpRigidBody* const toyBody = toyBodies.front();
    // Kept from before the toy is held, to compare with the inertia it has after release.
    hkMatrix3 ownInertia;
    toyBody->getInertiaLocal(ownInertia);
    // Gives the perception a full refresh interval to take the new toy in before its record is
    // looked up.
    frames(JVRPerceptionController::kRefreshFrames);

    QXControllerManager& controllers = *setting->getControllerManager();
    std::vector<IZKController*> const* own = controllers.getEntityControllers(animal.getGUID());
    ASSERT_NE(own, nullptr);
    // The controllers are picked by position: the AI is the entity's second, and the perception is
    // first in the AI's list. The casts give null if another type stands there, so a changed order
    // stops the test here.
    auto const* const ai = dynamic_cast<JVRAIController const*>((*own)[1]);
    ASSERT_NE(ai, nullptr);
    auto const* const perception = dynamic_cast<JVRPerceptionController const*>(ai->getList()[0]);
    ASSERT_NE(perception, nullptr);
    // This pointer is kept and read again after the attach and the release, so the later checks
    // rely on the perception updating the record in place.
    ZKPerceptionInfo const* const record = perception->findKnownEntityInfo(toy.getGUID());
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->attachable);
    EXPECT_FALSE(record->attachedToMe);

    // The graph takes the toy in the animal's root bone, a little above it.
    hkbHandle holder;
    // The holder is given as a character and a bone, the held side as a rigid body. getHandleBody
    // turns the former into the body that carries the bone, which the position checks need.
    holder.m_character = component->getCharacter();
    holder.m_boneIndex = 0;
    holder.m_frame.m_translation = hkVector4{0.0f, 0.3f, 0.0f, 0.0f};
    hkbHandle held;
    held.m_rigidBody = toyBody;
    hkpRigidBody const* const jaw = hkbAttachmentManager::getHandleBody(holder);
    ASSERT_NE(jaw, nullptr);
    ASSERT_NE(kit->attachHandles(holder, held), nullptr);
    frames(JVRPerceptionController::kRefreshFrames);

    EXPECT_TRUE(record->attachedToMe);
    EXPECT_FALSE(record->attachedToAnotherAnimal);
    // The fallback is the opposite of the expected value, so a toy without the property fails here
    // instead of passing by default. The check after the release passes true for the same reason.
    EXPECT_TRUE(toy->getBool(kIsAttachedToken, false));
    ASSERT_EQ(attachments->getAttachedEntities().size(), 1u);
    EXPECT_EQ(attachments->getAttachedEntities()[0].getConst()->getName(), ZKStringToken("CarriedToy"));
    ZKEntityHandle answer;
    EXPECT_TRUE(attachments->entityIsAttacher(animal, answer));
    EXPECT_EQ(answer.getGUID(), toy.getGUID());
    EXPECT_TRUE(attachments->attachmentExists(animal, toy));
    // The order of the arguments matters: the holder comes first and the held entity second, so
    // the swapped pair must not be found.
    EXPECT_FALSE(attachments->attachmentExists(toy, animal));
    // Carried, the toy turns as a heavy body would and rides on the jaw's frame.
    hkMatrix3 carried;
    toyBody->getInertiaLocal(carried);
    EXPECT_FLOAT_EQ(carried.m_col0.x, 10.0f);
    // Updates the kit alone, with no physics step between this and the reads below, so toy and jaw
    // are compared at the same moment. With an unturned jaw at (1, 2, 3), the toy would be
    // expected at (1, 2.3, 3).
    kit->update(0.033f);
    hkVector4 const above = jaw->getTransform().transformPoint(hkVector4{0.0f, 0.3f, 0.0f, 0.0f});
    EXPECT_NEAR(toyBody->getPosition().x, above.x, 1e-4f);
    EXPECT_NEAR(toyBody->getPosition().y, above.y, 1e-4f);
    EXPECT_NEAR(toyBody->getPosition().z, above.z, 1e-4f);

    // A clean-up while the toy is still held forgets nothing.
    services.getMessageHandler().dispatchMessage(ZKUGUIDMessage(ZKUMsg::AttachmentCleanup, animal.getGUID()));
    EXPECT_EQ(attachments->getAttachedEntities().size(), 1u);

    // Let go, the toy is free again with its own inertia, and the animal knows it.
    EXPECT_TRUE(kit->detachAttachee(toyBody));
    frames(JVRPerceptionController::kRefreshFrames);
    EXPECT_FALSE(record->attachedToMe);
    EXPECT_FALSE(toy->getBool(kIsAttachedToken, true));
    EXPECT_TRUE(attachments->getAttachedEntities().empty());
    // Just the return value counts here; the handle was already filled by the earlier call.
    EXPECT_FALSE(attachments->entityIsAttacher(animal, answer));
    hkMatrix3 freed;
    toyBody->getInertiaLocal(freed);
    // Two diagonal entries are compared with the saved ones, the first being the entry that read
    // 10 while the toy was carried.
    EXPECT_FLOAT_EQ(freed.m_col0.x, ownInertia.m_col0.x);
    EXPECT_FLOAT_EQ(freed.m_col2.z, ownInertia.m_col2.z);
    // Compared with the count taken after the load, not with zero, because the load itself
    // reports.
    EXPECT_EQ(services.getReportCount(), loadReports);
}
