// The mirror farm at run time: one listening socket per mirror, one acceptor
// thread polling all of them, and one thread per connection that answers
// requests with blocking sends (sendfile for the payload, so an uncapped
// mirror is limited by the kernel, not by this program). Every wait (caps,
// stalls, delays) wakes up at Stop, which also shuts every socket down.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "FarmConfig.h"
#include "Http.h"
#include "RequestLog.h"
#include "Throttle.h"

namespace lm::sim {

class Server {
public:
    // `fileFd` stays owned by the caller and must outlive the server.
    // `arrivals`, when given, gets a line for each request as soon as its head
    // has been read (status 0, nothing sent yet).
    Server(const FarmConfig& farm, int fileFd, int64_t fileSize, RequestLog& log,
           RequestLog* arrivals = nullptr);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds and listens on every mirror that does not refuse; false with a
    // reason when an address or port cannot be bound.
    bool Listen(std::string& error);
    void Start();
    // Ends every connection and joins every thread. Idempotent.
    void Stop();

    // Mirrors in farm order with the ports actually bound.
    nlohmann::ordered_json Bound() const;
    // {"mirrors":[{"address","port","requests","body_bytes","connections"}]}
    nlohmann::ordered_json Stats() const;

private:
    struct Mirror {
        const MirrorConfig* config = nullptr;
        int port = 0;
        int listenFd = -1;
        std::unique_ptr<MirrorThrottle> throttle;
        std::atomic<int64_t> requests{0};
        std::atomic<int64_t> bodyBytes{0};
        std::atomic<int64_t> connections{0};
    };
    struct Connection {
        int fd = -1;  // guarded by connMutex_; -1 once the thread closed it
        std::thread thread;
        std::atomic<bool> done{false};
    };
    struct ConnState;

    void AcceptLoop();
    void Serve(Mirror& mirror, Connection& conn);
    // Answers one request; false when the connection must close.
    bool Respond(Mirror& mirror, ConnState& state, const HttpRequest& request);
    // Sends body bytes [first, first + length) of the mirror's view of the file,
    // paced by the throttles. Returns the bytes sent.
    int64_t SendBody(Mirror& mirror, ConnState& state, int64_t first, int64_t length);
    // Sends file bytes without pacing, applying corruptions and zero padding.
    int64_t SendRaw(const MirrorConfig& config, int fd, int64_t offset, int64_t length);
    void BlackHole(int fd);
    // Sleeps until `until`; false when the server is stopping.
    bool WaitUntil(Clock::time_point until);
    bool Stopping() const { return stopping_.load(); }
    void ReapFinished();

    const FarmConfig& farm_;
    int fileFd_;
    int64_t fileSize_;
    RequestLog& log_;
    RequestLog* arrivals_;
    std::vector<std::unique_ptr<Mirror>> mirrors_;
    int wakePipe_[2] = {-1, -1};
    std::thread acceptor_;

    std::atomic<bool> stopping_{false};
    std::mutex stopMutex_;
    std::condition_variable stopCv_;

    std::mutex connMutex_;
    std::list<Connection> connections_;
};

}  // namespace lm::sim
