/*
 * Turns script text into commands and checked values. ParseInt and ParseNumber accept a word only
 * when all of it is a number; ParseInt32 and ParseFloat narrow their results to what the game can
 * hold, and ParseSize and ParseRect cut a compound word into pieces for them. SplitLine cuts a
 * line into words but judges none of them, leaving that to the checks of the verbs. Bad input is
 * reported by an empty optional or false, with no message.
 */
#include "app/SimScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace capy::sim {

std::optional<long long> ParseInt(const std::string& s) {
    // An empty string would otherwise pass as 0, because strtoll consumes nothing and stops right
    // at the terminator.
    if (s.empty()) return std::nullopt;
    // strtoll sets errno on overflow but never clears it, so a stale value would refuse a good
    // number.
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
    // strtod reads "inf" and "nan" as valid numbers without setting errno, hence the separate
    // test.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> ParseInt32(const std::string& s) {
    const std::optional<long long> v = ParseInt(s);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<float> ParseFloat(const std::string& s) {
    const std::optional<double> v = ParseNumber(s);
    // Tested before the cast: 1e39 is a fine double but lies beyond the largest float, about
    // 3.4e38.
    if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*v);
}

bool ParseSize(const std::string& s, int& w, int& h, int minimum) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    // A second 'x' stays in the right-hand piece and is refused there as junk, as in
    // "1080x1920x2".
    auto a = ParseInt(s.substr(0, x)), b = ParseInt(s.substr(x + 1));
    if (!a || !b || *a < minimum || *b < minimum || *a > 16384 || *b > 16384) return false;
    w = static_cast<int>(*a);
    h = static_cast<int>(*b);
    return true;
}

bool ParseRect(const std::string& s, Rect& r) {
    float v[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = s.find(',', start);
        // The first three numbers need a comma after them and the fourth must have none: "1,2,3"
        // fails on its third number and "1,2,3,4,5" on its fourth.
        if ((i < 3) == (comma == std::string::npos)) return false;
        auto n = ParseFloat(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!n) return false;
        v[i] = *n;
        start = comma + 1;
    }
    // Written before the size test, so `r` may have changed even when the result is false.
    r = {v[0], v[1], v[2], v[3]};
    return r.width > 0 && r.height > 0;
}

namespace {

std::vector<std::string> Words(const std::string& text, std::size_t maxWords, std::string* rest) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        // With `maxWords` 0 this never holds and the whole line is split. With 3, `type Menu/Name
        // Ada  L` gives "type", "Menu/Name" and "Ada  L", inner spaces kept.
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

} // namespace

std::optional<Command> SplitLine(const std::string& raw, int lineNumber) {
    std::string text = raw;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // `#` starts a comment, except inside the text of `type` and `kv set ... text`.
    std::vector<std::string> head = Words(text, 0, nullptr);
    const bool freeText =
        !head.empty() && (head[0] == "type" || (head[0] == "kv" && head.size() > 3 && head[3] == "text"));
    if (!freeText) {
        if (auto hash = text.find('#'); hash != std::string::npos) text = text.substr(0, hash);
    }
    std::vector<std::string> words;
    std::string rest;
    // The limit counts the verb: `type` has its text as third word, `kv set KEY text` as fifth.
    // The first split served only to recognise these forms.
    if (!head.empty() && head[0] == "type") words = Words(text, 3, &rest);
    else if (freeText) words = Words(text, 5, &rest);
    else words = Words(text, 0, nullptr);
    if (words.empty()) return {};
    return Command{words[0], {words.begin() + 1, words.end()}, lineNumber};
}

} // namespace capy::sim
