#pragma once
#include "property/keys/ZKUPropertyTraits.h"

class IZKErrorHandler;

// The declared type of a property key: it decides how a value is read, written, copied and made
// live. Files name types by their texts, never by number. The enumerators are named after those
// texts and listed in the order of the description, which is the order look-ups scan; the numbers
// are what an "ePropertyType" value holds.
enum ZKPropertyType : int
{
    kPropertyType_int = 0,
    kPropertyType_UnsignedInt = 1,
    kPropertyType_float = 2,
    kPropertyType_bool = 3,
    kPropertyType_string = 4,
    kPropertyType_stringtoken = 5,
    kPropertyType_unicodestring = 6,
    kPropertyType_vector2 = 7,
    kPropertyType_vector3 = 8,
    kPropertyType_FloatList = 20,
    kPropertyType_IntList = 21,
    kPropertyType_unitvector3 = 9,
    kPropertyType_PropertyKey = 15,
    kPropertyType_PropCopier = 13,
    kPropertyType_Identifier = 40044,
    kPropertyType_MessageTypeID = 40043,
    kPropertyType_propertymap = 16,
    kPropertyType_propertypair = 19,
    kPropertyType_EntityOperatorList = 22,
    kPropertyType_PropertyMapOperatorList = 10002,
    kPropertyType_PropertyMapOperatorRandom = 10005,
    kPropertyType_EntPropMessageSender = 25,
    kPropertyType_eAttachmentType = 40003,
    kPropertyType_eArithmeticTestType = 40004,
    kPropertyType_eControllerType = 40005,
    kPropertyType_eControllerFactoryTypes = 40006,
    kPropertyType_eMotionType = 40007,
    kPropertyType_eCollisionLayer = 40008,
    kPropertyType_ListOfFloatLists = 23,
    kPropertyType_XMLRef = 17,
    kPropertyType_unicodestringtoken = 10,
    kPropertyType_ZKUTransform = 11,
    kPropertyType_EntityHandle = 12,
    kPropertyType_Interactable = 30003,
    kPropertyType_EntityOperator = 26,
    kPropertyType_propertyvector = 18,
    kPropertyType_eBlendModulator = 40009,
    kPropertyType_eBooleanEnum = 40010,
    kPropertyType_eHeadlookTarget = 40011,
    kPropertyType_eTouchRegionReactionTypeEnum = 40014,
    kPropertyType_eBlendSpaceID = 40015,
    kPropertyType_eBlendSpaceIDList = 30004,
    kPropertyType_eMovementMode = 40016,
    kPropertyType_eInteractionType = 40012,
    kPropertyType_eInteractionMessageType = 40013,
    kPropertyType_Texture = 50002,
    kPropertyType_eTextureStream = 24,
    kPropertyType_PropertyMapOperator = 20002,
    kPropertyType_PropertyMapOperatorPredicate = 12002,
    kPropertyType_ObjectDispenser = 12006,
    kPropertyType_PropertySetter = 12005,
    kPropertyType_StateCycler = 10006,
    kPropertyType_PropertyMapOperatorApplier = 12007,
    kPropertyType_CountChangedOperator = 12008,
    kPropertyType_ThrowResponse = 20003,
    kPropertyType_Message = 20004,
    kPropertyType_PropertyMapMessageSender = 12003,
    kPropertyType_TargetedPropertyMapMessageSender = 12004,
    kPropertyType_EntityPointer = 27,
    kPropertyType_ComparisonFactoryType = 40017,
    kPropertyType_ActionFactoryType = 40018,
    kPropertyType_MessageSender = 10003,
    kPropertyType_TargetedMessageSender = 10004,
    kPropertyType_JVRBodyPartTranslationTableSmPtr = 30002,
    kPropertyType_eMovementSpeed = 40019,
    kPropertyType_eEntityFacing = 40020,
    kPropertyType_ePerceptionInfoType = 40021,
    kPropertyType_eHighLevelBehaviorsEnum = 40022,
    kPropertyType_eNeedType = 40023,
    kPropertyType_ePropertyType = 14,
    kPropertyType_eBodyRegion = 40024,
    kPropertyType_eThrowResponseType = 40036,
    kPropertyType_eGameStateOperatorType = 40037,
    kPropertyType_eOperatorComponentType = 40038,
    kPropertyType_eDataSource = 40039,
    kPropertyType_ePerformanceType = 40040,
    kPropertyType_eImpulseGeneratorType = 40041,
    kPropertyType_UIStateID = 40042,
    kPropertyType_NavRep = 40033,
    kPropertyType_InputMode = 40034,
    kPropertyType_Resource = 50003,
    kPropertyType_BehaviorComponentTypeEnum = 40002,
    kPropertyType_SurfaceTypeEnum = 40025,
    kPropertyType_SoundSurfaceTypeEnum = 40026,
    kPropertyType_IALButtonEnum = 40027,
    kPropertyType_eSettingType = 40028,
    kPropertyType_eAnimalVoiceTraitValues = 40029,
    kPropertyType_QXSettingMode = 40030,
    kPropertyType_AttentionEventTypeEnum = 40031,
    kPropertyType_DirectionEnum = 40032,
    kPropertyType_ResourceType = 40035,
    kPropertyType_DevString = 55001,
    kPropertyType_DevPropertyMap = 55002,
    kPropertyType_NotSerialized = 55003,
    kPropertyType_Unknown = 55004,
};

constexpr unsigned int kNumPropertyTypes = 95;

template <>
ZKUPropertyTraits<ZKPropertyType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKPropertyType>::getEnumDesc();

// The type named by the text; an unknown text (or the null token) gives kPropertyType_int.
ZKPropertyType ConvertStringToPropertyTypeEnum(ZKStringToken const& text);
// As above, and an unknown text is reported to errors.
ZKPropertyType ConvertStringToPropertyTypeEnum(ZKStringToken const& text, IZKErrorHandler& errors);
// The type's text; a number that is no type gives "int".
ZKStringToken ConvertPropertyTypeEnumToString(ZKPropertyType type);
