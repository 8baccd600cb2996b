#pragma once

#include <csignal>
#include <string>

namespace vosket {

/// How signals end a run: SIGXFSZ is ignored, so that a write past the
/// file-size limit fails as on a full disk (runtime error 101); SIGINT,
/// SIGTERM and SIGHUP first remove the named temporary files in progress
/// (each only while its name is still the run's own open file).
/// A signal the parent process had ignored stays ignored.
void InstallRunSignals();

/// Holds back SIGINT, SIGTERM and SIGHUP while it lives, so that a temporary
/// file is never named without being registered; they arrive at its end.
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

/// Registers the named temporary file open as `fd` for removal when a signal
/// ends the run, for as long as the object lives.
class TemporaryName {
 public:
  TemporaryName(const std::string& hostPath, int fd);
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  ~TemporaryName();

 private:
  int slot_ = -1;
};

}  // namespace vosket
