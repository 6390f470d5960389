/*
 * Picks a percentile out of a sorted copy of the samples.
 */
#include "Samples.h"

#include <algorithm>
#include <cstddef>

namespace bench {

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The index is cut down, not interpolated: ten samples at p 0.95 give 8.55, so the ninth
    // smallest.
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace bench
