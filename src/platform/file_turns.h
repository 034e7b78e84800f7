// Where each of the program's steps on its folder's files begins and ends: a record file from
// its opening to its closing, a line added to a text file. On the desktop the files take
// turns by themselves (a record file locks its folder); a host whose folder is shared some
// other way (the browser's tabs, each with a copy of the stored folder) takes its turn here
// and brings its copy up to date.
#pragma once

namespace kuku {

class FileTurns {
 public:
  virtual ~FileTurns() = default;
  // Waits for this program's turn at the folder and brings the folder's files up to date.
  virtual void Begin() = 0;
  // The step is over, done or failed: what it wrote is kept, and the others may have their
  // turn. Raises nothing; a host may wait here until what the step wrote is kept.
  virtual void End() noexcept = 0;
};

// One step's turn, from its making until End or its end, whichever comes first; none without
// turns.
class FileTurn {
 public:
  explicit FileTurn(FileTurns* turns) : turns_(turns) {
    if (turns_ != nullptr) turns_->Begin();
  }
  FileTurn(const FileTurn&) = delete;
  FileTurn& operator=(const FileTurn&) = delete;
  ~FileTurn() { End(); }

  void End() noexcept {
    if (turns_ != nullptr) turns_->End();
    turns_ = nullptr;
  }

 private:
  FileTurns* turns_;
};

}  // namespace kuku
