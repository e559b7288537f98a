#pragma once
// Typed synchronous signals whose connections die with either end.

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

/// Flags for `Signal::connect`.
enum ConnectFlags : unsigned {
    k_connect_default = 0,
    k_connect_one_shot = 1,  ///< dropped after the first call
    k_connect_deferred = 2,  ///< the call waits for the frame's flush point
};

namespace detail {
struct SignalStateBase {
    virtual ~SignalStateBase() = default;
    virtual void disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

/// A handle on one connection; it can drop the connection, and is harmless after either end is gone.
class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalStateBase> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    /// Drops the connection if it still exists.
    void disconnect() {
        if (auto s = state_.lock()) s->disconnect(id_);
        state_.reset();
    }
    /// True while the signal exists and this handle was not disconnected.
    bool valid() const { return !state_.expired(); }

  private:
    std::weak_ptr<detail::SignalStateBase> state_;
    std::uint64_t id_ = 0;
};

/// A typed event: receivers connect callables; `emit` calls them in connection order.
template <class... Args>
class Signal {
  public:
    Signal() = default;
    /// Copying a node copies its signals empty: connections belong to the original.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    /// Connects a callable owned by `receiver`; the connection dies with the receiver.
    template <class F>
    Connection connect(const Object* receiver, F&& fn, unsigned flags = k_connect_default) {
        return add(receiver ? receiver->life_token() : std::weak_ptr<const void>{}, receiver != nullptr,
                   std::function<void(Args...)>(std::forward<F>(fn)), flags);
    }

    /// Connects a member function of `receiver`; extra trailing parameters are not allowed.
    template <class T, class R, class... P>
    Connection connect(T* receiver, R (T::*method)(P...), unsigned flags = k_connect_default) {
        static_assert(sizeof...(P) <= sizeof...(Args),
                      "the method takes more arguments than the signal gives");
        return connect(
            receiver, [receiver, method](Args... args) { call_prefix(receiver, method, args...); }, flags);
    }

    /// Connects a const member function of `receiver`.
    template <class T, class R, class... P>
    Connection connect(T* receiver, R (T::*method)(P...) const, unsigned flags = k_connect_default) {
        static_assert(sizeof...(P) <= sizeof...(Args),
                      "the method takes more arguments than the signal gives");
        return connect(
            receiver, [receiver, method](Args... args) { call_prefix(receiver, method, args...); }, flags);
    }

    /// Connects a callable with no owner; it lives as long as the signal or until disconnected.
    template <class F>
    Connection connect(F&& fn, unsigned flags = k_connect_default) {
        return add({}, false, std::function<void(Args...)>(std::forward<F>(fn)), flags);
    }

    /// Drops every connection whose receiver is `receiver`.
    void disconnect_all(const Object* receiver) {
        if (!state_ || !receiver) return;
        auto token = receiver->life_token().lock();
        for (auto& s : state_->slots)
            if (s.has_receiver && s.receiver.lock() == token) s.dead = true;
        state_->compact();
    }

    /// Drops every connection.
    void disconnect_all() {
        if (!state_) return;
        for (auto& s : state_->slots) s.dead = true;
        state_->compact();
    }

    /// True when at least one live connection exists.
    bool has_connections() const {
        if (!state_) return false;
        for (auto& s : state_->slots)
            if (!s.dead && !(s.has_receiver && s.receiver.expired())) return true;
        return false;
    }

    /// Number of live connections.
    size_t connection_count() const {
        size_t n = 0;
        if (state_)
            for (auto& s : state_->slots)
                if (!s.dead && !(s.has_receiver && s.receiver.expired())) ++n;
        return n;
    }

    /// Calls every live receiver; safe when a receiver disconnects, connects or frees anything meanwhile.
    void emit(Args... args) const {
        if (!state_) return;
        auto state = state_;  // keeps the slots alive even if the signal's owner dies during the emit
        ++state->emitting;
        const size_t count = state->slots.size();  // connections made during the emit wait for the next one
        for (size_t i = 0; i < count; ++i) {
            auto& slot = state->slots[i];
            if (slot.dead) continue;
            if (slot.has_receiver && slot.receiver.expired()) {
                slot.dead = true;
                continue;
            }
            if (slot.flags & k_connect_one_shot) slot.dead = true;
            if (slot.flags & k_connect_deferred) {
                auto fn = slot.fn;
                auto receiver = slot.receiver;
                bool has_receiver = slot.has_receiver;
                deferred_calls().push([fn, receiver, has_receiver, args...]() {
                    if (has_receiver && receiver.expired()) return;
                    (*fn)(args...);
                });
                continue;
            }
            // The slot vector may grow while this runs; a shared handle keeps the callable where it is
            // without copying it (a copy allocated on every emit).
            auto fn = slot.fn;
            (*fn)(args...);
        }
        --state->emitting;
        state->compact();
    }

  private:
    struct Slot {
        std::uint64_t id;
        std::weak_ptr<const void> receiver;
        bool has_receiver;
        std::shared_ptr<const std::function<void(Args...)>> fn;
        unsigned flags;
        bool dead = false;
    };

    struct State : detail::SignalStateBase {
        std::vector<Slot> slots;
        std::uint64_t next_id = 1;
        int emitting = 0;
        void disconnect(std::uint64_t id) override {
            for (auto& s : slots)
                if (s.id == id) s.dead = true;
            compact();
        }
        void compact() {
            if (emitting > 0) return;
            std::erase_if(slots,
                          [](const Slot& s) { return s.dead || (s.has_receiver && s.receiver.expired()); });
        }
    };

    Connection add(std::weak_ptr<const void> receiver, bool has_receiver, std::function<void(Args...)> fn,
                   unsigned flags) {
        if (!state_) state_ = std::make_shared<State>();
        std::uint64_t id = state_->next_id++;
        state_->slots.push_back(Slot{id, std::move(receiver), has_receiver,
                                     std::make_shared<const std::function<void(Args...)>>(std::move(fn)),
                                     flags});
        return Connection(state_, id);
    }

    template <class T, class M, class... A>
    static void call_prefix(T* receiver, M method, A&... args) {
        call_first<method_arity<M>::value>(receiver, method, std::forward_as_tuple(args...),
                                           std::make_index_sequence<method_arity<M>::value>{});
    }
    template <class M>
    struct method_arity;
    template <class T, class R, class... P>
    struct method_arity<R (T::*)(P...)> : std::integral_constant<size_t, sizeof...(P)> {};
    template <class T, class R, class... P>
    struct method_arity<R (T::*)(P...) const> : std::integral_constant<size_t, sizeof...(P)> {};
    template <size_t N, class T, class M, class Tuple, size_t... I>
    static void call_first(T* receiver, M method, Tuple&& t, std::index_sequence<I...>) {
        (receiver->*method)(std::get<I>(t)...);
    }

    mutable std::shared_ptr<State> state_;
};

}  // namespace engine
