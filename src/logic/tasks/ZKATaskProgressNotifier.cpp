/*
 * Watches one task's progress and pops up its title with the percentage when a threshold is
 * reached. The constructor and update share updateProgress: both move the threshold on, but only
 * update shows anything. One property map, made at construction, serves each pop-up with its text
 * replaced.
 */
#include "logic/tasks/ZKATaskProgressNotifier.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "logic/tasks/IZKAGameTask.h"
#include "logic/tasks/ZKGameTaskUIData.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/ZKUILocIDBuilder.h"

#include <limits>

namespace
{
// Room for the formatted percentage and for the localised title.
constexpr unsigned long kTextCapacity = 128;
} // namespace

ZKATaskProgressNotifier::ZKATaskProgressNotifier(IZKUMessageHandler& messageHandler,
                                                 IZKDataSourceContainer const& dataSources,
                                                 IZKAGameTask& task, unsigned int threshold,
                                                 unsigned int increment)
    : mMessageHandler(messageHandler), mDataSources(dataSources), mTask(task), mNextThreshold(threshold),
      mIncrement(increment), mPopUpData(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral))
{
    if (mPopUpData)
    {
        mPopUpData->setProperty(kDialogTypeToken, ZKStringToken("Award"), kAllocBucketLoading);
    }
    updateProgress(false);
}

void ZKATaskProgressNotifier::update(IZKObservable const*)
{
    updateProgress(true);
}

// With threshold 25, increment 25 and progress 0.8, percent is 80 and the next threshold becomes
// 25 + 25 * (55 / 25 + 1) = 100. The integer division skips the steps passed in one jump, so a
// single pop-up shows 80%.
void ZKATaskProgressNotifier::updateProgress(bool show)
{
    float const progress = mTask.calculateProgress(mDataSources);
    if (progress >= 1.0f)
    {
        return;
    }
    // The cast cuts off the fraction: 0.499 gives 49, which does not reach a threshold of 50.
    auto const percent = static_cast<unsigned int>(100.0f * progress);
    if (percent < mNextThreshold)
    {
        return;
    }
    // Without a step the series has one member: announced once, then never again.
    mNextThreshold = mIncrement == 0
                         ? std::numeric_limits<unsigned int>::max()
                         : mNextThreshold + mIncrement * ((percent - mNextThreshold) / mIncrement + 1);
    // The threshold has already moved, so an update caused by the pop-up cannot announce the same
    // step again.
    if (show)
    {
        showProgressNotification(percent);
    }
}

void ZKATaskProgressNotifier::showProgressNotification(unsigned int percent)
{
    if (!mPopUpData)
    {
        return;
    }
    ZKGameTaskUIData uiData;
    mTask.getUIData(uiData);
    ZKStaticUnicodeString<kTextCapacity> percentText;
    percentText.printf(u"\n%u%%", percent);
    ZKStaticUnicodeString<kTextCapacity> text;
    ZKUILocIDBuilder::buildUIStringForLocID(uiData.titleLocID, text);
    text.append(percentText);
    mPopUpData->setProperty(kUnicodeStringValueToken, ZKUnicodeString(text), kAllocBucketLoading);
    mMessageHandler.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ShowTextPopUp, mPopUpData));
}
