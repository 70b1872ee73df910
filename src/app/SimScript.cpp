#include "app/SimScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace capy::sim {

std::optional<long long> ParseInt(const std::string& s) {
    if (s.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool ParseSize(const std::string& s, int& w, int& h, int minimum) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto a = ParseInt(s.substr(0, x)), b = ParseInt(s.substr(x + 1));
    if (!a || !b || *a < minimum || *b < minimum || *a > 16384 || *b > 16384) return false;
    w = static_cast<int>(*a);
    h = static_cast<int>(*b);
    return true;
}

namespace {

std::vector<std::string> Words(const std::string& text, std::size_t maxWords, std::string* rest) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        if (out.size() + 1 == maxWords && rest) {
            // The last word keeps its spaces (texts typed into fields).
            std::size_t end = text.find_last_not_of(" \t\r");
            *rest = text.substr(i, end - i + 1);
            out.push_back(*rest);
            return out;
        }
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string Expect(bool ok, const std::string& message) { return ok ? std::string{} : message; }

std::string CheckNumbers(const std::vector<std::string>& args, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count && i < args.size(); ++i)
        if (!ParseNumber(args[i])) return "not a number: " + args[i];
    return {};
}

std::string Check(const Command& c) {
    const auto& a = c.args;
    const std::string& v = c.verb;
    if (v == "kv") {
        if (a.size() == 2 && a[0] == "del") return {};
        if (a.size() < 4 || a[0] != "set") return "usage: kv set KEY int|float|text VALUE, or kv del KEY";
        if (a[2] == "int") return Expect(a.size() == 4 && ParseInt(a[3]).has_value(), "not an integer: " + a[3]);
        if (a[2] == "float") return Expect(a.size() == 4 && ParseNumber(a[3]).has_value(), "not a number: " + a[3]);
        if (a[2] == "text") return {};
        return "unknown value kind: " + a[2];
    }
    if (v == "start" || v == "state" ) return Expect(a.empty(), v + " takes no arguments");
    if (v == "frames") {
        if (a.size() != 1) return "usage: frames N";
        auto n = ParseInt(a[0]);
        return Expect(n && *n >= 0 && *n <= 10'000'000, "not a frame count: " + a[0]);
    }
    if (v == "advance") {
        if (a.size() != 1) return "usage: advance SECONDS";
        auto s = ParseNumber(a[0]);
        return Expect(s && *s >= 0 && *s <= 100'000, "not a duration: " + a[0]);
    }
    if (v == "press" || v == "move" || v == "release" || v == "pressw" || v == "movew" || v == "releasew") {
        if (a.size() != 2) return "usage: " + v + " X Y";
        return CheckNumbers(a, 0, 2);
    }
    if (v == "tap") {
        if (a.size() != 1) return "usage: tap I";
        auto i = ParseInt(a[0]);
        return Expect(i && *i >= 0, "not a capybara index: " + a[0]);
    }
    if (v == "drag") {
        if (a.size() < 2 || a.size() > 4) return "usage: drag I DEG [FRAMES] [ccw|cw]";
        auto i = ParseInt(a[0]);
        if (!i || *i < 0) return "not a capybara index: " + a[0];
        if (!ParseNumber(a[1])) return "not an angle: " + a[1];
        if (a.size() == 4 && a[3] != "ccw" && a[3] != "cw") return "not a way round: " + a[3];
        if (a.size() >= 3) {
            auto f = ParseInt(a[2]);
            if (!f || *f < 1 || *f > 100'000) return "not a frame count: " + a[2];
        }
        return {};
    }
    if (v == "click") return Expect(a.size() == 1, "usage: click PATH|Class.Handler");
    if (v == "type") return Expect(a.size() == 2, "usage: type PATH TEXT");
    if (v == "choose") {
        if (a.size() != 2) return "usage: choose PATH|Class.field INDEX";
        auto i = ParseInt(a[1]);
        return Expect(i && *i >= 0 && *i <= 10'000, "not an option index: " + a[1]);
    }
    if (v == "network") return Expect(a.size() == 1 && (a[0] == "on" || a[0] == "off"), "usage: network on|off");
    if (v == "inspect") return Expect(a.size() == 1, "usage: inspect PATH");
    if (v == "screenshot") return Expect(a.size() == 1, "usage: screenshot FILE");
    return "unknown command: " + v;
}

} // namespace

ParseResult ParseLine(const std::string& raw, int lineNumber) {
    std::string text = raw;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // `#` starts a comment, except inside the text of `type` and `kv set ... text`.
    std::vector<std::string> head = Words(text, 0, nullptr);
    const bool freeText = !head.empty() && (head[0] == "type" || (head[0] == "kv" && head.size() > 3 && head[3] == "text"));
    if (!freeText) {
        if (auto hash = text.find('#'); hash != std::string::npos) text = text.substr(0, hash);
    }
    std::vector<std::string> words;
    std::string rest;
    if (!head.empty() && head[0] == "type") words = Words(text, 3, &rest);
    else if (freeText) words = Words(text, 5, &rest);
    else words = Words(text, 0, nullptr);
    if (words.empty()) return {};
    Command c{words[0], {words.begin() + 1, words.end()}, lineNumber};
    if (std::string err = Check(c); !err.empty()) return {std::nullopt, err};
    return {c, {}};
}

} // namespace capy::sim
