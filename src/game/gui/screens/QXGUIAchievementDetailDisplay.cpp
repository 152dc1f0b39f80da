/*
 * Shows one task at a time out of a list it does not own, tracking its place with mIndex.
 * initialize() picks the starting task and must run after the list has been rebuilt; display() and
 * the arrow handlers then all send the page through populate(). The "new" mark is kept as a task
 * id, not as a position, so it follows the task while the pages turn.
 */
#include "game/gui/screens/QXGUIAchievementDetailDisplay.h"

#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "logic/progress/IZKUnlockable.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "logic/tasks/ZKATaskProgress.h"
#include "property/keys/ZKPropKeys.h"
#include "ui/IZKGUILayout.h"
#include "ui/ZKUILocIDBuilder.h"

namespace
{
// Clears the text first: an empty loc id leaves its text as it was.
void setLocText(IZKPropertyVector& arguments, unsigned long index, ZKStringToken const& locID)
{
    ZKUnicodeString& text = arguments.at(index)->get<ZKUnicodeString>();
    text.set(u"");
    ZKUILocIDBuilder::buildUIStringForLocID(locID, text);
}
} // namespace

QXGUIAchievementDetailDisplay::QXGUIAchievementDetailDisplay(IZKGUILayout* layout,
                                                             ZKAUnlockManager const& unlocks,
                                                             Tasks const& tasks,
                                                             ZKATaskProgress const& progress)
    : mpLayout(layout), mUnlocks(unlocks), mTasks(tasks), mProgress(progress),
      mDetail(QXScreenArguments::make(
          {kPropertyType_unicodestring, kPropertyType_unicodestring, kPropertyType_string,
           kPropertyType_unicodestring, kPropertyType_UnsignedInt, kPropertyType_bool, kPropertyType_bool,
           kPropertyType_float, kPropertyType_int, kPropertyType_int, kPropertyType_bool})),
      mUnlock(QXScreenArguments::make({kPropertyType_unicodestring, kPropertyType_stringtoken}))
{
}

void QXGUIAchievementDetailDisplay::initialize(ZKURefCountedConstPtr<IZKPropertyMap> const& arguments)
{
    // Without a task id, or with one that is not in the list, the page starts at the first task.
    mIndex = 0;
    ZKIdentifier const* const task =
        arguments ? arguments->getPropertyPointerConst<ZKIdentifier>(kTaskIDToken) : nullptr;
    if (task == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < mTasks.size(); ++i)
    {
        if (mTasks[i]->getID() == *task)
        {
            mIndex = i;
            break;
        }
    }
    // The mark is only set here, never cleared, so opening another task without "IsNew" leaves the
    // earlier one marked until reset().
    if (arguments->getBool(kIsNewToken, false))
    {
        mNewTask = *task;
    }
}

void QXGUIAchievementDetailDisplay::handlePreviousButtonPressed()
{
    if (!canTurnPages())
    {
        return;
    }
    // With 5 tasks, index 0 goes to 4 and index 3 goes to 2. canTurnPages() has ruled out an empty
    // list, where size minus one would wrap to a huge unsigned value.
    mIndex = mIndex == 0 ? static_cast<unsigned int>(mTasks.size()) - 1 : mIndex - 1;
    populate();
}

void QXGUIAchievementDetailDisplay::handleNextButtonPressed()
{
    if (!canTurnPages())
    {
        return;
    }
    // With 5 tasks, index 4 gives 5 >= 5 and returns to 0.
    mIndex = mIndex + 1 >= mTasks.size() ? 0 : mIndex + 1;
    populate();
}

void QXGUIAchievementDetailDisplay::populate()
{
    // The range test also covers an empty list, since 0 >= 0 returns before mTasks is indexed.
    if (mIndex >= mTasks.size() || mpLayout == nullptr || !mDetail)
    {
        return;
    }
    IZKAGameTask& task = *mTasks[mIndex];
    task.getUIData(mUIData);
    sendUnlocks(task.getID());
    // hasTags() needs a list for its matches; only its bool result is used here.
    IZKAGameTask::Tags const multisession{ZKIdentifier(ZKStringToken("Multisession"))};
    IZKAGameTask::Tasks matched;
    mDetail->at(0)->get<ZKUnicodeString>().set(u"");
    setLocText(*mDetail, 1, mUIData.titleLocID);
    mDetail->at(2)->get<ZKString>() = mUIData.iconName;
    setLocText(*mDetail, 3, mUIData.descriptionLocID);
    mDetail->at(4)->get<unsigned int>() = mUIData.tokenAward;
    mDetail->at(5)->get<bool>() = task.isComplete();
    mDetail->at(6)->get<bool>() = task.getID() == mNewTask;
    mDetail->at(7)->get<float>() = mProgress.getProgressForTask(task);
    // The position is shown counting from one: index 0 in a list of 5 is sent as 1 and 5.
    mDetail->at(8)->get<int>() = static_cast<int>(mIndex) + 1;
    mDetail->at(9)->get<int>() = static_cast<int>(mTasks.size());
    mDetail->at(10)->get<bool>() = task.hasTags(multisession, matched);
    mpLayout->sendCommand("loadAchievementGalleryDetail", &mDetail);
}

void QXGUIAchievementDetailDisplay::sendUnlocks(ZKIdentifier const& task)
{
    // Sent before anything can return, so the previous task's unlocks are removed even when this
    // task has none.
    mpLayout->sendCommand("flushUnlockData", nullptr);
    if (!mUnlock)
    {
        return;
    }
    for (IZKUnlockable const* unlockable : mUnlocks.getUnlockablesForRequirement(task))
    {
        // Only the loc id in slot 1 changes between unlockables; slot 0 keeps the value it was
        // created with.
        mUnlock->at(1)->get<ZKStringToken>() = unlockable->getLocID();
        mpLayout->sendCommand("addUnlockData", &mUnlock);
    }
}

// An empty list has no page to turn to.
bool QXGUIAchievementDetailDisplay::canTurnPages() const
{
    return mpLayout != nullptr && mpLayout->isOpen() && !mTasks.empty();
}
