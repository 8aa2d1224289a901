#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <utility>

/// An id that no other event class and no SDL event has.
int32_t QVX_NewEventTypeId();

struct BaseEvent
{
    virtual ~BaseEvent() = default;
    virtual int32_t GetTypeId() const = 0;
};

/// The base of the event class `T`, which gives it its id.
template <typename T>
struct QVX_Event : BaseEvent
{
    static inline const int32_t TypeId = QVX_NewEventTypeId();

    int32_t GetTypeId() const override { return TypeId; }
};

/// An SDL event on its way over the bus, under its SDL type as the id.
struct QVX_SDL_Event final : BaseEvent
{
    SDL_Event sdl = {};

    int32_t GetTypeId() const override { return static_cast<int32_t>(sdl.type); }
};

/// A function that the bus itself runs on the main thread: the way a worker hands a result back.
struct QVX_DeferEvent final : QVX_Event<QVX_DeferEvent>
{
    explicit QVX_DeferEvent(std::function<void()> function) : function(std::move(function)) {}

    std::function<void()> function;
};
