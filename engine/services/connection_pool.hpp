#pragma once
// A fixed set of connections shared by threads: a call borrows one for as long as it runs, and waits while
// every one is lent out.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

/// Connections of type `T` lent one call at a time; safe from any thread.
template <class T>
class ConnectionPool {
  public:
    /// One borrowed connection, given back when the lease ends.
    class Lease {
      public:
        explicit Lease(ConnectionPool& pool) : pool_(pool), item_(pool.take()) {}
        ~Lease() { pool_.give_back(std::move(item_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        T& operator*() const { return *item_; }
        T* operator->() const { return item_.get(); }

      private:
        ConnectionPool& pool_;
        std::unique_ptr<T> item_;
    };

    /// Adds a connection to lend.
    void add(std::unique_ptr<T> item) { give_back(std::move(item)); }

  private:
    std::unique_ptr<T> take() {
        std::unique_lock guard(lock_);
        free_.wait(guard, [this] { return !items_.empty(); });
        auto item = std::move(items_.back());
        items_.pop_back();
        return item;
    }
    void give_back(std::unique_ptr<T> item) {
        {
            std::lock_guard guard(lock_);
            items_.push_back(std::move(item));
        }
        free_.notify_one();
    }

    std::mutex lock_;
    std::condition_variable free_;
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace engine
