/*
 * Runs an nginx child process for the content tests and reads back what it served. Start writes a
 * configuration into the temporary folder, forks, and polls the port until a connection succeeds;
 * Stop ends and reaps the child. Put and Remove change files under the document root that the
 * running server reads, while Hits and Log parse the access log, whose line format is set in the
 * configuration text in Start. The child's process id ties it together: above zero means there is
 * a child to stop, -1 means none.
 */
#include "NginxServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace contenttest {

namespace {
// Binding to port 0 makes the kernel pick an unused port, which getsockname then reads back.
// Closing the socket gives the port up again, so another process can take it before nginx does;
// Start retries for that reason. Returns 0 when a socket call fails.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

bool CanConnect(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    close(fd);
    return ok;
}
} // namespace

int ClosedPort() {
    return FreePort();
}

// The first executable candidate wins; an empty string means none was found.
std::string NginxServer::Program() {
    for (const char* candidate : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
        if (access(candidate, X_OK) == 0) return candidate;
    return {};
}

// m_root is built from m_dir, so m_dir must stay declared before it in the class. The tmp folder
// has to exist before nginx starts, because nginx creates the body, proxy and similar folders
// inside it but not their parent.
NginxServer::NginxServer() : m_root(m_dir.File("root")) {
    fs::create_directories(m_root);
    fs::create_directories(m_dir.File("tmp"));
}

// Members are destroyed after this body, so the child has ended before m_dir goes away.
NginxServer::~NginxServer() {
    Stop();
}

std::string NginxServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

void NginxServer::Put(const std::string& path, const std::string& bytes) const {
    WriteFile(m_root + "/" + path, bytes);
    // nginx's entity tag is the file's time (in seconds) and size: every new version gets a time of
    // its own, as it would on a real server.
    static int step = 0;
    // Two Puts of equal size within one second get now+1 s and now+2 s, so their entity tags
    // differ. The counter is shared by all servers in the process. A failure to set the time is
    // ignored.
    std::error_code ec;
    fs::last_write_time(m_root + "/" + path, fs::file_time_type::clock::now() + std::chrono::seconds(++step),
                        ec);
}

void NginxServer::Remove(const std::string& path) const {
    std::error_code ec;
    fs::remove(m_root + "/" + path, ec);
}

int NginxServer::Hits(const std::string& path) const {
    std::ifstream in(m_dir.File("access.log"));
    std::string line;
    int hits = 0;
    // The separator is part of the match, so "/pics/a" does not count a line such as
    // "/pics/a.png|200|-". A log that cannot be opened counts as 0.
    while (std::getline(in, line))
        if (line.rfind(path + "|", 0) == 0) hits++;
    return hits;
}

std::vector<std::string> NginxServer::Log() const {
    std::ifstream in(m_dir.File("access.log"));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool NginxServer::Start() {
    std::string program = Program();
    if (program.empty()) {
        m_error = "nginx is not installed";
        return false;
    }
    // Each attempt takes a new port and rewrites the configuration, since the port is written into
    // it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = FreePort();
        std::string d = m_dir.Path();
        std::ostringstream conf;
        // With daemon and master process off, the forked process is itself the server, so the pid
        // kept from fork is the one that Stop must signal and wait for.
        conf << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
             << "pid " << d << "/nginx.pid;\nerror_log " << d << "/error.log warn;\n"
             << "events { worker_connections 64; }\n"
             << "http {\n"
             << "  log_format pathonly '$uri|$status|$http_if_none_match';\n"
             << "  access_log " << d << "/access.log pathonly;\n"
             << "  client_body_temp_path " << d << "/tmp/body;\n  proxy_temp_path " << d << "/tmp/proxy;\n"
             << "  fastcgi_temp_path " << d << "/tmp/fcgi;\n  uwsgi_temp_path " << d << "/tmp/uwsgi;\n"
             << "  scgi_temp_path " << d << "/tmp/scgi;\n"
             << "  types { application/json json; }\n  default_type application/octet-stream;\n"
             << "  server {\n    listen 127.0.0.1:" << m_port << ";\n    root " << m_root << ";\n"
             << "    etag on;\n"
             << "    location = /echo-header { default_type text/plain; return 200 $http_x_test; }\n"
             << "    location = /post { default_type text/plain; return 201 \"$request_method\"; }\n"
             << "    location = /missing-page { return 404; }\n"
             << "    location / { }\n  }\n}\n";
        WriteFile(m_dir.File("nginx.conf"), conf.str());
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives a test that crashed
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execl(program.c_str(), program.c_str(), "-p", d.c_str(), "-e", (d + "/error.log").c_str(), "-c",
                  (d + "/nginx.conf").c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and stream flushing
            // that the child copied from the test process; the parent then sees an exited child
            // and tries again.
            _exit(127);
        }
        if (pid < 0) {
            m_error = "fork failed";
            return false;
        }
        m_pid = pid;
        // Waits about 5 seconds per attempt (500 polls, 10 ms apart).
        for (int i = 0; i < 500; ++i) {
            if (CanConnect(m_port)) return true;
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                break; // exited: most likely the port was taken; try another
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Ends a child that is still running but never accepted a connection. After an early exit
        // m_pid is already -1 and this does nothing.
        Stop();
    }
    m_error = "nginx did not start: " + ReadFile(m_dir.File("error.log"));
    return false;
}

void NginxServer::Stop() {
    // Makes repeated calls harmless, and keeps kill from getting -1 or 0, which would signal many
    // processes instead of one.
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    // Allows about 3 seconds for a normal exit before SIGKILL; the blocking waitpid after that
    // reaps the child so no zombie is left.
    for (int i = 0; i < 300; ++i) {
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

} // namespace contenttest
