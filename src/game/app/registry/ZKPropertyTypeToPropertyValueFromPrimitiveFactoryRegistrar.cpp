/*
 * Fills the table that turns stored primitive values back into live ones. Plain types are copied,
 * some types have a factory that reads the stored value directly, and others go through two
 * stages: a shared vector or map factory makes the container live, then a second factory builds
 * the object from it. The constructor registers nothing; it keeps references to the services, and
 * registerCreators passes them on to the factories that need them.
 */
#include "game/app/registry/ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar.h"

#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/app/registry/QXEnumeratedPropertyTypes.h"
#include "game/app/registry/ZKBodyPartTranslationTableFromPrimitiveFactory.h"
#include "game/tools/QXObjectDispenserFromPrimitiveFactory.h"
#include "game/tools/QXThrowResponseFromPrimitiveFactory.h"
#include "property/convert/ZKCountChangedFromPrimitiveFactory.h"
#include "property/convert/ZKEnumeratedValueStringConverterFromPrimitiveFactory.h"
#include "property/convert/ZKIdentifierFromPrimitiveFactory.h"
#include "property/convert/ZKInteractableFromPrimitiveFactory.h"
#include "property/convert/ZKMessageFromPrimitiveFactory.h"
#include "property/convert/ZKMessageSenderFromPrimitiveFactory.h"
#include "property/convert/ZKMessageTypeIDFromPrimitiveFactory.h"
#include "property/convert/ZKOperatorApplierFromPrimitiveFactory.h"
#include "property/convert/ZKPreloadFromPrimitiveFactory.h"
#include "property/convert/ZKPropCopierFromPrimitiveFactory.h"
#include "property/convert/ZKPropMapMessageSenderFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyKeyFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper.h"
#include "property/convert/ZKPropertyMapFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyMapOperatorListFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyMapOperatorPredicateFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyPairFromPrimitiveFactory.h"
#include "property/convert/ZKPropertySetterFromPrimitiveFactory.h"
#include "property/convert/ZKPropertyValueCopier.h"
#include "property/convert/ZKPropertyVectorFromPrimitiveFactory.h"
#include "property/convert/ZKResourceNameFromPrimitiveFactory.h"
#include "property/convert/ZKSubtypeFromPrimitiveFactory.h"
#include "property/convert/ZKTargetedMessageSenderFromPrimitiveFactory.h"
#include "property/convert/ZKTargetedPropertyMapMessageSenderFromPrimitiveFactory.h"
#include "property/convert/ZKTextureFromPrimitiveFactory.h"
#include "property/convert/ZKTextureStreamFromPrimitiveFactory.h"
#include "property/convert/ZKVectorFromPrimitiveFactory.h"
#include "property/keys/ZKBlendSpaceIDTypes.h"

// Nothing is dereferenced here. mSettings and mDevice refer to the caller's handles themselves, so
// a target set later is seen through them, and the handle objects must live as long as this
// registrar.
ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar::
    ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar(
        IZKUMessageHandler& handler, IZKUMessageFactory const& messages,
        IZKPropertyMapPredicateFactory const& predicates, IZKURandom const& random, IZKUGUIDGenerator& guids,
        ZKPointerHandle<IZKSettingManager> const& settings, ZKUTimekeeper const& realTime,
        ZKPointerHandle<IZKRTextureFactory> const& device, IZKByteSwizzler const& swizzler,
        IZKErrorHandler& errors)
    : mHandler(handler), mMessages(messages), mPredicates(predicates), mRandom(random), mGuids(guids),
      mSettings(settings), mRealTime(realTime), mDevice(device), mSwizzler(swizzler), mErrors(errors)
{
}

// types receives the factories and is also passed to those that convert nested values by type,
// while keys goes to the map factories. No factory object is registered under two types; keep it
// so when adding one.
void ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar::registerCreators(
    ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueFromPrimitiveFactory>& types,
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper& keys, IZKUResourceManager& resources)
{
    // The factories stay in use after this call, so they come from the general bucket and not from
    // the frame one.
    constexpr eAllocBucket b = kAllocBucketGeneral;
    // For these types a copy of the stored value is the whole conversion.
    for (ZKPropertyType type :
         {kPropertyType_bool, kPropertyType_int, kPropertyType_UnsignedInt, kPropertyType_float,
          kPropertyType_IntList, kPropertyType_FloatList, kPropertyType_string, kPropertyType_stringtoken,
          kPropertyType_unicodestring, kPropertyType_unicodestringtoken, kPropertyType_vector3,
          kPropertyType_vector2, kPropertyType_ZKUTransform})
    {
        types.registerMapping(type, new (b) ZKPropertyValueCopier);
    }
    types.registerMapping(kPropertyType_PropertyKey, new (b) ZKPropertyKeyFromPrimitiveFactory);
    types.registerMapping(kPropertyType_Identifier, new (b) ZKIdentifierFromPrimitiveFactory);
    // An XMLRef gets a map factory of its own, built from the same arguments as the one for
    // propertymap below.
    types.registerMapping(kPropertyType_XMLRef,
                          new (b) ZKPropertyMapFromPrimitiveFactory(keys, resources, mErrors));
    types.registerMapping(kPropertyType_Resource, new (b) ZKResourceNameFromPrimitiveFactory);
    types.registerMapping(kPropertyType_MessageTypeID, new (b) ZKMessageTypeIDFromPrimitiveFactory);
    // types is passed while it is still being filled: a lookup made in a factory's constructor
    // would miss the types registered further down, so lookups have to wait until a value is
    // converted.
    types.registerMapping(kPropertyType_propertypair, new (b) ZKPropertyPairFromPrimitiveFactory(types));

    // The shared first stages of the two-stage factories: the stored container is made live first.
    auto* const vectors = new (b) ZKPropertyVectorFromPrimitiveFactory(types);
    types.registerMapping(kPropertyType_propertyvector, vectors);
    auto* const maps = new (b) ZKPropertyMapFromPrimitiveFactory(keys, resources, mErrors);
    types.registerMapping(kPropertyType_propertymap, maps);
    // Registers a type that is stored as a vector: the factory in second works from the live
    // vector, not the stored one. For Interactable, vectors makes the vector live and
    // ZKInteractableFromPrimitiveFactory builds the value from it.
    auto const fromVector = [&](ZKPropertyType type, IZKPropertyValueFromPrimitiveFactory* second)
    { types.registerMapping(type, new (b) ZKPreloadFromPrimitiveFactory(*vectors, second)); };
    // The same for a type stored as a map. vectors and maps must exist before the helpers are
    // called, since the helpers dereference them.
    auto const fromMap = [&](ZKPropertyType type, IZKPropertyValueFromPrimitiveFactory* second)
    { types.registerMapping(type, new (b) ZKPreloadFromPrimitiveFactory(*maps, second)); };

    types.registerMapping(kPropertyType_eBlendSpaceIDList,
                          new (b) ZKVectorFromPrimitiveFactory<ZKBlendSpaceIDTypes::eBlendSpaces>(mErrors));
    // The first stage here is a vector factory of its own and not the shared one, so this type
    // does not go through fromVector.
    types.registerMapping(kPropertyType_JVRBodyPartTranslationTableSmPtr,
                          new (b) ZKBodyPartTranslationTableFromPrimitiveFactory(
                              new (b) ZKPropertyVectorFromPrimitiveFactory(types), mErrors));
    types.registerMapping(kPropertyType_Texture, new (b) ZKTextureFromPrimitiveFactory(resources));
    // mDevice is passed as the handle, not as the texture factory behind it, because the handle
    // may still be empty while the table is filled.
    types.registerMapping(kPropertyType_eTextureStream,
                          new (b) ZKTextureStreamFromPrimitiveFactory(mDevice, mSwizzler, mErrors));
    fromVector(kPropertyType_Interactable, new (b) ZKInteractableFromPrimitiveFactory);
    fromMap(kPropertyType_ThrowResponse, new (b) QXThrowResponseFromPrimitiveFactory(mHandler, mErrors));
    fromVector(kPropertyType_PropCopier, new (b) ZKPropCopierFromPrimitiveFactory);
    fromMap(kPropertyType_Message, new (b) ZKMessageFromPrimitiveFactory(mMessages));
    fromMap(kPropertyType_MessageSender, new (b) ZKMessageSenderFromPrimitiveFactory(mHandler));
    types.registerMapping(kPropertyType_PropertyMapOperator,
                          new (b) ZKSubtypeFromPrimitiveFactory(types, mErrors));
    fromMap(kPropertyType_PropertyMapMessageSender,
            new (b) ZKPropMapMessageSenderFromPrimitiveFactory(mHandler));
    fromMap(kPropertyType_PropertySetter, new (b) ZKPropertySetterFromPrimitiveFactory);
    fromMap(kPropertyType_ObjectDispenser,
            new (b) QXObjectDispenserFromPrimitiveFactory(mHandler, mRandom, mSettings, mRealTime, mErrors));
    fromMap(kPropertyType_PropertyMapOperatorPredicate,
            new (b) ZKPropertyMapOperatorPredicateFromPrimitiveFactory(mPredicates));
    fromMap(kPropertyType_TargetedMessageSender,
            new (b) ZKTargetedMessageSenderFromPrimitiveFactory(mHandler));
    fromMap(kPropertyType_TargetedPropertyMapMessageSender,
            new (b) ZKTargetedPropertyMapMessageSenderFromPrimitiveFactory(mHandler));
    fromMap(kPropertyType_CountChangedOperator, new (b) ZKCountChangedFromPrimitiveFactory);
    fromMap(kPropertyType_PropertyMapOperatorApplier, new (b) ZKOperatorApplierFromPrimitiveFactory);
    // One factory class serves these three types, so the type is passed to tell them apart.
    for (ZKPropertyType list : {kPropertyType_PropertyMapOperatorList,
                                kPropertyType_PropertyMapOperatorRandom, kPropertyType_StateCycler})
    {
        fromMap(list, new (b) ZKPropertyMapOperatorListFromPrimitiveFactory(list, mRandom, mGuids));
    }
    QXEnumeratedPropertyTypes::registerFromPrimitive(types, mErrors);
    // The factory refers to mInputModes, a member, so this registrar must outlive the table it
    // filled.
    types.registerMapping(kPropertyType_InputMode,
                          new (b) ZKEnumeratedValueStringConverterFromPrimitiveFactory(mInputModes));
}
