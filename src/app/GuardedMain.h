#pragma once
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>

#include <unistd.h>

namespace capy::app {

/// The status a program ends with when it was stopped by memory or another system resource
/// running out, or by an error nothing else caught.
inline constexpr int EXIT_STOPPED = 3;

namespace guarded {

inline const char*& ProgramName() {
    static const char* name = "capy";
    return name;
}

// One line for what stopped the program. Nothing here allocates: memory may be what ran out.
inline void SayWhy(std::exception_ptr error) {
    const char* program = ProgramName();
    try {
        if (error) std::rethrow_exception(error);
        std::fprintf(stderr, "%s: stopped by an unexpected fault\n", program);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory; stopped\n", program);
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "%s: the system refused a resource (%s); stopped\n", program, e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: stopped by an error: %s\n", program, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: stopped by an unknown error\n", program);
    }
    std::fflush(stderr);
}

// A library that cannot allocate may abort on its own after saying so; the program still ends
// with its own line and status rather than a core dump.
inline void OnAbort(int) {
    // Threads that abort together say it once, in one piece.
    static std::atomic_flag said = ATOMIC_FLAG_INIT;
    if (said.test_and_set()) {
        for (;;) pause();
    }
    char line[160];
    const std::size_t length = std::strlen(ProgramName()) < 80 ? std::strlen(ProgramName()) : 80;
    std::memcpy(line, ProgramName(), length);
    const char tail[] = ": stopped by a fault in a library (out of memory?)\n";
    std::memcpy(line + length, tail, sizeof tail - 1);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, length + sizeof tail - 1);
    _exit(EXIT_STOPPED);
}

} // namespace guarded

/// Runs `body` as the whole of main() for `program`: memory or a system resource that runs out
/// (std::bad_alloc, std::system_error) and any other std::exception end the program with one
/// line on stderr and EXIT_STOPPED instead of an abort, also when thrown on another thread or
/// through a function that may not throw, or when a library aborts.
template <class Body>
int RunGuarded(const char* program, Body&& body) {
    guarded::ProgramName() = program;
    std::set_terminate([] {
        guarded::SayWhy(std::current_exception());
        std::_Exit(EXIT_STOPPED);
    });
    std::signal(SIGABRT, guarded::OnAbort);
    try {
        return body();
    } catch (...) {
        guarded::SayWhy(std::current_exception());
        return EXIT_STOPPED;
    }
}

} // namespace capy::app
