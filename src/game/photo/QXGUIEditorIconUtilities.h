#pragma once

class ZKString;

// The image URLs the editor gives its movie for option pictures.
class QXGUIEditorIconUtilities
{
public:
    static constexpr char kIconUrlFormat[] = "img://editor/%i";

    static void createGUIReferenceForIcon(unsigned long index, ZKString& out);
};
