// The six values of a screen's rank widget, from an exhibit's economy.
#include "game/setting/economy/QXBaseRankDisplay.h"

#include "game/setting/economy/EconomyManagerTestSupport.h"
#include "game/setting/economy/QXExhibitEconomy.h"
#include "logic/progress/ZKARankContainer.h"
#include "ui/IZKGUILayout.h"

#include <gtest/gtest.h>

namespace
{
// Keeps each command's name and its values as text.
class QXBaseRankDisplayTestLayout : public IZKGUILayout
{
public:
    bool loadFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap>, IZKGUIManager&) override { return true; }
    ZKStringToken const& getName() const override { return ZKStringToken::sEmptyString; }
    void getPosition(int&, int&) const override {}
    int getWidth() const override { return 0; }
    int getHeight() const override { return 0; }
    float getZ() const override { return 0.0f; }
    void setPosition(int, int) override {}
    void setWidth(int) override {}
    void setHeight(int) override {}
    void setVisible(bool) override {}
    bool isVisible() const override { return true; }
    void setActive(bool) override {}
    bool isActive() const override { return true; }
    void setTemporarilyHidden(bool) override {}
    bool isTemporarilyHidden() const override { return false; }
    bool isModal() const override { return false; }
    bool updatesOverModal() const override { return false; }
    bool isFullScreen() const override { return false; }
    bool isOpen() const override { return true; }
    bool isExclusiveDisplay() const override { return false; }
    bool isPointOverUI(int, int) const override { return false; }
    void open() override {}
    void close() override {}
    bool updateLogic(ZKURect const&) override { return true; }
    void updateUserInput(ZKGUIMouseUpdater&) override {}
    bool askIfMovieWillDisplay() const override { return true; }
    void draw() override {}
    void handleKeyboardInputEvent(IALButton const&, unsigned int, bool) override {}
    void handleUnicodeCharacterEvent(unsigned int) override {}
    void handleIMEEvent(IIALImeEvent const&) override {}
    // Turns a command into one line of text, such as ShowRank 30 0 1 false 0, so that a test can
    // compare name, values, order and types together.
    void sendCommand(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* args) override
    {
        std::string line = function;
        // A null argument list is allowed and leaves the bare command name.
        for (unsigned long i = 0; args != nullptr && i < (*args)->size(); ++i)
        {
            ZKPropertyValue const& value = *(*args)->at(i);
            // Each value is tried as bool, then unsigned int, then Unicode string. A value of
            // another type adds nothing, so a display that sent a signed int or a float would fail
            // the comparison by a missing word.
            if (bool const* flag = value.tryGet<bool>())
                line += *flag ? " true" : " false";
            else if (unsigned int const* number = value.tryGet<unsigned int>())
                line += " " + std::to_string(*number);
            else if (ZKUnicodeString const* text = value.tryGet<ZKUnicodeString>())
                line += " \"" + std::string(text->c_str(), text->c_str() + text->length()) + "\"";
        }
        commands.push_back(line);
    }
    void sendCommand(ZKString const& function, ZKURefCountedPtr<IZKPropertyVector> const* args) override
    {
        sendCommand(function.c_str(), args);
    }
    IZKPropertyMap* getLayoutData() override { return nullptr; }
    void setLayoutData(ZKURefCountedPtr<IZKPropertyMap>, std::vector<ZKPropertyKey>&) override {}
    bool hasInternalData(void const*) const override { return false; }
    void onModalActivation() override {}
    void onModalDeactivation() override {}

    std::vector<std::string> commands;
};

class QXBaseRankDisplayTest : public EconomyManagerTest
{
};
} // namespace

// Walks one economy through a ladder of two ranks and compares the whole command after each step.
// The range is hearts per star times stars to the next rank, which is 10 * 3 = 30 for the first
// rank.
TEST_F(QXBaseRankDisplayTest, TheRankDisplaySendsTheRangeTheRankNumberTheLastFlagAndTheTitle)
{
    ZKURefCountedPtr<IZKPropertyMap> const first = with(newMap(), kHeartsPerStarToken, 10u);
    with(with(first, kStarsToNextRankToken, 3u), kTitleLocIDToken, ZKStringToken("RankOne"));
    // The last rank has neither a star goal nor a title, so its range is sent as 0 and its title
    // as an empty text.
    ZKURefCountedPtr<IZKPropertyMap> const last = with(newMap(), kHeartsPerStarToken, 20u);
    ZKARankContainer const ranks(list({first, last}), nullptr);
    // The economy is built on the rank container above, which therefore has to stay alive as long
    // as it does.
    QXExhibitEconomy economy(ranks, mBus, 0, mErrors);
    QXBaseRankDisplayTestLayout layout;
    QXBaseRankDisplay display;
    // The hearts are added on top of the rows before, since all rows share one economy. The totals
    // are 0, 17, 35 and 85.
    struct Case
    {
        unsigned int hearts;
        // After 17 hearts there is 1 star and 7 hearts, sent as 10 + 7 = 17. The next 18 make 35:
        // 30 fill the first rank and 5 go over to rank 2, whose number is its index plus one. The
        // last 50 give 55 in that rank, which is 2 stars of 20 hearts and 15 towards the third.
        char const* values;
    } const cases[] = {
        {0, "ShowRank 30 0 1 false 0 \"{id:RankOne}\""},
        {17, "ShowRank 30 17 1 false 0 \"{id:RankOne}\""},
        {18, "ShowRank 0 5 2 true 0 \"\""},
        // The last rank keeps its stars: they count in hearts beside those towards the next star.
        {50, "ShowRank 0 55 2 true 0 \"\""},
    };
    for (Case const& c : cases)
    {
        economy.addSubStars(c.hearts);
        display.displayRank(layout, economy, "ShowRank");
        EXPECT_EQ(layout.commands.back(), c.values) << c.hearts;
    }
    // The economy now stands in the last rank with 55 hearts and a range of 0. The share completed
    // is expected to be 0 there and not the outcome of a division by that range.
    EXPECT_EQ(display.getPercentComplete(economy), 0.0f);
}
