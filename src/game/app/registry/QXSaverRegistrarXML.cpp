/*
 * Fills a map saver with savers keyed by property type, so that it can write values of those types
 * as XML. Construction does the work: the basic types' registrar is built as a member, and then
 * Register adds the game's types. Enumerations and lists go through two small templates, while
 * other types get a saver object of their own. Some savers receive the map saver itself; those for
 * throw responses and dispensers use it to write a property map in place of the original value.
 */
#include "game/app/registry/QXSaverRegistrarXML.h"

#include "ai/JVRBodyPartTranslationTableSaverXML.h"
#include "core/file/ZKUResourceType.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/app/registry/JVRBehaviorComponentTypes.h"
#include "game/app/registry/QXGUIStateIDs.h"
#include "game/app/registry/QXPropertySaverXMLObjectDispenser.h"
#include "game/app/registry/QXPropertySaverXMLThrowResponse.h"
#include "game/app/registry/QXSettingMode.h"
#include "game/app/registry/eQXThrowResponseType.h"
#include "game/tools/StringToEnumConverterInputMode.h"
#include "property/keys/AttachmentType.h"
#include "property/keys/ZKActionFactoryTypes.h"
#include "property/keys/ZKAttentionEventTypes.h"
#include "property/keys/ZKBlendModulatorTypes.h"
#include "property/keys/ZKBlendSpaceIDTypes.h"
#include "property/keys/ZKBodyRegionEnum.h"
#include "property/keys/ZKBooleanEnum.h"
#include "property/keys/ZKComparisonFactoryTypes.h"
#include "property/keys/ZKControllerFactoryTypes.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKEntityInteractionType.h"
#include "property/keys/ZKHeadlookTargetTypes.h"
#include "property/keys/ZKHighLevelBehaviors.h"
#include "property/keys/ZKImpulseGeneratorTypes.h"
#include "property/keys/ZKInteractionMessageType.h"
#include "property/keys/ZKMovementModeTypes.h"
#include "property/keys/ZKNeedTypeEnum.h"
#include "property/keys/ZKTouchRegionReactionType.h"
#include "property/keys/eGameStateOperatorType.h"
#include "property/keys/eOperatorComponentType.h"
#include "property/keys/ePerceptionInfoTypes.h"
#include "property/keys/ePerformanceTypes.h"
#include "property/keys/eZKCollisionLayer.h"
#include "property/keys/eZKDirection.h"
#include "property/keys/eZKEntityFacing.h"
#include "property/keys/eZKMovementSpeed.h"
#include "property/value/ZKPropertyLists.h"
#include "property/xml/ZKInteractableEntityPropertySaverXML.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKPropertySaverBinaryAsXML.h"
#include "property/xml/ZKPropertySaverBinaryTextureStream.h"
#include "property/xml/ZKPropertySaverXMLEntityHandle.h"
#include "property/xml/ZKPropertySaverXMLEntityOperatorList.h"
#include "property/xml/ZKPropertySaverXMLEnumFromString.h"
#include "property/xml/ZKPropertySaverXMLIALButton.h"
#include "property/xml/ZKPropertySaverXMLResource.h"
#include "property/xml/ZKPropertySaverXMLTemplateEnum.h"
#include "property/xml/ZKPropertySaverXMLTemplateList.h"
#include "property/xml/ZKPropertySaverXMLTexture.h"
#include "resource/eArithmeticTestType.h"
#include "resource/eControllerType.h"
#include "resource/eMotionType.h"

namespace
{
constexpr eAllocBucket kAllocBucketSavers = kAllocBucketGeneral;

// The saver that writes E's values by name.
template <class E> void registerEnum(ZKPropertyMapSaverXML& saver, ZKPropertyType type)
{
    // E selects the saver's class, while type is a separate run-time key. The compiler does not
    // tie the two together, so each call must pair an enumeration with its own property type.
    saver.addPropertySaver(type, new (kAllocBucketSavers) ZKPropertySaverXMLTemplateEnum<E>);
}

// The saver that writes each element of a list L as one child of the element type.
template <class L>
void registerList(ZKPropertyMapSaverXML& saver, ZKPropertyType type, ZKPropertyType element)
{
    // The element and allocator types are taken from L, so a caller names only the list type, and
    // lists with different allocators get different saver classes. The property type of the
    // elements can't be derived from L and is passed in.
    saver.addPropertySaver(
        type, new (kAllocBucketSavers)
                  ZKPropertySaverXMLTemplateList<typename L::value_type, typename L::allocator_type>(
                      saver, element));
}
} // namespace

// mBasicTypes is the first member of the class, so its constructor runs before the game's savers
// are added. Register uses mSaver and mSwizzler, both bound by the time the body runs. They are
// references, so the objects behind them must outlive any use of this one.
QXSaverRegistrarXML::QXSaverRegistrarXML(ZKPropertyMapSaverXML& saver, ZKUIMessageTypeIDFinder& types,
                                         IZKByteSwizzler const& swizzler)
    : mBasicTypes(saver, types), mSaver(saver), mSwizzler(swizzler)
{
    Register();
}

// Can be const because it changes the map saver behind a reference and not this object. The
// constructor has already called it once, so a further call would hand addPropertySaver a second
// set of savers for the same types.
void QXSaverRegistrarXML::Register() const
{
    constexpr eAllocBucket b = kAllocBucketSavers;
    ZKPropertyMapSaverXML& s = mSaver;
    registerEnum<eControllerType>(s, kPropertyType_eControllerType);
    registerEnum<eMotionType>(s, kPropertyType_eMotionType);
    registerEnum<eZKCollisionLayer>(s, kPropertyType_eCollisionLayer);
    registerEnum<ZKControllerFactoryTypes::eControllerFactoryTypes>(s, kPropertyType_eControllerFactoryTypes);
    registerEnum<JVRBehaviorComponentTypes::eComponentTypes>(s, kPropertyType_BehaviorComponentTypeEnum);
    s.addPropertySaver(kPropertyType_EntityOperatorList, new (b) ZKPropertySaverXMLEntityOperatorList(s));
    s.addPropertySaver(kPropertyType_Interactable, new (b) ZKInteractableEntityPropertySaverXML(s));
    s.addPropertySaver(kPropertyType_EntityHandle, new (b) ZKPropertySaverXMLEntityHandle);
    registerEnum<ZKBooleanEnum::eBooleanEnum>(s, kPropertyType_eBooleanEnum);
    registerEnum<AttachmentType>(s, kPropertyType_eAttachmentType);
    // The elements are lists themselves, so each one is written as a kPropertyType_FloatList
    // child. That type is not among those added in this function, so this list relies on a saver
    // registered elsewhere.
    registerList<ZKPropertyListOfFloatLists>(s, kPropertyType_ListOfFloatLists, kPropertyType_FloatList);
    registerEnum<eArithmeticTestType>(s, kPropertyType_eArithmeticTestType);
    registerEnum<eZKMovementSpeed>(s, kPropertyType_eMovementSpeed);
    registerEnum<eZKEntityFacing>(s, kPropertyType_eEntityFacing);
    registerEnum<ePerceptionInfoTypes>(s, kPropertyType_ePerceptionInfoType);
    registerEnum<ZKHighLevelBehaviors::eHighLevelBehaviors>(s, kPropertyType_eHighLevelBehaviorsEnum);
    registerEnum<ePerformanceTypes>(s, kPropertyType_ePerformanceType);
    registerEnum<ZKDataSourceType>(s, kPropertyType_eDataSource);
    registerEnum<ZKNeedTypeEnum::eNeedTypeEnum>(s, kPropertyType_eNeedType);
    registerEnum<ZKImpulseGeneratorTypes::eImpulseGenerator>(s, kPropertyType_eImpulseGeneratorType);
    s.addPropertySaver(kPropertyType_Texture, new (b) ZKPropertySaverXMLTexture);
    registerEnum<ZKBlendModulatorTypes::eBlendModulators>(s, kPropertyType_eBlendModulator);
    registerEnum<ZKHeadlookTargetTypes::eHeadlookTargets>(s, kPropertyType_eHeadlookTarget);
    registerEnum<ZKTouchRegionReactionType::eRegionReactionType>(s,
                                                                 kPropertyType_eTouchRegionReactionTypeEnum);
    registerEnum<ZKBlendSpaceIDTypes::eBlendSpaces>(s, kPropertyType_eBlendSpaceID);
    // Uses the element type registered just above: a list of three blend spaces gives three
    // children, each written by name like a single one. Removing that registration here would
    // affect this list too.
    registerList<ZKPropertyBlendSpaceIDList>(s, kPropertyType_eBlendSpaceIDList, kPropertyType_eBlendSpaceID);
    registerEnum<ZKMovementModeTypes::eMovementModes>(s, kPropertyType_eMovementMode);
    registerEnum<ZKActionFactoryTypes::eFactoryTypes>(s, kPropertyType_ActionFactoryType);
    registerEnum<ZKComparisonFactoryTypes::eFactoryTypes>(s, kPropertyType_ComparisonFactoryType);
    registerEnum<ZKEntityInteractionType::eInteractionType>(s, kPropertyType_eInteractionType);
    registerEnum<ZKInteractionMessageType::eInteractionMessageType>(s, kPropertyType_eInteractionMessageType);
    s.addPropertySaver(kPropertyType_JVRBodyPartTranslationTableSmPtr,
                       new (b) JVRBodyPartTranslationTableSaverXML(s));
    registerEnum<ZKBodyRegionEnum::eBodyRegion>(s, kPropertyType_eBodyRegion);
    s.addPropertySaver(kPropertyType_Resource, new (b) ZKPropertySaverXMLResource);
    s.addPropertySaver(kPropertyType_IALButtonEnum, new (b) ZKPropertySaverXMLIALButton);
    registerEnum<QXSettingMode>(s, kPropertyType_QXSettingMode);
    registerEnum<ZKAttentionEventTypes::eAttentionEvents>(s, kPropertyType_AttentionEventTypeEnum);
    registerEnum<eZKDirection>(s, kPropertyType_DirectionEnum);
    registerEnum<ZKUResourceType>(s, kPropertyType_ResourceType);
    registerEnum<eQXThrowResponseType>(s, kPropertyType_eThrowResponseType);
    registerEnum<eGameStateOperatorType>(s, kPropertyType_eGameStateOperatorType);
    registerEnum<eOperatorComponentType>(s, kPropertyType_eOperatorComponentType);
    registerEnum<QXGUIStateIDs::QXGUIStateIDTypesEnum>(s, kPropertyType_UIStateID);
    // This saver is built around a converter object and is not selected by an enumeration type, so
    // registerEnum, which passes no constructor arguments, can't make it.
    s.addPropertySaver(kPropertyType_InputMode,
                       new (b) ZKPropertySaverXMLEnumFromString(StringToEnumConverterInputMode()));
    // This saver and the dispenser's both keep a reference to s and call its saveProperty with a
    // map. As s owns them in turn, neither may be used once s is gone.
    s.addPropertySaver(kPropertyType_ThrowResponse, new (b) QXPropertySaverXMLThrowResponse(s));
    s.addPropertySaver(kPropertyType_ObjectDispenser, new (b) QXPropertySaverXMLObjectDispenser(s));
    // Texture streams go into the file as raw data, read back through the binary loaders.
    s.addPropertySaver(kPropertyType_eTextureStream,
                       new (b) ZKPropertySaverBinaryAsXML(
                           new (b) ZKPropertySaverBinaryTextureStream(mSwizzler), s.getErrorHandler()));
}
