#pragma once
#include "logic/IZKProducer.h"

#include <memory>

// Runs a source, then a stage, over the same list; owns both.
template <class T> class ZKACompositeProducer : public IZKProducer<T>
{
public:
    ZKACompositeProducer(IZKProducer<T>* source, IZKProducer<T>* stage) : mSource(source), mStage(stage) {}

    void produce(typename IZKProducer<T>::Items& items) override
    {
        mSource->produce(items);
        mStage->produce(items);
    }

private:
    std::unique_ptr<IZKProducer<T>> mSource;
    std::unique_ptr<IZKProducer<T>> mStage;
};
