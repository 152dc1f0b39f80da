#include "game/app/QXExternalMenuController.h"

void QXExternalMenuController::addMenu(eExternalMenuType type, IZKExternalMenu* menu)
{
    if (menu != nullptr)
    {
        mMenus.emplace_back(type, menu);
    }
}

bool QXExternalMenuController::init()
{
    bool all = true;
    for (auto const& [type, menu] : mMenus)
    {
        all = menu->init() && all;
    }
    return all;
}

void QXExternalMenuController::update()
{
    for (auto const& [type, menu] : mMenus)
    {
        menu->update();
    }
}

bool QXExternalMenuController::draw(IRALDevice& device, bool paused)
{
    IZKExternalMenu* menu = firstOfType(kHomeMenu, true);
    if (menu == nullptr)
    {
        menu = firstOfType(kMoviePlayer, false);
    }
    return menu != nullptr && menu->draw(device, paused);
}

bool QXExternalMenuController::isActive() const
{
    for (auto const& [type, menu] : mMenus)
    {
        if (menu->isActive())
        {
            return true;
        }
    }
    return false;
}

IZKExternalMenu* QXExternalMenuController::firstOfType(eExternalMenuType type, bool active) const
{
    for (auto const& [menuType, menu] : mMenus)
    {
        if (menuType == type && (!active || menu->isActive()))
        {
            return menu;
        }
    }
    return nullptr;
}
