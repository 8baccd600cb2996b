#pragma once

#include <optional>
#include <string>

#include "platform/files/fault_seam.h"

namespace vosket::testing {

/// Fails the n-th file operation (counted from 1) with a DOS error and lets
/// every other one run; installed for the life of the object.
class NthOperationFails final : public FaultSeam {
 public:
  /// With `unnamedFiles` unset, it stands for a file system without unnamed files.
  NthOperationFails(int failAt, int dosError, bool unnamedFiles = true);
  NthOperationFails(const NthOperationFails&) = delete;
  NthOperationFails& operator=(const NthOperationFails&) = delete;
  ~NthOperationFails() override;

  std::optional<int> Before(FileOperation operation, const std::string& hostPath) override;
  [[nodiscard]] bool UnnamedFiles() const override { return unnamedFiles_; }

  /// The operations asked about so far.
  [[nodiscard]] int Count() const { return count_; }
  /// The operation that was made to fail, with its host path; none yet.
  [[nodiscard]] const std::optional<std::string>& Failed() const { return failed_; }

 private:
  int failAt_;
  int dosError_;
  bool unnamedFiles_;
  int count_ = 0;
  std::optional<std::string> failed_;
};

/// Fails nothing, and stands for a host without unnamed files or without
/// /proc, as asked; installed for the life of the object.
class HostConditions final : public FaultSeam {
 public:
  struct Without {
    bool UnnamedFiles = false;
    bool ProcFiles = false;
  };
  explicit HostConditions(Without without);
  HostConditions(const HostConditions&) = delete;
  HostConditions& operator=(const HostConditions&) = delete;
  ~HostConditions() override;

  std::optional<int> Before(FileOperation operation, const std::string& hostPath) override;
  [[nodiscard]] bool UnnamedFiles() const override { return !without_.UnnamedFiles; }
  [[nodiscard]] bool ProcFiles() const override { return !without_.ProcFiles; }

 private:
  Without without_;
};

/// The name of an operation, for messages.
std::string OperationName(FileOperation operation);

}  // namespace vosket::testing
