/*
 * Forwards execute to the owned controller and deletes that controller on destruction; null is
 * accepted in both places.
 */
#include "logic/rules/ZKControllerActionAdapter.h"

#include "entity/IZKController.h"

ZKControllerActionAdapter::~ZKControllerActionAdapter()
{
    delete mpController;
}

void ZKControllerActionAdapter::execute()
{
    if (mpController != nullptr)
    {
        mpController->update();
    }
}
