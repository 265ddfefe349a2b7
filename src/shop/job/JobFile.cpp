#include "JobFile.h"

#include "InputFile.h"
#include "OutputFiles.h"
#include "QuotedText.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <set>

#include <sys/stat.h>

using nlohmann::json;

namespace {

// What a field holds, where a damaged file says which field is wrong.
struct Damage {
    std::string where;  // "cuts[3].length"
    std::string what;   // "not text"
};

// The members of an object, each once, none but `keys`: a key this
// version does not know would otherwise vanish on the next save.
const json& objectAt(const json& value, const std::string& where, std::initializer_list<const char*> keys)
{
    if (!value.is_object())
        throw Damage{where, "not an object"};
    const std::set<std::string> known(keys.begin(), keys.end());
    for (const auto& [key, member] : value.items())
        if (known.count(key) == 0)
            throw Damage{where, "unknown field " + quotedText(key)};
    for (const char* key : keys)
        if (!value.contains(key))
            throw Damage{where, "no field " + quotedText(key)};
    return value;
}

std::string at(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

std::string textAt(const json& object, const std::string& where, const char* key)
{
    const json& value = object.at(key);
    if (!value.is_string())
        throw Damage{at(where, key), "not text"};
    return value.get<std::string>();
}

bool booleanAt(const json& object, const std::string& where, const char* key)
{
    const json& value = object.at(key);
    if (!value.is_boolean())
        throw Damage{at(where, key), "not true or false"};
    return value.get<bool>();
}

const json& arrayAt(const json& object, const char* key)
{
    const json& value = object.at(key);
    if (!value.is_array())
        throw Damage{key, "not a list"};
    return value;
}

// Each element of the list `key` through `read`, with its place.
template <class Read>
auto listAt(const json& object, const char* key, const Read& read)
{
    std::vector<decltype(read(json(), std::string()))> items;
    const json& list = arrayAt(object, key);
    for (std::size_t k = 0; k < list.size(); ++k)
        items.push_back(read(list[k], std::string(key) + "[" + std::to_string(k) + "]"));
    return items;
}

SawSettings settingsFrom(const json& value)
{
    const std::string where = "settings";
    const json& object = objectAt(value, where,
                                  {"units", "kerf", "trim", "keep", "decimalInches", "method", "timeLimitSeconds",
                                   "labelSheet", "groupBars", "fewerPatterns"});
    SawSettings settings;
    settings.units = textAt(object, where, "units");
    settings.kerf = textAt(object, where, "kerf");
    settings.trim = textAt(object, where, "trim");
    settings.keep = textAt(object, where, "keep");
    settings.decimalInches = booleanAt(object, where, "decimalInches");
    settings.method = textAt(object, where, "method");
    const json& seconds = object.at("timeLimitSeconds");
    if (!seconds.is_number())
        throw Damage{"settings.timeLimitSeconds", "not a number"};
    settings.timeLimit = seconds.get<double>();
    settings.labelSheet = textAt(object, where, "labelSheet");
    settings.groupBars = booleanAt(object, where, "groupBars");
    settings.fewerPatterns = booleanAt(object, where, "fewerPatterns");
    return settings;
}

Job jobFrom(const json& document)
{
    const json& object =
        objectAt(document, "the file", {"format", "version", "settings", "cuts", "stock", "dimensionSaws"});
    Job job;
    job.settings = settingsFrom(object.at("settings"));
    job.cuts = listAt(object, "cuts", [](const json& value, const std::string& where) {
        objectAt(value, where, {"part", "dimension", "length", "quantity"});
        return CutRow{textAt(value, where, "part"), textAt(value, where, "dimension"), textAt(value, where, "length"),
                      textAt(value, where, "quantity")};
    });
    job.stock = listAt(object, "stock", [](const json& value, const std::string& where) {
        objectAt(value, where, {"dimension", "length", "count", "cost", "id"});
        return StockRow{textAt(value, where, "dimension"), textAt(value, where, "length"),
                        textAt(value, where, "count"), textAt(value, where, "cost"), textAt(value, where, "id")};
    });
    job.dimensionSaws = listAt(object, "dimensionSaws", [](const json& value, const std::string& where) {
        objectAt(value, where, {"dimension", "kerf", "trim", "keep"});
        return DimensionSaw{textAt(value, where, "dimension"), textAt(value, where, "kerf"),
                            textAt(value, where, "trim"), textAt(value, where, "keep")};
    });
    return job;
}

ReadJob refused(const std::string& path, const std::string& what)
{
    return {std::nullopt, escaped(path) + ": " + what};
}

}  // namespace

std::string jobJson(const Job& job)
{
    const SawSettings& s = job.settings;
    json document = {
        {"format", kJobFormat},
        {"version", kJobVersion},
        {"settings",
         {{"units", s.units},
          {"kerf", s.kerf},
          {"trim", s.trim},
          {"keep", s.keep},
          {"decimalInches", s.decimalInches},
          {"method", s.method},
          {"timeLimitSeconds", s.timeLimit},
          {"labelSheet", s.labelSheet},
          {"groupBars", s.groupBars},
          {"fewerPatterns", s.fewerPatterns}}},
        {"cuts", json::array()},
        {"stock", json::array()},
        {"dimensionSaws", json::array()},
    };
    for (const CutRow& row : job.cuts)
        document["cuts"].push_back(
            {{"part", row.part}, {"dimension", row.dimension}, {"length", row.length}, {"quantity", row.quantity}});
    for (const StockRow& row : job.stock)
        document["stock"].push_back({{"dimension", row.dimension},
                                     {"length", row.length},
                                     {"count", row.count},
                                     {"cost", row.cost},
                                     {"id", row.id}});
    for (const DimensionSaw& saw : job.dimensionSaws)
        document["dimensionSaws"].push_back(
            {{"dimension", saw.dimension}, {"kerf", saw.kerf}, {"trim", saw.trim}, {"keep", saw.keep}});
    // Text that is not UTF-8 is written with U+FFFD in its place rather
    // than refused: the file must be written whatever a cell holds.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

ReadJob readJob(const std::string& bytes, const std::string& path)
{
    json document;
    // A key given twice in one object: a JSON reader keeps one and drops the
    // other without a word, so such a file is refused, naming the key.
    std::string twice;
    std::vector<std::set<std::string>> keys;
    const json::parser_callback_t seen = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start)
            keys.emplace_back();
        else if (event == json::parse_event_t::object_end)
            keys.pop_back();
        else if (event == json::parse_event_t::key && !keys.back().insert(parsed.get<std::string>()).second &&
                 twice.empty())
            twice = parsed.get<std::string>();
        return true;
    };
    try {
        document = json::parse(bytes, seen);
    } catch (const json::exception& error) {
        // "[json.exception.parse_error.101] parse error at line 1, ...": the part after the bracket.
        // A number too large for a double (1e999) is an out_of_range error.
        const std::string message = error.what();
        const std::size_t bracket = message.find("] ");
        return refused(path, "not a Tilsa job file: not JSON (" +
                                 (bracket == std::string::npos ? message : message.substr(bracket + 2)) + ")");
    }
    if (!document.is_object())
        return refused(path, "not a Tilsa job file: not a JSON object");
    if (!twice.empty())
        return refused(path, "damaged job file: the field " + quotedText(twice) + " is given twice");
    const auto format = document.find("format");
    if (format == document.end())
        return refused(path, "not a Tilsa job file: no \"format\" field");
    if (!format->is_string())
        return refused(path, "not a Tilsa job file: its \"format\" is not text");
    if (format->get<std::string>() != kJobFormat)
        return refused(path, "not a Tilsa job file: its format is " + quotedText(format->get<std::string>()) +
                                 ", not \"" + kJobFormat + "\"");
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || version->get<long long>() < 1)
        return refused(path, "damaged job file: version: not a version number");
    if (version->get<long long>() > kJobVersion)
        return refused(path, "made by a newer Tilsa (format version " + std::to_string(version->get<long long>()) +
                                 "); this one reads version " + std::to_string(kJobVersion));
    try {
        return {jobFrom(document), {}};
    } catch (const Damage& damage) {
        return refused(path, "damaged job file: " + damage.where + ": " + damage.what);
    }
}

ReadJob readJobFile(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return refused(path, std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return refused(path, "a folder, not a job file");
    if (!S_ISREG(status.st_mode))
        return refused(path, "not a regular file");
    // JSON is not read by lines: a job on one line, or with a long cell,
    // is as good as one laid out.
    InputLimits limits;
    limits.lineBytes = limits.fileBytes;
    const InputFile file = readInputFile(path, limits);
    if (!file.bytes)
        return {std::nullopt,
                escaped(path) + (file.line > 0 ? ":" + std::to_string(file.line) : "") + ": " + file.problem};
    return readJob(*file.bytes, path);
}

std::string saveJobFile(const Job& job, const std::string& path)
{
    // A device or a pipe at the name would be written into, never
    // replaced: a job is saved to a file, or not at all.
    struct stat status;
    if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode) &&
        !S_ISDIR(status.st_mode))
        return escaped(path) + ": not a regular file; a job is saved to a file";
    // Through a symbolic link to the job it names: renaming over the link
    // would leave that job as it was and the link gone.
    std::string target = path;
    if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
        if (char* resolved = realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    return writeWholeFile(target, jobJson(job));
}
