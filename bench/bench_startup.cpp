// Whole-process start-up of Kintora against two references, measured in pairs.
//
// The programs, each started as a fresh process in a working directory holding the
// shipped data files:
//   kintora_startup_probe  Kintora's own start-up, up to the backdrop and the
//                          checklist both painted with the tables loaded
//   startup_floor          the same job done by the least Qt Widgets code: a
//                          maximized window drawing the JPEG stretched and a modal
//                          dialog laid out like the checklist, both painted
//   startup_one_dialog     one dialog with one label, painted
// Each ends by itself at that point; the time of a run is from starting the
// process to its end.
//
// The probe and a reference run alternately, A B A B, so that a change in the
// machine's load reaches both sides of a pair; the figure is the median of the
// pairwise ratios, with their spread. Peak memory is each process's maximum
// resident set. Where valgrind is installed, each program also runs a few times
// under callgrind, whose instruction counts repeat from run to run.
//
// The platform is the environment's: QT_QPA_PLATFORM, else the X display in
// DISPLAY, else offscreen. bench/startup.sh runs it offscreen and on a virtual X
// server with a window manager.
//
//   bench_startup [--pairs N] [--warmup N] [--instruction-runs N]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Program {
    const char* name;
    const char* path;
};

const Program kProbe{"kintora_startup_probe", KINTORA_STARTUP_PROBE};
const Program kFloor{"startup_floor", KINTORA_STARTUP_FLOOR};
const Program kOneDialog{"startup_one_dialog", KINTORA_STARTUP_ONE_DIALOG};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    std::exit(1);
}

// Starts `argv` in `dir` with its output thrown away (its errors are kept, or sent
// to `errFd` when given) and waits for its end. Returns the exit status and usage.
int spawnAndWait(const std::vector<std::string>& argv, const fs::path& dir, rusage* usage,
                 int errFd = -1) {
    const pid_t pid = fork();
    if (pid < 0) fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        if (errFd >= 0) dup2(errFd, STDERR_FILENO);
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    if (wait4(pid, &status, 0, usage) < 0) fail(std::string("wait4: ") + std::strerror(errno));
    return status;
}

struct Run {
    double ms = 0;
    double peakMiB = 0;
};

Run runOnce(const Program& p, const fs::path& dir) {
    rusage usage{};
    const auto start = Clock::now();
    const int status = spawnAndWait({p.path}, dir, &usage);
    const auto end = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(std::string(p.name) + " did not reach its end point (status " +
             std::to_string(status) + ")");
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            double(usage.ru_maxrss) / 1024.0};
}

// The instructions one run executes, counted by callgrind (all threads, from the
// first instruction of the process).
std::optional<double> instructionsOnce(const Program& p, const fs::path& dir) {
    char logName[] = "/tmp/kintora-callgrind-XXXXXX";
    const int log = mkstemp(logName);
    if (log < 0) fail("mkstemp failed");
    rusage usage{};
    const int status = spawnAndWait({"valgrind", "--tool=callgrind", "--collect-atstart=yes",
                                     "--callgrind-out-file=/dev/null", p.path},
                                    dir, &usage, log);
    std::string text;
    char buf[4096];
    lseek(log, 0, SEEK_SET);
    for (ssize_t n; (n = read(log, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    close(log);
    unlink(logName);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(std::string(p.name) + " failed under callgrind:\n" + text);
    // Qt may fork a helper (D-Bus start-up on X): valgrind counts the child until it
    // execs, under its own pid. The count wanted is that of the process started,
    // whose pid heads the log.
    const std::size_t end = text.find("==", 2);
    if (text.rfind("==", 0) != 0 || end == std::string::npos) return std::nullopt;
    const std::string line = text.substr(0, end + 2) + " Collected :";
    const std::size_t at = text.find(line);
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(text.c_str() + at + line.size(), nullptr);
}

bool haveValgrind() {
    rusage usage{};
    const int null = open("/dev/null", O_WRONLY);
    const int status = spawnAndWait({"valgrind", "--version"}, fs::current_path(), &usage, null);
    if (null >= 0) close(null);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The q-quantile of `v` (0 <= q <= 1), interpolating between neighbours.
double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const std::size_t lo = std::size_t(at);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

struct Spread {
    double median, q1, q3, min, max;
};

Spread spreadOf(const std::vector<double>& v) {
    return {quantile(v, 0.5), quantile(v, 0.25), quantile(v, 0.75), quantile(v, 0.0),
            quantile(v, 1.0)};
}

struct Options {
    int pairs = 31;
    int warmup = 2;
    int instructionRuns = 3;
};

void compare(const Program& a, const Program& b, const fs::path& dir, const Options& o,
             bool valgrind) {
    for (int i = 0; i < o.warmup; ++i) runOnce(a, dir), runOnce(b, dir);
    std::vector<double> msA, msB, ratio, rssA, rssB, rssDiff;
    for (int i = 0; i < o.pairs; ++i) {
        const Run ra = runOnce(a, dir);
        const Run rb = runOnce(b, dir);
        msA.push_back(ra.ms);
        msB.push_back(rb.ms);
        ratio.push_back(ra.ms / rb.ms);
        rssA.push_back(ra.peakMiB);
        rssB.push_back(rb.peakMiB);
        rssDiff.push_back(ra.peakMiB - rb.peakMiB);
    }

    std::printf("\n%s against %s, %d pairs after %d warm-up pairs\n", a.name, b.name, o.pairs,
                o.warmup);
    std::printf("  %-30s %14s %14s\n", "", a.name, b.name);
    const Spread ta = spreadOf(msA), tb = spreadOf(msB);
    std::printf("  %-30s %14.1f %14.1f\n", "wall time, median (ms)", ta.median, tb.median);
    const Spread ma = spreadOf(rssA), mb = spreadOf(rssB);
    std::printf("  %-30s %14.2f %14.2f\n", "peak RSS, median (MiB)", ma.median, mb.median);
    std::vector<double> insA, insB;
    if (valgrind) {
        for (int i = 0; i < o.instructionRuns; ++i) {
            if (auto n = instructionsOnce(a, dir)) insA.push_back(*n / 1e6);
            if (auto n = instructionsOnce(b, dir)) insB.push_back(*n / 1e6);
        }
    }
    if (!insA.empty() && !insB.empty())
        std::printf("  %-30s %14.1f %14.1f\n", "instructions, median (M)", spreadOf(insA).median,
                    spreadOf(insB).median);

    const Spread r = spreadOf(ratio);
    std::printf(
        "  wall time ratio, median of the pairs: %.3f  (quartiles %.3f-%.3f, range %.3f-%.3f)\n",
        r.median, r.q1, r.q3, r.min, r.max);
    const Spread d = spreadOf(rssDiff);
    std::printf(
        "  peak RSS difference, median of the pairs: %+.2f MiB  (quartiles %+.2f to %+.2f, range "
        "%+.2f to %+.2f)\n",
        d.median, d.q1, d.q3, d.min, d.max);
    if (!insA.empty() && !insB.empty()) {
        const Spread ia = spreadOf(insA), ib = spreadOf(insB);
        std::printf("  instructions ratio: %.3f  (%zu runs each; extremes %.3f-%.3f)\n",
                    ia.median / ib.median, insA.size(), ia.min / ib.max, ia.max / ib.min);
    } else if (valgrind) {
        std::printf("  instructions: callgrind gave no count\n");
    } else if (o.instructionRuns == 0) {
        std::printf("  instructions: not counted (--instruction-runs 0)\n");
    } else {
        std::printf("  instructions: valgrind is not installed\n");
    }
    std::fflush(stdout);
}

int intArg(int argc, char** argv, int& i) {
    if (i + 1 >= argc) fail(std::string(argv[i]) + " needs a number");
    const int n = std::atoi(argv[++i]);
    if (n < 0) fail(std::string(argv[i - 1]) + " needs a number of at least 0");
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pairs")
            o.pairs = std::max(1, intArg(argc, argv, i));
        else if (arg == "--warmup")
            o.warmup = intArg(argc, argv, i);
        else if (arg == "--instruction-runs")
            o.instructionRuns = intArg(argc, argv, i);
        else
            fail("usage: bench_startup [--pairs N] [--warmup N] [--instruction-runs N]");
    }

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    if (!platform || !*platform) {
        if (display && *display)
            platform = "xcb";
        else
            setenv("QT_QPA_PLATFORM", platform = "offscreen", 1);
    }
    std::printf("platform: %s%s%s\n", platform,
                std::strcmp(platform, "xcb") == 0 && display ? ", display " : "",
                std::strcmp(platform, "xcb") == 0 && display ? display : "");

    char dirTemplate[] = "/tmp/kintora-bench-XXXXXX";
    if (!mkdtemp(dirTemplate)) fail("cannot make a working directory");
    const fs::path dir = dirTemplate;
    for (const char* name : {"area_a.dat", "area_b.dat", "area_c.dat", "vond_peq.avi"})
        fs::copy_file(fs::path(KINTORA_DATA_DIR) / name, dir / name);

    // Qt warns on every start without a runtime directory.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        fs::create_directory(dir / "runtime");
        fs::permissions(dir / "runtime", fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
    }

    const bool valgrind = o.instructionRuns > 0 && haveValgrind();
    compare(kProbe, kFloor, dir, o, valgrind);
    compare(kProbe, kOneDialog, dir, o, valgrind);
    fs::remove_all(dir);
    return 0;
}
