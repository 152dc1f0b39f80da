/*
 * Ties the developer text, held by reference, to the PrintDevText message type.
 */
#include "render/ZKRDevTextMessage.h"

#include "render/ZKRMsg.h"

ZKRDevTextMessage::ZKRDevTextMessage(ZKRDevText& devText)
    : ZKUMessage(ZKRMsg::PrintDevText), mDevText(devText)
{
}
