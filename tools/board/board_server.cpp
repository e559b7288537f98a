/*
 * Runs the HTTP server around a score store, with its connections and timers handled on the one
 * thread that calls serve. A connection hands its parsed request to dispatch, which answers it on
 * that thread or passes it to one of three worker pools. A worker's answer is posted back to the
 * io context and goes through finish, which counts and logs it before the connection writes it.
 * bind has to succeed before serve, and stop only posts the shutdown, so that it runs between
 * other handlers. serve returns once no connection, timer or worker request keeps the io context
 * busy.
 */
#include "board_server.hpp"

#include <utility>  // before Asio: its headers use std::exchange without including it

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "connection_table.hpp"
#include "http_connection.hpp"
#include "request_rules.hpp"

namespace board {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Pending connections the kernel keeps for the server (it caps this at its own somaxconn).
constexpr int k_backlog = 4096;
// How long the requests in flight may take once the server stops.
constexpr auto k_drain = std::chrono::seconds(1);
// How often a stopping server looks whether its last connection has gone.
constexpr auto k_drain_poll = std::chrono::milliseconds(20);
// A failed accept (out of file descriptors, say) is tried again after this pause instead of at once.
constexpr auto k_accept_pause = std::chrono::milliseconds(50);

}  // namespace

// Has two sets of callers: BoardServer forwards its own calls here, while the ConnectionHost
// overrides are called by the connections, on the network thread.
class BoardServer::Network : public ConnectionHost {
  public:
    // A setting of 0 or less becomes 1: a plain cast would turn -1 into an enormous size_t. The
    // health check and the verifier get a pool of one thread each, so neither waits behind store
    // calls in workers_, and runs are verified one at a time.
    Network(engine::ScoreStore& store, const ServerSettings& settings,
            std::function<void(const std::string&)> log)
        : settings_(settings),
          log_(std::move(log)),
          refusals_(log_),
          routes_(store, settings_, metrics_, refusals_),
          table_(static_cast<size_t>(std::max(1, settings.max_connections)), metrics_),
          acceptor_(io_),
          workers_(static_cast<size_t>(std::max(1, settings.threads))),
          health_worker_(1),
          verify_worker_(1),
          tick_(io_),
          drain_(io_),
          accept_pause_(io_) {}

    // The pools are joined before any member is destroyed, because their tasks use routes_ and
    // post to io_. Replies posted after serve has returned are not run; they are dropped with io_.
    ~Network() override {
        workers_.join();
        health_worker_.join();
        verify_worker_.join();
    }

    // The host has to be a numeric address, as make_address looks up no names: "localhost" gives
    // -1. Each step runs only if the one before it worked, and reuse_address has to be set before
    // the bind to have an effect on it.
    int bind(const std::string& host, int port) {
        boost::system::error_code e;
        const auto address = asio::ip::make_address(host, e);
        if (e) return -1;
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        acceptor_.open(endpoint.protocol(), e);
        if (!e) acceptor_.set_option(tcp::acceptor::reuse_address(true), e);
        if (!e) acceptor_.bind(endpoint, e);
        if (!e) acceptor_.listen(k_backlog, e);
        if (e) return -1;
        // Asked of the socket instead of returning `port`, so that port 0 yields the port the
        // system picked.
        return acceptor_.local_endpoint().port();
    }

    bool serve() {
        if (!acceptor_.is_open()) return false;
        // Both calls leave an operation pending; without one, run would return at once.
        accept();
        schedule_tick();
        io_.run();
        // No tick is left to write out what the refusal log still holds, so it is flushed here a
        // last time.
        refusals_.flush(RefusalLog::Clock::now(), true);
        return true;
    }

    void stop() {
        // The shutdown touches the acceptor, the timers and the table, which belong to the network
        // thread; posting takes it there from whichever thread called.
        asio::post(io_, [this] { begin_shutdown(); });
    }

    // Picks the thread for a request by its route's lane. A request that matches no route counts
    // as Inline, so routes_.answer deals with it right here.
    void dispatch(HttpRequest request, std::function<void(HttpAnswer)> done) override {
        const auto started = std::chrono::steady_clock::now();
        BoardRoutes::Match match = routes_.match(request);
        const auto lane = match.route ? match.route->lane : BoardRoutes::Lane::Inline;
        if (lane == BoardRoutes::Lane::Inline) {
            // The callback captures locals by reference, so an Inline route has to call it before
            // answer returns; one that answers later belongs in another lane.
            return routes_.answer(request, match, [&](HttpAnswer answer) {
                finish(request, match, std::move(answer), started, done);
            });
        }
        // Tried before the verifier's queue, so a request that can be answered without a worker
        // never takes up a place there.
        if (auto quick = routes_.answer_quickly(request, match))
            return finish(request, match, std::move(*quick), started, done);
        if (lane == BoardRoutes::Lane::Verify && !enter_verify_queue())
            return finish(request, match, verifier_busy(request), started, done);
        // Shared, because both the worker's task and the posted reply need the request after this
        // call has returned. From here on `request`, `match` and `done` are moved from and may not
        // be used.
        auto exchange = std::make_shared<Exchange>(Exchange{
            std::move(request), std::move(match), std::move(done), started, asio::make_work_guard(io_)});
        // The answer may come from a worker or from the store's own thread: it is finished on the network
        // one.
        auto reply = [this, exchange](HttpAnswer answer) {
            asio::post(io_, [this, exchange, answer = std::move(answer)]() mutable {
                finish(exchange->request, exchange->match, std::move(answer), exchange->started,
                       exchange->done);
            });
        };
        auto work = [this, exchange, reply] { routes_.answer(exchange->request, exchange->match, reply); };
        if (lane == BoardRoutes::Lane::Health) {
            asio::post(health_worker_, std::move(work));
        } else if (lane == BoardRoutes::Lane::Verify) {
            // The place is given back after work has run, so the run being verified counts towards
            // the queue limit along with those waiting.
            asio::post(verify_worker_, [this, work = std::move(work)]() mutable {
                work();
                --verify_waiting_;
            });
        } else {
            asio::post(workers_, std::move(work));
        }
    }

    size_t body_limit(std::string_view method, std::string_view path) const override {
        return routes_.body_limit(method, path);
    }

    // These requests never got as far as a route, so they are counted under an empty pattern with
    // a duration of 0.
    void refused(const Refusal& refusal) override {
        refusals_.refused(refusal);
        metrics_.answered("", refusal.status, 0.0);
    }

    bool stopping() const override { return stopping_; }

    BoardRoutes& routes() { return routes_; }

  private:
    // A request handed to a worker, kept until its answer is finished; the server runs until then.
    struct Exchange {
        HttpRequest request;
        BoardRoutes::Match match;
        std::function<void(HttpAnswer)> done;
        std::chrono::steady_clock::time_point started;
        // Keeps io_.run from returning while a worker computes and nothing else is pending; it is
        // released with the last reference to the exchange.
        asio::executor_work_guard<asio::io_context::executor_type> guard;
    };

    // Takes a place in the verifier's queue; false when it is full. Only the network thread takes places.
    bool enter_verify_queue() {
        // With verify_queue at 8, the ninth run is turned away while eight are queued or running.
        // The check and the increment need no lock: the verifier's thread only lowers the count,
        // so it cannot pass the limit in between.
        if (verify_waiting_ >= std::max(1, settings_.verify_queue)) return false;
        ++verify_waiting_;
        return true;
    }

    // A full queue is answered at once, with when to try again (about the time a few replays take).
    HttpAnswer verifier_busy(const HttpRequest& request) const {
        HttpAnswer busy = refusal(503, "the verifier is busy; try again later");
        busy.headers.emplace_back("Retry-After", "2");
        return routes_.decorated(request, std::move(busy));
    }

    // The last step for every dispatched request, on the network thread. The time runs from the
    // start of dispatch, so it includes waiting in a worker's queue.
    void finish(const HttpRequest& request, const BoardRoutes::Match& match, HttpAnswer answer,
                std::chrono::steady_clock::time_point started, const std::function<void(HttpAnswer)>& done) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        metrics_.answered(match.route ? match.route->pattern : "", answer.status, seconds);
        if (!answer.refusal.empty())
            refusals_.refused({answer.status, answer.refusal, request.method, request.path,
                               request.remote_address, answer.refusal_detail});
        // The detail is meant for the refusal log alone and goes no further than this.
        answer.refusal_detail.clear();
        done(std::move(answer));
    }

    // Keeps one accept pending at a time: the handler starts the next one itself, or leaves that
    // to the pause timer after an error.
    void accept() {
        acceptor_.async_accept([this](boost::system::error_code e, tcp::socket socket) {
            // Closing the acceptor also completes the pending accept, with an error; without this
            // check the shutdown would be logged as a failure and the accept tried again.
            if (stopping_) return;
            if (e) {
                log_("cannot accept a connection: " + e.message());
                accept_pause_.expires_after(k_accept_pause);
                accept_pause_.async_wait([this](boost::system::error_code) {
                    if (!stopping_) accept();
                });
                return;
            }
            if (table_.make_room()) {
                // The connection outlives this handler because the read begun in start holds a
                // shared pointer to it.
                std::make_shared<HttpConnection>(std::move(socket), settings_.limits, *this, table_,
                                                 routes_.largest_body_limit())
                    ->start();
            } else {
                boost::system::error_code ignored;
                const auto remote = socket.remote_endpoint(ignored);
                // The client gets no HTTP answer, only a closed socket; the 503 appears in the
                // refusal log and is not counted in metrics_. The address is "-" if the client has
                // already gone.
                refusals_.refused({503,
                                   "too many connections, none idle",
                                   "-",
                                   "-",
                                   ignored ? "-" : remote.address().to_string(),
                                   {}});
                socket.close(ignored);
            }
            accept();
        });
    }

    void schedule_tick() {
        tick_.expires_after(std::chrono::seconds(1));
        tick_.async_wait([this](boost::system::error_code e) {
            // stopping_ is checked besides the error because a timer that has already expired when
            // it is cancelled still delivers its handler without one.
            if (e || stopping_) return;
            refusals_.flush();
            schedule_tick();
        });
    }

    // A repeated stop returns early, so it cannot push the drain deadline back. stopping_ is set
    // before anything is closed, since the handlers woken by the closing look at it.
    void begin_shutdown() {
        if (stopping_) return;
        stopping_ = true;
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        tick_.cancel();
        accept_pause_.cancel();
        // Idle connections have no answer to wait for; the busy ones close themselves after their
        // current answer, as write sees stopping().
        table_.close_idle();
        drain_deadline_ = std::chrono::steady_clock::now() + k_drain;
        wait_for_drain();
    }

    // Looks at the table every 20 ms, about 50 times within the one second allowed, then closes
    // what is left. Once the table is empty no new timer is set, which lets io_.run end. An answer
    // that comes after close_all is dropped by the connection's write.
    void wait_for_drain() {
        if (table_.size() == 0) return;
        if (std::chrono::steady_clock::now() >= drain_deadline_) return table_.close_all();
        drain_.expires_after(k_drain_poll);
        drain_.async_wait([this](boost::system::error_code) { wait_for_drain(); });
    }

    // A reference to BoardServer's settings_, which is declared before network_ there and so
    // outlives this object.
    const ServerSettings& settings_;
    std::function<void(const std::string&)> log_;
    // metrics_ and refusals_ stand before routes_, which is constructed from them. io_ follows all
    // of these, so it is destroyed before them, and handlers it still holds go while what they
    // refer to exists.
    BoardMetrics metrics_;
    RefusalLog refusals_;
    BoardRoutes routes_;
    ConnectionTable table_;
    // The 1 tells Asio that a single thread runs this context; other threads may still post to it.
    asio::io_context io_{1};
    tcp::acceptor acceptor_;
    asio::thread_pool workers_;
    asio::thread_pool health_worker_;
    asio::thread_pool verify_worker_;
    // Touched on the network thread and the verifier's.
    std::atomic<int> verify_waiting_{0};
    asio::steady_timer tick_;
    asio::steady_timer drain_;
    asio::steady_timer accept_pause_;
    std::chrono::steady_clock::time_point drain_deadline_;
    std::atomic<bool> stopping_{false};
};

BoardServer::BoardServer(engine::ScoreStore& store, ServerSettings settings,
                         std::function<void(const std::string&)> log)
    : settings_(std::move(settings)), network_(std::make_unique<Network>(store, settings_, std::move(log))) {}

// Defined here because unique_ptr needs the complete Network type to delete it, and the header
// only declares it.
BoardServer::~BoardServer() = default;

BoardRoutes& BoardServer::routes() {
    return network_->routes();
}

int BoardServer::bind(const std::string& host, int port) {
    return network_->bind(host, port);
}

bool BoardServer::serve() {
    return network_->serve();
}

void BoardServer::stop() {
    network_->stop();
}

}  // namespace board
