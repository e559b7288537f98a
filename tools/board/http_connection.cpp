/*
 * Drives one client connection as a chain of asynchronous steps: wait for a byte, read the header,
 * read the body if there is one, dispatch, write the answer, then start again or close. Only one
 * read or write is pending at a time, and its handler holds a shared pointer that keeps the
 * connection alive. Each step sets its own deadline on the stream before it starts. The parser,
 * buffer and response are members because the pending operations work on them in place.
 */
#include "http_connection.hpp"

#include <boost/asio/write.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "board_routes.hpp"
#include "connection_table.hpp"

namespace board {

namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// Bytes read at once while waiting for a request.
constexpr size_t k_read_chunk = 4096;
// How long a closing connection reads away what the client still sends.
constexpr std::chrono::seconds k_linger{1};

// Ends that deserve no refusal: the client left, or our own close cancelled the operation. A
// request cut off in the middle is reported by Beast as a partial message, which is not among
// these and is refused with 400.
bool quiet_end(const beast::error_code& e) {
    return e == http::error::end_of_stream || e == boost::asio::error::eof ||
           e == boost::asio::error::connection_reset || e == boost::asio::error::operation_aborted ||
           e == boost::asio::error::broken_pipe;
}

}  // namespace

HttpConnection::HttpConnection(boost::asio::ip::tcp::socket socket, const ConnectionLimits& limits,
                               ConnectionHost& host, ConnectionTable& table, size_t body_limit)
    : stream_(std::move(socket)),
      limits_(limits),
      host_(host),
      table_(table),
      body_limit_(body_limit),
      request_body_limit_(body_limit) {
    beast::error_code ignored;
    // Taken now because a closed socket can no longer tell its peer's address, and later refusals
    // still need it.
    const auto remote = stream_.socket().remote_endpoint(ignored);
    address_ = ignored ? "-" : remote.address().to_string();
    stream_.socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
}

// Separate from the constructor, as shared_from_this works only once a shared_ptr owns the object.
void HttpConnection::start() {
    table_.opened(shared_from_this());
    wait_for_request();
}

void HttpConnection::close() {
    // Closing cancels the pending operation, whose handler then calls close again; the flag makes
    // that second call do nothing and keeps the table from being told twice.
    if (closed_) return;
    closed_ = true;
    beast::error_code ignored;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
    table_.closed(*this);
}

// Repeats until a read fails, either because the client has closed its side or because nothing
// came for a second. Dropping the buffer each time keeps it from growing.
void HttpConnection::finish() {
    // Closing with unread bytes would reset the connection and could take the answer with it: the sending
    // side closes first and what the client still sends is read away for a moment.
    beast::error_code ignored;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    buffer_.consume(buffer_.size());
    stream_.expires_after(k_linger);
    stream_.async_read_some(buffer_.prepare(k_read_chunk),
                            [self = shared_from_this()](beast::error_code e, size_t) {
                                if (e) return self->close();
                                self->finish();
                            });
}

void HttpConnection::wait_for_request() {
    if (closed_) return;
    // A pipelined request may already be read.
    if (buffer_.size() > 0) return read_header();
    // The shutdown closes idle connections just once; one that fell idle after that would hold up
    // the drain until its deadline.
    if (host_.stopping()) return close();
    table_.idle(shared_from_this());
    stream_.expires_after(limits_.idle);
    stream_.async_read_some(buffer_.prepare(k_read_chunk),
                            [self = shared_from_this()](beast::error_code e, size_t n) {
                                // Done before anything else, so that make_room cannot pick this
                                // connection while its request is being read.
                                self->table_.busy(*self);
                                if (e) return self->close();
                                self->buffer_.commit(n);
                                self->read_header();
                            });
}

void HttpConnection::read_header() {
    // A Beast parser handles a single message, so each request gets a new one. Bytes already in
    // buffer_ stay there and are parsed first.
    parser_.emplace();
    parser_->header_limit(limits_.header_bytes);
    parser_->body_limit(body_limit_);
    stream_.expires_after(limits_.header);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code e, size_t) { self->on_header(e); });
}

// Gives "-" when reading failed before the method was parsed, so it can be used in any refusal
// once a parser exists.
std::string HttpConnection::method_seen() const {
    const auto& m = parser_->get().method_string();
    return m.empty() ? "-" : std::string(m);
}

// The query is left out, so it reaches neither the refusal log nor the lookup of the body limit.
std::string HttpConnection::path_seen() const {
    const auto& t = parser_->get().target();
    return t.empty() ? "-" : std::string(t.substr(0, t.find('?')));
}

void HttpConnection::on_header(beast::error_code e) {
    if (closed_) return;
    // Logged but not answered: the stream closes its socket when a deadline passes, so there is
    // nothing left to write to.
    if (e == beast::error::timeout) {
        host_.refused({408, "the request header took too long", method_seen(), path_seen(), address_, {}});
        return close();
    }
    if (e == http::error::header_limit) return refuse(431, "the request header is too large");
    // The declared length exceeds even the largest limit of all routes. The route's own limit is
    // looked up so that the 413 names the number that applies to this path.
    if (e == http::error::body_limit) {
        request_body_limit_ = host_.body_limit(method_seen(), path_seen());
        return refuse_large_body();
    }
    if (quiet_end(e)) return close();
    if (e) return refuse(400, "malformed request (" + e.message() + ")");
    const auto& header = parser_->get();
    // With several lengths it would be unclear where the body ends and the next request begins.
    if (header.count(http::field::content_length) > 1) return refuse(400, "more than one Content-Length");
    if (header.target().size() > limits_.target_bytes) return refuse(414, "the address is too long");
    // Each route has its own limit; the parser held the largest while it read the header.
    request_body_limit_ = host_.body_limit(std::string(header.method_string()), path_seen());
    // Refuses a declared length before any body is read: with a limit of 1000, a Content-Length of
    // 1001 ends here. A chunked body declares none and counts as 0, so the limit set on the parser
    // below catches it during the read.
    if (parser_->content_length().value_or(0) > request_body_limit_) return refuse_large_body();
    parser_->body_limit(request_body_limit_);
    // True when the request has no body, as with a plain GET; a read would then have nothing to
    // wait for.
    if (parser_->is_done()) return handle_request();
    // A client that asks before sending its body gets its go-ahead at once instead of waiting out its own
    // pause; one whose body would be refused got its refusal above.
    if (header.version() == 11 && beast::iequals(header[http::field::expect], "100-continue"))
        return send_continue();
    read_body();
}

void HttpConnection::send_continue() {
    // async_write keeps only a pointer to these bytes, so they have to outlive this function,
    // which a string literal does.
    static constexpr std::string_view k_continue = "HTTP/1.1 100 Continue\r\n\r\n";
    stream_.expires_after(limits_.write);
    boost::asio::async_write(stream_, boost::asio::buffer(k_continue.data(), k_continue.size()),
                             [self = shared_from_this()](beast::error_code e, size_t) {
                                 if (e) return self->close();
                                 self->read_body();
                             });
}

// Carries on with the same parser and buffer, which may already hold the start of the body. The
// body has its own deadline, however long the header took.
void HttpConnection::read_body() {
    stream_.expires_after(limits_.body);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code e, size_t) { self->on_body(e); });
}

void HttpConnection::on_body(beast::error_code e) {
    if (closed_) return;
    if (e == beast::error::timeout) {
        host_.refused({408, "the request body took too long", method_seen(), path_seen(), address_, {}});
        return close();
    }
    if (e == http::error::body_limit) return refuse_large_body();
    if (quiet_end(e)) return close();
    if (e) return refuse(400, "malformed request body (" + e.message() + ")");
    handle_request();
}

// Expects request_body_limit_ to be set for the current request, which on_header does before any
// path leads here.
void HttpConnection::refuse_large_body() {
    refuse(413, "the body is larger than " + std::to_string(request_body_limit_) + " bytes");
}

void HttpConnection::refuse(int status, const std::string& why) {
    host_.refused({status, why, method_seen(), path_seen(), address_, {}});
    // The rest of the stream cannot be trusted to start a request: the connection closes after the answer.
    write(refusal(status, why), false);
}

// Splits the target at the first question mark: "/top?count=5" gives the path "/top" and the query
// "count=5". Without one, substr takes the whole target and the query stays empty.
void HttpConnection::handle_request() {
    auto& message = parser_->get();
    HttpRequest request;
    request.method = std::string(message.method_string());
    const std::string_view target(message.target().data(), message.target().size());
    const size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
    for (const auto& field : message) request.headers.emplace_back(field.name_string(), field.value());
    request.body = std::move(message.body());
    request.remote_address = address_;
    const bool keep_alive = message.keep_alive();
    // The callback keeps the connection alive while a worker has the request. Nothing is read
    // meanwhile, so pipelined requests wait in buffer_ and answers go out in order.
    host_.dispatch(std::move(request), [self = shared_from_this(), keep_alive](HttpAnswer answer) {
        self->write(std::move(answer), keep_alive);
    });
}

void HttpConnection::write(HttpAnswer answer, bool keep_alive) {
    // The answer may arrive after the server has closed this connection, for example at the end of
    // the drain.
    if (closed_) return;
    response_.emplace(static_cast<http::status>(answer.status), 11);
    // insert adds a field where set would replace it, so an answer may carry the same name twice.
    for (auto& [name, value] : answer.headers) response_->insert(name, value);
    if (!answer.content_type.empty()) response_->set(http::field::content_type, answer.content_type);
    response_->body() = std::move(answer.body);
    // Decided once and captured by the handler, so that what the connection does next matches what
    // the answer told the client, even if the server starts stopping during the write.
    const bool keep = keep_alive && !host_.stopping();
    response_->keep_alive(keep);
    // Sets Content-Length from the body, so it has to come after the body is in place.
    response_->prepare_payload();
    stream_.expires_after(limits_.write);
    http::async_write(stream_, *response_, [self = shared_from_this(), keep](beast::error_code e, size_t) {
        if (e) return self->close();
        if (!keep) return self->finish();
        // Frees the answer's body now instead of holding it while the connection sits idle.
        self->response_.reset();
        self->wait_for_request();
    });
}

}  // namespace board
