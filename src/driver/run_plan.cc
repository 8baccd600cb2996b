#include "driver/run_plan.h"

namespace vosket {

RunPlan::RunPlan(const std::vector<Shares>& shares, unsigned threadLimit)
    : wordThreads_(threadLimit > 1 ? threadLimit : 0) {
  words_.reserve(shares.size());
  for (const Shares touches : shares) words_.push_back(Word{touches});
}

bool RunPlan::RunsAlone(const Word& word) const {
  return word.Touches == Shares::Everything || word.Alone;
}

bool RunPlan::TurnRunsHere() const {
  if (stopping_ || turn_ >= words_.size()) return false;
  const Word& word = words_[turn_];
  if (word.Now != State::Waiting) return false;
  if (word.Again) {
    for (std::size_t after = turn_ + 1; after < words_.size(); ++after) {
      if (words_[after].Now != State::Waiting) return false;
    }
  }
  return RunsAlone(word) || wordThreads_ == 0 ||
         (running_ >= wordThreads_ && askingRoom_ == running_);
}

bool RunPlan::MayStart(std::size_t index) const {
  const Word& word = words_[index];
  if (word.Now != State::Waiting || RunsAlone(word)) return false;
  for (std::size_t before = turn_; before < index; ++before) {
    const Word& earlier = words_[before];
    if (RunsAlone(earlier)) return false;
    if (word.Touches != Shares::Nothing && earlier.Touches == word.Touches && !earlier.HandedOn) {
      return false;
    }
  }
  return true;
}

std::vector<std::size_t> RunPlan::WordsToStart() const {
  std::vector<std::size_t> ready;
  if (stopping_) return ready;
  unsigned running = running_;
  for (std::size_t word = turn_; word < words_.size() && running < wordThreads_; ++word) {
    if (!MayStart(word)) continue;
    ready.push_back(word);
    ++running;
  }
  return ready;
}

bool RunPlan::HasStarted(std::size_t word) const { return words_[word].Now != State::Waiting; }

bool RunPlan::HasEnded(std::size_t word) const { return words_[word].Now == State::Ended; }

void RunPlan::Start(std::size_t word) {
  words_[word].Now = State::Running;
  ++running_;
}

void RunPlan::CouldNotStart(std::size_t word) {
  wordThreads_ = running_;
  words_[word].Alone = true;
}

void RunPlan::HandOn(std::size_t word) { words_[word].HandedOn = true; }

void RunPlan::AskForRoom(std::size_t word) {
  if (!words_[word].AsksRoom) ++askingRoom_;
  words_[word].AsksRoom = true;
}

void RunPlan::RoomMade(std::size_t word) {
  if (words_[word].AsksRoom) --askingRoom_;
  words_[word].AsksRoom = false;
}

void RunPlan::End(std::size_t word) {
  RoomMade(word);
  if (words_[word].Now == State::Running) --running_;
  words_[word].Now = State::Ended;
}

std::vector<std::size_t> RunPlan::MetLimit() {
  Word& word = words_[turn_];
  word = Word{word.Touches};
  word.Alone = true;
  word.Again = true;
  std::vector<std::size_t> letGo;
  for (std::size_t after = turn_ + 1; after < words_.size(); ++after) {
    if (words_[after].Now != State::Waiting) letGo.push_back(after);
  }
  return letGo;
}

void RunPlan::LetGo(std::size_t word) {
  End(word);
  words_[word] = Word{words_[word].Touches};
}

void RunPlan::Show() {
  words_[turn_].Now = State::Ended;
  ++turn_;
}

}  // namespace vosket
