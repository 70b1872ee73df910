#pragma once
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace capy::test {

/// What one of the level tools printed (standard output and error together) and its exit code.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

/// Runs `program` with `arguments` through the shell and waits for it.
inline ToolRun RunTool(const std::string& program, const std::string& arguments) {
    const std::string command = program + " " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace capy::test
