/*
 * Compares one string token of a perceived object with an expected one. The Source template
 * argument picks the property map, so the same class serves the entity's own properties and the
 * parameters of its record, as the two aliases at the end show. The key and the expected values
 * are set up at construction; record, source and token are looked up at each compare().
 */
#pragma once
#include "core/string/ZKStringToken.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKPerceptionInfoParameterSource.h"
#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"

// Whether the string token under "SourceKey" of the record's Source equals "TestValueString", as
// "TestValueBool" (default true) expects. An empty slot, a missing source or value reads the empty
// token.
template <IZKPropertyMap const* (*Source)(ZKPerceptionInfo const&)>
class ZKPerceptionInfoStringTokenComparison final : public IZKComparison
{
public:
    explicit ZKPerceptionInfoStringTokenComparison(ZKURefCountedConstPtr<IZKPropertyMap> description)
        : mSlot(std::move(description)),
          mKey(mSlot.getDescription().getPropertyKey(kSourceKeyToken, ZKValueTestSettings::kNullKey)),
          mExpectedToken(
              mSlot.getDescription().getStringToken(kTestValueStringToken, ZKStringToken::sEmptyString)),
          mExpected(mSlot.getDescription().getBool(kTestValueBoolToken, true))
    {
    }

    bool compare() override
    {
        ZKPerceptionInfo const* const record = mSlot.get();
        IZKPropertyMap const* const source = record != nullptr ? Source(*record) : nullptr;
        ZKStringToken const& token = source != nullptr
                                         ? source->getStringToken(mKey, ZKStringToken::sEmptyString)
                                         : ZKStringToken::sEmptyString;
        // An empty slot does not fail by itself: with a non-empty "TestValueString" and
        // "TestValueBool" false, the tokens differ and false == false passes.
        return (token == mExpectedToken) == mExpected;
    }

private:
    ZKPerceptionInfoSlot mSlot;
    ZKPropertyKey const& mKey;
    ZKStringToken const& mExpectedToken;
    // Kept by value, unlike the references above, because its default is the temporary true.
    bool mExpected;
};

using ZKPerceptionInfoStringTokenPropertyComparison =
    ZKPerceptionInfoStringTokenComparison<&ZKPerceptionInfoParameterSource::entity>;
using ZKPerceptionInfoStringTokenObjectParamComparison =
    ZKPerceptionInfoStringTokenComparison<&ZKPerceptionInfoParameterSource::objectParameters>;
