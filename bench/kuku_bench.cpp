// Measures the built programs from outside, as a user would meet them:
//   kuku-bench window PROGRAM DIR   the window host under the X server in $DISPLAY: time to
//                                   the first shown frame, CPU of a menu left alone for 10 s,
//                                   CPU per cursor move, peak memory
//   kuku-bench headless PROGRAM DIR SCRIPT TRACE
//                                   virtual seconds run per wall second of a scripted session
// Prints name=value lines for bench/run to lay out.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "kuku-bench: %s\n", message.c_str());
  std::exit(1);
}

// Starts a program; its standard error goes to `err_fd` when given, else stays ours.
pid_t Spawn(const std::vector<std::string>& args, int* err_fd) {
  int pipe_fds[2] = {-1, -1};
  if (err_fd != nullptr && pipe(pipe_fds) != 0) Die("no pipe");
  const pid_t pid = fork();
  if (pid < 0) Die("cannot start " + args[0]);
  if (pid == 0) {
    if (err_fd != nullptr) {
      dup2(pipe_fds[1], STDERR_FILENO);
      close(pipe_fds[0]);
      close(pipe_fds[1]);
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    execvp(argv[0], argv.data());
    std::_Exit(127);
  }
  if (err_fd != nullptr) {
    close(pipe_fds[1]);
    *err_fd = pipe_fds[0];
  }
  return pid;
}

// Waits until a line of the stream holds `text`; false at the end of the stream or the time.
bool AwaitLine(int fd, const std::string& text, Clock::duration limit) {
  const Clock::time_point until = Clock::now() + limit;
  std::string seen;
  while (Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
    if (poll(&p, 1, left > 0 ? left : 0) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<size_t>(n));
    if (seen.find(text) != std::string::npos) return true;
  }
  return false;
}

// User plus system CPU seconds of the process and all its threads.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  if (close == std::string::npos) Die("process " + std::to_string(pid) + " is gone");
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PeakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

int AwaitExit(pid_t pid, Clock::duration limit) {
  const Clock::time_point until = Clock::now() + limit;
  int status = 0;
  while (Clock::now() < until) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

int BenchWindow(const std::string& program, const std::string& dir) {
  setenv("KUKU_BENCH", "1", 1);
  if (getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
  int err_fd = -1;
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn({program, "--window", "--dir", dir}, &err_fd);
  if (!AwaitLine(err_fd, "first frame", std::chrono::seconds(30))) {
    kill(pid, SIGKILL);
    Die("the window showed no frame within 30 s");
  }
  const double first_frame = Seconds(Clock::now() - start);

  // The menu is drawn; leave it alone for 10 seconds.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double idle_from = CpuSeconds(pid);
  const Clock::time_point idle_start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(10));
  const double idle_cpu = CpuSeconds(pid) - idle_from;
  const double idle_wall = Seconds(Clock::now() - idle_start);

  // Cursor moves far enough apart to land in ticks of their own: one new frame each.
  constexpr int kMoves = 120;
  std::vector<std::string> moves = {"xdotool"};
  for (int i = 0; i < kMoves; ++i) {
    for (const char* arg :
         {"mousemove_relative", "--", i % 2 == 0 ? "3" : "-3", "0", "sleep", "0.04"}) {
      moves.emplace_back(arg);
    }
  }
  const double moving_from = CpuSeconds(pid);
  const pid_t mover = Spawn(moves, nullptr);
  if (AwaitExit(mover, std::chrono::seconds(60)) != 0) Die("xdotool failed");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const double moving_cpu = CpuSeconds(pid) - moving_from;

  const long peak = PeakKilobytes(pid);
  kill(pid, SIGTERM);  // as closing the window
  const int code = AwaitExit(pid, std::chrono::seconds(10));
  close(err_fd);

  std::printf("first_frame_s=%.3f\n", first_frame);
  std::printf("idle_cpu_s=%.2f\n", idle_cpu);
  std::printf("idle_wall_s=%.2f\n", idle_wall);
  std::printf("move_cpu_ms=%.2f\n", 1000.0 * moving_cpu / kMoves);
  std::printf("peak_mib=%.1f\n", static_cast<double>(peak) / 1024.0);
  std::printf("exit_code=%d\n", code);
  return 0;
}

int BenchHeadless(const std::string& program, const std::string& dir, const std::string& script,
                  const std::string& trace) {
  const Clock::time_point start = Clock::now();
  const pid_t pid =
      Spawn({program, "--headless", "--script", script, "--trace", trace, "--dir", dir}, nullptr);
  const int code = AwaitExit(pid, std::chrono::seconds(600));
  const double wall = Seconds(Clock::now() - start);
  // The trace's last line: "T exit CODE", T in virtual seconds.
  std::ifstream in(trace);
  std::string line, last;
  int tones = 0;
  while (std::getline(in, line)) {
    if (line.find(" tone ") != std::string::npos) ++tones;
    if (!line.empty()) last = line;
  }
  if (last.find(" exit ") == std::string::npos) Die("the trace has no end: '" + last + "'");
  const double virtual_seconds = std::stod(last);
  std::printf("virtual_s=%.1f\n", virtual_seconds);
  std::printf("wall_s=%.3f\n", wall);
  std::printf("speed=%.0f\n", virtual_seconds / wall);
  std::printf("tones=%d\n", tones);
  std::printf("exit_code=%d\n", code);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "window") return BenchWindow(args[1], args[2]);
  if (args.size() == 5 && args[0] == "headless") {
    return BenchHeadless(args[1], args[2], args[3], args[4]);
  }
  std::fprintf(stderr,
               "usage: kuku-bench window PROGRAM DIR\n"
               "       kuku-bench headless PROGRAM DIR SCRIPT TRACE\n");
  return 2;
}
