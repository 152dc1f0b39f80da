/*
 * Translates two kinds of bus message into calls on the hidden-mesh manager. The subscriptions
 * last exactly as long as the listener, and processMessage branches on the type id before it casts
 * to the concrete class and reads anything. The manager and the error handler are held by
 * reference, so both must outlive the listener.
 */
#include "render/model/ZKRHiddenMeshListener.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRMsg.h"
#include "render/model/ZKRAddHideableMessage.h"
#include "render/model/ZKRHiddenMeshMgr.h"

ZKRHiddenMeshListener::ZKRHiddenMeshListener(ZKRHiddenMeshMgr& manager, IZKUMessageHandler& handler,
                                             IZKErrorHandler& errors)
    : ZKUListener(handler), mManager(manager), mErrors(errors)
{
    handler.subscribeToMessage(ZKRMsg::AddOrRemoveHideableMesh, this);
    handler.subscribeToMessage(ZKRMsg::ToggleHiddenMeshes, this);
}

ZKRHiddenMeshListener::~ZKRHiddenMeshListener()
{
    // Without these calls the handler would keep a pointer to a destroyed listener.
    getMessageHandler().unsubscribeToMessage(ZKRMsg::AddOrRemoveHideableMesh, this);
    getMessageHandler().unsubscribeToMessage(ZKRMsg::ToggleHiddenMeshes, this);
}

void ZKRHiddenMeshListener::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKRMsg::AddOrRemoveHideableMesh)
    {
        // The type id alone does not prove the class. A message of another class, or one with a
        // null hideable, is dropped without a report.
        auto const* add = dynamic_cast<ZKRAddHideableMessage const*>(&message);
        if (add != nullptr && add->getHideable() != nullptr)
        {
            if (add->isAdd())
            {
                mManager.addHideable(add->getHideable());
            }
            else
            {
                mManager.removeHideable(add->getHideable());
            }
        }
    }
    else if (message.getTypeId() == ZKRMsg::ToggleHiddenMeshes)
    {
        toggleHiddenMeshes(message);
    }
}

void ZKRHiddenMeshListener::toggleHiddenMeshes(ZKUMessage const& message)
{
    auto const* toggle = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = toggle != nullptr ? toggle->getVal() : nullptr;
    // Read through a pointer so that a missing slot stays distinct from slot 0, which is valid.
    int const* const slot = map ? map->getCheckedPointer<int>(kIntValueToken) : nullptr;
    ZKPropertyIntList const* const types =
        map ? map->getCheckedPointer<ZKPropertyIntList>(kIntListValueToken) : nullptr;
    if (slot == nullptr || types == nullptr)
    {
        mErrors.report(
            "ToggleHiddenMeshes needs an \"IntValue\" slot and an \"IntListValue\" list; ignored.");
        return;
    }
    // An empty list passes as a valid request; only the slot's range can make this fail.
    if (!mManager.setTypesHidden(ZKRHiddenMeshMgr::Types(types->begin(), types->end()), *slot))
    {
        mErrors.report("ToggleHiddenMeshes: the \"IntValue\" slot is not between 0 and 32; ignored.");
    }
}
