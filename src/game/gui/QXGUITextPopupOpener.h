#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class ZKStringToken;
class ZKUVector2;

// Opens the text popup of one dialog type: "ShowTextPopUp" with "DialogType", the loc ID of the
// text as "DescriptionLocID" and the screen position (fractions of the screen). It keeps one map
// and overwrites its values for each popup.
class QXGUITextPopupOpener
{
public:
    QXGUITextPopupOpener(IZKUMessageHandler& bus, ZKStringToken const& dialogType);

    void open(ZKStringToken const& text, ZKUVector2 const& screenPosition);

private:
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<IZKPropertyMap> mMap;
};
