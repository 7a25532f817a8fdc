#pragma once
// The one error type of the data tool: a message for the user, printed by main.
#include <stdexcept>
#include <string>

namespace veldat {

struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace veldat
