#pragma once
#include "logic/rules/IZKAction.h"

class IZKController;

// Runs a controller as an action: each execute is one update. It owns the controller, which may be
// null (no controller could be made for the description), and then does nothing.
class ZKControllerActionAdapter final : public IZKAction
{
public:
    explicit ZKControllerActionAdapter(IZKController* controller) : mpController(controller) {}
    ~ZKControllerActionAdapter() override;
    ZKControllerActionAdapter(ZKControllerActionAdapter const&) = delete;
    ZKControllerActionAdapter& operator=(ZKControllerActionAdapter const&) = delete;

    void execute() override;

private:
    IZKController* mpController;
};
