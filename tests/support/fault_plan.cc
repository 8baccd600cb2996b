#include "support/fault_plan.h"

namespace vosket::testing {

NthOperationFails::NthOperationFails(int failAt, int dosError, bool unnamedFiles)
    : failAt_(failAt), dosError_(dosError), unnamedFiles_(unnamedFiles) {
  InstallFaultSeam(this);
}

NthOperationFails::~NthOperationFails() { InstallFaultSeam(nullptr); }

std::optional<int> NthOperationFails::Before(FileOperation operation, const std::string& hostPath) {
  if (++count_ != failAt_) return std::nullopt;
  failed_ = OperationName(operation) + " " + hostPath;
  return dosError_;
}

HostConditions::HostConditions(Without without) : without_(without) { InstallFaultSeam(this); }

HostConditions::~HostConditions() { InstallFaultSeam(nullptr); }

std::optional<int> HostConditions::Before(FileOperation /*operation*/,
                                          const std::string& /*hostPath*/) {
  return std::nullopt;
}

std::string OperationName(FileOperation operation) {
  switch (operation) {
    case FileOperation::Create:
      return "create";
    case FileOperation::Write:
      return "write";
    case FileOperation::Flush:
      return "flush";
    case FileOperation::Rename:
      return "rename";
    case FileOperation::Delete:
      return "delete";
    case FileOperation::Close:
      return "close";
  }
  return "operation";
}

}  // namespace vosket::testing
