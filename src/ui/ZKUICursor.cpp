/*
 * Wires one cursor's parts together, setter first because the others refer to it.
 */
#include "ui/ZKUICursor.h"
#include "property/value/IZKPropertyVector.h"

ZKUICursor::ZKUICursor(IZKUMessageHandler& bus, IZKGUILayout* layout, int player)
    : mSetter(layout, player), mStack(mSetter), mAnimation(bus, mSetter, mStack, player)
{
}
