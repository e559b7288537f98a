/*
 * Covers connecting, emitting and disconnecting, with most of the weight on changes made while an
 * emit is running. Receivers may be nodes, whose connections end with them, or plain callables
 * that stay until disconnected or until the signal goes. Deferred connections leave their calls in
 * a queue shared by the engine, which the test flushes itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

using engine::Node;
using engine::Signal;

namespace {

// Takes a single int, so it also serves to test a signal that emits more arguments than the
// receiver wants.
struct Counter : Node {
    int hits = 0;
    int last = 0;
    void on_value(int v) {
        ++hits;
        last = v;
    }
};

}  // namespace

TEST(Signal, CallsReceiversInConnectionOrderWithArguments) {
    Signal<int, std::string> s;
    std::vector<std::string> seen;
    Node a, b;
    s.connect(&a, [&](int v, std::string t) { seen.push_back("a" + std::to_string(v) + t); });
    s.connect(&b, [&](int v, std::string t) { seen.push_back("b" + std::to_string(v) + t); });
    s.emit(7, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(Signal, MemberFunctionMayTakeFewerArguments) {
    Signal<int, double> s;
    Counter c;
    // The signal carries an int and a double. The member takes the first and the rest is dropped.
    s.connect(&c, &Counter::on_value);
    s.emit(5, 2.5);
    EXPECT_EQ(c.hits, 1);
    EXPECT_EQ(c.last, 5);
}

TEST(Signal, ConnectionDiesWithTheReceiver) {
    Signal<int> s;
    auto c = std::make_unique<Counter>();
    s.connect(c.get(), &Counter::on_value);
    EXPECT_EQ(s.connection_count(), 1u);
    c.reset();
    EXPECT_EQ(s.connection_count(), 0u);
    s.emit(1);  // must not touch the freed receiver
}

TEST(Signal, ConnectionHandleOutlivesTheSignal) {
    engine::Connection conn;
    {
        Signal<> s;
        conn = s.connect([] {});
        EXPECT_TRUE(conn.valid());
    }
    EXPECT_FALSE(conn.valid());
    conn.disconnect();  // harmless
}

TEST(Signal, ReceiverFreeingAnotherReceiverDuringEmitIsSafe) {
    Signal<int> s;
    auto first = std::make_unique<Counter>();
    auto second = std::make_unique<Counter>();
    Counter* second_raw = second.get();
    // The first receiver destroys the second before its turn. The emit must notice that and skip
    // it, which leaves one connection.
    s.connect(first.get(), [&](int) { second.reset(); });
    s.connect(second_raw, &Counter::on_value);
    s.emit(3);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(s.connection_count(), 1u);
}

TEST(Signal, DisconnectDuringEmitStopsLaterCallsOnly) {
    Signal<> s;
    int a = 0, b = 0;
    // Declared ahead of the first connect so that the lambda can capture it by reference. It gets
    // its value before the first emit, so the disconnect finds a live connection.
    engine::Connection cb;
    s.connect([&] {
        ++a;
        cb.disconnect();
    });
    cb = s.connect([&] { ++b; });
    s.emit();
    s.emit();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}

TEST(Signal, ConnectDuringEmitWaitsForTheNextEmit) {
    Signal<> s;
    int late = 0;
    // The outer connection is one-shot; otherwise the second emit would add yet another receiver.
    // The inner one, added during the first emit, is called from the second on, so late ends at 1.
    s.connect([&] { s.connect([&] { ++late; }); }, engine::k_connect_one_shot);
    s.emit();
    EXPECT_EQ(late, 0);
    s.emit();
    EXPECT_EQ(late, 1);
}

TEST(Signal, OneShotAndDeferredFlags) {
    Signal<int> s;
    int once = 0, deferred = 0;
    s.connect([&](int) { ++once; }, engine::k_connect_one_shot);
    s.connect([&](int v) { deferred += v; }, engine::k_connect_deferred);
    s.emit(2);
    s.emit(3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(deferred, 0);
    // Both emits kept their own argument, so the flush adds 2 and 3 to give 5. It has to happen
    // inside the test, since the queued calls refer to a local variable.
    engine::deferred_calls().flush();
    EXPECT_EQ(deferred, 5);
}

TEST(Signal, SignalOwnerDestroyedDuringItsOwnEmit) {
    auto owner = std::make_unique<Signal<>>();
    int after = 0;
    // Destroys the signal from inside its own emit, with a second receiver still waiting for its
    // call.
    owner->connect([&] { owner.reset(); });
    owner->connect([&] { ++after; });
    owner->emit();
    EXPECT_EQ(after, 1);  // the emit finishes on its own copy of the slots
}

TEST(Signal, ConstMemberFunctionsConnectToo) {
    struct Reader : Node {
        // Mutable, so that a const member function can still leave a trace for the test.
        mutable int seen = 0;
        void read(int v) const { seen += v; }
    };
    Signal<int> s;
    Reader r;
    s.connect(&r, &Reader::read);
    s.emit(4);
    EXPECT_EQ(r.seen, 4);
}
