/*
 * Runs a child program with its standard streams on pipes and gathers what it prints. The
 * constructor forks and execs, Send feeds the input, Pump appends arriving bytes to the two output
 * strings, and Finish closes the input, pumps until both outputs end and reaps the child. A
 * descriptor of -1 means closed and a status of -1 means not yet reaped, and the cleanup steers by
 * these marks. RunToEnd wraps the sequence for input known up front.
 */
#pragma once
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace capy::test {

/// A child process with its standard input, output and error on pipes.
class Process {
public:
    explicit Process(const std::vector<std::string>& argv) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            // After dup2 the originals must go: a copy of in[1] left in the child would keep its
            // own standard input from ever reaching end of file.
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        // While the parent still held out[1] or err[1], read could never report end of file and
        // Finish would pump forever.
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
        // Writing to a child that has died then fails, and Send returns false, instead of the
        // signal ending the test process.
        signal(SIGPIPE, SIG_IGN);
    }
    ~Process() {
        CloseInput();
        // A reaped pid may already belong to another process, so the kill is only for a child not
        // yet waited for.
        if (pid_ > 0 && status_ == -1) {
            kill(pid_, SIGKILL);
            Wait();
        }
        for (int fd : {out_, err_})
            if (fd >= 0) close(fd);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Send(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(in_, text.data() + done, text.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    void CloseInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    /// Reads whatever output arrives within `ms` milliseconds; false once both pipes are closed.
    bool Pump(int ms) {
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        // A timeout is not the end: it returns true while a pipe is open. poll skips negative
        // descriptors, so a closed pipe can stay in the array.
        if (poll(fds, 2, ms) <= 0) return out_ >= 0 || err_ >= 0;
        ReadInto(fds[0], out_, out);
        ReadInto(fds[1], err_, err);
        return out_ >= 0 || err_ >= 0;
    }
    /// Collects all output and waits for the end: the exit status, or 128 + signal.
    int Finish() {
        CloseInput();
        while (Pump(1000)) {}
        return Wait();
    }
    void Kill() { kill(pid_, SIGKILL); }
    int Wait() {
        if (status_ != -1) return status_;
        int raw = 0;
        if (waitpid(pid_, &raw, 0) != pid_) return status_ = -2;
        // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137. The result is kept, because a
        // pid can be waited for only once.
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status_;
    }

    std::string out, err;

private:
    static void ReadInto(const pollfd& p, int& fd, std::string& to) {
        if (fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return;
        char buffer[65536];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            to.append(buffer, static_cast<std::size_t>(n));
        } else {
            close(fd);
            fd = -1;
        }
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    int status_ = -1;
};

/// What a program printed and how it ended.
struct Outcome {
    int status = -1;
    std::string out, err;
};

/// Runs a program to its end with `input` on its standard input.
inline Outcome RunToEnd(const std::vector<std::string>& argv, const std::string& input = "") {
    Process p(argv);
    p.Send(input);
    Outcome o;
    o.status = p.Finish();
    o.out = std::move(p.out);
    o.err = std::move(p.err);
    return o;
}

} // namespace capy::test
