#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

// Runs capy-sim on a script and collects its JSON lines and exit status.
struct SimRun {
    int status = -1;
    std::vector<nlohmann::json> lines;
    std::string raw;

    static SimRun Run(const std::string& script, const std::string& args) {
        SimRun r;
        const auto dir = std::filesystem::temp_directory_path();
        const auto file = dir / ("capy-sim-script-" + std::to_string(::getpid()) + ".txt");
        {
            std::ofstream out(file);
            out << script;
        }
        const std::string cmd = std::string(CAPY_SIM_PATH) + " " + args + " " + file.string() + " 2>/dev/null";
        FILE* p = ::popen(cmd.c_str(), "r");
        std::array<char, 65536> buf{};
        std::string line;
        while (p && std::fgets(buf.data(), static_cast<int>(buf.size()), p)) {
            line += buf.data();
            if (!line.empty() && line.back() == '\n') {
                r.raw += line;
                r.lines.push_back(nlohmann::json::parse(line, nullptr, false));
                line.clear();
            }
        }
        const int rc = p ? ::pclose(p) : -1;
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        std::filesystem::remove(file);
        return r;
    }
};

// capy-sim reading its commands from a pipe, one at a time: since nothing runs between commands,
// the process waits at a known frame after each answer, where a test may kill it.
class SimSession {
public:
    explicit SimSession(const std::string& args) {
        std::signal(SIGPIPE, SIG_IGN); // a game that ended early must not end the test with it
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(in[1]);
            ::close(out[0]);
            const std::string cmd = "exec " + std::string(CAPY_SIM_PATH) + " " + args + " 2>/dev/null";
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = ::fdopen(out[0], "r");
    }
    ~SimSession() {
        Kill();
        if (to_ >= 0) ::close(to_);
        if (from_) ::fclose(from_);
    }
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    /// Sends command lines (each ending in a newline).
    void Send(const std::string& lines) {
        for (std::size_t done = 0; to_ >= 0 && done < lines.size();) {
            const ssize_t n = ::write(to_, lines.data() + done, lines.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    /// The next line the game answers; a discarded value when it has ended.
    nlohmann::json Answer() {
        std::string line;
        std::array<char, 65536> buf{};
        while (from_ && std::fgets(buf.data(), static_cast<int>(buf.size()), from_)) {
            line += buf.data();
            if (line.back() == '\n') return nlohmann::json::parse(line, nullptr, false);
        }
        return nlohmann::json::value_t::discarded;
    }
    /// Sends `lines` ending in `state` and returns its answer.
    nlohmann::json State(const std::string& lines = "") {
        Send(lines + "state\n");
        return Answer();
    }
    /// SIGKILL, as a phone ends an app; true when the game was still running until then.
    bool Kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        const bool killed = ::waitpid(pid_, &status, 0) == pid_ && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        pid_ = -1;
        return killed;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1;
    FILE* from_ = nullptr;
};

// A fresh store path in a temp folder, removed with the fixture.
struct TempStore {
    std::filesystem::path dir;
    TempStore() {
        dir = std::filesystem::temp_directory_path() /
              ("capy-sim-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~TempStore() { std::filesystem::remove_all(dir); }
    std::string path() const { return (dir / "profile.db").string(); }
    std::string args() const { return "--store " + path(); }
    static int& counter() {
        static int c = 0;
        return c;
    }
};
