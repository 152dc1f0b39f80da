/*
 * Describes the ragdoll controller to the kit's reflection, so that its members can be found by
 * name and offset and an object can be built or torn down in raw memory. The helper struct is a
 * friend of the controller, which lets the member table take offsets of private fields. That table
 * feeds the class record, while the type info carries the construct and destroy functions. All of
 * it is constant data, and the member count has to agree in three places: the declaration, the
 * definition and the class record.
 */
#include "animation/nodes/ZKGraphNodeClasses.h"

#include "animation/nodes/ZKRagdollController.h"
#include "behaviour/hkbNodeClasses.h"
#include "physkit/hkClass.h"
#include "physkit/hkKitClasses.h"
#include "physkit/hkTypeInfo.h"

#include <new>
#include <typeinfo>

// The controller's members are its own; the record reads their places here.
struct ZKRagdollControllerReflection
{
    using C = ZKRagdollController;
    // Flag for the entries that hold working state, such as the control data, the kit controller
    // and the frame lists that exist only between preGenerate and postGenerate.
    static constexpr int kIgnored = hkClassMember::SERIALIZE_IGNORED;
    static hkClassMember const members[18];

    // A loaded controller belongs to no character until one takes it.
    static void finish(void* object, int flag)
    {
        static_cast<void>(flag);
        // Placement new allocates nothing: the constructor runs in the caller's memory, and
        // members with initializers start from those whatever the memory held. A null object is
        // skipped.
        if (object)
            new (object) ZKRagdollController(nullptr, true, true);
    }
    // Runs the destructor only and leaves the memory to the caller. Unlike finish it does not test
    // for null, so it needs a constructed object.
    static void cleanup(void* object) { static_cast<ZKRagdollController*>(object)->~ZKRagdollController(); }
};

// The published names differ from the field names in places: "currentRagdollHighResPoseLocal" is
// m_currentPose. Offsets come from member pointers, so reordering the fields needs no change here.
// The first nine entries carry no flag, the last nine are ignored by serialization.
hkClassMember const ZKRagdollControllerReflection::members[18] = {
    {"character", nullptr, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_STRUCT,
     hkbMemberOffset(&C::m_character)},
    {"ragdollInstance", &hkaRagdollInstanceClass, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_STRUCT,
     hkbMemberOffset(&C::m_ragdollInstance)},
    {"firstGenerateAfterRagdollIsAddedToWorld", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_firstGenerateAfterRagdollIsAddedToWorld)},
    {"firstGenerateAfterRigidBodyControllerActive", nullptr, hkClassMember::TYPE_BOOL,
     hkClassMember::TYPE_VOID, hkbMemberOffset(&C::m_firstGenerateAfterRigidBodyControllerActive)},
    {"autoAddRemoveRagdollToWorld", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_autoAddRemoveRagdollToWorld)},
    {"enabled", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID, hkbMemberOffset(&C::m_enabled)},
    {"currentRagdollHighResPoseLocal", nullptr, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_QSTRANSFORM,
     hkbMemberOffset(&C::m_currentPose)},
    {"isPoweredControllerEnabled", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_isPoweredControllerEnabled)},
    {"isRigidBodyControllerEnabled", nullptr, hkClassMember::TYPE_BOOL, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_isRigidBodyControllerEnabled)},
    {"poweredRagdollControlData", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_poweredControlData), kIgnored},
    {"rigidBodyRagdollControlData", nullptr, hkClassMember::TYPE_ARRAY, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_rigidBodyControlData), kIgnored},
    {"ragdollRigidBodyController", nullptr, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_rigidBodyController), kIgnored},
    {"poweredRagdollControlDataIndex", nullptr, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_poweredIndex), kIgnored},
    {"poweredRagdollControlDataWeight", nullptr, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_poweredWeight), kIgnored},
    {"poweredRagdollTargetHighResPoseLocal", nullptr, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_poweredTargetPose), kIgnored},
    {"rigidBodyRagdollControlDataIndex", nullptr, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_rigidBodyIndex), kIgnored},
    {"rigidBodyRagdollTargetHighResPoseLocal", nullptr, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_rigidBodyTargetPose), kIgnored},
    {"motionTypes", nullptr, hkClassMember::TYPE_POINTER, hkClassMember::TYPE_VOID,
     hkbMemberOffset(&C::m_motionTypes), kIgnored},
};

// The parent given here is the referenced object's record, although the C++ base is
// hkbRagdollController. No defaults are supplied.
hkClass const ZKRagdollControllerClass("ZKRagdollController", &hkReferencedObjectClass,
                                       sizeof(ZKRagdollController), ZKRagdollControllerReflection::members,
                                       18, 0, 0, nullptr, 0, nullptr, nullptr, nullptr, true);
hkTypeInfo const ZKRagdollControllerTypeInfo("ZKRagdollController", &ZKRagdollControllerReflection::finish,
                                             &ZKRagdollControllerReflection::cleanup,
                                             &typeid(ZKRagdollController));
