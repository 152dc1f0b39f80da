/*
 * Keeps only a reference, so the drawer must outlive the message.
 */
#include "render/ZKRShapeDrawMessage.h"

ZKRShapeDrawMessage::ZKRShapeDrawMessage(unsigned int type, IZKRShapeDraw& shapeDraw)
    : ZKUMessage(type), mShapeDraw(shapeDraw)
{
}
