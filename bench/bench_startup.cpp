// Whole-process start-up of the program: the time from starting the process until
// the checklist is shown with the tables loaded, and the peak memory of the process,
// against a floor (a minimal Qt Widgets program showing one dialog).
//
// The program is started with KINTORA_BENCH_EXIT_AFTER_SHOW set, which makes it
// print "checklist shown" at that moment and close. Each program runs `runs` times
// (first argument, default 15) in a working directory holding the shipped data
// files; medians are printed.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Sample {
    double showMs = 0;
    long maxRssKiB = 0;
};

// Starts `program` in `dir`, waits for its first line of output and its end.
Sample runOnce(const std::string& program, const fs::path& dir) {
    int out[2];
    if (pipe(out) != 0) std::perror("pipe"), std::exit(2);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) std::perror("fork"), std::exit(2);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("KINTORA_BENCH_EXIT_AFTER_SHOW", "1", 1);
        if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Sample s;
    char c;
    bool gotLine = false;
    while (read(out[0], &c, 1) == 1) {
        if (c == '\n' && !gotLine) {
            gotLine = true;
            s.showMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!gotLine || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not show its window and exit cleanly (status %d)\n",
                     program.c_str(), status);
        std::exit(1);
    }
    s.maxRssKiB = usage.ru_maxrss;
    return s;
}

template <class T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Sample measure(const std::string& program, const fs::path& dir, int runs) {
    runOnce(program, dir);  // warm the file cache
    std::vector<double> times;
    std::vector<long> rss;
    for (int i = 0; i < runs; ++i) {
        const Sample s = runOnce(program, dir);
        times.push_back(s.showMs);
        rss.push_back(s.maxRssKiB);
    }
    return {median(times), median(rss)};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const fs::path dir = fs::temp_directory_path() / ("kintora-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* name : {"area_a.dat", "area_b.dat", "area_c.dat", "vond_peq.avi"})
        fs::copy_file(fs::path(KINTORA_DATA_DIR) / name, dir / name,
                      fs::copy_options::overwrite_existing);

    const Sample program = measure(KINTORA_EXECUTABLE, dir, runs);
    const Sample floor = measure(KINTORA_FLOOR, dir, runs);
    fs::remove_all(dir);

    std::printf("%-28s %12s %14s\n", "", "shown (ms)", "peak RSS (KiB)");
    std::printf("%-28s %12.1f %14ld\n", "kintora (checklist, tables)", program.showMs,
                program.maxRssKiB);
    std::printf("%-28s %12.1f %14ld\n", "floor (one Qt dialog)", floor.showMs, floor.maxRssKiB);
    std::printf("%-28s %12.2f %14.2f\n", "ratio", program.showMs / floor.showMs,
                double(program.maxRssKiB) / double(floor.maxRssKiB));
    return 0;
}
