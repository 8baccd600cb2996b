#pragma once

#include <csignal>
#include <functional>
#include <string>

namespace vosket {

#ifndef _WIN32
struct TemporaryNameEntry;
#endif

/// How signals end a run: SIGXFSZ is ignored, so that a write past the
/// file-size limit fails as on a full disk (runtime error 101); SIGINT,
/// SIGTERM and SIGHUP first stop every thread from naming another temporary
/// file, wait for the namings already under way, and remove every named
/// temporary file the run has made (each only while its name is still the
/// run's own open file), however many there are.
/// A signal the parent process had ignored stays ignored.
void InstallRunSignals();

/// Holds back SIGINT, SIGTERM and SIGHUP on this thread while it lives;
/// they arrive at its end.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
  ~EndingSignalsHeld();

 private:
#ifndef _WIN32
  sigset_t previous_{};
#endif
};

/// A name that a temporary file of this run takes, registered for removal
/// when a signal ends the run from before the name is made until the object
/// goes (once the name has been renamed or removed).
class TemporaryName {
 public:
  explicit TemporaryName(const std::string& hostPath);
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  ~TemporaryName();

  /// Makes the name: `make` creates the file under it, or links an open file
  /// to it, and returns the file's descriptor (negative, with errno set, when
  /// it could not). A signal that ends the run meanwhile waits for it; once a
  /// signal has begun to end the run, no name is made any more and the
  /// calling thread waits for the end.
  int Make(const std::function<int()>& make);

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  TemporaryNameEntry* entry_ = nullptr;
#endif
};

/// True once a signal has begun to end the run (for the tests).
bool RunEnding();

}  // namespace vosket
