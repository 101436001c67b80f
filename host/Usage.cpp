#include "Usage.h"

#include "AudioFile.h"

namespace vst2host {
namespace {

const char* const kInfo =
    "orvel-host info PLUGIN\n"
    "  Name, vendor, product, unique identifier, version, inputs and outputs, flags,\n"
    "  every parameter (index, name, display text of its current value, label) and\n"
    "  every program of a VST 2 plug-in library.\n";

const char* const kRender =
    "orvel-host render PLUGIN IN OUT [options]\n"
    "  Processes the audio file IN through the plug-in into OUT, in blocks, at IN's\n"
    "  sample rate. IN may be any file libsndfile reads (WAV, FLAC, OGG/Vorbis, AIFF ...).\n"
    "  OUT gets one channel per plug-in output, IN's format and sample format unless\n"
    "  OUT's extension names another format or the options below say otherwise. OUT\n"
    "  appears only when complete: it is written under a temporary name in its folder\n"
    "  and renamed at the end; after an error or Ctrl-C nothing is left behind.\n"
    "  --program NAME|INDEX   select a program first (names as `info` lists them)\n"
    "  --set NAME=VALUE       set a parameter, after the program, in the order given.\n"
    "                         VALUE is a normalised value 0..1 (\"Gain1=0.5\"), or a value\n"
    "                         as the plug-in shows it, with its unit (\"Gain3=+4.5dB\",\n"
    "                         \"Freq2=250Hz\", \"LowSlope=24dB/Oct\", \"EQType=Type2\")\n"
    "  --block N              frames per process call (1..65536, default 512)\n"
    "  --channels LIST        IN's channels for the plug-in's inputs, counted from 1:\n"
    "                         one per input (\"1,2\") or one for all (\"3\"). Without it\n"
    "                         IN must have one channel per input, or be mono (a mono\n"
    "                         file feeds every input)\n"
    "  --format EXT           OUT's container by extension: wav, flac, ogg, aiff, ...\n"
    "  --sample-format NAME   OUT's samples: ";

const char* const kBench =
    "orvel-host bench PLUGIN [PLUGIN ...] [options]\n"
    "  Processes generated noise through each plug-in in turn, in interleaved rounds,\n"
    "  and prints CPU time per frame and realtime factor (min / median / max over the\n"
    "  rounds) and each plug-in's median cost relative to the first.\n"
    "  --seconds S            audio per plug-in and round (default 5)\n"
    "  --rounds N             timed rounds (default 5), after one untimed warm-up\n"
    "  --rate R               sample rate in Hz (default 48000)\n"
    "  --block N              frames per process call (default 512)\n"
    "  --set NAME=VALUE       as for render, in every plug-in that has NAME\n"
    "  --automate NAME        sweep NAME over 0..1 once a second, block by block, in every\n"
    "                         plug-in that has it (repeatable)\n";

const char* const kExits =
    "Exit codes: 0 done, 2 wrong command line, 3 input file, 4 plug-in, 5 parameter or\n"
    "program, 6 output file, 130 interrupted.\n";

}  // namespace

std::string UsageText(const std::string& topic) {
    const std::string render = std::string(kRender) + SampleFormatNames() + "\n";
    if (topic == "info") return kInfo;
    if (topic == "render") return render;
    if (topic == "bench") return kBench;
    return std::string("orvel-host: a command-line VST 2 host\n\n") + kInfo + "\n" + render + "\n" + kBench +
           "\n" + kExits;
}

}  // namespace vst2host
