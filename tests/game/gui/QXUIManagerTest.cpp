// The UI manager on the program's services over the baked disc: one GUI input handler for each of
// the input root's players, and the GUI updates; update receivers are kept once and run in order.
#include "core/message/IZKUpdateable.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SaveFilesCreated.h"
#include "game/gui/QXUIManager.h"
#include "game/tools/QXInputInitializer.h"
#include "ui/IZKGUIManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct UIManagerTestReceiver : IZKUpdateable
{
    UIManagerTestReceiver(std::string& log, char name) : mLog(log), mName(name) {}
    void update() override { mLog += mName; }
    std::string& mLog;
    char mName;
};
} // namespace

TEST(QXUIManagerTest, ReceiversAreKeptOnceAndUpdatedInOrderAfterTheGUIBesideOneInputHandlerAPlayer)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    QXUIManager* const ui = services.getUIManager();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->getGUIManager(), nullptr);
    EXPECT_EQ(ui->getGUIInputHandlerCount(), static_cast<unsigned long>(services.getInputInitializer().getNumPlayers()));
    createSaveFilesAtOnce(services);

    std::string log;
    UIManagerTestReceiver a(log, 'a');
    UIManagerTestReceiver b(log, 'b');
    ui->addGUIUpdateReceiver(&a);
    ui->addGUIUpdateReceiver(&b);
    ui->addGUIUpdateReceiver(&a);
    ui->update();
    EXPECT_EQ(log, "ab");
    UIManagerTestReceiver absent(log, 'x');
    ui->removeGUIUpdateReceiver(&absent);
    ui->removeGUIUpdateReceiver(&a);
    ui->update();
    EXPECT_EQ(log, "abb");
    ui->removeGUIUpdateReceiver(&b);

    // Nothing is open: nothing is drawn on either side of the scene.
    ui->collectPreGameLayerRendering();
    ui->collectPostGameLayerRendering();
    EXPECT_FALSE(ui->hasPreGameLayerRendering());
    EXPECT_FALSE(ui->hasPostGameLayerRendering());
    EXPECT_FALSE(ui->isObscuringViewOpen());
}
