/*
 * Keeps a two-element argument vector ready and passes it to a layout's command when a saving
 * message arrives. The constructor looks the text up and builds the vector; each later message
 * rewrites only the flag, so the text is not looked up again.
 */
#include "game/setting/QXSavingGameMessageUpdater.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/registry/QXMessageTypes.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/ZKUILocIDBuilder.h"

QXSavingGameMessageUpdater::QXSavingGameMessageUpdater(IZKUMessageHandler& bus, Layout& layout)
    : ZKUListener(bus), mArguments(new (kAllocBucketConsoleArgs) ZKPropertyVector), mLayout(layout)
{
    static ZKStringToken const sCreatingDataID("PLWII_CREATINGDATA");
    ZKUnicodeString text;
    ZKUILocIDBuilder::buildUIStringForLocID(sCreatingDataID, text);
    if (mArguments)
    {
        mArguments->addProperty(kPropertyType_bool,
                                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketConsoleArgs, false));
        mArguments->addProperty(kPropertyType_unicodestring,
                                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketConsoleArgs, text));
    }
    // Subscribed last, so that no notice is handled before the arguments are in place.
    bus.subscribeToMessage(QXMessageTypes::ShowSavingGameMessage, this);
}

void QXSavingGameMessageUpdater::processMessage(ZKUMessage const& message)
{
    auto const* const notice = dynamic_cast<ZKUBoolMessage const*>(&message);
    if (notice == nullptr || !mLayout.isOpen() || !mArguments)
    {
        return;
    }
    // Index 0 is the bool because the constructor adds it first; changing the order of the two
    // addProperty() calls would break this.
    if (ZKPropertyValue* const shown = mArguments->at(0))
    {
        shown->set(notice->getValue());
    }
    mLayout.sendCommand("showSavingMessage", &mArguments);
}
