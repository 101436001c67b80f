// orvel-lv2-turtle BUNDLE_DIR PLUGIN_BINARY UI_DUAL UI_STEREO UI_MONO: writes the
// Turtle files of the LV2 bundle, naming the plug-in library and the editors' libraries.
#include <cstdio>
#include <fstream>
#include <string>

#include "formats/lv2/Turtle.h"
#include "model/BuildSettings.h"

namespace {

template <class W>
bool WriteFile(const std::string& path, W&& write) {
    // Binary mode writes "\n" unchanged on every platform.
    std::ofstream out(path, std::ios::binary);
    write(out);
    // The state is checked after `close`, so a failure while flushing counts as a failed write.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "orvel-lv2-turtle: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: orvel-lv2-turtle BUNDLE_DIR PLUGIN_BINARY UI_DUAL UI_STEREO UI_MONO\n");
        return 2;
    }
    const std::string dir = argv[1];
    // The last three arguments fill `uiBinary` in the order dual, stereo, mono, which is the order
    // `WriteManifestOf` reads them by `Kind`.
    const orvel::turtle::BundleFiles files{argv[2], {argv[3], argv[4], argv[5]}};
    bool ok =
        WriteFile(dir + "/manifest.ttl", [&](std::ostream& o) { orvel::turtle::WriteManifest(o, files); });
    for (const char* name :
         {orvel::DualBuild::LibraryName, orvel::StereoBuild::LibraryName, orvel::MonoBuild::LibraryName}) {
        // Because of `ok &&`, no further file is attempted after the first failure, and the
        // program then exits with 1. `WritePlugin`'s result is ignored because these names are the
        // ones `WithBuild` accepts.
        ok = ok && WriteFile(dir + "/" + orvel::turtle::PluginFile(name),
                             [&](std::ostream& o) { orvel::turtle::WritePlugin(o, name); });
        ok = ok && WriteFile(dir + "/" + orvel::turtle::PresetFile(name),
                             [&](std::ostream& o) { orvel::turtle::WritePresets(o, name); });
    }
    return ok ? 0 : 1;
}
