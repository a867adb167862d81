#pragma once
// Progress of a long export or import: told how far it is, it answers whether to go on.
#include <functional>

namespace th {

// done of total steps; returning false cancels, and the work then leaves nothing behind.
using TProgress = std::function<bool(int done, int total)>;

// Thrown when the user cancelled through the progress.
struct Cancelled {};

}  // namespace th
