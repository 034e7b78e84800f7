// kuku-practice-script: writes the headless script of one day of a made-up child's practice,
// for the pictures of the README and the measures of the practice log. The child practises
// a plan of sets day by day, misses the hard facts more often than the easy ones, and gets
// better at each fact the more often it is asked. The script can click the right answers
// because the drill's question order follows from its seed, the time of day at the start:
// the rounds are drawn here as the drill draws them.
//
// usage: kuku-practice-script DAY SCRIPT
//   Writes the script of day DAY (0, 1, ...) to SCRIPT and prints the --clock to run it with;
//   prints nothing and writes nothing on a day without practice.
// usage: kuku-practice-script today DIR DATE SCRIPT
//   Writes the script of `kuku --today` in the run folder DIR on DATE (YYYY-MM-DD) to SCRIPT;
//   prints the --clock to run it with, and on the next line the facts of today's practice.
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/board.h"
#include "app/menu_screen.h"
#include "app/program_state.h"
#include "app/round.h"
#include "platform/random_generator.h"
#include "practice/todays_files.h"

namespace kuku {
namespace {

// Menu items (the sets a child practises) by the day of a plan of 30 days: single tables,
// then pairs, then larger groups; 0 for no set.
constexpr std::array<std::array<int, 2>, 30> kPlan = {{
    {1, 0}, {4, 0}, {10, 0}, {0, 0}, {1, 4}, {10, 0},  {0, 0},                    // 2, 5
    {2, 0}, {3, 0}, {11, 0}, {2, 3}, {0, 0}, {11, 12}, {0, 0},                    // 3, 4
    {5, 0}, {6, 0}, {13, 0}, {0, 0}, {5, 6}, {13, 0},  {12, 0},                   // 6, 7
    {7, 0}, {8, 0}, {14, 0}, {7, 8}, {0, 0}, {14, 15}, {16, 0}, {0, 0}, {15, 0},  // 8, 9
}};

struct SetRange {
  int16_t start;
  int16_t count;
};

SetRange RangeOf(int item) {
  constexpr std::array<SetRange, 17> kRanges = {{{0, 0},
                                                 {1, 9},
                                                 {19, 9},
                                                 {28, 9},
                                                 {10, 9},
                                                 {37, 9},
                                                 {46, 9},
                                                 {55, 9},
                                                 {64, 9},
                                                 {0, 0},
                                                 {1, 18},
                                                 {19, 18},
                                                 {1, 36},
                                                 {37, 18},
                                                 {55, 18},
                                                 {37, 36},
                                                 {1, 72}}};
  return kRanges[static_cast<size_t>(item)];
}

// The time of day a day's practice starts: late afternoon, a little later or earlier.
double ClockOf(int day) {
  return 61200.0 + (day * 1237) % 5400;
}

// The drill's seed: the timer at start-up, in hundredths as the machine reads it.
double SeedOf(double clock) {
  return static_cast<double>(static_cast<float>(std::floor(clock * 100.0 + 1e-6) / 100.0));
}

// How hard a fact is for a child: the ones and the tables of 2 and 5 come easily, the
// products of the larger tables do not; squares are remembered better.
double Difficulty(int a, int b) {
  if (b == 1 || a == 2 || a == 5) return 0.06;
  double d = std::pow((a + b - 4) / 14.0, 1.6);
  if (a == b) d *= 0.6;
  return std::min(d, 1.0);
}

class Child {
 public:
  // How many wrong tries before the right answer (3: never right), and the seconds of thought
  // before each click.
  struct Answer {
    int wrong;
    std::vector<double> think;
  };

  Answer Answer(int a, int b) {
    int& seen = seen_[static_cast<size_t>(a)][static_cast<size_t>(b)];
    const double d = Difficulty(a, b);
    const double miss = 0.03 + 0.9 * d * std::exp(-seen / 14.0);
    const double slow = 1.2 + 4.5 * d * std::exp(-seen / 12.0);
    ++seen;
    struct Answer answer {
      0, {}
    };
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (;;) {
      answer.think.push_back(std::round((slow + 1.5 * chance(random_)) * 10) / 10);
      if (answer.wrong == 3 || chance(random_) >= miss) break;
      ++answer.wrong;
    }
    if (answer.wrong == 3) answer.think.pop_back();
    return answer;
  }

 private:
  std::array<std::array<int, 10>, 10> seen_{};
  std::mt19937 random_{20250407};
};

struct Script {
  std::string text;
  void Wait(double seconds) {
    char line[32];
    std::snprintf(line, sizeof line, "wait %.1f\n", seconds);
    text += line;
  }
  void Click(int x, int y) {
    text += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  // In the middle of the cell or the button.
  void ClickInside(const Rect& r) { Click((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  void ClickProduct(int n) { ClickInside(CellOf(StandardAnswerGrid(), n)); }
  void ClickItem(int item) { ClickInside(MenuButton(item)); }
};

// A wrong answer a child might give: a neighbour in the table.
int WrongProduct(int a, int b, int tries) {
  const int n = a * (b < 9 ? b + 1 : b - 1) + (tries == 1 ? a : 0);
  return n >= 1 && n <= 90 && n != a * b ? n : (a * b % 90) + 1;
}

// Plays the set in `s` as the drill would ask it; the script clicks along.
void PlayRounds(ProgramState& s, RandomGenerator& random, Child& child, Script& script) {
  s.solved = 0;
  script.Wait(0.3);  // the board is drawn at once
  while (s.set.count - s.solved > 0) {
    s.round_size = RoundSize(s);
    PickRoundProblems(s, random);
    for (int k = 1; k <= s.round_size; ++k) {
      ProblemRecord& p = s.problems[s.question_order[static_cast<size_t>(k)]];
      const struct Child::Answer answer = child.Answer(p.multiplicand, p.multiplier);
      for (int t = 0; t < static_cast<int>(answer.think.size()) || t < answer.wrong; ++t) {
        if (t < static_cast<int>(answer.think.size())) script.Wait(answer.think[t]);
        if (t < answer.wrong) {
          script.ClickProduct(WrongProduct(p.multiplicand, p.multiplier, t));
        } else {
          script.ClickProduct(p.multiplicand * p.multiplier);
        }
        script.Wait(1.0);  // the praise or the consolation
      }
      if (answer.wrong > 0) p.asked = 0;
      if (answer.wrong == 0) ++s.solved;
    }
    script.Wait(2.2);  // the round's result
  }
  script.Wait(3.3);  // the menu again, which waits before it takes a click
}

// Plays one set of the menu.
void PlaySet(int item, RandomGenerator& random, Child& child, Script& script) {
  ProgramState s;
  const SetRange range = RangeOf(item);
  s.set.start = range.start;
  s.set.count = range.count;
  for (int r = 1; r <= kProblemCount; ++r) s.problems[r] = BuiltInProblem(r);
  script.ClickItem(item);
  PlayRounds(s, random, child, script);
}

// The script of `kuku --today` in the folder `dir` on `date`: today's practice played through
// (or its notice waited out), then the end from the menu. Prints the --clock, then the facts
// of the set on a line.
int TodayScript(const char* dir, const char* date_text, const char* path) {
  CalendarDate date;
  if (!ParseDate(date_text, date)) {
    std::fprintf(stderr, "kuku-practice-script: not a date: %s\n", date_text);
    return 2;
  }
  const TodaysPractice today = ReadTodaysPractice(Files(dir), date);
  constexpr int kDay = 100;  // a child with a hundred days of practice behind it
  const double clock = ClockOf(kDay);
  RandomGenerator random;
  random.Seed(SeedOf(clock));
  Child child;
  Script script;
  ProgramState s;
  for (const TodaysFact& fact : today.facts) {
    ++s.set.count;
    s.problems[s.set.count] = ProblemRecord{static_cast<int16_t>(fact.multiplicand),
                                            static_cast<int16_t>(fact.multiplier), 0, 0};
  }
  if (s.set.count > 0) {
    PlayRounds(s, random, child, script);
  } else {
    script.Wait(3.5);  // the notice, then the menu's wait
    script.Wait(3.5);
  }
  script.ClickItem(18);  // the end
  script.Wait(3.0);
  std::ofstream(path) << script.text;
  std::printf("%.0f\n", clock);
  for (const TodaysFact& fact : today.facts) {
    std::printf("%s%dx%d", &fact == &today.facts.front() ? "" : " ", fact.multiplicand,
                fact.multiplier);
  }
  std::printf("\n");
  return 0;
}

}  // namespace
}  // namespace kuku

int main(int argc, char** argv) {
  using namespace kuku;
  if (argc == 5 && std::string(argv[1]) == "today") return TodayScript(argv[2], argv[3], argv[4]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: kuku-practice-script DAY SCRIPT | today DIR DATE SCRIPT\n");
    return 2;
  }
  const int day = std::atoi(argv[1]);
  Child child;
  for (int d = 0; d <= day; ++d) {
    const std::array<int, 2>& sets = kPlan[static_cast<size_t>(d % kPlan.size())];
    if (sets[0] == 0) continue;
    RandomGenerator random;
    random.Seed(SeedOf(ClockOf(d)));
    Script script;
    script.Wait(3.5);  // the menu waits before it takes a click
    for (const int item : sets) {
      if (item != 0) PlaySet(item, random, child, script);
    }
    script.ClickItem(18);  // the end
    script.Wait(3.0);
    if (d < day) continue;
    std::ofstream(argv[2]) << script.text;
    std::printf("%.0f\n", ClockOf(d));
  }
  return 0;
}
