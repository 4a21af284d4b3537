/*
 * Runs the simulated mirrors: one acceptor thread polls the listeners and gives each accepted
 * connection its own thread. Listen must come before Start, since AcceptLoop collects the sockets
 * once at its beginning. Serve cuts requests out of the byte stream, Respond picks the answer and
 * the fault to show, SendBody paces the body through the mirror's throttle, and SendRaw produces
 * the bytes. connMutex_ guards the connection list and the closing of its sockets, while
 * stopMutex_ and stopCv_ let Stop cut short timed waits.
 */
#include "Server.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Http.h"

namespace lm::sim {
namespace {

// Checked before each recv, so pending may grow past it by one read: at exactly 16384 bytes
// another 16384 can still arrive before the 431.
constexpr size_t kMaxHead = 16 * 1024;

// Sends all of `data`; false when the peer is gone.
bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed raises SIGPIPE, which
        // by default ends the whole process.
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The range a mirror with range faults answers instead of the one asked for,
// kept within the file and at least one byte long.
ResolvedRange MisshapeRange(const MirrorConfig& config, ResolvedRange range, int64_t size) {
    // With size 1000, asked range 100-199, start shift 10, long by 5 and short by 20, first
    // becomes 110 and last goes from 199 to 214 to 194. Size must be at least 1, which a Partial
    // range guarantees.
    range.first = std::min(range.first + config.rangeStartShift, size - 1);
    range.last = std::min(range.last + config.rangeStartShift + config.rangeLongBy, size - 1);
    // The max stops a large range_short_by from emptying the range; a 206 cannot describe zero
    // bytes.
    range.last = std::max(range.first, range.last - config.rangeShortBy);
    return range;
}

}  // namespace

// What a connection keeps across the requests it carries.
struct Server::ConnState {
    int fd;
    Pacer pacer;          // connection_bps
    // Counts down over all file bodies sent on this connection, not per request.
    int64_t budget;       // close_after_bytes left, -1 = none
    std::string pending;  // bytes read beyond the current request head
};

Server::Server(const FarmConfig& farm, int fileFd, int64_t fileSize, RequestLog& log, RequestLog* arrivals)
    : farm_(farm), fileFd_(fileFd), fileSize_(fileSize), log_(log), arrivals_(arrivals) {
    auto now = Clock::now();
    for (const MirrorConfig& config : farm_.mirrors) {
        auto mirror = std::make_unique<Mirror>();
        // Points into farm_.mirrors, so that vector must not be resized or replaced while the
        // server exists.
        mirror->config = &config;
        mirror->port = config.port;
        mirror->throttle = std::make_unique<MirrorThrottle>(config, now);
        mirrors_.push_back(std::move(mirror));
    }
}

Server::~Server() {
    // The threads must be finished before the descriptors they poll and read are closed below.
    Stop();
    for (auto& mirror : mirrors_) {
        if (mirror->listenFd >= 0) {
            ::close(mirror->listenFd);
        }
    }
    for (int fd : wakePipe_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// On failure the sockets opened so far stay in their mirrors, and the destructor closes them.
bool Server::Listen(std::string& error) {
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    for (auto& mirror : mirrors_) {
        const MirrorConfig& config = *mirror->config;
        // With no socket there is nothing for AcceptLoop to poll, and the kernel itself turns
        // connections away.
        if (config.refuse) {
            continue;
        }
        std::string where = config.address + ":" + std::to_string(config.port);
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            error = "socket for " + where + ": " + std::strerror(errno);
            return false;
        }
        // Stored before bind and listen so that the early returns below do not leak it.
        mirror->listenFd = fd;
        // SO_REUSEADDR lets a new run bind the port while old connections from an earlier one
        // linger in TIME_WAIT.
        int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(config.port));
        ::inet_pton(AF_INET, config.address.c_str(), &addr.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            error = "bind " + where + ": " + std::strerror(errno);
            return false;
        }
        if (::listen(fd, 1024) != 0) {
            error = "listen " + where + ": " + std::strerror(errno);
            return false;
        }
        // For port 0 the kernel picks a free port at bind; reading it back gives Bound, Stats and
        // the logs the real number.
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        mirror->port = ntohs(addr.sin_port);
    }
    return true;
}

void Server::Start() {
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

// The order matters: set the flag, wake the waiters, join the acceptor so the list stops growing,
// shut the sockets down, then join their threads. Later calls return at once.
void Server::Stop() {
    {
        // The flag changes under stopMutex_ so that a thread in WaitUntil cannot test it, miss the
        // notification and then sleep its full time.
        std::lock_guard<std::mutex> lock(stopMutex_);
        if (stopping_.exchange(true)) {
            return;
        }
    }
    stopCv_.notify_all();
    // A byte in the pipe ends the poll in AcceptLoop right away instead of after its timeout of up
    // to a second.
    if (wakePipe_[1] >= 0) {
        char byte = 0;
        [[maybe_unused]] ssize_t ignored = ::write(wakePipe_[1], &byte, 1);
    }
    if (acceptor_.joinable()) {
        acceptor_.join();
    }
    {
        std::lock_guard<std::mutex> lock(connMutex_);
        for (Connection& conn : connections_) {
            // shutdown wakes a thread blocked in recv or send but leaves the close to Serve. An fd
            // of -1 is already closed, and its old number may belong to something else by now.
            if (conn.fd >= 0) {
                ::shutdown(conn.fd, SHUT_RDWR);
            }
        }
    }
    // No thread is added any more; join without holding the lock, since the
    // connection threads take it to close their sockets.
    for (Connection& conn : connections_) {
        if (conn.thread.joinable()) {
            conn.thread.join();
        }
    }
}

// Moves finished connections to a local list under the lock and joins them after releasing it, so
// other connections are not held up.
void Server::ReapFinished() {
    std::list<Connection> finished;
    {
        std::lock_guard<std::mutex> lock(connMutex_);
        for (auto it = connections_.begin(); it != connections_.end();) {
            // Taken before the splice, after which `it` belongs to the other list and would lead
            // the loop there.
            auto next = std::next(it);
            if (it->done.load()) {
                finished.splice(finished.end(), connections_, it);
            }
            it = next;
        }
    }
    for (Connection& conn : finished) {
        conn.thread.join();
    }
}

void Server::AcceptLoop() {
    // fds and owners run in parallel: index 0 is the wake pipe with no owner, and the loop over
    // listeners therefore starts at 1.
    std::vector<pollfd> fds;
    std::vector<Mirror*> owners;
    fds.push_back({wakePipe_[0], POLLIN, 0});
    owners.push_back(nullptr);
    for (auto& mirror : mirrors_) {
        if (mirror->listenFd >= 0) {
            fds.push_back({mirror->listenFd, POLLIN, 0});
            owners.push_back(mirror.get());
        }
    }
    while (!Stopping()) {
        // The timeout makes the loop come round once a second, so finished threads are reaped even
        // when nobody connects.
        int ready = ::poll(fds.data(), fds.size(), 1000);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        ReapFinished();
        for (size_t i = 1; i < fds.size() && ready > 0 && !Stopping(); ++i) {
            if (!(fds[i].revents & POLLIN)) {
                continue;
            }
            int fd = ::accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                continue;  // the peer gave up, or out of descriptors for now
            }
            // Paced sending produces small writes; TCP_NODELAY keeps the kernel from holding them
            // back to merge them, which would distort the timing.
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            Mirror* mirror = owners[i];
            mirror->connections++;
            // Held until fd and thread are both stored. The new thread needs the same lock before
            // it can mark itself done, so it cannot be seen as finished while its handle is still
            // unset.
            std::lock_guard<std::mutex> lock(connMutex_);
            // The thread keeps a reference to this element, which works because list nodes stay in
            // place when others are added, removed or spliced.
            Connection& conn = connections_.emplace_back();
            conn.fd = fd;
            conn.thread = std::thread([this, mirror, &conn] { Serve(*mirror, conn); });
        }
    }
}

// True when the time was reached, false when the server is stopping; callers give up on false. A
// time already past returns without sleeping.
bool Server::WaitUntil(Clock::time_point until) {
    std::unique_lock<std::mutex> lock(stopMutex_);
    stopCv_.wait_until(lock, until, [this] { return stopping_.load(); });
    return !stopping_.load();
}

// Reads and discards so that the client's writes go through while no answer comes. It ends when
// the client closes or Stop shuts the socket down.
void Server::BlackHole(int fd) {
    char buffer[4096];
    while (!Stopping()) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EINTR)) {
            break;
        }
    }
}

// Handles the requests of one connection in sequence until the peer closes, an answer ends the
// connection or the server stops.
void Server::Serve(Mirror& mirror, Connection& conn) {
    const MirrorConfig& config = *mirror.config;
    ConnState state{conn.fd, Pacer(config.connectionBps, Clock::now()), config.closeAfterBytes, {}};
    char buffer[16 * 1024];
    while (!Stopping()) {
        size_t headEnd;
        bool closed = false;
        // Searches the buffer before reading, so a request that arrived together with the previous
        // one is served without waiting for more data. Searching from the start also finds a blank
        // line split over two reads.
        while ((headEnd = state.pending.find("\r\n\r\n")) == std::string::npos) {
            if (state.pending.size() > kMaxHead) {
                std::string head = ResponseHead(431, 0, false);
                SendAll(state.fd, head.data(), head.size());
                log_.Write({config.address, mirror.port, "", "", std::nullopt, 431, 0, true});
                closed = true;
                break;
            }
            ssize_t n = ::recv(state.fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                closed = true;
                break;
            }
            state.pending.append(buffer, static_cast<size_t>(n));
        }
        if (closed) {
            break;
        }
        std::string head = state.pending.substr(0, headEnd);
        // The 4 covers the blank line's "\r\n\r\n". From "GET / HTTP/1.1\r\n\r\nGET" headEnd is
        // 14, 18 bytes go, and "GET" stays as the start of the next request.
        state.pending.erase(0, headEnd + 4);
        HttpRequest request;
        // After a malformed head it is unclear where the next request begins, so the connection
        // ends with the 400.
        if (!ParseRequestHead(head, request)) {
            std::string answer = ResponseHead(400, 0, false);
            SendAll(state.fd, answer.data(), answer.size());
            log_.Write({config.address, mirror.port, "", "", std::nullopt, 400, 0, true});
            break;
        }
        mirror.requests++;
        // Written before any delay or answer, hence status 0 and no bytes; the main log gets its
        // record when the request is over.
        if (arrivals_) {
            arrivals_->Write({config.address, mirror.port, request.method, request.path,
                              RangeForLog(request.range), 0, 0, false});
        }
        if (config.blackHole) {
            BlackHole(state.fd);
            log_.Write({config.address, mirror.port, request.method, request.path, RangeForLog(request.range),
                        0, 0, false});
            break;
        }
        if (!Respond(mirror, state, request)) {
            break;
        }
    }
    // Closing and setting -1 under the lock keeps Stop from shutting down a descriptor number
    // already reused. done comes last because the reaper may remove the connection once it is set.
    std::lock_guard<std::mutex> lock(connMutex_);
    ::close(conn.fd);
    conn.fd = -1;
    conn.done = true;
}

// Returns true only if the connection may carry another request. The checks run from general to
// specific: delay, method, failure status, flag, path, redirect, then range.
bool Server::Respond(Mirror& mirror, ConnState& state, const HttpRequest& request) {
    const MirrorConfig& config = *mirror.config;
    RequestRecord record{
        config.address, mirror.port, request.method, request.path, RangeForLog(request.range), 0, 0, false};
    record.started = Clock::now();
    if (config.firstByteDelayMs > 0 &&
        !WaitUntil(Clock::now() + std::chrono::milliseconds(config.firstByteDelayMs))) {
        // The server stopped during the delay, so the record goes out with status 0, meaning never
        // answered.
        log_.Write(record);
        return false;
    }
    bool keepAlive = request.keepAlive;
    const bool head = request.method == "HEAD";
    // Captures keepAlive by reference, so a change made just before the call shows in both the
    // header and the return value.
    auto answerEmpty = [&](int status, const std::string& extra = {}) {
        record.status = status;
        std::string text = ResponseHead(status, 0, keepAlive, extra);
        record.complete = SendAll(state.fd, text.data(), text.size());
        log_.Write(record);
        return record.complete && keepAlive;
    };

    if (request.method != "GET" && !head) {
        // Any body of such a request is left unread and would be parsed as the next request head,
        // so the connection closes.
        keepAlive = false;
        return answerEmpty(405, "Allow: GET, HEAD\r\n");
    }
    // Tested ahead of the path, so a failing mirror fails its flag page as well as the download.
    if (mirror.throttle->Failing()) {
        return answerEmpty(config.failStatus);
    }
    if (request.path == "/flag.php") {
        record.status = 200;
        std::string text = ResponseHead(200, static_cast<int64_t>(config.flagBody.size()), keepAlive,
                                        "Content-Type: text/plain\r\n");
        if (!head) {
            text += config.flagBody;
            record.bytes = static_cast<int64_t>(config.flagBody.size());
        }
        record.complete = SendAll(state.fd, text.data(), text.size());
        // SendAll does not tell how much went out before it failed, so the body counts as unsent.
        if (!record.complete) {
            record.bytes = 0;
        }
        mirror.bodyBytes += record.bytes;
        log_.Write(record);
        return record.complete && keepAlive;
    }
    if (request.path != "/download/" + farm_.name) {
        return answerEmpty(404);
    }
    if (!config.redirectTo.empty()) {
        return answerEmpty(302, "Location: " + config.redirectTo + "\r\n");
    }

    // The mirror serves its own view of the file: the real bytes cut or
    // zero-padded to the size it claims.
    const int64_t claimed = std::max<int64_t>(0, fileSize_ + config.sizeOffset);
    ResolvedRange range = config.ignoreRange ? ResolvedRange{RangeKind::Whole, 0, claimed - 1}
                                             : ResolveRange(request.range, claimed);
    if (range.kind == RangeKind::Unsatisfiable) {
        return answerEmpty(416, "Content-Range: bytes */" + std::to_string(claimed) + "\r\n");
    }
    if (range.kind == RangeKind::Partial) {
        range = MisshapeRange(config, range, claimed);
    }
    int64_t length = range.last - range.first + 1;
    std::string extra = "Accept-Ranges: bytes\r\nContent-Type: application/octet-stream\r\n";
    record.status = 200;
    if (range.kind == RangeKind::Partial) {
        record.status = 206;
        extra += "Content-Range: bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) +
                 "/" + std::to_string(claimed) + "\r\n";
    }
    // A connection that closes within this body says so up front.
    if (!head && state.budget >= 0 && state.budget <= length) {
        // An exact fit counts too: with 500 bytes left and a 500-byte body, the answer is complete
        // but nothing may follow it.
        keepAlive = false;
    }
    std::string text = ResponseHead(record.status, length, keepAlive, extra);
    if (!SendAll(state.fd, text.data(), text.size())) {
        log_.Write(record);
        return false;
    }
    // HEAD gets the headers of the matching GET, including its Content-Length, and uses up none of
    // the budget.
    if (head) {
        record.complete = true;
        log_.Write(record);
        return keepAlive;
    }
    // Content-Length already promises the full length. With 300 bytes left of a 1000-byte body,
    // 300 are sent, the record is incomplete and the connection closes early.
    int64_t allowed = state.budget >= 0 ? std::min(length, state.budget) : length;
    record.bytes = SendBody(mirror, state, range.first, allowed);
    if (state.budget >= 0) {
        state.budget -= record.bytes;
    }
    record.complete = record.bytes == length;
    log_.Write(record);
    return record.complete && keepAlive;
}

// Repeats reserve, wait, send until the length is reached, and returns the bytes really sent,
// which is less when the peer leaves or the server stops.
int64_t Server::SendBody(Mirror& mirror, ConnState& state, int64_t first, int64_t length) {
    int64_t sent = 0;
    while (sent < length && !Stopping()) {
        Grant grant = mirror.throttle->Reserve(state.pacer, length - sent, Clock::now());
        if (grant.bytes == 0 || grant.sendAt > Clock::now()) {
            // A mirror stalled for good is asked again hourly (a far-off wait, not an overflowing one).
            if (!WaitUntil(grant.forever ? Clock::now() + std::chrono::hours(1) : grant.sendAt)) {
                // The throttle is shared by the mirror's connections, so granted bytes that never
                // go out are handed back.
                mirror.throttle->Unreserve(grant.bytes);
                break;
            }
            // An empty grant was only an order to wait; ask again now that the time has passed.
            if (grant.bytes == 0) {
                continue;
            }
        }
        int64_t n = SendRaw(*mirror.config, state.fd, first + sent, grant.bytes);
        mirror.bodyBytes += n;
        sent += n;
        // SendRaw falls short only when the socket or the file fails, so trying again would not
        // help.
        if (n < grant.bytes) {
            mirror.throttle->Unreserve(grant.bytes - n);
            break;
        }
    }
    return sent;
}

// Builds the body from three kinds of pieces: file runs, single altered bytes and zero padding.
// With a corruption at 500, sending 400 bytes from 300 gives a run of 200, one altered byte and a
// run of 199.
int64_t Server::SendRaw(const MirrorConfig& config, int fd, int64_t offset, int64_t length) {
    static const char kZeros[64 * 1024] = {};
    int64_t sent = 0;
    auto corrupt = std::lower_bound(config.corrupt.begin(), config.corrupt.end(), offset,
                                    [](const Corruption& c, int64_t off) { return c.offset < off; });
    while (sent < length) {
        int64_t at = offset + sent;
        int64_t left = length - sent;
        // Also passes over a second entry for an offset just sent, so one corruption applies per
        // byte.
        while (corrupt != config.corrupt.end() && corrupt->offset < at) {
            ++corrupt;
        }
        // Past the real end come zeros, up to 64 KiB at a time. Because this test is first, an
        // empty file never reaches the modulo by fileSize_ below.
        if (at >= fileSize_) {
            size_t n = static_cast<size_t>(std::min<int64_t>(left, sizeof kZeros));
            if (!SendAll(fd, kZeros, n)) {
                break;
            }
            sent += static_cast<int64_t>(n);
            continue;
        }
        if (corrupt != config.corrupt.end() && corrupt->offset == at) {
            unsigned char byte = 0;
            if (::pread(fileFd_, &byte, 1, at) != 1) {
                break;
            }
            byte ^= corrupt->mask;
            if (!SendAll(fd, reinterpret_cast<const char*>(&byte), 1)) {
                break;
            }
            sent += 1;
            continue;
        }
        int64_t run = std::min(left, fileSize_ - at);
        if (corrupt != config.corrupt.end()) {
            // Stops the run just before the next altered byte. The run stays positive, since an
            // entry at `at` itself was handled above.
            run = std::min(run, corrupt->offset - at);
        }
        int64_t source = at;
        if (config.contentShift > 0) {
            // With size 1000 and shift 300, offset 600 reads from 900 and the run is cut to 100;
            // offset 700 then reads from 0.
            source = (at + config.contentShift) % fileSize_;
            run = std::min(run, fileSize_ - source);
        }
        // With an explicit position, sendfile leaves the descriptor's own offset alone, as pread
        // does, so all connection threads can share fileFd_.
        off_t position = static_cast<off_t>(source);
        ssize_t n = ::sendfile(fd, fileFd_, &position, static_cast<size_t>(run));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended before fileSize_, for instance because it was truncated;
        // looping on would never finish.
        if (n <= 0) {
            break;
        }
        sent += n;
    }
    return sent;
}

// Meaningful after Listen, which replaces a configured port 0 with the real one.
nlohmann::ordered_json Server::Bound() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& mirror : mirrors_) {
        list.push_back({{"address", mirror->config->address}, {"port", mirror->port}});
    }
    return {{"mirrors", list}};
}

// Each counter is read on its own, so while connections run the numbers are not one consistent
// snapshot.
nlohmann::ordered_json Server::Stats() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& mirror : mirrors_) {
        list.push_back({{"address", mirror->config->address},
                        {"port", mirror->port},
                        {"requests", mirror->requests.load()},
                        {"body_bytes", mirror->bodyBytes.load()},
                        {"connections", mirror->connections.load()}});
    }
    return {{"mirrors", list}};
}

}  // namespace lm::sim
