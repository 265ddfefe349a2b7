/*
 * Runs the planner with outputs and inputs of unusual kinds and checks what is left on disk
 * afterwards. Pipes, devices and links to standard output must be written through and stay what
 * they are, with --force or without. Names that clash with each other or with an input are refused
 * before anything is written, and a run that fails leaves no new file behind. Most tests therefore
 * end by comparing the folder's listing with an exact list of names, so a new output or helper
 * file in that folder has to be added there.
 */
#include "PlannerProgram.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Both constants describe the same parts and must change together: kLines maps a line number of
// the cut list to its length and quantity, with 23 5/8 written as 23.625.
const char* kCutList = "A,1 x 1,96,3\nB,1 x 1,23 5/8,4\n";
const std::map<int, std::pair<Rational, long long>> kLines = {{1, {96, 3}}, {2, {dec("23.625"), 4}}};

// Uses lstat, so a link is reported as itself and not as its target, which the check on
// /dev/stdout relies on. If the call fails, the test is marked failed and the zeroed struct
// returned is neither a pipe, a device nor a link.
struct stat statusOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status;
}

// Without --force an existing pipe must not be refused as a name already taken, and with it the
// pipe must not be replaced by a regular file.
TEST_F(PlannerProgram, AFifoIsWrittenIntoAndStaysAFifo)
{
    write("cuts.csv", kCutList);
    ASSERT_EQ(mkfifo((folder / "plan.json").c_str(), 0644), 0);
    for (const bool force : {false, true}) {
        Process::Options reading;
        reading.stdoutPath = output / "received.json";
        // The reader has to run before the planner, since opening a pipe for writing normally
        // blocks until something opens it for reading. Its copy goes to another folder to keep it
        // out of the listing below.
        Process reader({"cat", folder / "plan.json"}, reading);
        std::vector<std::string> arguments = {"cuts.csv", "--json", "plan.json", "--csv", "plan.csv"};
        if (force)
            arguments.push_back("--force");
        const Run result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        // cat ends once the planner has closed the pipe, so waiting for it makes sure that
        // received.json is complete before it is parsed.
        ASSERT_EQ(reader.wait(std::chrono::seconds(30)), 0);
        EXPECT_TRUE(S_ISFIFO(statusOf(folder / "plan.json").st_mode));
        const nlohmann::json plan = nlohmann::json::parse(readFile(output / "received.json"));
        EXPECT_EQ(plan["dimensions"][0]["barCount"], 2);
        EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv", "plan.csv", "plan.json"}));
        // Removed so that the listing of the second round shows a plan.csv which that round wrote
        // itself.
        unlink((folder / "plan.csv").c_str());
    }
}

// A device node made in the temporary folder, as /dev/null and /dev/full
// are made; making one needs root (and a system that allows it).
TEST_F(PlannerProgram, ADeviceIsWrittenIntoAndNeverReplaced)
{
    write("cuts.csv", kCutList);
    if (mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        mknod((folder / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
    // Checks the device numbers as well as the type, so that neither a regular file nor another
    // device could stand in for the node unnoticed.
    const auto stillTheDevices = [&] {
        EXPECT_TRUE(S_ISCHR(statusOf(folder / "null").st_mode));
        EXPECT_EQ(statusOf(folder / "null").st_rdev, makedev(1, 3));
        EXPECT_TRUE(S_ISCHR(statusOf(folder / "full").st_mode));
        EXPECT_EQ(statusOf(folder / "full").st_rdev, makedev(1, 7));
    };

    ASSERT_EQ(run({"cuts.csv", "-o", "null", "--csv", "plan.csv"}).status, 0);
    ASSERT_EQ(run({"cuts.csv", "--json", "null", "--force"}).status, 0);
    stillTheDevices();

    // The full device fails the write: the other output goes again.
    const Run full = run({"cuts.csv", "--json", "full", "--csv", "new.csv", "--force"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "tilsa-plan: full: No space left on device\n");
    stillTheDevices();
    // plan.csv remains from the first run, which succeeded; new.csv belonged to the failed run and
    // must be gone.
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv", "full", "null", "plan.csv"}));
}

// Standard output named by its link in /dev goes where "-" goes, and the
// summary then to standard error.
TEST_F(PlannerProgram, DevStdoutIsStandardOutput)
{
    write("cuts.csv", kCutList);
    int tried = 0;
    // A minimal /dev (a container's) may lack one of these names.
    for (const char* name : {"/dev/stdout", "/dev/fd/1"}) {
        struct stat entry {};
        // Calls lstat directly because statusOf would fail the test for a name that does not
        // exist.
        if (lstat(name, &entry) != 0)
            continue;
        ++tried;
        const Run result = run({"cuts.csv", "--json", name, "--force"});
        ASSERT_EQ(result.status, 0) << name << ": " << result.err;
        // Parsing also proves that standard output holds the JSON alone: a summary line mixed into
        // it would make parse throw.
        EXPECT_EQ(nlohmann::json::parse(result.out)["dimensions"][0]["barCount"], 2) << name;
        EXPECT_EQ(result.err.rfind("1 x 1: 2 bars", 0), 0u) << name << ": " << result.err;
        EXPECT_TRUE(S_ISLNK(statusOf(name).st_mode)) << name;
    }
    // Without this the test would pass on such a system although it had checked nothing.
    if (tried == 0)
        GTEST_SKIP() << "neither /dev/stdout nor /dev/fd/1 exists here";
}

TEST_F(PlannerProgram, OutputsOnOneFileOrOnAnInputAreRefusedBeforeWork)
{
    write("cuts.csv", kCutList);
    write("stock.csv", "1 x 1,288\n");
    write("plan.json", "mine");
    // A hard link shares the file but not the name, and a symbolic link leads to it by another
    // path, so comparing names as typed would miss both. The listing is taken after the links are
    // made and serves as the reference for every case.
    ASSERT_EQ(link((folder / "plan.json").c_str(), (folder / "hard.json").c_str()), 0);
    ASSERT_EQ(symlink("plan.json", (folder / "soft.json").c_str()), 0);
    ASSERT_EQ(symlink("cuts.csv", (folder / "cuts-link.csv").c_str()), 0);
    const std::vector<std::string> before = listFolder(folder.path());

    // Covers outputs that do not exist yet, such as "new.json" and "./new.json", where there is no
    // file to compare, and existing ones reached through links. The messages repeat each option as
    // it was typed, here -o and not --pdf.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-o", "p.out", "--json", "p.out"}, "-o \"p.out\" and --json \"p.out\" name the same file"},
        {{"--json", "new.json", "--csv", "./new.json"},
         "--json \"new.json\" and --csv \"./new.json\" name the same file"},
        {{"--json", "plan.json", "--csv", "hard.json"},
         "--json \"plan.json\" and --csv \"hard.json\" name the same file"},
        {{"--json", "plan.json", "--csv", "soft.json"},
         "--json \"plan.json\" and --csv \"soft.json\" name the same file"},
        {{"--json", "cuts.csv"}, "--json \"cuts.csv\" is the cut list, which it would overwrite"},
        {{"--csv", "cuts-link.csv"}, "--csv \"cuts-link.csv\" is the cut list, which it would overwrite"},
        {{"-o", "stock.csv"}, "-o \"stock.csv\" is the stock file, which it would overwrite"},
        {{"--offcuts-out", "stock.csv"}, "--offcuts-out \"stock.csv\" is the stock file, which it would overwrite"},
        {{"-o", "p.pdf", "--labels", "p.pdf"}, "-o \"p.pdf\" and --labels \"p.pdf\" name the same file"},
        {{"--labels", "cuts.csv"}, "--labels \"cuts.csv\" is the cut list, which it would overwrite"},
    };
    // What --force could not change is said before that a name is taken.
    for (const char* force : {"--force", "--quiet"})
        for (const auto& [outputs, message] : cases) {
            // The second round passes --quiet in place of --force. Files such as plan.json and
            // cuts.csv then exist without leave to overwrite them, and still the clash is what
            // must be reported.
            std::vector<std::string> arguments = {"cuts.csv", "--stock-file", "stock.csv", force};
            arguments.insert(arguments.end(), outputs.begin(), outputs.end());
            const Run result = run(arguments);
            EXPECT_EQ(result.status, 2) << message << " " << force;
            EXPECT_EQ(result.err, "tilsa-plan: " + message + "\n") << force;
            EXPECT_EQ(listFolder(folder.path()), before);
        }
    // The listings compare names only, so the contents are read to show that no file was
    // overwritten in place.
    EXPECT_EQ(readFile(folder / "cuts.csv"), kCutList);
    EXPECT_EQ(readFile(folder / "stock.csv"), "1 x 1,288\n");
    EXPECT_EQ(readFile(folder / "plan.json"), "mine");
}

// Read as the stock file, the cut list would give its lines as bars of its
// dimensions; from standard input, the second reading finds nothing.
TEST_F(PlannerProgram, OneFileAsBothInputsIsRefusedBeforeWork)
{
    write("cuts.csv", kCutList);
    ASSERT_EQ(symlink("cuts.csv", (folder / "cuts-link.csv").c_str()), 0);
    const std::vector<std::string> before = listFolder(folder.path());
    // The last two cases name standard input, which is redirected from cuts.csv: even there the
    // planner has to notice that the stock file, reached through a link, is the same file.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"cuts.csv", "--stock-file", "cuts.csv"}, "--stock-file \"cuts.csv\""},
        {{"cuts-link.csv", "--stock-file", "cuts.csv"}, "--stock-file \"cuts.csv\""},
        {{"-", "--stock-file", "-"}, "--stock-file \"-\""},
        {{"-", "--stock-file", "cuts-link.csv"}, "--stock-file \"cuts-link.csv\""},
    };
    for (const auto& [inputs, stockFile] : cases) {
        // The local variable hides the fixture's method of the same name, hence this->. The
        // program is started by hand here because its standard input has to be set.
        Process::Options options = this->options();
        options.stdinPath = folder / "cuts.csv";
        std::vector<std::string> arguments = {TILSA_PLAN, "-o", "plan.pdf"};
        arguments.insert(arguments.end(), inputs.begin(), inputs.end());
        Process program(arguments, options);
        const Run result = finished(program.wait(std::chrono::seconds(60)));
        EXPECT_EQ(result.status, 2) << stockFile;
        EXPECT_EQ(result.err, "tilsa-plan: " + stockFile + " is the cut list; each input is a file of its own\n");
        EXPECT_EQ(listFolder(folder.path()), before);
    }
}

// A folder at the CSV's name is known before any work: nothing is written,
// --force or not. (A folder that appears while the outputs are written is
// OutputFilesTest's: the files replaced by then come back.)
TEST_F(PlannerProgram, ForcedOutputsAreAllOrNothing)
{
    write("cuts.csv", kCutList);
    write("plan.json", "mine");
    ASSERT_EQ(mkdir((folder / "plan.csv").c_str(), 0755), 0);
    // The same arguments are run twice, first with the folder in the way and then without it, so
    // the second run shows that nothing but the folder stopped the first.
    const std::vector<std::string> arguments = {"cuts.csv",  "-o",       "plan.pdf",   "--json",
                                                "plan.json", "--csv",    "plan.csv",   "--offcuts-out",
                                                "rack.csv",  "--labels", "labels.pdf", "--force"};
    const Run result = run(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tilsa-plan: plan.csv: Is a directory\n");
    EXPECT_EQ(readFile(folder / "plan.json"), "mine");
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv", "plan.csv", "plan.json"}));

    // With the folder gone all five outputs appear, and --force lets the plan replace the "mine"
    // in plan.json.
    ASSERT_EQ(rmdir((folder / "plan.csv").c_str()), 0);
    ASSERT_EQ(run(arguments).status, 0);
    verifiedJson("plan.json", kLines);
    EXPECT_EQ(listFolder(folder.path()),
              (std::vector<std::string>{"cuts.csv", "labels.pdf", "plan.csv", "plan.json", "plan.pdf", "rack.csv"}));
}

// The address space held to 80 MB, which nine million pieces do not fit.
// The sanitizers reserve far more than that for themselves.
TEST_F(PlannerProgram, RunningOutOfMemoryIsSaidAndWritesNothing)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit";
#endif
    write("cuts.csv", "A,d,10,9000000\n");
    // Three million lines of 5 bytes make a file of 15 MB, far below the 1 GiB limit on inputs, so
    // memory is what runs out and not the allowed size.
    std::string stock;  // read into more than the limit
    for (int k = 0; k < 3'000'000; ++k)
        stock += "d,96\n";
    write("stock.csv", stock);
    // ulimit -v counts in KiB and binds only the shell that calls it and what that shell runs, so
    // the test itself keeps its memory. "$0" is the argument after the command text, the planner's
    // path, and exec lets the planner take the shell's place and give its own exit status.
    const std::pair<const char*, const char*> cases[] = {
        {"ulimit -v 80000 && exec \"$0\" cuts.csv --method ffd --json plan.json -o plan.pdf",
         "tilsa-plan: not enough memory for 9000000 pieces\n"},
        {"ulimit -v 200000 && exec \"$0\" cuts.csv --stock-file stock.csv --json plan.json",
         "tilsa-plan: not enough memory to read stock.csv\n"},
    };
    for (const auto& [command, err] : cases) {
        Process program({"sh", "-c", command, TILSA_PLAN}, options());
        const Run result = finished(program.wait(std::chrono::seconds(120)));
        EXPECT_EQ(result.status, 1) << command;
        EXPECT_EQ(result.err, err) << command;
    }
    EXPECT_EQ(listFolder(folder.path()), (std::vector<std::string>{"cuts.csv", "stock.csv"}));
}

TEST_F(PlannerProgram, TheCutListComesFromStandardInputAsDash)
{
    write("cuts.csv", kCutList);
    Process::Options options = this->options();
    options.stdinPath = folder / "cuts.csv";
    Process program({TILSA_PLAN, "-", "--json", "plan.json"}, options);
    const Run result = finished(program.wait(std::chrono::seconds(60)));
    ASSERT_EQ(result.status, 0) << result.err;
    verifiedJson("plan.json", kLines);

    write("bad.csv", "A,d,ten,1\n");
    // Only the redirected file changes between the two runs. The message must call the source
    // "standard input", as there is no file name to give, and still count its lines from 1.
    options.stdinPath = folder / "bad.csv";
    Process bad({TILSA_PLAN, "-"}, options);
    const Run refused = finished(bad.wait(std::chrono::seconds(60)));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err.rfind("tilsa-plan: standard input:1: length \"ten\": ", 0), 0u) << refused.err;
}

}  // namespace
