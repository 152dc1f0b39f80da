#pragma once
// Shared pieces of the property tests: the value pools owned per test, value creation, and a
// measure of what the memory manager has handed out.
#include "property/value/ZKPropertyValueFactory.h"

#include "support/MemoryManagerUse.h"

#include <gtest/gtest.h>

#include <utility>

template <class T> ZKPropertyValue* makeValue(T const& payload)
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, payload);
}

template <ZKPropertyValue::ePool Pool> unsigned int freeSlots()
{
    return ZKPropertyValue::getValuePools()->getNumFree<Pool>();
}

// Each test gets fresh pools and gives every value back before they go.
class PropertyValuePoolTest : public ::testing::Test
{
protected:
    ZKPropertyValue::ScopedPropertyValuePoolManager mPools{true};
};
