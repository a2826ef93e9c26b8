#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

// A bounded queue between two threads: push waits while it is full, pop while
// it is empty and not yet closed.
template <typename T>
class Handoff {
public:
    explicit Handoff(std::size_t capacity) : capacity_(capacity) {}

    void push(T item)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return items_.size() < capacity_; });
        items_.push_back(std::move(item));
        changed_.notify_all();
    }

    // False, and `item` untouched, when the queue is full.
    bool tryPush(T& item)
    {
        std::lock_guard lock(mutex_);
        if (items_.size() >= capacity_)
            return false;
        items_.push_back(std::move(item));
        changed_.notify_all();
        return true;
    }

    // Nothing once the queue is closed and empty.
    std::optional<T> pop()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !items_.empty() || closed_; });
        return take();
    }

    std::optional<T> tryPop()
    {
        std::lock_guard lock(mutex_);
        return take();
    }

    void close()
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

private:
    std::optional<T> take()
    {
        if (items_.empty())
            return std::nullopt;
        std::optional<T> item(std::move(items_.front()));
        items_.pop_front();
        changed_.notify_all();
        return item;
    }

    const std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<T> items_;
    bool closed_ = false;
};
