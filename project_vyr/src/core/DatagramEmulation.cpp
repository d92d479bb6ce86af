/*
 * Turns a settings text such as "loss=0.1,latency=80" into a DatagramEmulation, and a
 * DatagramEmulation into a log line. The parser cuts the text at commas and hands each name and
 * value to setOne, which finds the name in kKeys and has numberIn check the range. The first bad
 * item ends the parse, and the partly filled result is dropped.
 */
#include "core/DatagramEmulation.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// The longest delay a datagram may be given: ten seconds.
constexpr double kMostMilliseconds = 10000;

struct Key {
    const char* name;
    double most;
    double DatagramEmulation::*field;
};

// setOne finds the upper bound and the member to write here, so a new number setting needs a row,
// and its name in setOne's list of known settings.
constexpr Key kKeys[] = {{"loss", 1, &DatagramEmulation::loss},
                         {"latency", kMostMilliseconds, &DatagramEmulation::latencyMs},
                         {"jitter", kMostMilliseconds, &DatagramEmulation::jitterMs},
                         {"duplicate", 1, &DatagramEmulation::duplicate},
                         {"reorder", 1, &DatagramEmulation::reorder}};

// A number from 0 to `most` taking the whole text; none otherwise.
std::optional<double> numberIn(const std::string& text, double most)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "5ms" leaves *end at 'm' and fails. It
    // also accepts "nan", which would pass both range comparisons, hence isfinite.
    if (text.empty() || *end != 0 || !std::isfinite(value) || value < 0 || value > most) {
        return std::nullopt;
    }
    return value;
}

// Sets the one setting `name` names from `value`; false with the reason otherwise.
bool setOne(DatagramEmulation& out, const std::string& name, const std::string& value, std::string& error)
{
    if (name == "seed") {
        char* end = nullptr;
        const unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
        // strtoull would wrap "-1" round to the largest value instead of failing, so a leading
        // minus is refused here.
        if (value.empty() || value[0] == '-' || *end != 0) {
            error = "seed needs a whole number from 0";
            return false;
        }
        out.seed = seed;
        return true;
    }
    for (const Key& key : kKeys) {
        if (name == key.name) {
            const std::optional<double> number = numberIn(value, key.most);
            if (!number) {
                error = name + " needs a number from 0 to " + std::to_string(int(key.most));
                return false;
            }
            out.*key.field = *number;
            return true;
        }
    }
    error = "unknown setting '" + name + "' (known: loss, latency, jitter, duplicate, reorder, seed)";
    return false;
}

}  // namespace

std::optional<DatagramEmulation> DatagramEmulation::parse(std::string_view text, std::string& error)
{
    if (text.empty()) {
        error = "no settings given";
        return std::nullopt;
    }
    DatagramEmulation out;
    std::set<std::string> seen;
    while (true) {
        const size_t comma = text.find(',');
        // Without a comma substr takes the whole rest. A trailing comma, as in "loss=0.1,", leaves
        // an empty last item, which fails for want of '='.
        const std::string_view item = text.substr(0, comma);
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            error = "'" + std::string(item) + "' is not key=value";
            return std::nullopt;
        }
        const std::string name(item.substr(0, equals));
        if (!seen.insert(name).second) {
            error = name + " is given twice";
            return std::nullopt;
        }
        if (!setOne(out, name, std::string(item.substr(equals + 1)), error)) {
            return std::nullopt;
        }
        if (comma == std::string_view::npos) {
            return out;
        }
        text.remove_prefix(comma + 1);
    }
}

std::string DatagramEmulation::describe() const
{
    char line[160];
    std::snprintf(line, sizeof line,
                  "loss %.3f, latency %.1f ms, jitter %.1f ms, duplicate %.3f, reorder %.3f, seed %llu", loss,
                  latencyMs, jitterMs, duplicate, reorder, static_cast<unsigned long long>(seed));
    return line;
}
