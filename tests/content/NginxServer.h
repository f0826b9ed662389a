#pragma once
// A real nginx on the loopback interface for the content tests: started on a free port with its
// own configuration and document root in a temporary folder, stopped when the object ends.
#include "ContentTestSupport.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace contenttest {

class NginxServer {
public:
    // The nginx program, or empty when it is not installed.
    static std::string Program();

    NginxServer();
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    // Starts the server; false (with the reason in Error()) when it does not come up.
    bool Start();
    void Stop();
    bool Running() const { return m_pid > 0; }

    int Port() const { return m_port; }
    std::string BaseUrl() const; // "http://127.0.0.1:<port>/"
    const std::string& Root() const { return m_root; }
    // Puts a file under the document root.
    void Put(const std::string& path, const std::string& bytes) const;
    void Remove(const std::string& path) const;
    // How many requests for that path (starting with '/') the server has logged.
    int Hits(const std::string& path) const;
    // Every logged request as "<path>|<status>|<If-None-Match header>".
    std::vector<std::string> Log() const;
    const std::string& Error() const { return m_error; }

private:
    TempDir m_dir;
    std::string m_root;
    int m_port = 0;
    pid_t m_pid = -1;
    std::string m_error;
};

// A port on 127.0.0.1 where nothing listens (connections are refused).
int ClosedPort();

} // namespace contenttest
