#pragma once
#include "core/string/ZKStringToken.h"
#include "entity/IZKRayPickOutputOperator.h"

class IQXBuildEvaluator;

// A ray-pick filter of the tools that build by tag: accepts a pick whose entity build mode can build
// an item of the tag on now. A pick whose entity is gone is rejected.
class QXEntityCanBuildMatchingTagRayPickOperator : public IZKRayPickOutputOperator
{
public:
    QXEntityCanBuildMatchingTagRayPickOperator(IQXBuildEvaluator const& evaluator, ZKStringToken tag);
    bool operator()(ZKRayPickOutput const& output) const override;

private:
    IQXBuildEvaluator const& mEvaluator;
    ZKStringToken mTag;
};
