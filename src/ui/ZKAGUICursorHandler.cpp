/*
 * Turns bus messages and direct calls into commands for the cursor layout. InitializeGUICursors
 * has to arrive first, since it supplies the layout pointer that the commands need; earlier calls
 * are dropped without an error. Commands that take just a player share one argument vector through
 * send, while opacity has its own vector of two.
 */
#include "ui/ZKAGUICursorHandler.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValue.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
constexpr eAllocBucket kZKAGUICursorHandlerBucket = static_cast<eAllocBucket>(4);

// Builds a vector of count int slots, all 0, whose values are later replaced in place. The result
// is null when the vector could not be allocated, which is why the loop and the senders test it.
ZKURefCountedPtr<IZKPropertyVector> zkaGUICursorHandlerInts(unsigned int count)
{
    ZKURefCountedPtr<IZKPropertyVector> vector(new (kZKAGUICursorHandlerBucket) ZKPropertyVector());
    for (unsigned int i = 0; vector && i < count; ++i)
    {
        vector->addProperty(kPropertyType_int,
                            ZKPropertyValueFactory::private_create_calledFromMacro(kZKAGUICursorHandlerBucket, 0));
    }
    return vector;
}
} // namespace

ZKAGUICursorHandler::ZKAGUICursorHandler(IZKUMessageHandler& bus, IZKGUIManager& gui, int playerCount)
    : ZKUListener(bus), mGUI(gui), mPlayerCount(playerCount), mPlayerArgument(zkaGUICursorHandlerInts(1)),
      mOpacityArguments(zkaGUICursorHandlerInts(2))
{
    // The destructor walks the same three types; a type added here must be added there too, or the
    // bus would keep a subscription for a destroyed listener.
    for (unsigned int type : {ZKAMsg::InitializeGUICursors, ZKAMsg::TriggerBouncyScaleCursorEffect,
                              ZKAMsg::SetCursorOpacity})
    {
        bus.subscribeToMessage(type, this);
    }
}

ZKAGUICursorHandler::~ZKAGUICursorHandler()
{
    for (unsigned int type : {ZKAMsg::InitializeGUICursors, ZKAMsg::TriggerBouncyScaleCursorEffect,
                              ZKAMsg::SetCursorOpacity})
    {
        getMessageHandler().unsubscribeToMessage(type, this);
    }
}

void ZKAGUICursorHandler::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::InitializeGUICursors)
    {
        handleInitializeCursors();
    }
    else if (type == ZKAMsg::TriggerBouncyScaleCursorEffect)
    {
        handleTriggerCursorBouncyScale(message);
    }
    else if (type == ZKAMsg::SetCursorOpacity)
    {
        // A message of another class gives a null map, and a missing key gives a null pointer; in
        // both cases the opacity stays as it was.
        auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        ZKURefCountedPtr<IZKPropertyMap> const map = carrier != nullptr ? carrier->getVal() : nullptr;
        int const* const player = map ? map->getCheckedPointer<int>(kPlayerIDToken) : nullptr;
        int const* const opacity = map ? map->getCheckedPointer<int>(kIntValueToken) : nullptr;
        if (player != nullptr && opacity != nullptr)
        {
            setCursorOpacity(*player, *opacity);
        }
    }
}

void ZKAGUICursorHandler::handleInitializeCursors()
{
    ZKStringToken const name("PlayerCursor");
    // The layout is looked up straight after this dispatch, so the open request has to be handled
    // before dispatchMessage returns.
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, name));
    mpLayout = mGUI.findUILayoutByName(name);
    if (mpLayout != nullptr)
    {
        // The layout stays hidden until the first showCursor makes it visible again.
        mpLayout->setVisible(false);
    }
    // Hides each player's cursor inside the layout as well; otherwise making the layout visible
    // for one player could also show the others.
    hideAllCursors();
}

void ZKAGUICursorHandler::showCursor(int player)
{
    if (mpLayout == nullptr)
    {
        return;
    }
    if (!mpLayout->isVisible())
    {
        mpLayout->setVisible(true);
    }
    send("showCursor", player);
}

// Hides one player's cursor only; the layout stays visible because other players may be using it.
// Without a layout, send drops the command.
void ZKAGUICursorHandler::hideCursor(int player)
{
    send("hideCursor", player);
}

void ZKAGUICursorHandler::hideAllCursors()
{
    for (int player = 0; mpLayout != nullptr && player < mPlayerCount; ++player)
    {
        hideCursor(player);
    }
}

void ZKAGUICursorHandler::setCursorOpacity(int player, int opacity)
{
    if (mpLayout == nullptr || !mOpacityArguments)
    {
        return;
    }
    // Slot 0 is the player and slot 1 the opacity: player 2 at opacity 50 is sent as (2, 50).
    mOpacityArguments->at(0)->get<int>() = player;
    mOpacityArguments->at(1)->get<int>() = opacity;
    mpLayout->sendCommand("setAlpha", &mOpacityArguments);
}

void ZKAGUICursorHandler::handleTriggerCursorBouncyScale(ZKUMessage const& message)
{
    if (auto const* const player = dynamic_cast<ZKUIntMessage const*>(&message))
    {
        send("bounceCursor", player->getValue());
    }
}

void ZKAGUICursorHandler::send(char const* command, int player)
{
    if (mpLayout == nullptr || !mPlayerArgument)
    {
        return;
    }
    mPlayerArgument->at(0)->get<int>() = player;
    mpLayout->sendCommand(command, &mPlayerArgument);
}
