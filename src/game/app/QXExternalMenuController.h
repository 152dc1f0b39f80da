#pragma once
#include "resource/IZKExternalMenu.h"

#include <utility>
#include <vector>

// The game's external menus by type, seen as one: active when any is, drawing the HOME menu before
// a movie.
class QXExternalMenuController : public IZKExternalMenu
{
public:
    enum eExternalMenuType
    {
        kHomeMenu = 0,
        kMoviePlayer = 1,
    };

    // The menu stays the caller's.
    void addMenu(eExternalMenuType type, IZKExternalMenu* menu);

    // Every menu is initialised, even after one failed; true when all succeeded.
    bool init() override;
    void update() override;
    // The first active HOME menu, else the first movie menu; false when neither is there.
    bool draw(IRALDevice& device, bool paused) override;
    bool isActive() const override;

private:
    IZKExternalMenu* firstOfType(eExternalMenuType type, bool active) const;

    std::vector<std::pair<eExternalMenuType, IZKExternalMenu*>> mMenus;
};
