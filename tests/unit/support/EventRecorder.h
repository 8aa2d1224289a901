#pragma once

#include "core/events/EventBus.h"

#include <utility>
#include <vector>

/// Keeps a copy of every event of class `T` that is delivered while it lives.
template <typename T>
class EventRecorder
{
public:
    /// Delivers the queued events, and gives those of class `T` that have come since the last call.
    std::vector<T> Take()
    {
        QVX_EventBus::Process();
        return std::exchange(events, {});
    }

private:
    std::vector<T> events;
    QVX_Subscription subscription = QVX_EventBus::Subscribe<T>([this](const T& event) { events.push_back(event); });
};
