/*
 * Builds the help text of each command from fixed string pieces. The render help is assembled from
 * kRender, the value rules in kValues, the remaining options in kRenderRest and the sample format
 * names from AudioFile. The sample-rate limits from SampleRates replace a placeholder in it.
 * UsageText then returns one command's text or, for any other topic, all of them with the exit
 * codes.
 */
#include "host/Usage.h"

#include "host/AudioFile.h"
#include "host/SampleRates.h"

namespace vst2host {
namespace {

// Help for info, returned as it stands for the "info" topic; it also comes first in the full text,
// after the title line.
const char* const kInfo =
    "orvel-host info PLUGIN [options]\n"
    "  Name, vendor, product, unique identifier, version, inputs and outputs,\n"
    "  latency, flags, every parameter (index, name, normalised value 0..1, display\n"
    "  text and label; a stepped one's steps by index) and every program of a VST 2\n"
    "  plug-in library. PLUGIN is a file path: a name\n"
    "  without a folder is the file in the current folder.\n"
    "  --program NAME|INDEX   list the values of that program\n"
    "  --json                 the same as one JSON object\n";

// Continuation lines of the --set option that ends kRender. Each is indented to the option
// description column, so the text lines up when spliced directly after it. The bench and response
// texts refer to render for these rules instead of repeating them.
const char* const kValues =
    "                         Switches and stepped parameters are set first, then the\n"
    "                         others, so a value that depends on a switch (a shelf's Q)\n"
    "                         is read with it in place. VALUE is written as `info` shows\n"
    "                         it: \"Gain3=+4.5dB\", \"Freq2=250Hz\", \"Q3=3.162\"; a unit may\n"
    "                         have an SI prefix, or the prefix stand alone (\"3kHz\", \"3 k\").\n"
    "                         A number needs the unit shown. A stepped parameter takes only\n"
    "                         its steps, by text (\"LowSlope=24dB/Oct\", \"EQType=Type2\") or\n"
    "                         by index as `info` lists them (\"EQType=2\"). A parameter that\n"
    "                         shows no text (a switch) takes on or off. norm:R sets the\n"
    "                         normalised value R (0..1)\n";

// RATES is a placeholder that UsageText replaces with the accepted range. Only its first
// occurrence is replaced, and if it were missing the replace would throw std::out_of_range.
const char* const kRender =
    "orvel-host render PLUGIN IN OUT [options]\n"
    "orvel-host render PLUGIN IN... --out-dir DIR [options]\n"
    "  Processes the audio file IN through the plug-in into OUT (or each IN into DIR\n"
    "  under its own name), in blocks, at IN's sample rate. IN may be any file\n"
    "  libsndfile reads (WAV, FLAC, OGG/Vorbis, AIFF ...). OUT gets one channel per\n"
    "  plug-in output, IN's format and sample format unless OUT's extension names\n"
    "  another format or the options below say otherwise; an extension libsndfile\n"
    "  cannot write is an error. OUT is never IN (however spelt: links and \"..\"\n"
    "  included) and never \"-\". OUT appears only when complete: it is written under\n"
    "  a temporary name in its folder and renamed at the end; after an error or\n"
    "  Ctrl-C nothing is left behind (a partial file of a killed run is removed by\n"
    "  the next). An OUT that is a device, FIFO or socket (/dev/null) is written\n"
    "  into, never replaced; a write-protected OUT is refused. IN's rate must lie\n"
    "  within RATES Hz, and a file shorter than its header says is refused.\n"
    "  A plug-in's latency is compensated (OUT lines up with IN and is as long).\n"
    "  Before IN, the plug-in processes 0.5 s of\n"
    "  silence (discarded) so that its parameter glides have settled and the first\n"
    "  sample out has the settled response. Samples clipped by an integer sample\n"
    "  format are counted in a warning.\n"
    "  --program NAME|INDEX   select a program first (names as `info` lists them)\n"
    "  --set NAME=VALUE       set a parameter, after the program, in the order given.\n";

// Ends in the middle of the --sample-format line, without a newline; UsageText appends the format
// names and the line end.
const char* const kRenderRest =
    "  --no-preroll           no silence first: the plug-in's glides start with the file\n"
    "  --tail S               S seconds more after IN (0..3600), for the plug-in's tail\n"
    "  --no-clobber           refuse an OUT that exists\n"
    "  --accept-short         render a file shorter than its header says (with a warning)\n"
    "  --block N              frames per process call (1..65536, default 512)\n"
    "  --channels LIST        IN's channels for the plug-in's inputs, counted from 1:\n"
    "                         one per input (\"1,2\") or one for all (\"3\"). Without it\n"
    "                         IN must have one channel per input, or be mono (a mono\n"
    "                         file feeds every input)\n"
    "  --format EXT           OUT's container by extension: wav, flac, ogg, opus, mp3, aiff ...\n"
    "  --sample-format NAME   OUT's samples: ";

// Help for bench, returned as it stands. It has no placeholder, so it does not state the accepted
// rate limits.
const char* const kBench =
    "orvel-host bench PLUGIN [PLUGIN ...] [options]\n"
    "  Processes generated noise through each plug-in in turn, in interleaved rounds,\n"
    "  and prints which program, settings and automation each plug-in took, then CPU\n"
    "  time per frame and realtime factor (min / median / max over the rounds) and\n"
    "  each plug-in's median cost relative to the first.\n"
    "  --seconds S            audio per plug-in and round (default 5)\n"
    "  --rounds N             timed rounds (default 5), after one untimed warm-up\n"
    "  --rate R               sample rate in Hz (default 48000)\n"
    "  --block N              frames per process call (default 512)\n"
    "  --program NAME|INDEX   in every plug-in that has it; one that none has is an error\n"
    "  --set NAME=VALUE       as for render, in every plug-in that has NAME; a NAME that\n"
    "                         no plug-in has is an error\n"
    "  --automate NAME        sweep NAME over 0..1 once a second, block by block, in every\n"
    "                         plug-in that has it (repeatable; likewise an error for none)\n";

// Help for response, also returned verbatim; its options point back to render for --set and for
// how an existing file is replaced.
const char* const kResponse =
    "orvel-host response PLUGIN --out FILE.csv|FILE.png [options]\n"
    "  Measures the plug-in's magnitude response: after 0.5 s of silence, a unit\n"
    "  impulse into every input, 4 s of each output, its level on 256 frequencies\n"
    "  spaced logarithmically from 10 Hz to 20 kHz (or just under half the rate).\n"
    "  CSV: a header line, then the frequency in Hz and the level in dB of each\n"
    "  output. PNG: a chart with a title (plug-in, program, settings that differ\n"
    "  from it), one curve per output and a legend, on the editor's +-20 dB scale\n"
    "  while the curves fit, else a range that follows them (at most 90 dB deep).\n"
    "  An existing --out is replaced as render replaces OUT.\n"
    "  --program NAME|INDEX   select a program first\n"
    "  --set NAME=VALUE       as for render\n"
    "  --rate R               sample rate in Hz (default 48000)\n"
    "  --block N              frames per process call (default 512)\n"
    "  --range LOW:HIGH       the chart's level range in dB (\"-30:12\")\n"
    "  --no-clobber           refuse an --out that exists\n";

// The --version line and the exit-code table; these appear only in the full text, never in a
// single command's help.
const char* const kExits =
    "orvel-host --version    the version of orvel-host and of libsndfile\n\n"
    "Exit codes: 0 done, 2 wrong command line, 3 input file, 4 plug-in, 5 parameter or\n"
    "program, 6 output file, 7 broken plug-in (a bad pointer, count or text from it),\n"
    "130 interrupted.\n";

}  // namespace

std::string UsageText(const std::string& topic) {
    // Render is assembled before the topic is looked at, so it is built on every call, whatever
    // the topic.
    std::string render = std::string(kRender) + kValues + kRenderRest + SampleFormatNames() + "\n";
    // The length 5 is that of "RATES"; with the constants in SampleRates, the placeholder becomes
    // "8000..768000".
    render.replace(render.find("RATES"), 5,
                   std::to_string(kLowestRate) + ".." + std::to_string(kHighestRate));
    // Topics match exactly and case-sensitively: "Render" or "render " falls through to the full
    // text, as an empty topic does.
    if (topic == "info") return kInfo;
    if (topic == "render") return render;
    if (topic == "bench") return kBench;
    if (topic == "response") return kResponse;
    // Each piece ends in a newline, so the extra "\n" between pieces leaves one blank line between
    // commands.
    return std::string("orvel-host: a command-line VST 2 host\n\n") + kInfo + "\n" + render + "\n" + kBench +
           "\n" + kResponse + "\n" + kExits;
}

}  // namespace vst2host
