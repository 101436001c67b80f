/*
 * Writes the bundle's Turtle text from the same parameter model, factory programs and port layout
 * the plug-in uses. Port indices come from `lv2port::Ports`, so the description matches the ranges
 * `Lv2Plugin::connect` sorts by. Defaults and preset values go through `PlainValue`, the mapping
 * the plug-in inverts when it reads its ports. `WithBuild` turns a library name into a build type,
 * so `WritePlugin` and `WritePresets` return false for any other name. Every file starts with the
 * prefix block.
 */
#include "formats/lv2/Turtle.h"

#include <charconv>
#include <cstring>

#include "formats/lv2/PortLayout.h"
#include "formats/lv2/Uris.h"
#include "model/BuildSettings.h"
#include "model/FactoryPrograms.h"
#include "model/ParamInfo.h"
#include "model/PlainValue.h"
#include "model/Version.h"
#include "platform/lv2/Vocabulary.h"

namespace orvel::turtle {
namespace {

// The shortest decimal that reads back as x, always with a point or an
// exponent, so that it is a decimal or double literal and never an integer.
std::string Number(float x) {
    char text[32];
    // With no format argument, `to_chars` gives the shortest text that reads back as the same
    // float.
    const auto end = std::to_chars(text, text + sizeof text, x).ptr;
    std::string s(text, end);
    // For example, 1.0f comes out as "1" and is written "1.0", while "0.5" is left as it is.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// A Windows-1252 program name as UTF-8 (the names use Latin-1 characters only).
std::string Utf8(const char* latin1) {
    std::string s;
    for (const char* c = latin1; *c != 0; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        if (u < 0x80) {
            s += static_cast<char>(u);
        } else {
            // Each byte at or above 0x80 is taken as its own code point and written as two UTF-8
            // bytes: 0xE9 becomes 0xC3 0xA9.
            s += static_cast<char>(0xC0 | (u >> 6));
            s += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return s;
}

void WritePrefixes(std::ostream& out) {
    for (const auto& p : lv2::Prefixes) out << "@prefix " << p.name << ": <" << p.uri << "> .\n";
    out << "\n";
}

template <class B>
std::string Symbol(int param) {
    // The same text serves as the port's symbol and its name, both in the description and in the
    // presets.
    char name[16];
    ParameterName<B>(param, name);
    return name;
}

template <class B>
void WriteAudioPorts(std::ostream& out) {
    using L = lv2port::Ports<B>;
    // Inputs are written first (dir 0), then outputs (dir 1). In a stereo build this gives symbols
    // "inL", "inR", "outL", "outR" and names such as "In L"; the mono build gives "in" and "out".
    // Each entry ends with " ," because the control and level ports follow in the same list.
    for (int dir = 0; dir < 2; ++dir) {
        for (int c = 0; c < B::NumChannels; ++c) {
            const char* suffix = lv2port::ChannelSuffix<B>(c);
            out << "    [\n        a lv2:AudioPort, " << (dir == 0 ? "lv2:InputPort" : "lv2:OutputPort")
                << " ;\n        lv2:index " << (dir == 0 ? L::AudioIn : L::AudioOut) + c
                << " ;\n        lv2:symbol \"" << (dir == 0 ? "in" : "out") << suffix
                << "\" ;\n        lv2:name \"" << (dir == 0 ? "In" : "Out") << (*suffix != 0 ? " " : "")
                << suffix << "\" ;\n    ] ,\n";
        }
    }
}

template <class B>
void WriteControlPort(std::ostream& out, int param) {
    using L = lv2port::Ports<B>;
    // The default is factory program 0's value, converted to the plain value the port carries.
    const ParamSlot slot = DecodeIndex<B>(param);
    const PlainRange range = PlainRangeOf(slot);
    const std::string symbol = Symbol<B>(param);
    out << "    [\n        a lv2:ControlPort, lv2:InputPort ;\n        lv2:index " << L::ControlOf(param)
        << " ;\n        lv2:symbol \"" << symbol << "\" ;\n        lv2:name \"" << symbol
        << "\" ;\n        lv2:default " << Number(PlainValue(slot, config::FactoryValue<B>(0, param)))
        << " ;\n        lv2:minimum " << Number(range.min) << " ;\n        lv2:maximum " << Number(range.max)
        << " ;\n";
    if (slot.kind == ParamSlot::Channel) {
        const ChannelParamInfo& info = ChannelParams[slot.param];
        // Units are recognised only from the exact strings " dB" and " Hz"; any other unit writes
        // no units:unit.
        if (std::strcmp(info.unit, " dB") == 0) out << "        units:unit units:db ;\n";
        if (std::strcmp(info.unit, " Hz") == 0) out << "        units:unit units:hz ;\n";
        // Exponential parameters are marked logarithmic so that hosts sweep them the way the model
        // scales them.
        if (info.scale == Scale::Exponential) out << "        lv2:portProperty pprops:logarithmic ;\n";
    } else {
        const SharedKind kind = SharedParams[slot.param].kind;
        if (kind == SharedKind::Switch) {
            out << "        lv2:portProperty lv2:integer, lv2:toggled ;\n";
        } else {
            // A shared parameter that is not a switch becomes an enumeration. Its scale points are
            // 0 .. steps-1, each labelled by `StepName` of the value that step maps to, and
            // written as "0.0", "1.0" and so on.
            out << "        lv2:portProperty lv2:integer, lv2:enumeration ;\n";
            const int steps = StepCount(kind);
            for (int s = 0; s < steps; ++s) {
                out << (s == 0 ? "        lv2:scalePoint " : ", ") << "[ rdfs:label \""
                    << StepName(kind, StepValue(s, steps)) << "\" ; rdf:value "
                    << Number(static_cast<float>(s)) << " ]";
            }
            out << " ;\n";
        }
    }
    out << "    ] ,\n";
}

template <class B>
void WriteLevelPorts(std::ostream& out) {
    using L = lv2port::Ports<B>;
    for (int c = 0; c < B::NumChannels; ++c) {
        const char* suffix = lv2port::ChannelSuffix<B>(c);
        // Each level output is a 0..1 control. The last one ends with " ." and closes the
        // plug-in's statement, so these ports must be written last.
        out << "    [\n        a lv2:ControlPort, lv2:OutputPort ;\n        lv2:index " << L::LevelBase + c
            << " ;\n        lv2:symbol \"Level" << suffix << "\" ;\n        lv2:name \"Level"
            << (*suffix != 0 ? " " : "") << suffix
            << "\" ;\n        lv2:minimum 0.0 ;\n        lv2:maximum 1.0 ;\n    ]"
            << (c + 1 < B::NumChannels ? " ,\n" : " .\n");
    }
}

template <class B>
void WritePluginOf(std::ostream& out) {
    using L = lv2port::Ports<B>;
    WritePrefixes(out);
    out << "<" << lv2uri::Plugin<B>()
        << ">\n    a lv2:Plugin, lv2:ParaEQPlugin, doap:Project ;\n    doap:name \"" << B::LibraryName
        << "\" ;\n    rdfs:comment \"Parametric equaliser, " << B::VariantName
        << " build, by Tolvern Audio\" ;\n"
        << "    doap:maintainer [\n        a foaf:Organization ;\n        foaf:name \"Tolvern Audio\" ;\n    "
           "] ;\n"
        << "    lv2:minorVersion " << version::Minor << " ;\n    lv2:microVersion " << version::Patch
        << " ;\n"
        << "    lv2:optionalFeature lv2:hardRTCapable ;\n    ui:ui <" << lv2uri::Ui<B>()
        << "> ;\n    lv2:port\n";
    // The order (audio, then controls, then levels) follows the index order of `lv2port::Ports`.
    WriteAudioPorts<B>(out);
    for (int p = 0; p < L::Controls; ++p) WriteControlPort<B>(out, p);
    WriteLevelPorts<B>(out);
}

template <class B>
void WritePresetsOf(std::ostream& out) {
    using L = lv2port::Ports<B>;
    WritePrefixes(out);
    // Each factory program becomes one preset, whose URI ends in the program's index.
    for (int program = 0; program < config::FactoryPrograms; ++program) {
        out << "<" << lv2uri::Preset<B>(program) << ">\n    a pset:Preset ;\n    lv2:appliesTo <"
            << lv2uri::Plugin<B>() << "> ;\n    rdfs:label \"" << Utf8(config::FactoryName<B>(program))
            << "\" ;\n    lv2:port";
        // Only the first Controls parameters have ports, so the reserved parameters are left out
        // of every preset.
        for (int p = 0; p < L::Controls; ++p) {
            out << (p == 0 ? "\n" : " ,\n") << "        [ lv2:symbol \"" << Symbol<B>(p) << "\" ; pset:value "
                << Number(PlainValue(DecodeIndex<B>(p), config::FactoryValue<B>(program, p))) << " ]";
        }
        out << " .\n\n";
    }
}

template <class B>
void WriteManifestOf(std::ostream& out, const BundleFiles& files) {
    // One plug-in binary serves all builds, while each build's editor library is chosen by its
    // `Kind` from `uiBinary`.
    out << "<" << lv2uri::Plugin<B>() << ">\n    a lv2:Plugin ;\n    lv2:binary <" << files.pluginBinary
        << "> ;\n    rdfs:seeAlso <" << PluginFile(B::LibraryName) << "> .\n\n";
    // The editor talks through ports only; it needs the host's window and idle calls.
    out << "<" << lv2uri::Ui<B>() << ">\n    a ui:X11UI ;\n    ui:binary <"
        << files.uiBinary[static_cast<int>(B::Kind)]
        << "> ;\n    lv2:requiredFeature ui:idleInterface, ui:parent ;\n    lv2:optionalFeature ui:resize, "
           "ui:touch ;\n"
        << "    lv2:extensionData ui:idleInterface ;\n    ui:portNotification";
    // The levels reach the editor's meters as port events.
    for (int c = 0; c < B::NumChannels; ++c) {
        // Asking for notification of the level ports makes the host pass levels to the editor as
        // port events, which feed its meters.
        out << (c == 0 ? "\n" : " ,\n") << "        [ ui:plugin <" << lv2uri::Plugin<B>()
            << "> ; lv2:symbol \"Level" << lv2port::ChannelSuffix<B>(c)
            << "\" ; ui:protocol ui:floatProtocol ]";
    }
    out << " .\n\n";
    for (int program = 0; program < config::FactoryPrograms; ++program) {
        // Each preset is listed in the manifest and pointed at the build's preset file, where its
        // values are.
        out << "<" << lv2uri::Preset<B>(program) << ">\n    a pset:Preset ;\n    lv2:appliesTo <"
            << lv2uri::Plugin<B>() << "> ;\n    rdfs:seeAlso <" << PresetFile(B::LibraryName) << "> .\n\n";
    }
}

// Calls f with the build named `name`; false for none.
template <class F>
bool WithBuild(const std::string& name, F&& f) {
    // The comma operator calls `f` and then returns true.
    if (name == DualBuild::LibraryName) return f(DualBuild{}), true;
    if (name == StereoBuild::LibraryName) return f(StereoBuild{}), true;
    if (name == MonoBuild::LibraryName) return f(MonoBuild{}), true;
    return false;
}

}  // namespace

// For example, "Orvel" gives "Orvel.ttl", and `PresetFile` gives "Orvel-presets.ttl".
std::string PluginFile(const std::string& name) { return name + ".ttl"; }
std::string PresetFile(const std::string& name) { return name + "-presets.ttl"; }

void WriteManifest(std::ostream& out, const BundleFiles& files) {
    // The prefixes are written once, and the entries of the three builds share them.
    WritePrefixes(out);
    WriteManifestOf<DualBuild>(out, files);
    WriteManifestOf<StereoBuild>(out, files);
    WriteManifestOf<MonoBuild>(out, files);
}

bool WritePlugin(std::ostream& out, const std::string& name) {
    return WithBuild(name, [&](auto b) { WritePluginOf<decltype(b)>(out); });
}

bool WritePresets(std::ostream& out, const std::string& name) {
    return WithBuild(name, [&](auto b) { WritePresetsOf<decltype(b)>(out); });
}

}  // namespace orvel::turtle
