// The program's attachment and environmental managers stand in the service layer and the game loop
// updates the attachments once a frame.
#include "console/OS.h"
#include "core/string/ZKStringToken.h"
#include "entity/attachment/IZKAttachment.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/entity/IZKEntityAttachmentRegistry.h"
#include "game/entity/QXAirResistance.h"
#include "game/entity/QXEntityAttachmentMgr.h"
#include "game/entity/QXEnvironmentalMgr.h"

#include <gtest/gtest.h>

// Counts its updates.
class AttachmentStepCounter : public IZKAttachment
{
public:
    void update() override { ++updates; }
    AttachmentSystemType getType() const override { return kParticle; }
    ZKStringToken const& getAttachmentName() const override { return ZKStringToken::sEmptyString; }

    int updates = 0;
};

TEST(AttachmentStepSampleDiscTest, TheGameLoopUpdatesTheProgramsAttachmentsEveryFrame)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    // The main menu's choice of slot 0 has the screens ask for the exhibit.
    SlotZeroChooser const chooser(services.getMessageHandler());
    AttachmentStepCounter counter;
    IZKEntityAttachmentRegistry& registry = services.getAttachmentMgr().getRegistry();
    registry.registerAttachment(&counter);
    services.getEnvironmentalMgr().registerEnvironmentalEffect(QXEnvEffect::kAirResistance, 0.5f);

    OSStandInSetFrameLimit(4);
    EXPECT_EQ(services.createAndRunGame(), 0);
    OSStandInSetFrameLimit(0);

    EXPECT_EQ(counter.updates, 4);
    registry.unregisterAttachment(&counter);
    services.getAttachmentMgr().update();
    auto const* const air = dynamic_cast<QXAirResistance const*>(
        services.getEnvironmentalMgr().getEnvironmentalEffect(QXEnvEffect::kAirResistance));
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(air->getValue(), 0.5f);
}
