// The peak memory of a whole tilsa-plan run, --method ffd from reading the
// cut list to writing the JSON, at 1e6 and 1e7 pieces (or the counts
// given), each piece a line of its own: the most memory a piece can take.
// The goal is 200 bytes a piece at the peak. The peak is the run's own
// maximum resident size, as wait4 reports it.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kGoalBytesPerPiece = 200;

void writeCutList(const std::string& path, long long pieces)
{
    std::ofstream file(path);
    std::mt19937_64 random(11);
    const char* fractions[] = {"", " 1/2", " 3/8", " 5/16"};
    for (long long k = 0; k < pieces; ++k)
        file << "P-" << k << ",2 x 2," << 10 + random() % 190 << fractions[random() % 4] << ",1\n";
}

struct Run {
    int status;
    long peakKilobytes;
    double seconds;
};

Run runPlanner(const std::vector<std::string>& arguments)
{
    const auto start = std::chrono::steady_clock::now();
    std::fflush(stdout);  // the child's stdout goes elsewhere
    const pid_t pid = fork();
    if (pid == 0) {
        // The summary is not what is measured.
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            _exit(126);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<long long> counts;
    for (int k = 1; k < argc; ++k)
        counts.push_back(std::atoll(argv[k]));
    if (counts.empty())
        counts = {1'000'000, 10'000'000};

    char pattern[] = "/tmp/tilsa-memory-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    std::printf("tilsa-plan --method ffd --json, one piece a line (goal: %.0f bytes a piece at the peak)\n",
                kGoalBytesPerPiece);
    bool met = true;
    for (const long long pieces : counts) {
        writeCutList(folder + "/cuts.csv", pieces);
        const Run run = runPlanner(
            {TILSA_PLAN, folder + "/cuts.csv", "--method", "ffd", "--json", folder + "/plan.json", "--force", "-q"});
        const double bytesPerPiece = static_cast<double>(run.peakKilobytes) * 1024 / static_cast<double>(pieces);
        std::printf("%10lld pieces: peak RSS %7.1f MB, %5.1f bytes a piece, %6.1f s%s\n", pieces,
                    static_cast<double>(run.peakKilobytes) / 1024, bytesPerPiece, run.seconds,
                    run.status == 0 ? "" : " (FAILED)");
        met = met && run.status == 0 && bytesPerPiece <= kGoalBytesPerPiece;
    }
    std::filesystem::remove_all(folder);
    return met ? 0 : 1;
}
