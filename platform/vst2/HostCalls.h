// The functions a host calls through the AEffect record.
#pragma once

#include "platform/vst2/AEffect.h"

namespace vst2::hostcalls {

intptr_t VST_CALL Dispatcher(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
void VST_CALL Process(AEffect* e, float** inputs, float** outputs, int32_t sampleFrames);
void VST_CALL ProcessReplacing(AEffect* e, float** inputs, float** outputs, int32_t sampleFrames);
void VST_CALL SetParameter(AEffect* e, int32_t index, float value);
float VST_CALL GetParameter(AEffect* e, int32_t index);

}  // namespace vst2::hostcalls
