/*
 * Answers HTTP posts on loopback from a table of replies keyed by path, with 404 for a path not
 * set, and logs what was posted. The server's threads and the test share the table and the log
 * under one mutex, so a test can change replies or read the log while requests run. The
 * constructor returns only once the server is running.
 */
#include "GameServerStub.h"

#include <chrono>

namespace onlinetest {

GameServerStub::GameServerStub() {
    m_server.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_received.push_back({request.path, request.get_header_value("Content-Type"), request.body});
            auto it = m_replies.find(request.path);
            if (it != m_replies.end())
                reply = it->second;
            else
                reply = {404, "", 0};
        }
        // Sleeps after the lock is released, so a slow reply does not hold up Answer or Received.
        if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        response.status = reply.status;
        response.set_content(reply.body, "application/json");
    });
    m_server.set_keep_alive_max_count(1); // no idle connection holds the stop back
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

GameServerStub::~GameServerStub() {
    // Stopping makes listen_after_bind return; without it the join would wait forever.
    m_server.stop();
    if (m_thread.joinable()) m_thread.join();
}

void GameServerStub::Answer(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_replies[path] = std::move(reply);
}

std::vector<GameServerStub::Posted> GameServerStub::Received() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_received;
}

size_t GameServerStub::Count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_lock);
    size_t n = 0;
    for (auto& p : m_received)
        n += p.path == path;
    return n;
}

JsonData GameServerStub::LastBody(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto it = m_received.rbegin(); it != m_received.rend(); ++it)
        if (it->path == path) return JsonHelper::ToObject(it->body).value_or(JsonData());
    return JsonData();
}

} // namespace onlinetest
