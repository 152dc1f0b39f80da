#pragma once
// The XML property tests with the engine's registrars run: every basic, container, message and
// operator type, over a real bus and message factory with the message types "Ping" (7, a plain
// message) and "Pong" (8, a property-map message).
#include "core/math/IZKURandom.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/xml/ZKUXMLDocument.h"
#include "logic/IZKPropertyMapPredicateFactory.h"
#include "property/cache/IZKArchetypeExpanderFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/xml/PropertyXMLTestSupport.h"
#include "property/xml/ZKBasicTypesLoaderRegistrarXML.h"
#include "property/xml/ZKBasicTypesSaverRegistrarXML.h"

#include "core/message/BusTestSupport.h"

#include <list>
#include <memory>
#include <string>

// Passes when the map holds "Pass" true.
class FlagPredicate : public IZKPropertyMapPredicate
{
public:
    bool check(IZKPropertyMap& map) override { return map.getBool(ZKPropertyKey(ZKStringToken("Pass"))); }
};

class FlagPredicates : public IZKPropertyMapPredicateFactory
{
public:
    ZKURefCountedPtr<IZKPropertyMapPredicate> createPropertyMapPredicate(IZKPropertyMap&) const override
    {
        return new FlagPredicate;
    }
};

class PassThroughExpanders : public IZKArchetypeExpanderFactory
{
public:
    IZKArchetypeExpander* createArchetypeExpander() const override
    {
        return new PassThroughArchetypeExpander;
    }
};

// Always the first: runs are reproducible.
class FirstChoice : public IZKURandom
{
public:
    int getRandomInteger() const override { return 0; }
    float getRandomFloat() const override { return 0; }
    // The lower bound is returned and the upper one ignored, so a range such as 3 to 9 yields 3.
    int getRandomInteger(int a, int) const override { return a; }
    float getRandomFloat(float a, float) const override { return a; }
    int chooseIndex(unsigned long) const override { return 0; }
};

class CompositeXMLTest : public PropertyXMLTest
{
protected:
    CompositeXMLTest()
    {
        ZKUMessageTypeManager::setErrorHandler(&mErrors);
        ZKUMessageTypeManager* const types = ZKUMessageTypeManager::getMessageTypeManager();
        // Ids are handed out in sequence from 7, so the order of the next two calls decides that
        // Ping is 7 and Pong 8. The prototypes below and FakeMessageTypes in the base fixture use
        // the same numbers and must change together with them.
        types->setNextTypeId(7);
        types->assignNextTypeId(ZKStringToken("Ping"));
        types->assignNextTypeId(ZKStringToken("Pong"));
        mMessages.registerMessagePrototype(7, new ZKUMessage(7));
        mMessages.registerMessagePrototype(8, new ZKPropertyMapMessage(8, nullptr));
        declare("type", kPropertyType_stringtoken);
        declare("msg", kPropertyType_Message);
        declare("PropCopier", kPropertyType_PropCopier);
        declare("CopyAll", kPropertyType_bool);
        declare("PropertyKey", kPropertyType_PropertyKey);
        declare("Operator", kPropertyType_PropertyMapOperator);
        declare("KeyToSet", kPropertyType_PropertyKey);
        declare("Size", kPropertyType_int);
        declare("Pass", kPropertyType_bool);
    }
    ~CompositeXMLTest() override
    {
        // Frees the parsed documents before the message types are shut down; left to the member's
        // own destructor, this would come after.
        mDocuments.clear();
        ZKUMessageTypeManager::shutdown();
        // The handler is static state pointing at mErrors, which dies with this fixture, so it
        // must not stay set for the next test.
        ZKUMessageTypeManager::setErrorHandler(nullptr);
    }

    // The first element of the text, alive until the end of the test.
    ZKUXMLNode const& element(std::string const& text)
    {
        // A list never moves its elements, so references returned by earlier calls stay valid when
        // another document is added.
        mDocuments.emplace_back();
        EXPECT_TRUE(mDocuments.back().loadData(text.c_str())) << text;
        return *mDocuments.back().getFirstChild();
    }
    // The element's value through the loader of its "type"; null when none.
    std::unique_ptr<ZKPropertyValue> load(std::string const& text)
    {
        ZKUXMLNode const& node = element(text);
        IZKPropertyLoaderXML* const loader = mLoaders.getLoader(node, nullptr, nullptr);
        return std::unique_ptr<ZKPropertyValue>(
            loader != nullptr ? loader->loadProperty(node, kAllocBucketGeneral) : nullptr);
    }
    // The element the saver of type writes for value under name, without line breaks and
    // indentation; "" when none.
    std::string save(char const* name, ZKPropertyType type, ZKPropertyValue const& value)
    {
        std::unique_ptr<ZKUXMLNode> const node(
            mSaver.saveSingleProperty(ZKPropertyKey(ZKStringToken(name)), type, value, nullptr));
        std::string text = node ? toString(*node) : "";
        // This removes every line break and tab, including those inside a value, so the text
        // cannot show whether a value kept them.
        std::erase_if(text, [](char c) { return c == '\n' || c == '\t'; });
        return text;
    }
    // The reference points into value, so the owner must outlive its use. If value is null or
    // holds another type, the test is marked failed and a shared default T is returned, which lets
    // the caller go on without a null dereference; T must therefore be default constructible.
    template <class T> static T const& held(std::unique_ptr<ZKPropertyValue> const& value)
    {
        EXPECT_TRUE(value && value->tryGet<T>() != nullptr);
        static T const sNone{};
        return value && value->tryGet<T>() != nullptr ? *value->tryGet<T>() : sNone;
    }
    // The arguments are inserted without escaping, so they must already be valid XML; children may
    // be empty or hold several elements, such as the result of message.
    static std::string property(char const* name, char const* type, std::string const& children)
    {
        return std::string("<Property name=\"") + name + "\" type=\"" + type + "\">" + children +
               "</Property>";
    }
    static std::string message(char const* type)
    {
        return std::string("<Property name=\"type\" type=\"stringtoken\" val=\"") + type + "\"/>";
    }

    ZKUMessageManager mBus;
    ZKUMessageFactory mMessages;
    FlagPredicates mPredicates;
    FirstChoice mRandom;
    ZKUGUIDGenerator mGuids{100};
    // The initialiser passes on the bus, factory, predicates, random source and GUID generator, so
    // those members must stay declared above it. The base constructor has already filled mLoaders
    // with the plain types by then.
    ZKBasicTypesLoaderRegistrarXML mLoaderRegistrar{
        mLoaders, mResources, mMapFactory, mMessages, mBus, mPredicates, new PassThroughExpanders,
        mRandom,  mGuids,     nullptr};
    ZKBasicTypesSaverRegistrarXML mSaverRegistrar{mSaver, mMessageTypes};
    std::list<ZKUXMLDocument> mDocuments;
};
