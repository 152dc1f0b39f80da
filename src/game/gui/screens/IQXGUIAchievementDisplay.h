#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/IZKProducer.h"
#include "logic/tasks/IZKAGameTask.h"
#include "property/value/IZKPropertyMap.h"

// One page of the achievement browser: set up from the page's arguments, then shown; the detail
// page also pages through its list with the movie's arrows.
class IQXGUIAchievementDisplay
{
public:
    // The tasks a page lists, shared by the browser and its list and detail pages.
    using Tasks = IZKProducer<IZKAGameTask>::Items;

    virtual ~IQXGUIAchievementDisplay() = default;
    virtual void initialize(ZKURefCountedConstPtr<IZKPropertyMap> const&) {}
    virtual void display() = 0;
    virtual void reset() {}
    virtual void handlePreviousButtonPressed() {}
    virtual void handleNextButtonPressed() {}
};
