/*
 * Checks that the null web factory makes transfers and forms that can be used like real ones but
 * reach no network. Each test works through the interface and casts only to confirm the type or to
 * look up a stored variable.
 */
#include "resource/ZKWebFactoryNull.h"
#include "core/string/ZKString.h"
#include "resource/ZKHTTPNull.h"
#include "resource/ZKWeb.h"
#include "resource/ZKWebFormReport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(ZKWebFactoryNullTest, TransfersAcceptEveryCallAndLeaveOutputsAlone)
{
    ZKWebFactoryNull factory;
    std::unique_ptr<IZKHTTP> const http(factory.createZKIHTTP());
    ASSERT_NE(dynamic_cast<ZKHTTPNull*>(http.get()), nullptr);
    ZKString destination;
    EXPECT_TRUE(http->setFile("http://example.invalid/file", destination));
    EXPECT_TRUE(http->getFile());
    EXPECT_EQ(http->getStatus(), 3);

    // The status and the two sizes start from odd values of their own, so that any write by
    // getInfo would show.
    IZKHTTP::ZKHTTPStatus status = static_cast<IZKHTTP::ZKHTTPStatus>(-1);
    long received = 7;
    long total = 9;
    http->getInfo(status, received, total);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(received, 7);
    EXPECT_EQ(total, 9);
    EXPECT_TRUE(ZKWeb::sHost.empty());
}

TEST(ZKWebFactoryNullTest, FormsKeepTheLastValueOfEachVariableAndSendNothing)
{
    ZKWebFactoryNull factory;
    std::unique_ptr<IZKWebForm> const form(factory.createZKIWebForm());
    auto* report = dynamic_cast<ZKWebFormReport*>(form.get());
    ASSERT_NE(report, nullptr);
    form->addFormVar(ZKString("fps"), ZKString("29"));
    form->addFormVar(ZKString("fps"), ZKString("30"));
    // Both reset and submitTo run before the lookup, which shows that the variables outlast either
    // call. The second "fps" has replaced 29 by then.
    form->reset();
    form->submitTo(ZKString("http://example.invalid/report"));

    ZKString const* fps = report->getFormVar(ZKString("fps"));
    ASSERT_NE(fps, nullptr) << "reset keeps the variables";
    EXPECT_STREQ(fps->c_str(), "30");
    EXPECT_TRUE(form->getResult().empty());
    EXPECT_EQ(form->getNumCookies(), 0);
}
} // namespace
