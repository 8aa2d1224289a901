#pragma once

#include <functional>
#include <utility>

/// Keeps a listener on the event bus, and takes it off when destroyed or assigned to.
class [[nodiscard]] QVX_Subscription
{
public:
    QVX_Subscription() = default;
    explicit QVX_Subscription(std::function<void()> unsubscriber) : unsubscriber(std::move(unsubscriber)) {}
    QVX_Subscription(QVX_Subscription&& other) noexcept { unsubscriber.swap(other.unsubscriber); }

    QVX_Subscription& operator=(QVX_Subscription other) noexcept
    {
        unsubscriber.swap(other.unsubscriber);
        return *this;
    }

    ~QVX_Subscription()
    {
        if (unsubscriber) {
            unsubscriber();
        }
    }

private:
    std::function<void()> unsubscriber;
};
