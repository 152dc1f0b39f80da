#include "ui/ZKUICursor.h"

ZKUICursor::ZKUICursor(IZKUMessageHandler& bus, IZKGUILayout* layout, int player)
    : mSetter(layout, player), mStack(mSetter), mAnimation(bus, mSetter, mStack, player)
{
}
