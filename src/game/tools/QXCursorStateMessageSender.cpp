/*
 * Keeps one argument list of player and value for its whole life and sends it with each command to
 * the cursor's layout. The manager and layout are looked up again at every send, so none of them
 * is held between calls.
 */
#include "game/tools/QXCursorStateMessageSender.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/gui/QXUIManager.h"
#include "property/value/ZKPropertyValue.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"

namespace
{
constexpr eAllocBucket kQXCursorStateMessageSenderBucket = static_cast<eAllocBucket>(13);
} // namespace

QXCursorStateMessageSender::QXCursorStateMessageSender(int player, QXUIManager* const& uiManager)
    : mArguments(new (kQXCursorStateMessageSenderBucket) ZKPropertyVector()), mUIManager(uiManager)
{
    if (mArguments)
    {
        // The order matters: the player sits at index 0 and the value at index 1, where send()
        // writes it. The 0.0f only reserves a float there.
        mArguments->addProperty(kPropertyType_int, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                       kQXCursorStateMessageSenderBucket, player));
        mArguments->addProperty(kPropertyType_float, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                         kQXCursorStateMessageSenderBucket, 0.0f));
    }
}

void QXCursorStateMessageSender::send(char const* command, float value)
{
    IZKGUIManager* const gui = mUIManager != nullptr ? mUIManager->getGUIManager() : nullptr;
    IZKGUILayout* const layout = gui != nullptr ? gui->findUILayoutByName(ZKStringToken("PlayerCursor")) : nullptr;
    if (layout == nullptr || !mArguments)
    {
        return;
    }
    // Overwrites the value in place, so a send allocates no new arguments.
    mArguments->at(1)->get<float>() = value;
    layout->sendCommand(command, &mArguments);
}
