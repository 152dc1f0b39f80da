/*
 * Turns the locale token of the user settings into a ZKULocale and builds the handler with it.
 */
#include "game/photo/QXVirtualKeyboardHandlerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/photo/QXVirtualKeyboardHandler.h"
#include "resource/ZKAGameUserSettings.h"

IZKVirtualKeyboardHandler* QXVirtualKeyboardHandlerFactory::createVirtualKeyboardHandler(
    IZKUMessageHandler& bus, IZKGUIManager& gui, IZKUResourceManager& resources,
    ZKAGameUserSettings const& settings, IZKErrorHandler& errors) const
{
    // A local is enough: the handler's constructor takes only its name and keeps no reference to
    // it.
    ZKULocale const locale(settings.getLocale().getToken().getStr().c_str());
    return new (kAllocBucketGeneral) QXVirtualKeyboardHandler(bus, gui, resources, locale, errors);
}
