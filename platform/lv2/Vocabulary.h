// The LV2 vocabularies that our Turtle uses, as prefix lines, and the C
// interface of a plug-in (the descriptor) from the LV2 development headers.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/port-props/port-props.h>
#include <lv2/presets/presets.h>
#include <lv2/ui/ui.h>
#include <lv2/units/units.h>

namespace lv2 {

struct Prefix {
    const char* name;
    const char* uri;
};

// Every prefix a generated Turtle file declares.
inline constexpr Prefix Prefixes[] = {
    {"lv2", LV2_CORE_PREFIX},
    {"units", LV2_UNITS_PREFIX},
    {"pprops", LV2_PORT_PROPS_PREFIX},
    {"pset", LV2_PRESETS_PREFIX},
    {"ui", LV2_UI_PREFIX},
    {"doap", "http://usefulinc.com/ns/doap#"},
    {"foaf", "http://xmlns.com/foaf/0.1/"},
    {"rdf", "http://www.w3.org/1999/02/22-rdf-syntax-ns#"},
    {"rdfs", "http://www.w3.org/2000/01/rdf-schema#"},
};

}  // namespace lv2
