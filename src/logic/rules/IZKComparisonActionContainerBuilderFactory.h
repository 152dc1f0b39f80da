#pragma once

class IZKComparisonActionContainerBuilder;

// Hands out builders of test-to-action containers and takes them back.
class IZKComparisonActionContainerBuilderFactory
{
public:
    virtual ~IZKComparisonActionContainerBuilderFactory() = default;
    virtual IZKComparisonActionContainerBuilder* create() = 0;
    virtual void destroy(IZKComparisonActionContainerBuilder& builder) = 0;
};
