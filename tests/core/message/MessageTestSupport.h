#pragma once
// Shared pieces of the message tests: property maps, XML elements from text, the system layer
// (for wide text), and message types registered per test and forgotten after it.
#include "core/math/IZKErrorHandler.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALWii.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "property/PropertyMapTestSupport.h"
#include "support/RecordingErrorHandler.h"

#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <vector>

class MessageTest : public PropertyMapTest
{
protected:
    MessageTest() : mXMLSetter(mXMLAllocator.get())
    {
        SAL::setInstance(&mSal);
        ZKUMessageTypeManager::setErrorHandler(&mErrors);
    }
    ~MessageTest() override
    {
        ZKUMessageFactory::shutdown();
        ZKUMessageTypeManager::shutdown();
        ZKUMessageTypeManager::setErrorHandler(nullptr);
        SAL::setInstance(nullptr);
        mDocuments.clear();
        ZKUXMLUtil::cleanupZKUXMLUtilStatics();
    }

    // Binds the names to consecutive ids from first on, as a registry does.
    static void registerTypes(unsigned int first, std::initializer_list<char const*> names)
    {
        ZKUMessageTypeManager* const types = ZKUMessageTypeManager::getMessageTypeManager();
        types->setNextTypeId(first);
        for (char const* name : names)
        {
            types->assignNextTypeId(ZKStringToken(name));
        }
    }
    static unsigned int typeId(char const* name)
    {
        return ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(ZKStringToken(name));
    }
    // The first element of the text, alive until the end of the test.
    ZKUXMLNode const& element(char const* text)
    {
        mDocuments.emplace_back();
        EXPECT_TRUE(mDocuments.back().loadData(text)) << text;
        return *mDocuments.back().getFirstChild();
    }

    SALWii mSal;
    RecordingErrorHandler mErrors;
    std::unique_ptr<ZKUXMLPoolAllocator<20, 1, 1, 1, 1, 40>> mXMLAllocator =
        std::make_unique<ZKUXMLPoolAllocator<20, 1, 1, 1, 1, 40>>();
    ZKUXMLAllocatorSingletonSetter mXMLSetter;
    std::list<ZKUXMLDocument> mDocuments;
};
