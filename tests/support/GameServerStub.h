#pragma once
// A game server on loopback for the tests: cpp-httplib on a thread of its own, on a free port.
// Each path answers with a reply the test sets (status, body, delay); every posted body is kept.
#include "framework/JsonHelper.h"

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace onlinetest {

class GameServerStub {
public:
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;
    };
    struct Posted {
        std::string path;
        std::string contentType;
        std::string body;
    };

    GameServerStub();
    ~GameServerStub();

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    void Answer(const std::string& path, Reply reply);
    std::vector<Posted> Received() const;
    size_t Count(const std::string& path) const;
    // The posted body of the last request to that path, parsed (null when none).
    JsonData LastBody(const std::string& path) const;

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::map<std::string, Reply> m_replies;
    std::vector<Posted> m_received;
};

} // namespace onlinetest
