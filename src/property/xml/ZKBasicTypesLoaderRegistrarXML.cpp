/*
 * Builds the loaders that turn XML elements into property values and enters each in the manager
 * under its property type. The constructor stores its arguments and calls Register, so the manager
 * is filled as soon as the registrar exists. Simple types get loaders that stand alone, while
 * container, operator and message types get loaders built on others. The vector, map and message
 * loaders are therefore created first, held in locals and passed by reference to the loaders that
 * depend on them. The map loader is also published through a static member of
 * ZKPropertyMapMessage.
 */
#include "property/xml/ZKBasicTypesLoaderRegistrarXML.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "property/cache/IZKArchetypeExpanderFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/xml/ZKPropertyLoaderXMLBool.h"
#include "property/xml/ZKPropertyLoaderXMLCountChangedPropertyMapOperator.h"
#include "property/xml/ZKPropertyLoaderXMLEntPropMapMessageSender.h"
#include "property/xml/ZKPropertyLoaderXMLFloat.h"
#include "property/xml/ZKPropertyLoaderXMLFloatList.h"
#include "property/xml/ZKPropertyLoaderXMLIdentifier.h"
#include "property/xml/ZKPropertyLoaderXMLInt.h"
#include "property/xml/ZKPropertyLoaderXMLIntList.h"
#include "property/xml/ZKPropertyLoaderXMLMessageTypeID.h"
#include "property/xml/ZKPropertyLoaderXMLNoOp.h"
#include "property/xml/ZKPropertyLoaderXMLPropMapPropMapMessageSender.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyKey.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyMapOperatorApplier.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyMapOperatorList.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyMapOperatorPredicate.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyPair.h"
#include "property/xml/ZKPropertyLoaderXMLPropertySetter.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyVector.h"
#include "property/xml/ZKPropertyLoaderXMLSelectPropertyCopier.h"
#include "property/xml/ZKPropertyLoaderXMLString.h"
#include "property/xml/ZKPropertyLoaderXMLStringToken.h"
#include "property/xml/ZKPropertyLoaderXMLTargetedPropertyMapMessageSender.h"
#include "property/xml/ZKPropertyLoaderXMLTemplateEnum.h"
#include "property/xml/ZKPropertyLoaderXMLUnicodeString.h"
#include "property/xml/ZKPropertyLoaderXMLUnicodeStringToken.h"
#include "property/xml/ZKPropertyLoaderXMLUnitVector3.h"
#include "property/xml/ZKPropertyLoaderXMLUnsignedInt.h"
#include "property/xml/ZKPropertyLoaderXMLVector2.h"
#include "property/xml/ZKPropertyLoaderXMLVector3.h"
#include "property/xml/ZKPropertyLoaderXMLZKATargetedMessageSender.h"
#include "property/xml/ZKPropertyLoaderXMLZKUMessage.h"
#include "property/xml/ZKPropertyLoaderXMLZKUTransform.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"

namespace
{
// Register allocates its loaders from this one bucket. It has to be a compile-time constant
// because it also serves as a template argument of the enum loader.
constexpr eAllocBucket kAllocBucketRegistrar = static_cast<eAllocBucket>(13);
}

ZKBasicTypesLoaderRegistrarXML::ZKBasicTypesLoaderRegistrarXML(
    ZKUXMLPropertyLoaderManager& loaders, IZKUResourceManager& resources, ZKPropertyMapFactory const& maps,
    IZKUMessageFactory& messages, IZKUMessageHandler& handler,
    IZKPropertyMapPredicateFactory const& predicates, IZKArchetypeExpanderFactory* expanders,
    IZKURandom const& random, IZKUGUIDGenerator& guids, ZKUResourceNameCollector* collector)
    : mLoaders(loaders), mResources(resources), mMaps(maps), mMessages(messages), mHandler(handler),
      mPredicates(predicates), mpExpanders(expanders), mRandom(random), mGuids(guids), mpCollector(collector)
{
    // Runs after the initializer list, since Register reads the members set there.
    Register();
}

ZKBasicTypesLoaderRegistrarXML::~ZKBasicTypesLoaderRegistrarXML()
{
    // Register is public and asks the factory for an expander on each call, so the factory has to
    // live as long as this object. With copying deleted, it cannot be freed by two registrars.
    delete mpExpanders;
}

void ZKBasicTypesLoaderRegistrarXML::Register() const
{
    constexpr eAllocBucket b = kAllocBucketRegistrar;
    ZKUXMLPropertyLoaderManager& r = mLoaders;
    // The enum loader reports through the manager's own error handler, so that handler must be
    // available before anything is registered.
    r.registerLoader(kPropertyType_ePropertyType,
                     new (b) ZKPropertyLoaderXMLTemplateEnum<ZKPropertyType, b>(r.getErrorHandler()));
    r.registerLoader(kPropertyType_int, new (b) ZKPropertyLoaderXMLInt);
    r.registerLoader(kPropertyType_float, new (b) ZKPropertyLoaderXMLFloat);
    r.registerLoader(kPropertyType_FloatList, new (b) ZKPropertyLoaderXMLFloatList);
    r.registerLoader(kPropertyType_IntList, new (b) ZKPropertyLoaderXMLIntList);
    r.registerLoader(kPropertyType_bool, new (b) ZKPropertyLoaderXMLBool);
    r.registerLoader(kPropertyType_vector3, new (b) ZKPropertyLoaderXMLVector3);
    r.registerLoader(kPropertyType_vector2, new (b) ZKPropertyLoaderXMLVector2);
    r.registerLoader(kPropertyType_unitvector3, new (b) ZKPropertyLoaderXMLUnitVector3);
    r.registerLoader(kPropertyType_stringtoken, new (b) ZKPropertyLoaderXMLStringToken);
    // The two types share a loader class but not an object. The registry owns what it is given, so
    // one pointer entered under two types would have two entries claiming it. The same holds for
    // the other loaders here: each object is registered once.
    r.registerLoader(kPropertyType_DevString, new (b) ZKPropertyLoaderXMLNoOp);
    r.registerLoader(kPropertyType_DevPropertyMap, new (b) ZKPropertyLoaderXMLNoOp);
    r.registerLoader(kPropertyType_string, new (b) ZKPropertyLoaderXMLString);
    r.registerLoader(kPropertyType_unicodestringtoken, new (b) ZKPropertyLoaderXMLUnicodeStringToken);
    r.registerLoader(kPropertyType_unicodestring, new (b) ZKPropertyLoaderXMLUnicodeString);
    r.registerLoader(kPropertyType_PropertyKey, new (b) ZKPropertyLoaderXMLPropertyKey);
    r.registerLoader(kPropertyType_UnsignedInt, new (b) ZKPropertyLoaderXMLUnsignedInt);
    r.registerLoader(kPropertyType_ZKUTransform, new (b) ZKPropertyLoaderXMLZKUTransform);
    // The pair loader gets the registry itself instead of particular loaders, as do the vector,
    // map and message loaders below. Through it a loader can be found by property type, so these
    // containers need no change here when a new element type is registered.
    r.registerLoader(kPropertyType_propertypair, new (b) ZKPropertyLoaderXMLPropertyPair(r));
    r.registerLoader(kPropertyType_PropCopier, new (b) ZKPropertyLoaderXMLSelectPropertyCopier);
    r.registerLoader(kPropertyType_Identifier, new (b) ZKPropertyLoaderXMLIdentifier);
    // The message type manager is dereferenced at once, so it has to be available when the
    // registrar is constructed.
    r.registerLoader(kPropertyType_MessageTypeID, new (b) ZKPropertyLoaderXMLMessageTypeID(
                                                      *ZKUMessageTypeManager::getMessageTypeManager()));
    // Held in a local because the list loaders in the loop below are built on this same object. It
    // has to exist before the loop, and the registry owns it from the next line on.
    auto* const vectors = new (b) ZKPropertyLoaderXMLPropertyVector(r, mpCollector);
    r.registerLoader(kPropertyType_propertyvector, vectors);
    // Three property types are read by one loader class. Each pass makes a separate loader and
    // tells it which type it stands for, and that argument is the sole difference between the
    // three.
    for (ZKPropertyType const list : {kPropertyType_PropertyMapOperatorList,
                                      kPropertyType_PropertyMapOperatorRandom, kPropertyType_StateCycler})
    {
        r.registerLoader(list,
                         new (b) ZKPropertyLoaderXMLPropertyMapOperatorList(*vectors, list, mRandom, mGuids));
    }
    // The expander factory is used here without a null check, which is why the constructor demands
    // one. The optional collector goes to this loader as well as to the vector loader, so both see
    // the same one.
    auto* const maps =
        new (b) ZKPropertyMapLoaderXML(mMaps, r, mpExpanders->createArchetypeExpander(), mpCollector);
    // The static is shared by the whole program: each run of Register overwrites it, so the
    // registrar that ran last supplies the map loader that property-map messages use.
    ZKPropertyMapMessage::sPropertyMapLoaderXML = maps;
    r.registerLoader(kPropertyType_propertymap, maps);
    // This loader and the next two read their maps through the map loader made above, so they must
    // come after it.
    r.registerLoader(kPropertyType_PropertyMapOperatorPredicate,
                     new (b) ZKPropertyLoaderXMLPropertyMapOperatorPredicate(*maps, mMaps, mPredicates));
    r.registerLoader(kPropertyType_PropertyMapOperatorApplier,
                     new (b) ZKPropertyLoaderXMLPropertyMapOperatorApplier(*maps));
    r.registerLoader(kPropertyType_CountChangedOperator,
                     new (b) ZKPropertyLoaderXMLCountChangedPropertyMapOperator(*maps));
    // Shared like the vector and map loaders: the plain, targeted and entity-property senders
    // below all take this object, so it must be created before them.
    auto* const messages = new (b) ZKPropertyLoaderXMLZKUMessage(r, mMessages);
    r.registerLoader(kPropertyType_Message, messages);
    // The two property-map senders are built on the map loader and not on the message loader, in
    // contrast to the senders that follow them.
    r.registerLoader(kPropertyType_PropertyMapMessageSender,
                     new (b) ZKPropertyLoaderXMLPropMapPropMapMessageSender(*maps, mHandler));
    r.registerLoader(kPropertyType_TargetedPropertyMapMessageSender,
                     new (b) ZKPropertyLoaderXMLTargetedPropertyMapMessageSender(*maps, mHandler));
    r.registerLoader(kPropertyType_MessageSender,
                     new (b) ZKPropertyLoaderXMLZKAMessageSender(mHandler, *messages));
    r.registerLoader(kPropertyType_TargetedMessageSender,
                     new (b) ZKPropertyLoaderXMLZKATargetedMessageSender(mHandler, *messages));
    // This sender needs the message factory directly, besides the handler and the shared message
    // loader.
    r.registerLoader(kPropertyType_EntPropMessageSender,
                     new (b) ZKPropertyLoaderXMLEntPropMapMessageSender(mHandler, mMessages, *messages));
    r.registerLoader(kPropertyType_PropertySetter, new (b) ZKPropertyLoaderXMLPropertySetter(*maps));
}
