// GUI layouts opened, closed and driven by message.
#include "core/message/MessageTestSupport.h"

#include "core/message/BusTestSupport.h"
#include "core/message/ZKAGUICommunicator.h"
#include "core/message/ZKUMessageManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
struct GUIRequest
{
    unsigned int type;
    ZKStringToken layout;
    IZKPropertyMap* data;
};

// The id holders are shared by the whole process and no registry fills them here, so the
// constructor sets them by hand and the destructor returns them to 0, lest later tests see these
// ids.
class GUICommunicatorTest : public MessageTest
{
protected:
    GUICommunicatorTest()
    {
        ZKUIMessageVals::OpenGUI = 10001;
        ZKUIMessageVals::CloseGUI = 10002;
        ZKUIMessageVals::ForceGUIAction = 10003;
        for (unsigned int type = 10001; type <= 10003; ++type)
        {
            mListener.subscribe(type);
        }
        mListener.onMessage = [this](ZKUMessage const& message)
        {
            // The cast to a reference throws std::bad_cast for any other message class, so the
            // test also fixes the class that carries a request.
            auto const& request = dynamic_cast<ZKGUIMessage const&>(message);
            // The map is kept as a bare pointer, for comparing identity only; the test's own
            // counted pointer keeps it alive.
            mRequests.push_back(
                {request.getTypeId(), request.getGUILayoutName(), request.getVal().get()});
        };
    }
    ~GUICommunicatorTest() override
    {
        for (unsigned int type = 10001; type <= 10003; ++type)
        {
            mListener.unsubscribe(type);
        }
        ZKUIMessageVals::OpenGUI = 0;
        ZKUIMessageVals::CloseGUI = 0;
        ZKUIMessageVals::ForceGUIAction = 0;
    }

    ZKUMessageManager mBus;
    BusLog mLog;
    // Declared after the bus and the log because it is built from both and must be destroyed
    // before them.
    LoggingListener mListener{"gui", 0, mBus, mLog};
    std::vector<GUIRequest> mRequests;
    ZKAGUICommunicator mCommunicator{mBus};
};

TEST_F(GUICommunicatorTest, EachRequestReachesListenersAtOnceWithItsLayoutAndTheCallersMap)
{
    ZKStringToken const layout("PauseMenu");
    ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
    using Request = void (ZKAGUICommunicator::*)(ZKStringToken const&, ZKURefCountedPtr<IZKPropertyMap>);
    struct Case
    {
        Request request;
        unsigned int type;
    };
    for (Case const& c :
         {Case{&ZKAGUICommunicator::openGUI, 10001}, Case{&ZKAGUICommunicator::closeGUI, 10002},
          Case{&ZKAGUICommunicator::sendAction, 10003}})
    {
        mRequests.clear();
        (mCommunicator.*c.request)(layout, data);
        // No update is run between the call and this check, so a queued message would leave the
        // list empty.
        ASSERT_EQ(mRequests.size(), 1u) << c.type;
        EXPECT_EQ(mRequests[0].type, c.type);
        EXPECT_EQ(mRequests[0].layout, layout);
        // Equal addresses show that the caller's map is passed on without being copied.
        EXPECT_EQ(mRequests[0].data, data.get());
    }
}
} // namespace
