/*
 * Turns bus messages into runs of a component. The constructor stores its collaborators and
 * subscribes; processMessage then asks the virtual getPropertyMapForMessage for a map and runs the
 * component on it between a log header and footer. The tracker is set separately, so messages that
 * arrive before setTracker are dropped.
 */
#include "logic/gamestate/ZKAMessageGameStateOperator.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <cstdio>
#include <utility>

ZKAMessageGameStateOperator::ZKAMessageGameStateOperator(
    IZKUMessageHandler& handler, unsigned int messageTypeId, ZKIdentifier const& operatorId,
    IZKGameStateOperatorComponent* component, IZKAGameStateOperatorLogger* logger, IZKErrorHandler& errors)
    : ZKUListener(handler), mpComponent(component), mpLogger(logger), mOperatorId(operatorId), mErrors(errors)
{
    handler.subscribeToMessage(messageTypeId, this);
    if (mpLogger != nullptr)
    {
        mpLogger->setOperatorId(operatorId);
    }
}

ZKAMessageGameStateOperator::~ZKAMessageGameStateOperator()
{
    // The component goes first because components may keep a reference to this logger, as the
    // multiply component does.
    delete mpComponent;
    delete mpLogger;
}

void ZKAMessageGameStateOperator::processMessage(ZKUMessage const& message)
{
    if (mpComponent == nullptr || mpTracker == nullptr || mpLogger == nullptr)
    {
        return;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const map = getPropertyMapForMessage(message);
    if (!map)
    {
        reportWrongMessageClass(message.getTypeId());
        return;
    }
    mpLogger->appendMessageHeader(message.getTypeId());
    // The returned map is ignored: a component that stops has no further effect at this level, and
    // the footer is still written.
    mpComponent->operate(map, *mpTracker);
    mpLogger->appendMessageFooter();
    mpLogger->dumpToLog();
}

ZKURefCountedConstPtr<IZKPropertyMap>
ZKAMessageGameStateOperator::getPropertyMapForMessage(ZKUMessage const& message) const
{
    if (message.isPropertyMapMessage())
    {
        if (ZKURefCountedPtr<IZKPropertyMap> map = static_cast<ZKPropertyMapMessage const&>(message).getVal())
        {
            return map;
        }
    }
    // Also reached by a property-map message whose own map is null, so the component still runs,
    // on an empty map.
    return ZKPropertyMapFactory().getEmptyPropertyMap();
}

void ZKAMessageGameStateOperator::reportWrongMessageClass(unsigned int messageTypeId)
{
    // exchange returns the old flag: false on the first call, which goes on to report, and true on
    // later ones. The flag belongs to the operator.
    if (std::exchange(mReportedWrongClass, true))
    {
        return;
    }
    char text[256];
    // snprintf cuts a long operator id so that the text and its terminator fit in the 256 bytes.
    std::snprintf(
        text, sizeof text,
        "Game-state operator \"%s\" ignores messages of type %u: they do not carry the value it reads.",
        mOperatorId.getToken().getStr().c_str(), messageTypeId);
    mErrors.report(text);
}
