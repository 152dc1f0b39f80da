/*
 * Ties the shape drawer, held by reference, to the DrawBounds message type.
 */
#include "render/ZKRDrawBoundsMessage.h"

#include "render/ZKRMsg.h"

ZKRDrawBoundsMessage::ZKRDrawBoundsMessage(IZKRShapeDraw& shapeDraw)
    : ZKUMessage(ZKRMsg::DrawBounds), mShapeDraw(shapeDraw)
{
}
