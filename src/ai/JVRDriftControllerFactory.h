#pragma once
#include "ai/IJVRAISubControllerFactory.h"
#include "ai/JVRAllocBuckets.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"

class IZKErrorHandler;
class IZKUTimekeeper;
class ISALReportWriter;

// Makes a row of an animal's AI that drifts toward a baseline (trust, energy): a Controller over
// the animal's variable table and its behaviour graph (when it has one), with a new id.
template <class Controller> class JVRDriftControllerFactory final : public IJVRAISubControllerFactory
{
public:
    // reports (may be null) receives the controllers' level lines.
    JVRDriftControllerFactory(IZKUGUIDGenerator& ids, IZKUTimekeeper const& time, IZKErrorHandler& errors,
                              ISALReportWriter* reports)
        : mIds(ids), mTime(time), mErrors(errors), mpReports(reports)
    {
    }

    // Null when the animal no longer exists.
    IZKUpdateable* createController(Args const& args) override
    {
        IZKEntity const* const animal = args.entity.getConst();
        if (animal == nullptr)
        {
            return nullptr;
        }
        auto const* const graph =
            animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
        return new (JVRAllocBuckets::kControllers)
            Controller(args.bus, mIds.generateID(), args.entity, args.variableTable,
                       graph != nullptr ? *graph : nullptr, mTime, mErrors, mpReports);
    }

private:
    IZKUGUIDGenerator& mIds;
    IZKUTimekeeper const& mTime;
    IZKErrorHandler& mErrors;
    ISALReportWriter* mpReports;
};
