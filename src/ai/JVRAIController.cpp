/*
 * Owns and runs the sub-controllers of one animal. The constructor takes over raw pointers,
 * update() calls the list and then the four updateable parts, and the destructor deletes them all
 * together with the listeners and the recorder, which get no update call.
 */
#include "ai/JVRAIController.h"

#include "ai/JVRBehaviorRecorder.h"
#include "core/message/ZKUListener.h"
#include "property/value/IZKPropertyMap.h"

#include <utility>

JVRAIController::JVRAIController(IZKUMessageHandler& bus, unsigned int id, List const& list,
                                 ZKURefCountedPtr<IZKPropertyMap> variableTable, ZKEntityHandle const& entity,
                                 OwnParts const& parts, JVRBehaviorRecorder* recorder)
    : ZKController(bus, id), mParts(parts), mpRecorder(recorder), mVariableTable(std::move(variableTable)),
      mEntity(entity)
{
    mList.reserve(list.size());
    for (IZKUpdateable* const entry : list)
    {
        // Dropping null entries here lets update() call each entry unchecked.
        if (entry != nullptr)
        {
            mList.push_back(entry);
        }
    }
}

JVRAIController::~JVRAIController()
{
    for (IZKUpdateable* const entry : mList)
    {
        delete entry;
    }
    // The loop goes over the addresses of the members so that it can null them as well; update()
    // repeats these four in the same order, so a new updateable part belongs in both.
    for (IZKUpdateable** const part : {&mParts.environmentalResponse, &mParts.environmentalAnalysis,
                                       &mParts.needs, &mParts.thoughtBubbles})
    {
        delete *part;
        *part = nullptr;
    }
    delete mParts.interactionConverter;
    mParts.interactionConverter = nullptr;
    delete mParts.devText;
    mParts.devText = nullptr;
    delete mpRecorder;
    mpRecorder = nullptr;
}

void JVRAIController::update()
{
    for (IZKUpdateable* const entry : mList)
    {
        entry->update();
    }
    for (IZKUpdateable* const part :
         {mParts.environmentalResponse, mParts.environmentalAnalysis, mParts.needs, mParts.thoughtBubbles})
    {
        if (part != nullptr)
        {
            part->update();
        }
    }
}
