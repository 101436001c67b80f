// Which curves a parameter change marks, for the dual and the single-set builds.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "editor/response/ResponseCurves.h"
#include "model/BuildSettings.h"

namespace {

// Pairs parameter indices with the exact set of curve numbers that flagging any one of them must
// mark dirty; an empty set means the index marks nothing.
struct Row {
    std::vector<int> indices;
    std::set<int> curves;
};

// The first channel block: the same indices and curves in every build.
const std::vector<Row> ChannelBlockRows = {
    {{0, 7, 14}, {1}},  {{1, 8, 15}, {2}}, {{2, 9, 16}, {3}}, {{3, 10, 17}, {4}},
    {{4, 11, 18}, {5}}, {{6, 13}, {0}},    {{12, 19}, {6}},
};

const std::vector<Row> DualRows = {
    {{20, 27, 34}, {8}},
    {{21, 28, 35}, {9}},
    {{22, 29, 36}, {10}},
    {{23, 30, 37}, {11}},
    {{24, 31, 38}, {12}},
    {{26, 33}, {7}},
    {{32, 39}, {13}},
    {{40, 42}, {1, 8}},
    {{43}, {2, 9}},
    {{44}, {3, 10}},
    {{45}, {4, 11}},
    {{41, 46}, {5, 12}},
    {{47}, {0, 7}},
    {{48}, {6, 13}},
    {{49}, {1, 2, 3, 4, 5, 8, 9, 10, 11, 12}},
    {{5, 25, 50, 51, -1, 52, 1000}, {}},
};

// With a single set, the shared parameters 20..29 mark only curves 0..6; index 29 marks all five
// band curves and neither cut.
const std::vector<Row> SingleSetRows = {
    {{20, 22}, {1}},
    {{23}, {2}},
    {{24}, {3}},
    {{25}, {4}},
    {{21, 26}, {5}},
    {{27}, {0}},
    {{28}, {6}},
    {{29}, {1, 2, 3, 4, 5}},
    {{5, 30, 31, -1, 32, 40}, {}},
};

// The rows are taken by value so the channel block can be appended without touching the caller's
// table.
template <class B>
void CheckRows(std::vector<Row> rows) {
    rows.insert(rows.end(), ChannelBlockRows.begin(), ChannelBlockRows.end());
    std::set<int> covered;
    for (const Row& row : rows) {
        for (int index : row.indices) {
            covered.insert(index);
            // A fresh object for each index, so flags from earlier indices cannot accumulate into
            // this comparison.
            orvel::ResponseCurves<B> rc;
            rc.FlagResponseUpdate(index);
            std::set<int> flagged;
            for (int c = 0; c < orvel::ResponseCurves<B>::CurveCount; ++c)
                if (rc.ResponseDirty[c]) flagged.insert(c);
            EXPECT_EQ(flagged, row.curves) << B::LibraryName << " parameter " << index;
        }
    }
    // Every index from 0 to NumParams - 1 must appear in some row, so a table that omits a
    // parameter fails instead of passing silently.
    for (int i = 0; i < B::NumParams; ++i) EXPECT_TRUE(covered.count(i)) << "table misses parameter " << i;
}

TEST(FlagResponseUpdate, DualBuildTable) { CheckRows<orvel::DualBuild>(DualRows); }
TEST(FlagResponseUpdate, StereoBuildTable) { CheckRows<orvel::StereoBuild>(SingleSetRows); }
TEST(FlagResponseUpdate, MonoBuildTable) { CheckRows<orvel::MonoBuild>(SingleSetRows); }

TEST(FlagResponseUpdate, FlagsAccumulate) {
    orvel::ResponseCurves<orvel::DualBuild> rc;
    rc.FlagResponseUpdate(9);
    rc.FlagResponseUpdate(47);
    rc.FlagResponseUpdate(5);
    // 9 marks curve 3, 47 marks curves 0 and 7, and 5 marks none, so the union is {0, 3, 7}. The
    // eight initializers leave curves 8..13 false.
    const bool expected[14] = {true, false, false, true, false, false, false, true};
    for (int c = 0; c < 14; ++c) EXPECT_EQ(rc.ResponseDirty[c], expected[c]) << c;
}

}  // namespace
