// Measures the built programs from outside, as a user would meet them:
//   kuku-bench window PROGRAM DIR LOG [SOUND_SERVER_PID]
//       the window host under the X server in $DISPLAY, its standard error in LOG: time to
//       the first frame; CPU and wake-ups of the menu and of a question left alone for 20 s
//       (and the sound server's CPU meanwhile); from an input reaching the program to the
//       frame that shows it, median and 90th percentile; CPU per cursor move; peak memory
//   kuku-bench headless PROGRAM DIR SCRIPT TRACE
//       virtual seconds run per wall second of a scripted session
//   kuku-bench today
//       the choice of today's practice over a year of daily practice (60 questions a day):
//       reading the log's text, and choosing from it, median and slowest of 50 runs
// Prints name=value lines for bench/run to lay out.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "practice/todays_practice.h"
#include "records/practice_history.h"
#include "records/problem_table.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "kuku-bench: %s\n", message.c_str());
  std::exit(1);
}

// Starts a program.
pid_t Spawn(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid < 0) Die("cannot start " + args[0]);
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    execvp(argv[0], argv.data());
    std::_Exit(127);
  }
  return pid;
}

// Starts a program with its standard error written to the file `log`.
pid_t SpawnLogged(const std::vector<std::string>& args, const std::string& log) {
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) Die("cannot write " + log);
  const int saved = dup(STDERR_FILENO);
  dup2(fd, STDERR_FILENO);
  const pid_t pid = Spawn(args);
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(fd);
  return pid;
}

// Waits until the file holds `text`; false when the time is up.
bool AwaitFileLine(const std::string& path, const std::string& text, Clock::duration limit) {
  const Clock::time_point until = Clock::now() + limit;
  while (Clock::now() < until) {
    std::ifstream in(path);
    std::ostringstream seen;
    seen << in.rdbuf();
    if (seen.str().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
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

// CPU seconds and wake-ups (context switches) of the process and all its threads so far.
struct Usage {
  double cpu_s = 0;
  long wakeups = 0;
};

Usage UsageOf(pid_t pid) {
  Usage usage;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) Die("process " + std::to_string(pid) + " is gone");
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + entry->d_name;
    // Nanoseconds on a CPU, exact where the clock ticks of /proc/PID/stat are 10 ms.
    std::ifstream schedstat(task + "/schedstat");
    double nanos = 0;
    if (schedstat >> nanos) usage.cpu_s += nanos / 1e9;
    std::ifstream status(task + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.find("ctxt_switches:") != std::string::npos) {
        usage.wakeups += std::stol(line.substr(line.find(':') + 1));
      }
    }
  }
  closedir(dir);
  return usage;
}

// What a program (and the sound server, when there is one) cost over a stretch of time.
struct Stretch {
  double cpu_pct = 0, wakeups_per_s = 0, server_cpu_pct = 0;
};

Stretch Measure(pid_t pid, pid_t server, Clock::duration length) {
  const Usage before = UsageOf(pid);
  const Usage server_before = server > 0 ? UsageOf(server) : Usage{};
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(length);
  const Usage after = UsageOf(pid);
  const Usage server_after = server > 0 ? UsageOf(server) : Usage{};
  const double wall = Seconds(Clock::now() - start);
  return {100.0 * (after.cpu_s - before.cpu_s) / wall,
          static_cast<double>(after.wakeups - before.wakeups) / wall,
          100.0 * (server_after.cpu_s - server_before.cpu_s) / wall};
}

// Runs xdotool with these commands; dies when it fails.
void Xdotool(const std::vector<std::string>& commands) {
  std::vector<std::string> args = {"xdotool"};
  args.insert(args.end(), commands.begin(), commands.end());
  if (AwaitExit(Spawn(args), std::chrono::seconds(120)) != 0) Die("xdotool failed");
}

// The times the window host reported from an input reaching it to the frame that shows it.
std::vector<double> InputToFrameMs(const std::string& log) {
  std::ifstream in(log);
  std::vector<double> ms;
  const std::string mark = "kuku: frame ";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(mark, 0) == 0 && line.find(" ms after input") != std::string::npos) {
      ms.push_back(std::stod(line.substr(mark.size())));
    }
  }
  return ms;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const size_t at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

int BenchWindow(const std::string& program, const std::string& dir, const std::string& log,
                pid_t server) {
  setenv("KUKU_BENCH", "1", 1);
  if (getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
  const Clock::time_point start = Clock::now();
  const pid_t pid = SpawnLogged({program, "--window", "--dir", dir}, log);
  if (!AwaitFileLine(log, "first frame", std::chrono::seconds(30))) {
    kill(pid, SIGKILL);
    Die("the window showed no frame within 30 s");
  }
  const double first_frame = Seconds(Clock::now() - start);

  // The menu takes the mouse after its 3 s pause; the sound device closes 2 s after it opened
  // with the first frame. Then the menu is left alone.
  std::this_thread::sleep_for(std::chrono::seconds(5));
  constexpr auto kIdle = std::chrono::seconds(20);
  const Stretch menu = Measure(pid, server, kIdle);

  // Cursor moves at uneven times, as a hand makes them, each landing in a tick of its own.
  constexpr int kMoves = 150;
  std::vector<std::string> moves;
  for (int i = 0; i < kMoves; ++i) {
    const double pause = 0.030 + 0.001 * ((i * 37) % 67);
    for (const std::string& arg : {std::string("mousemove_relative"), std::string("--"),
                                   std::string(i % 2 == 0 ? "3" : "-3"), std::string("0"),
                                   std::string("sleep"), std::to_string(pause)}) {
      moves.push_back(arg);
    }
  }
  const double moving_from = UsageOf(pid).cpu_s;
  Xdotool(moves);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const double moving_cpu = UsageOf(pid).cpu_s - moving_from;
  const std::vector<double> latency = InputToFrameMs(log);

  // "２  の  だ  ん": the top left corner of the menu's range (240, 32), then (296, 40).
  std::vector<std::string> to_table;
  for (int i = 0; i < 12; ++i) {
    for (const char* arg : {"mousemove_relative", "--", "-40", "-40", "sleep", "0.02"}) {
      to_table.emplace_back(arg);
    }
  }
  for (int i = 0; i < 14; ++i) {
    for (const char* arg : {"mousemove_relative", "--", "4", i < 2 ? "4" : "0", "sleep", "0.04"}) {
      to_table.emplace_back(arg);
    }
  }
  for (const char* arg : {"sleep", "0.1", "click", "1"}) to_table.emplace_back(arg);
  Xdotool(to_table);
  // The first question is up and waits for an answer.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const Stretch question = Measure(pid, server, kIdle);

  const long peak = PeakKilobytes(pid);
  kill(pid, SIGTERM);  // as closing the window
  const int code = AwaitExit(pid, std::chrono::seconds(10));

  std::printf("first_frame_s=%.3f\n", first_frame);
  std::printf("menu_cpu_pct=%.3f\n", menu.cpu_pct);
  std::printf("menu_wakeups_per_s=%.1f\n", menu.wakeups_per_s);
  std::printf("menu_server_cpu_pct=%.3f\n", menu.server_cpu_pct);
  std::printf("question_cpu_pct=%.3f\n", question.cpu_pct);
  std::printf("question_wakeups_per_s=%.1f\n", question.wakeups_per_s);
  std::printf("question_server_cpu_pct=%.3f\n", question.server_cpu_pct);
  std::printf("latency_samples=%zu\n", latency.size());
  std::printf("latency_median_ms=%.2f\n", Percentile(latency, 0.5));
  std::printf("latency_p90_ms=%.2f\n", Percentile(latency, 0.9));
  std::printf("latency_max_ms=%.2f\n", Percentile(latency, 1.0));
  std::printf("move_cpu_ms=%.2f\n", 1000.0 * moving_cpu / kMoves);
  std::printf("peak_mib=%.1f\n", static_cast<double>(peak) / 1024.0);
  std::printf("exit_code=%d\n", code);
  return 0;
}

int BenchHeadless(const std::string& program, const std::string& dir, const std::string& script,
                  const std::string& trace) {
  const Clock::time_point start = Clock::now();
  const pid_t pid =
      Spawn({program, "--headless", "--script", script, "--trace", trace, "--dir", dir});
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

// A year of a made-up child's practice: every day three sets' worth of questions, the facts
// drawn in turn over all 72, one in seven missed.
std::string YearOfPractice() {
  std::string log = "time,set,round,question,fact,wrong,right,seconds\n";
  kuku::CalendarDate day{2025, 1, 1};
  int n = 0;
  for (int d = 0; d < 365; ++d, day = kuku::AddDays(day, 1)) {
    for (int q = 0; q < 60; ++q, ++n) {
      const kuku::ProblemRecord p = kuku::BuiltInProblem(n * 7 % kuku::kProblemCount + 1);
      const int wrong = n % 7 == 3 ? 1 : 0;
      char line[96];
      std::snprintf(line, sizeof line, "%sT17:%02d:%02d,2-9,%d,%d,%dx%d,%d,1,2.5\n",
                    kuku::DateText(day).c_str(), q / 4, q % 4 * 15, q / 10 + 1, q % 10 + 1,
                    p.multiplicand, p.multiplier, wrong);
      log += line;
    }
  }
  return log;
}

int BenchToday() {
  const std::string log = YearOfPractice();
  const kuku::CalendarDate today{2026, 1, 1};
  std::vector<double> read_ms, choose_ms;
  size_t facts = 0, questions = 0;
  for (int run = 0; run < 50; ++run) {
    const Clock::time_point start = Clock::now();
    const kuku::PracticeHistory history = kuku::ParseHistory(log);
    const Clock::time_point read = Clock::now();
    const kuku::TodaysPractice practice = kuku::ChooseTodaysPractice(history, std::nullopt, today);
    const Clock::time_point chosen = Clock::now();
    read_ms.push_back(1000.0 * Seconds(read - start));
    choose_ms.push_back(1000.0 * Seconds(chosen - read));
    facts = practice.facts.size();
    questions = history.questions.size();
  }
  std::sort(read_ms.begin(), read_ms.end());
  std::sort(choose_ms.begin(), choose_ms.end());
  std::printf("today_log_questions=%zu\n", questions);
  std::printf("today_log_kib=%zu\n", log.size() / 1024);
  std::printf("today_read_median_ms=%.2f\n", read_ms[read_ms.size() / 2]);
  std::printf("today_read_max_ms=%.2f\n", read_ms.back());
  std::printf("today_choose_median_ms=%.3f\n", choose_ms[choose_ms.size() / 2]);
  std::printf("today_choose_max_ms=%.3f\n", choose_ms.back());
  std::printf("today_facts=%zu\n", facts);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if ((args.size() == 4 || args.size() == 5) && args[0] == "window") {
    return BenchWindow(args[1], args[2], args[3], args.size() == 5 ? std::stoi(args[4]) : 0);
  }
  if (args.size() == 1 && args[0] == "today") return BenchToday();
  if (args.size() == 5 && args[0] == "headless") {
    return BenchHeadless(args[1], args[2], args[3], args[4]);
  }
  std::fprintf(stderr,
               "usage: kuku-bench window PROGRAM DIR LOG [SOUND_SERVER_PID]\n"
               "       kuku-bench headless PROGRAM DIR SCRIPT TRACE\n"
               "       kuku-bench today\n");
  return 2;
}
