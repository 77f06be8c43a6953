// Times how long programs take from their start until their window is on the X server
// (mapped, and first drawn into), the processor time they took until then and how much
// resident memory they hold once shown; runs them in turn and prints medians and each
// program's ratio to the first one.
// Linux and X11 only: it watches the root window of the display it runs on.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "bench_startup: %s\n", message.c_str());
    std::exit(2);
}

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// What one start of a program gave.
struct Sample {
    double mappedMs = 0;   // start until its top-level window was mapped
    double paintedMs = 0;  // start until it first drew into that window
    double cpuMs = 0;      // processor time of all its threads until then
    double rssMb = 0;      // VmRSS once shown
    double anonMb = 0;     // of which anonymous memory (heap, stacks)
    double fileMb = 0;     // of which mapped files (libraries, fonts)
    double shmemMb = 0;    // of which shared memory (the window's image shared with X)
};

struct Program {
    std::string label;
    std::string path;
    std::vector<Sample> samples;
};

// The processor time that all threads of a running process have had so far, in ms. On a
// busy machine it varies less than the wall-clock times.
double cpuMilliseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(tasks.c_str()), closedir);
    if (!directory)
        return 0;
    double nanoseconds = 0;
    while (const dirent* entry = readdir(directory.get())) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double running = 0;
        if (schedstat >> running)
            nanoseconds += running;
    }
    return nanoseconds / 1e6;
}

// The memory figures of a running process from /proc, in MB.
void readMemory(pid_t pid, Sample& sample)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        double kilobytes = 0;
        if (key == "VmRSS:" && status >> kilobytes)
            sample.rssMb = kilobytes / 1024;
        else if (key == "RssAnon:" && status >> kilobytes)
            sample.anonMb = kilobytes / 1024;
        else if (key == "RssFile:" && status >> kilobytes)
            sample.fileMb = kilobytes / 1024;
        else if (key == "RssShmem:" && status >> kilobytes)
            sample.shmemMb = kilobytes / 1024;
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    if (sample.rssMb == 0)
        fail("no VmRSS for process " + std::to_string(pid));
}

class Display {
public:
    Display()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            fail("cannot connect to the X server (DISPLAY unset?)");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);

        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server lacks the DAMAGE extension");
        damageEventBase_ = damage->first_event;
        XcbReply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        // Damage on the root window reports every drawing on the screen, also into
        // the programs' windows; each rectangle comes as its own event.
        const xcb_damage_damage_t rootDamage = xcb_generate_id(connection_);
        xcb_damage_create(connection_, rootDamage, root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);

        pidAtom_ = internAtom("_NET_WM_PID");
        xcb_flush(connection_);
    }

    ~Display() { xcb_disconnect(connection_); }

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Starts the program and fills in sample; leaves the process to the caller.
    pid_t measure(const std::string& path, Sample& sample, bool verbose)
    {
        drain();

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};

        const Clock::time_point start = Clock::now();
        pid_t pid = 0;
        const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
            fail("cannot start " + path + ": " + std::strerror(error));

        std::optional<xcb_window_t> window;
        std::optional<Clock::time_point> mapped, painted;
        xcb_rectangle_t frame{};
        const Clock::time_point deadline = start + std::chrono::seconds(20);
        // Waits for the map, then for the first drawing into the window; memory is read
        // 300 ms after the map, when the first paint is long done.
        while (true) {
            const Clock::time_point now = Clock::now();
            if (mapped && now >= *mapped + std::chrono::milliseconds(300))
                break;
            if (now >= deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                fail(path + " showed no window within 20 s");
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                fail(path + " ended before its window was shown");

            const Clock::time_point until = mapped ? *mapped + std::chrono::milliseconds(300) : deadline;
            xcb_generic_event_t* raw = waitForEvent(until);
            if (!raw)
                continue;
            const Clock::time_point at = Clock::now();
            XcbReply<xcb_generic_event_t> event(raw);
            const uint8_t type = event->response_type & 0x7f;

            if (type == XCB_MAP_NOTIFY && !window) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(raw);
                if (verbose)
                    std::fprintf(stderr, "  %8.2f ms map 0x%x%s\n", millisecondsSince(start, at),
                                 map->window, map->override_redirect ? " (override)" : "");
                if (!map->override_redirect && windowPid(map->window) == pid) {
                    window = map->window;
                    mapped = at;
                    frame = geometry(map->window);
                }
            } else if (type == damageEventBase_ + XCB_DAMAGE_NOTIFY) {
                auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(raw);
                if (verbose)
                    std::fprintf(stderr, "  %8.2f ms damage %dx%d+%d+%d\n",
                                 millisecondsSince(start, at), damage->area.width,
                                 damage->area.height, damage->area.x, damage->area.y);
                if (window && !painted && overlaps(damage->area, frame)) {
                    painted = at;
                    sample.cpuMs = cpuMilliseconds(pid);
                }
            } else if (verbose && type != 0) {
                std::fprintf(stderr, "  %8.2f ms event %d\n", millisecondsSince(start, at), type);
            }
        }
        sample.mappedMs = millisecondsSince(start, *mapped);
        sample.paintedMs = painted ? millisecondsSince(start, *painted) : 0;
        readMemory(pid, sample);
        return pid;
    }

private:
    xcb_atom_t internAtom(const char* name)
    {
        XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr));
        if (!reply)
            fail(std::string("cannot intern atom ") + name);
        return reply->atom;
    }

    // The process a window says it belongs to, or 0.
    pid_t windowPid(xcb_window_t window)
    {
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (!reply || xcb_get_property_value_length(reply.get()) != 4)
            return 0;
        return static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(reply.get())));
    }

    xcb_rectangle_t geometry(xcb_window_t window)
    {
        XcbReply<xcb_get_geometry_reply_t> reply(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        if (!reply)
            return {};
        return {reply->x, reply->y, reply->width, reply->height};
    }

    static bool overlaps(const xcb_rectangle_t& a, const xcb_rectangle_t& b)
    {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }

    // The next event, or nullptr once until has passed.
    xcb_generic_event_t* waitForEvent(Clock::time_point until)
    {
        while (true) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
                return event;
            if (xcb_connection_has_error(connection_))
                fail("lost the connection to the X server");
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0)
                return nullptr;
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            // Short slices, so that a program that dies is noticed.
            const int slice = static_cast<int>(std::min<long long>(left.count() + 1, 50));
            if (poll(&descriptor, 1, slice) == 0)
                return nullptr;
        }
    }

    // Throws away what earlier programs left in the queue.
    void drain()
    {
        roundTrip();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    void roundTrip()
    {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t damageEventBase_ = 0;
    xcb_atom_t pidAtom_ = 0;
};

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Field>
double medianOf(const Program& program, Field field)
{
    std::vector<double> values;
    for (const Sample& sample : program.samples)
        values.push_back(sample.*field);
    return median(values);
}

template <typename Field>
double spreadOf(const Program& program, Field field, bool highest)
{
    double result = program.samples.front().*field;
    for (const Sample& sample : program.samples)
        result = highest ? std::max(result, sample.*field) : std::min(result, sample.*field);
    return result;
}

}  // namespace

int main(int argc, char* argv[])
{
    bool verbose = false;
    int argument = 1;
    if (argument < argc && std::strcmp(argv[argument], "-v") == 0) {
        verbose = true;
        ++argument;
    }
    if (argc - argument < 3) {
        std::fprintf(stderr,
                     "usage: bench_startup [-v] RUNS LABEL=PROGRAM LABEL=PROGRAM...\n"
                     "The first program is the yardstick for the ratios.\n");
        return 2;
    }
    const int runs = std::atoi(argv[argument++]);
    if (runs < 1)
        fail("RUNS must be at least 1");
    std::vector<Program> programs;
    for (; argument < argc; ++argument) {
        const std::string pair = argv[argument];
        const auto equals = pair.find('=');
        if (equals == std::string::npos)
            fail("expected LABEL=PROGRAM, got " + pair);
        programs.push_back({pair.substr(0, equals), pair.substr(equals + 1), {}});
    }

    // The programs must talk to this X server, not draw offscreen.
    unsetenv("QT_QPA_PLATFORM");
    Display display;

    // One start of each first, not counted: it fills the file cache and the font cache.
    for (Program& program : programs) {
        Sample warmUp;
        if (verbose)
            std::fprintf(stderr, "%s (warm-up)\n", program.label.c_str());
        stop(display.measure(program.path, warmUp, verbose));
    }
    // Then the programs take turns, so that a slow phase of the machine hits all alike.
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            Sample sample;
            if (verbose)
                std::fprintf(stderr, "%s run %d\n", program.label.c_str(), run + 1);
            stop(display.measure(program.path, sample, verbose));
            program.samples.push_back(sample);
            // A short pause lets the X server and the kernel settle after the kill.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    std::printf("%d Starts je Programm, abwechselnd, nach je einem Aufwärmstart; Mediane "
                "(Bereich)\n",
                runs);
    std::printf("%-10s %22s %22s %22s %20s %8s %8s %8s\n", "Programm", "abgebildet (ms)",
                "erstes Bild (ms)", "CPU bis Bild (ms)", "VmRSS (MB)", "anon", "Dateien", "shmem");
    for (const Program& program : programs) {
        char mapped[64], painted[64], cpu[64], rss[64];
        std::snprintf(mapped, sizeof mapped, "%.1f (%.1f-%.1f)", medianOf(program, &Sample::mappedMs),
                      spreadOf(program, &Sample::mappedMs, false),
                      spreadOf(program, &Sample::mappedMs, true));
        std::snprintf(painted, sizeof painted, "%.1f (%.1f-%.1f)",
                      medianOf(program, &Sample::paintedMs),
                      spreadOf(program, &Sample::paintedMs, false),
                      spreadOf(program, &Sample::paintedMs, true));
        std::snprintf(cpu, sizeof cpu, "%.1f (%.1f-%.1f)", medianOf(program, &Sample::cpuMs),
                      spreadOf(program, &Sample::cpuMs, false), spreadOf(program, &Sample::cpuMs, true));
        std::snprintf(rss, sizeof rss, "%.1f (%.1f-%.1f)", medianOf(program, &Sample::rssMb),
                      spreadOf(program, &Sample::rssMb, false), spreadOf(program, &Sample::rssMb, true));
        std::printf("%-10s %22s %22s %22s %20s %8.1f %8.1f %8.1f\n", program.label.c_str(), mapped,
                    painted, cpu, rss, medianOf(program, &Sample::anonMb),
                    medianOf(program, &Sample::fileMb), medianOf(program, &Sample::shmemMb));
    }
    const Program& base = programs.front();
    for (std::size_t i = 1; i < programs.size(); ++i) {
        const Program& program = programs[i];
        std::printf("Verhältnis %s/%s der Mediane:\n", program.label.c_str(), base.label.c_str());
        // goal 0: shown without a verdict.
        const auto ratioRow = [&](const char* label, double Sample::*field, double goal) {
            const double ratio = medianOf(program, field) / medianOf(base, field);
            if (goal > 0)
                std::printf("  %-22s %5.2fx  Ziel höchstens %.2fx: %s\n", label, ratio, goal,
                            ratio <= goal ? "erfüllt" : "VERFEHLT");
            else
                std::printf("  %-22s %5.2fx\n", label, ratio);
        };
        ratioRow("Zeit bis abgebildet", &Sample::mappedMs, 1.15);
        ratioRow("Zeit bis erstes Bild", &Sample::paintedMs, 1.15);
        ratioRow("CPU bis erstes Bild", &Sample::cpuMs, 0);
        ratioRow("VmRSS", &Sample::rssMb, 1.20);
    }
    return 0;
}
