/*
 * Writes jobs as JSON and reads them back, in memory with jobJson and readJob and on disk with
 * saveJobFile and readJobFile, and checks that they come back equal. A read gives either a job or
 * a problem that begins with the name or path it was given; a save returns an empty string when it
 * worked. Further tests cover refused and damaged files, saves that fail halfway, links, very long
 * lines, and the agreement of the JSON schema with what is written.
 */
#include "JobFile.h"

#include "ScopedMount.h"
#include "TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using nlohmann::json;

// The cells hold what a job file must carry as typed: quotes, a line break, letters beyond ASCII,
// a blank row and a quantity that does not read. The damage cases address cuts[3] and stock[1],
// and the schema test looks at the first entry of each list, so keep at least four cuts, two stock
// rows and one saw.
Job fullJob()
{
    Job job;
    job.cuts = {{"=A1", "2x4, pine", "23 5/8", "2"},
                {"Käse \"grün\"", "1×2 ✓", "1' 11\"", "10"},
                {"", "", "", ""},
                {"line\nbreak", "2x4, pine", "600 mm", "x"}};
    job.stock = {
        {"2x4, pine", "8'", "", "3.25", ""}, {"2x4, pine", "30", "", "", "R12"}, {"1×2 ✓", "48", "4", "0", ""}};
    job.dimensionSaws = {{"2x4, pine", "1/8", "1/4", ""}, {"1×2 ✓", "", "", "12"}};
    job.settings = {"mm", "3", "5", "500", true, "ffd", 2.5, "a4-3x8", true, true};
    return job;
}

TEST(JobFile, EveryFieldReadsBackAsWritten)
{
    const ReadJob read = readJob(jobJson(fullJob()), "a.tilsa-job");
    // ASSERT, because the next line dereferences the optional job.
    ASSERT_TRUE(read.job) << read.problem;
    EXPECT_EQ(*read.job, fullJob());
    EXPECT_EQ(*readJob(jobJson(Job{}), "b").job, Job{});

    TempDir folder;
    const std::string path = folder / "job.tilsa-job";
    ASSERT_EQ(saveJobFile(fullJob(), path), "");
    const ReadJob file = readJobFile(path);
    ASSERT_TRUE(file.job) << file.problem;
    EXPECT_EQ(*file.job, fullJob());
    // Nothing but the job may be left in the folder: the file that a save writes beside it has to
    // be gone.
    EXPECT_EQ(listFolder(folder.path()), std::vector<std::string>{"job.tilsa-job"});
}

TEST(JobFile, RefusesWhatIsNoJobANewerOneAndADamagedOne)
{
    // Takes a complete, valid document and changes one thing in it, so that the problem reported
    // can come only from that change.
    const auto with = [](const std::function<void(json&)>& change) {
        json document = json::parse(jobJson(fullJob()));
        change(document);
        return document.dump();
    };
    // The last two cases are raw text because a json value cannot produce them: its objects hold a
    // key once, and a number too large for a double is dumped as null. The very last one also
    // lacks most fields, yet the doubled key is what gets reported.
    const std::pair<std::string, std::string> cases[] = {
        {"part,dimension\nA,2x4\n",
         "job: not a Tilsa job file: not JSON (parse error at line 1, column 1: syntax error "
         "while parsing value - invalid literal; last read: 'p')"},
        {"[1, 2]", "job: not a Tilsa job file: not a JSON object"},
        {"{\"cuts\": []}", "job: not a Tilsa job file: no \"format\" field"},
        {with([](json& d) { d["format"] = "tilsa-plan"; }),
         "job: not a Tilsa job file: its format is \"tilsa-plan\", not \"tilsa-job\""},
        {with([](json& d) {
             // nlohmann::json turns these braces into the array [1, 2].
             d["format"] = {1, 2};
         }),
         "job: not a Tilsa job file: its \"format\" is not text"},
        {with([](json& d) { d["version"] = 2; }),
         "job: made by a newer Tilsa (format version 2); this one reads version 1"},
        {with([](json& d) { d["version"] = "1"; }), "job: damaged job file: version: not a version number"},
        {with([](json& d) { d["cuts"][3]["length"] = 12; }), "job: damaged job file: cuts[3].length: not text"},
        {with([](json& d) { d["stock"][1].erase("id"); }), "job: damaged job file: stock[1]: no field \"id\""},
        {with([](json& d) { d["settings"]["colour"] = "red"; }),
         "job: damaged job file: settings: unknown field \"colour\""},
        {with([](json& d) { d["notes"] = "x"; }), "job: damaged job file: the file: unknown field \"notes\""},
        {with([](json& d) { d["settings"]["groupBars"] = "yes"; }),
         "job: damaged job file: settings.groupBars: not true or false"},
        {with([](json& d) { d["settings"]["timeLimitSeconds"] = "10"; }),
         "job: damaged job file: settings.timeLimitSeconds: not a number"},
        {with([](json& d) { d["dimensionSaws"] = json::object(); }),
         "job: damaged job file: dimensionSaws: not a list"},
        {with([](json& d) { d["cuts"][0] = "A,2x4,12,1"; }), "job: damaged job file: cuts[0]: not an object"},
        {"{\"format\": \"tilsa-job\", \"version\": 1, \"settings\": {\"timeLimitSeconds\": 1e999}}",
         "job: not a Tilsa job file: not JSON (number overflow parsing '1e999')"},
        {R"({"format": "tilsa-job", "version": 1, "cuts": [{"part": "A", "part": "B"}]})",
         "job: damaged job file: the field \"part\" is given twice"},
    };
    for (const auto& [bytes, problem] : cases) {
        const ReadJob read = readJob(bytes, "job");
        // A refused file gives no job at all, not one filled with the parts that could be read.
        EXPECT_FALSE(read.job);
        EXPECT_EQ(read.problem, problem);
    }
}

TEST(JobFile, AFileThatCannotBeReadIsSaidWithItsName)
{
    TempDir folder;
    // The literal is split after \x7F because E is a hex digit too and would be taken into the
    // escape. The six bytes are 7F, E, L, F, 02 and 01.
    writeFile(folder / "binary", std::string("\x7F"
                                             "ELF\x02\x01",
                                             6));
    // The / joins the folder and the text after it, so the expected words are the full path
    // followed by the reason.
    const std::pair<std::string, std::string> cases[] = {
        {folder / "missing", folder / "missing: No such file or directory"},
        {folder.path(), folder.path() + ": a folder, not a job file"},
        {folder / "binary", folder / "binary: not a text file: it starts as an ELF executable"},
    };
    for (const auto& [path, problem] : cases)
        EXPECT_EQ(readJobFile(path).problem, problem);
}

// Saving writes beside the old file and renames: when it cannot, the old
// job is still there, whole; what is no file is never replaced.
TEST(JobFile, AFailedSaveKeepsTheJobThatWasThere)
{
    TempDir folder;
    EXPECT_EQ(saveJobFile(fullJob(), folder / "no/such/folder.tilsa-job"),
              folder / "no/such/folder.tilsa-job: No such file or directory");

    // A rename would put a plain file in place of the pipe without an error, so the save has to
    // look at what is there first. The stat below shows that the pipe is still one.
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(saveJobFile(fullJob(), pipe), pipe + ": not a regular file; a job is saved to a file");
    struct stat status;
    ASSERT_EQ(stat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    const std::string full = folder / "full";
    ASSERT_EQ(mkdir(full.c_str(), 0755), 0);
    ScopedMount tiny(full, "size=64k");
    // Mounting may not be allowed where the tests run; then only the rest of this test is skipped,
    // after the checks above have been made.
    if (!tiny.isMounted())
        GTEST_SKIP() << tiny.why();
    ASSERT_EQ(saveJobFile(fullJob(), full + "/job.tilsa-job"), "");
    // Each row takes over 50 bytes with its keys and values, so 3000 of them need more than
    // 150,000 bytes and cannot fit in 64k, while the small job saved before does.
    Job big = fullJob();
    for (int k = 0; k < 3000; ++k)
        big.cuts.push_back({"part " + std::to_string(k), "2x4, pine", "23 5/8", "2"});
    EXPECT_EQ(saveJobFile(big, full + "/job.tilsa-job"), full + "/job.tilsa-job: No space left on device");
    EXPECT_EQ(*readJobFile(full + "/job.tilsa-job").job, fullJob());
    // The half-written file must be removed as well, or it would go on filling the disk and lie
    // next to the job.
    EXPECT_EQ(listFolder(full), std::vector<std::string>{"job.tilsa-job"});
}

// JSON has no lines: a job written on one line, as a program may write it,
// or a cell longer than a line of a cut list may be, opens.
TEST(JobFile, AJobOfLongLinesOpens)
{
    TempDir folder;
    Job job = fullJob();
    // One cell of 70000 characters makes a long line even in the file as saved; the second file,
    // from dump() without an indent, puts the whole job on a single line.
    job.cuts[0].part = std::string(70000, 'x');
    for (int k = 0; k < 2000; ++k)
        job.cuts.push_back({"part " + std::to_string(k), "2x4", "23 5/8", "2"});
    ASSERT_EQ(saveJobFile(job, folder / "saved.tilsa-job"), "");
    writeFile(folder / "one-line.tilsa-job", json::parse(jobJson(job)).dump());
    for (const char* name : {"saved.tilsa-job", "one-line.tilsa-job"}) {
        const ReadJob read = readJobFile(folder / name);
        EXPECT_EQ(read.problem, "") << name;
        // The && keeps an empty job from being dereferenced, so a failed read is reported and the
        // other file is still tried.
        EXPECT_TRUE(read.job && *read.job == job) << name;
    }
}

// A job file reached through a symbolic link is saved where the link
// points, which stays a link.
TEST(JobFile, SavingThroughALinkWritesTheJobItNames)
{
    TempDir folder;
    ASSERT_EQ(saveJobFile(Job{}, folder / "job.tilsa-job"), "");
    // The target is relative, so it is looked up from the folder of the link and not from the
    // working directory.
    ASSERT_EQ(symlink("job.tilsa-job", (folder / "link.tilsa-job").c_str()), 0);
    ASSERT_EQ(saveJobFile(fullJob(), folder / "link.tilsa-job"), "");
    struct stat status;
    // lstat looks at the link itself; stat would follow it and report a regular file even with the
    // link in place.
    ASSERT_EQ(lstat((folder / "link.tilsa-job").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(*readJobFile(folder / "job.tilsa-job").job, fullJob());
}

// The keys of every object the schema describes, and that it asks for
// them all and no others.
void expectSchemaKeys(const json& schema, const json& value, const std::string& where)
{
    // The first element stands for the whole list. An empty list would leave its schema unchecked,
    // hence the ASSERT.
    if (value.is_array()) {
        ASSERT_FALSE(value.empty()) << where;
        expectSchemaKeys(schema.at("items"), value[0], where + "[]");
        return;
    }
    if (!value.is_object())
        return;
    std::vector<std::string> keys, described;
    for (const auto& [key, member] : value.items()) {
        keys.push_back(key);
        // A missing key must stop here: on a const json, [] with a key that is not there is
        // undefined. ASSERT only leaves this call, so the callers above carry on.
        ASSERT_TRUE(schema.at("properties").contains(key)) << where << "." << key;
        expectSchemaKeys(schema["properties"][key], member, where + "." + key);
    }
    for (const auto& [key, member] : schema.at("properties").items())
        described.push_back(key);
    std::vector<std::string> required = schema.at("required").get<std::vector<std::string>>();
    // An object's keys come out of nlohmann::json sorted, so keys and described already are;
    // required is an array in the order the schema lists it.
    std::sort(required.begin(), required.end());
    EXPECT_EQ(described, keys) << where;
    EXPECT_EQ(required, keys) << where;
    // Without this a reader that follows the schema would accept unknown fields, which readJob
    // refuses.
    EXPECT_EQ(schema.at("additionalProperties"), false) << where;
}

TEST(JobFile, TheSchemaDescribesTheFileAsWritten)
{
    const json schema = json::parse(readFile(TILSA_JOB_SCHEMA));
    EXPECT_EQ(schema.at("$schema"), "https://json-schema.org/draft/2020-12/schema");
    const json document = json::parse(jobJson(fullJob()));
    expectSchemaKeys(schema, document, "");
    EXPECT_EQ(schema["properties"]["format"]["const"], kJobFormat);
    EXPECT_EQ(schema["properties"]["version"]["const"], kJobVersion);
    // expectSchemaKeys compares only keys, so the types of the settings are checked here, each
    // against the kind of value that was written.
    for (const auto& [key, member] : document["settings"].items())
        EXPECT_EQ(schema["properties"]["settings"]["properties"][key]["type"], member.is_boolean()  ? "boolean"
                                                                               : member.is_number() ? "number"
                                                                                                    : "string")
            << key;
}

}  // namespace
