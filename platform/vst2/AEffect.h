// Binary layout and constants of the VST 2 plug-in interface, written from the
// interface's published facts. This is what crosses the boundary to a host.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && defined(__i386__)
// On 32-bit Windows the functions that cross to the host use the cdecl convention, where the
// caller clears the arguments; on the other targets the default convention is already the one
// hosts use.
#define VST_CALL __cdecl
#else
#define VST_CALL
#endif

// The entry's linkage. A DLL exports it through its module-definition file;
// an ELF library through symbol visibility.
#if defined(_WIN32)
#define VST_EXPORT
#else
// Default visibility keeps the entry symbol exported even when the rest of the library is built
// with hidden symbols.
#define VST_EXPORT __attribute__((visibility("default")))
#endif

// Assembler name of a C symbol: i686 Windows puts an underscore before it.
#define VST_STRINGIFY_(x) #x
#define VST_STRINGIFY(x) VST_STRINGIFY_(x)
// The two-level stringify expands __USER_LABEL_PREFIX__ before it becomes text. With the prefix _,
// VST_ASM_NAME("entry") gives "_" "entry", which joins to "_entry"; with an empty prefix it gives
// just "entry".
#define VST_ASM_NAME(name) VST_STRINGIFY(__USER_LABEL_PREFIX__) name

namespace vst2 {

// Declared ahead because every callback type below takes an AEffect*.
struct AEffect;

using HostCallback = intptr_t(VST_CALL*)(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                         void* ptr, float opt);
using DispatcherProc = intptr_t(VST_CALL*)(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                           void* ptr, float opt);
using ProcessProc = void(VST_CALL*)(AEffect* effect, float** inputs, float** outputs, int32_t sampleFrames);
using ProcessDoubleProc = void(VST_CALL*)(AEffect* effect, double** inputs, double** outputs,
                                          int32_t sampleFrames);
using SetParameterProc = void(VST_CALL*)(AEffect* effect, int32_t index, float value);
using GetParameterProc = float(VST_CALL*)(AEffect* effect, int32_t index);
using MainProc = AEffect*(VST_CALL*)(HostCallback audioMaster);

// AudioEffect::fromAeffect compares a record's magic with this value and rejects any record that
// does not carry it.
constexpr int32_t kEffectMagic = 0x56737450;  // "VstP"

// The host reads this record by offset, so the field order and field sizes must stay exactly as
// written. The static_asserts below check the layout on x86 targets.
struct AEffect {
    int32_t magic;
    // The single entry for every opcode in the dispatcher enum below.
    DispatcherProc dispatcher;
    ProcessProc process;
    SetParameterProc setParameter;
    GetParameterProc getParameter;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;
    intptr_t resvd1;
    intptr_t resvd2;
    int32_t initialDelay;
    int32_t realQualities;
    int32_t offQualities;
    float ioRatio;
    // Points back to the AudioEffect that owns this record; fromAeffect casts it back.
    void* object;
    void* user;
    int32_t uniqueID;
    int32_t version;
    ProcessProc processReplacing;
    ProcessDoubleProc processDoubleReplacing;
    // Padding that brings the record to its fixed size.
    char future[56];
};

#if defined(__x86_64__) || defined(_M_X64)
// On 64-bit, magic takes 4 bytes and 4 bytes of padding, then four pointers fill 8..40. The five
// int32 fields follow, so flags sits at 56 and ends at 60. resvd1 rounds up to 64, and the last
// pointer ends at 136, where future's 56 bytes take the size to 192.
static_assert(sizeof(AEffect) == 192);
static_assert(offsetof(AEffect, flags) == 56 && offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, initialDelay) == 80 && offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96 && offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, processReplacing) == 120 && offsetof(AEffect, future) == 136);
#elif defined(__i386__) || defined(_M_IX86)
// On 32-bit, every pointer is 4 bytes, so the four pointers end at 20 and flags lands at 36. From
// there the fields run without padding to future at 88, and 88 + 56 = 144.
static_assert(sizeof(AEffect) == 144);
static_assert(offsetof(AEffect, flags) == 36 && offsetof(AEffect, resvd1) == 40);
static_assert(offsetof(AEffect, object) == 64 && offsetof(AEffect, uniqueID) == 72);
static_assert(offsetof(AEffect, processReplacing) == 80 && offsetof(AEffect, future) == 88);
#endif

// Effect flags.
enum : int32_t {
    // These are bits that AudioEffect::setFlag ORs into and clears from AEffect::flags.
    effFlagsHasEditor = 1,
    effFlagsHasClip = 2,
    effFlagsHasVu = 4,
    effFlagsCanMono = 8,
    effFlagsCanReplacing = 16,
    effFlagsProgramChunks = 32,
    effFlagsIsSynth = 256,
    effFlagsNoSoundInStop = 512,
};

// Dispatcher opcodes (host to plug-in).
enum : int32_t {
    // The interface fixes these numbers, and the gaps between them are opcodes that Dispatcher
    // answers with 0.
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effGetVu = 9,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditIdle = 19,
    effIdentify = 22,
    effGetChunk = 23,
    effSetChunk = 24,
    effProcessEvents = 25,
    effCanBeAutomated = 26,
    effGetNumProgramCategories = 28,
    effGetProgramNameIndexed = 29,
    effConnectInput = 31,
    effConnectOutput = 32,
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effSetBlockSizeAndSampleRate = 43,
    effGetEffectName = 45,
    effGetVendorString = 47,
    effGetProductString = 48,
    effGetVendorVersion = 49,
    effCanDo = 51,
    effKeysRequired = 57,
    effGetVstVersion = 58,
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effSetTotalSampleToProcess = 73,
};

// Host callback opcodes (plug-in to host).
enum : int32_t {
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    // Only the values matter, not the order in which they are listed here.
    audioMasterSizeWindow = 15,
    audioMasterGetTime = 7,
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetCurrentProcessLevel = 23,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
    audioMasterGetVendorVersion = 34,
    audioMasterCanDo = 37,
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
};

// Process levels answered to audioMasterGetCurrentProcessLevel.
enum : int32_t { kVstProcessLevelUnknown = 0, kVstProcessLevelRealtime = 2, kVstProcessLevelOffline = 4 };

// String limits, characters excluding the terminating zero.
constexpr int kVstMaxProgNameLen = 24;
// A parameter string of 8 characters needs a 9-byte buffer, counting the zero.
constexpr int kVstMaxParamStrLen = 8;
constexpr int kVstMaxEffectNameLen = 32;
constexpr int kVstMaxVendorStrLen = 64;
constexpr int kVstMaxProductStrLen = 64;

// Editor rectangle.
struct ERect {
    // Each edge is a signed 16-bit pixel coordinate.
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
// Four 16-bit edges make 8 bytes.
static_assert(sizeof(ERect) == 8);

// Pin properties record (effGetOutputProperties / effGetInputProperties).
enum : int32_t { kVstPinIsActive = 1, kVstPinIsStereo = 2, kVstPinUseSpeaker = 4 };
struct VstPinProperties {
    char label[64];
    int32_t flags;
    int32_t arrangementType;
    char shortLabel[8];
    char future[48];
};
// 64 + 4 + 4 + 8 + 48 bytes make 128.
static_assert(sizeof(VstPinProperties) == 128);

}  // namespace vst2
