#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKGUILayout;
class IZKPropertyVector;
class ZKUnicodeString;

// Shows one player's cursor image through the cursor layout's "setNewCursorImage"(player, image).
// The argument vector is built once and overwritten for every image.
class ZKUICursorSetter
{
public:
    // layout may be null: nothing is shown.
    ZKUICursorSetter(IZKGUILayout* layout, int player);

    // True once the layout was sent the image; a setter without a layout or vector sends nothing.
    bool updateCursor(ZKUnicodeString const& imageName);

private:
    IZKGUILayout* mpLayout;
    ZKURefCountedPtr<IZKPropertyVector> mArguments;
};
