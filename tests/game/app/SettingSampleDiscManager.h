#pragma once
// Drives the program's setting manager frame by frame over the program's services on the sample
// disc, as the game loop's "entmgr" step does.
#include "console/OS.h"
#include "game/app/QXServiceLayer.h"
#include "game/entity/QXEntityMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/app/QXSaveGameSystem.h"
#include "game/setting/QXSettingManager.h"

#include <functional>
#include <map>

struct SettingSampleDiscManager
{
    explicit SettingSampleDiscManager(QXServiceLayer& services)
        : manager(services.getSettingManager()), saves(services.getSaveGameSystem())
    {
    }

    // Steps frames, each an update after a turn of the pump, until no change is under way, at most
    // limit; the frames each state was seen in. step wraps each update.
    std::map<int, int> run(int limit, std::function<void(int state, std::function<void()> const&)> const& step = {})
    {
        std::map<int, int> frames;
        for (int frame = 0; frame < limit; ++frame)
        {
            OSStandInPump();
            int const state = manager.getState();
            ++frames[state];
            if (step)
            {
                step(state, [this] { manager.update(); });
            }
            else
            {
                manager.update();
            }
            if (manager.getState() == 0)
            {
                break;
            }
        }
        return frames;
    }
    unsigned int entityCount() const
    {
        auto* const entities = static_cast<QXEntityMgr*>(manager.getSetting()->getEntityManager());
        return entities->getOwnGroup().getNumEntities();
    }

    QXSettingManager& manager;
    QXSaveGameSystem& saves;
};
