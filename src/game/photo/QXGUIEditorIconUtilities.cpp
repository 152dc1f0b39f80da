#include "game/photo/QXGUIEditorIconUtilities.h"

#include "core/string/ZKString.h"

void QXGUIEditorIconUtilities::createGUIReferenceForIcon(unsigned long index, ZKString& out)
{
    // Option grids are short: every index fits the format's int.
    out.printf(kIconUrlFormat, static_cast<int>(index));
}
