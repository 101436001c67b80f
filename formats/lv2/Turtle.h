// The Turtle files of the LV2 bundle, written from the parameter model, the
// factory programs and the port layout, so that they say what the code does.
#pragma once

#include <ostream>
#include <string>

namespace orvel::turtle {

struct BundleFiles {
    std::string pluginBinary;  // file name of the plug-in library in the bundle
    std::string uiBinary[3];   // file names of the editors of the dual, stereo and mono builds
};

// manifest.ttl: the three plug-ins and their presets, and where each is described.
void WriteManifest(std::ostream& out, const BundleFiles& files);

// The description of build `name` ("Orvel", "OrvelS", "OrvelM"): its ports and its editor.
// False for a name that is no build.
bool WritePlugin(std::ostream& out, const std::string& name);

// The factory programs of build `name` as presets.
bool WritePresets(std::ostream& out, const std::string& name);

// The file names in the bundle of a build's description and presets.
std::string PluginFile(const std::string& name);
std::string PresetFile(const std::string& name);

}  // namespace orvel::turtle
