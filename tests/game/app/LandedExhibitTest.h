#pragma once
// In-process tests of the running game on the sample disc, from the moment the opening flight has
// landed: the program's services, on a clock stepped 33 ms a frame, have run 300 frames after the
// main menu's choice of slot 0.
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

class LandedExhibitTest : public testing::Test
{
protected:
    // A render-target pixel on the animal's back, over its "Spine1" bone, once the flight has landed.
    static constexpr int kAnimalX = 270;
    static constexpr int kAnimalY = 193;

    LandedExhibitTest() : services(start.args, start.writer, start.factoryFactory, start.serviceFactory)
    {
        // The main menu's choice of slot 0 has the screens ask for the exhibit.
        EXPECT_EQ(runGameChoosingSlotZero(services, 300), 0);
    }

    SteppedClock const stepped{33};
    SampleDiscServices start;
    QXServiceLayer services;
};
