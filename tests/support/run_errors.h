#pragma once

#include <gtest/gtest.h>

#include "platform/process/run_error.h"

namespace vosket::testing {

/// Runs `operation` and returns the RunError it throws; a failure of the test
/// (and an empty error) when it throws none.
template <typename Operation>
RunError ErrorOf(Operation operation) {
  try {
    operation();
  } catch (const RunError& error) {
    return error;
  }
  ADD_FAILURE() << "no run error";
  return {};
}

}  // namespace vosket::testing
