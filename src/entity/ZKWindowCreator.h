#pragma once
#include "entity/IZKWindowCreator.h"

// Makes windows through the window layer.
class ZKWindowCreator final : public IZKWindowCreator
{
public:
    WALWindow* createWindow(int width, int height, bool fullscreen, ZKUnicodeString const& title) override;
};
