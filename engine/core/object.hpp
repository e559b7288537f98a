#pragma once
// The base of everything a signal can be connected to: it carries a lifetime token.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Anything that can receive signals; connections to it die when it is destroyed.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    /// A copy is a new object: it gets a life of its own, never the original's connections.
    Object(const Object&) : life_(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    /// A weak handle that expires when this object is destroyed.
    std::weak_ptr<const void> life_token() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

/// Calls queued to run at the frame's flush point (after `process`, before drawing).
class DeferredCalls {
public:
    /// Queues a call; calls queued while flushing run in the same flush.
    void push(std::function<void()> fn) { queue_.push_back(std::move(fn)); }
    /// Runs every queued call, including those queued by the calls themselves.
    void flush() {
        for (size_t i = 0; i < queue_.size(); ++i) {
            auto fn = std::move(queue_[i]);
            fn();
        }
        queue_.clear();
    }
    /// Drops every queued call without running it.
    void clear() { queue_.clear(); }
    /// Number of calls waiting.
    size_t size() const { return queue_.size(); }

private:
    std::vector<std::function<void()>> queue_;
};

/// The process-wide queue of deferred calls, flushed by the scene tree once per frame.
DeferredCalls& deferred_calls();

}  // namespace engine
