#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKACompositeProducer.h"
#include "logic/ZKAFilteredProducer.h"
#include "logic/ZKANullProducer.h"
#include "logic/ZKASortedProducer.h"

// Builds filtered and sorted producers over the plain source the builder class supplies with
// createProducer(). Everything built is owned by the caller; null when memory runs out, and then what was
// handed over is freed.
template <class Builder, class T> class ZKProducerBuilder
{
public:
    IZKProducer<T>* createNullProducer() const { return new (kAllocBucketGeneral) ZKANullProducer<T>(); }

    IZKProducer<T>* createFilteredProducer(IZKPredicate<T>* predicate) const
    {
        IZKProducer<T>* const stage = new (kAllocBucketGeneral) ZKAFilteredProducer<T>(predicate);
        if (stage == nullptr)
        {
            delete predicate;
        }
        return compose(stage);
    }

    IZKProducer<T>* createSortedProducer(IZKComparer<T>* comparer) const
    {
        IZKProducer<T>* const stage = new (kAllocBucketGeneral) ZKASortedProducer<T>(comparer);
        if (stage == nullptr)
        {
            delete comparer;
        }
        return compose(stage);
    }

protected:
    ZKProducerBuilder() = default;

private:
    IZKProducer<T>* compose(IZKProducer<T>* stage) const
    {
        if (stage == nullptr)
        {
            return nullptr;
        }
        IZKProducer<T>* const source = static_cast<Builder const*>(this)->createProducer();
        IZKProducer<T>* const composite =
            source != nullptr ? new (kAllocBucketGeneral) ZKACompositeProducer<T>(source, stage) : nullptr;
        if (composite == nullptr)
        {
            delete source;
            delete stage;
        }
        return composite;
    }
};
