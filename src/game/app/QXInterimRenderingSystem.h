#pragma once
#include "core/message/IZKUpdateable.h"

class IZKExternalMenu;
class ZKRRenderer;

// Interim: stands at the rendering system's place until the frame-rendering work builds the real
// one. It draws only the external menus: a frame while one is active and one more after it closes,
// shown black when the menu drew nothing; otherwise it draws nothing, as before.
class QXInterimRenderingSystem : public IZKUpdateable
{
public:
    QXInterimRenderingSystem(ZKRRenderer& renderer, IZKExternalMenu& menus);

    void update() override;

private:
    ZKRRenderer& mRenderer;
    IZKExternalMenu& mMenus;
    bool mWasActive = false;
};
