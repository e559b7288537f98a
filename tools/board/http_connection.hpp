#pragma once
// One client connection: reads requests one after the other (pipelined ones in order), each within its
// deadlines, hands them to the server and writes the answers back.

#include <utility>  // before Asio: its headers use std::exchange without including it

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "connection_limits.hpp"
#include "http_exchange.hpp"
#include "refusal_log.hpp"

namespace board {

class ConnectionTable;

/// What a connection asks of its server.
class ConnectionHost {
  public:
    virtual ~ConnectionHost() = default;
    /// Answers a request; `done` runs on the network thread with the answer.
    virtual void dispatch(HttpRequest request, std::function<void(HttpAnswer)> done) = 0;
    /// The largest body a request of this method to this path may carry.
    virtual size_t body_limit(std::string_view method, std::string_view path) const = 0;
    /// Notes a request refused by the HTTP layer.
    virtual void refused(const Refusal& refusal) = 0;
    /// True once the server is shutting down: answers close their connection.
    virtual bool stopping() const = 0;
};

/// A connection; it keeps itself alive through its pending operations. Used from the network thread only.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    /// A connection on an accepted socket; `body_limit` is the largest body any request may carry.
    HttpConnection(boost::asio::ip::tcp::socket socket, const ConnectionLimits& limits, ConnectionHost& host,
                   ConnectionTable& table, size_t body_limit);
    /// Starts reading its first request.
    void start();
    /// Closes it now, whatever it was doing.
    void close();

  private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    void wait_for_request();
    void read_header();
    void on_header(boost::beast::error_code error);
    void send_continue();
    void read_body();
    void on_body(boost::beast::error_code error);
    void handle_request();
    void refuse(int status, const std::string& why);
    void refuse_large_body();
    void write(HttpAnswer answer, bool keep_alive);
    void finish();
    std::string method_seen() const;
    std::string path_seen() const;

    boost::beast::tcp_stream stream_;
    const ConnectionLimits& limits_;
    ConnectionHost& host_;
    ConnectionTable& table_;
    size_t body_limit_;
    size_t request_body_limit_;
    std::string address_;
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    std::optional<boost::beast::http::response<boost::beast::http::string_body>> response_;
    bool closed_ = false;
};

}  // namespace board
