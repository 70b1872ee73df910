#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A fresh store path in a temp folder, removed with the fixture.
struct TempStore {
    std::filesystem::path dir;
    TempStore() {
        dir = std::filesystem::temp_directory_path() / ("capy-sim-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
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
