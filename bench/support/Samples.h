#pragma once

#include <vector>

namespace bench {

// The value below which the share p (0 to 1) of the samples lies; 0 without samples.
double Percentile(std::vector<double> values, double p);

}  // namespace bench
