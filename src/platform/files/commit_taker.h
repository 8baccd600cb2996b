#pragma once

#include "platform/files/files.h"

namespace vosket {

/// Where AtomicOutputFile::Commit hands a file, complete and not yet flushed,
/// while a taker is in use on the committing thread. The run has one for
/// each word and decides when the word's files go in place; the platform only
/// flushes and renames what it is handed (AtomicOutputFile::FlushSideBySide,
/// PutInPlace). Without a taker, a file goes in place at its commit.
class CommitTaker {
 public:
  CommitTaker() = default;
  CommitTaker(const CommitTaker&) = delete;
  CommitTaker& operator=(const CommitTaker&) = delete;
  virtual ~CommitTaker() = default;

  /// Takes a file at its commit, to be put in place later.
  virtual void Take(AtomicOutputFile file) = 0;
  /// Puts every file taken so far in place before the word goes on.
  virtual void PutTakenInPlace() = 0;

  /// The taker in use on this thread; none outside one.
  static CommitTaker* Current();

  /// Uses a taker on this thread while it lives.
  class Use {
   public:
    explicit Use(CommitTaker& taker);
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use();

   private:
    CommitTaker* outer_;
  };
};

/// Has the files this thread's word has committed put in place now, before
/// it changes a file in place that they must stand before (MOD's backup
/// before its first description); nothing to do without a taker.
void PutCommittedFilesInPlace();

}  // namespace vosket
