// A measured response drawn as the editor draws its response chart.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ResponseMeasure.h"

namespace vst2host {

// A PNG of the response, one curve per output.
std::vector<std::uint8_t> ResponsePng(const MeasuredResponse& response);

}  // namespace vst2host
