#pragma once
#include "logic/IZKComparer.h"
#include "logic/IZKProducer.h"

#include <algorithm>
#include <memory>

// Orders the whole list by the comparer (not stably); owns the comparer.
template <class T> class ZKASortedProducer : public IZKProducer<T>
{
public:
    explicit ZKASortedProducer(IZKComparer<T>* comparer) : mComparer(comparer) {}

    void produce(typename IZKProducer<T>::Items& items) override
    {
        std::sort(items.begin(), items.end(),
                  [this](T const* a, T const* b) { return mComparer->compare(*a, *b); });
    }

private:
    std::unique_ptr<IZKComparer<T>> mComparer;
};
