// Throw responses made by kind, and read from the converted description map of a "ThrowResponse".
#include "property/PropertyMapTestSupport.h"

#include "core/message/ZKUMessageManager.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/QXOnThrowAttachmentReleaser.h"
#include "game/tools/QXThrowResponseFactory.h"
#include "game/tools/QXThrowResponseFromPrimitiveFactory.h"
#include "property/convert/ZKPayload.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using ResponsePtr = ZKURefCountedPtr<IQXThrowResponse>;

class QXThrowResponseTest : public PropertyMapTest
{
protected:
    // Declared before mFromPrimitive, which is built with both. The tests read the reports through
    // mErrors.
    ZKUMessageManager mHandler;
    RecordingErrorHandler mErrors;
    QXThrowResponseFromPrimitiveFactory mFromPrimitive{mHandler, mErrors};
};

TEST_F(QXThrowResponseTest, OnlyReleaseAttachmentsHasAResponseAndItIsOnTheHandler)
{
    QXThrowResponseFactory const factory(mHandler);

    ResponsePtr const released = factory.createThrowResponse(kThrowResponseTypeReleaseAttachments);
    // The cast gives null for a null response as well as for one of another class, so the check
    // below covers both.
    auto const* releaser = dynamic_cast<QXOnThrowAttachmentReleaser const*>(released.get());
    ASSERT_NE(releaser, nullptr);
    EXPECT_EQ(releaser->getType(), kThrowResponseTypeReleaseAttachments);
    // Compares addresses: the response must work on the very handler given to the factory.
    EXPECT_EQ(&releaser->getMessageHandler(), &mHandler);

    // For a kind it has no response for, the factory returns a null pointer and no substitute.
    for (int kind : {1, -1, 40036})
    {
        EXPECT_FALSE(factory.createThrowResponse(static_cast<eQXThrowResponseType>(kind))) << kind;
    }
}

TEST_F(QXThrowResponseTest, ADescriptionMapGivesAValueHoldingTheResponseOfItsKind)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->addProperty(kThrowResponseTypeToken, makeValue(kThrowResponseTypeReleaseAttachments));

    std::unique_ptr<ZKPropertyValue> const input(makeValue(map));
    std::unique_ptr<ZKPropertyValue> const value(mFromPrimitive.create(kAllocBucketGeneral, *input));

    ASSERT_NE(value, nullptr);
    ResponsePtr const* const response = getPayload<ResponsePtr>(*value);
    // Two things can be missing: the value may hold something other than a response pointer, or
    // the pointer it holds may be null.
    ASSERT_TRUE(response != nullptr && *response);
    EXPECT_EQ((*response)->getType(), kThrowResponseTypeReleaseAttachments);
    // response points at the pointer inside the value, so looking at it adds no reference. A count
    // above 1 would mean that the factory kept one, and the response would then outlive its value.
    EXPECT_EQ((*response)->getRefCount(), 1) << "the value holds the only reference";
    EXPECT_TRUE(mErrors.reports.empty());
}

// Descriptions the data should never hold: each is reported, and none crashes.
TEST_F(QXThrowResponseTest, BadDescriptionsAreReportedAndGiveNoResponse)
{
    struct Case
    {
        char const* name;
        // A raw pointer, because the case hands it on to the map, once per case.
        ZKPropertyValue* type; // "ThrowResponseType"; null: absent
        bool mapless;          // the value holds a number, not a map
        bool givesValue;       // a value holding null rather than no value
    };
    // A kind that is well formed but has no response still gives a value, with null inside. In the
    // other cases the description cannot be read, so no value is made. The third case shows that
    // the stored type counts: a plain number is not taken for a kind.
    Case const cases[] = {
        {"kind without a response", makeValue(static_cast<eQXThrowResponseType>(5)), false, true},
        {"no kind", nullptr, false, false},
        {"kind stored as a number", makeValue(0), false, false},
        {"no map", nullptr, true, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The handler is shared by the cases, so without this the count of 1 at the end would hold
        // for the first case only.
        mErrors.reports.clear();
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (c.type != nullptr)
        {
            map->addProperty(kThrowResponseTypeToken, c.type);
        }
        std::unique_ptr<ZKPropertyValue> const input(c.mapless ? makeValue(7) : makeValue(map));

        std::unique_ptr<ZKPropertyValue> const value(mFromPrimitive.create(kAllocBucketGeneral, *input));

        EXPECT_EQ(value != nullptr, c.givesValue);
        if (value != nullptr)
        {
            ResponsePtr const* const response = getPayload<ResponsePtr>(*value);
            ASSERT_NE(response, nullptr);
            EXPECT_FALSE(*response);
        }
        // Exactly one: a bad description is neither passed over in silence nor reported a second
        // time further up.
        EXPECT_EQ(mErrors.reports.size(), 1U);
    }
}
} // namespace
