// Where the window opens on screens of every kind: one table for the rule and for the tests
// of both desktop windows, which hand each case through their own rectangles. Pixels of the screen;
// the windows are Tessaro's at 96 ppi (1118 x 718 without a frame, 1126 x 749 with Windows'
// frame) and at 144 ppi.
#pragma once

#include "workarea.h"

#include <array>
#include <string_view>

namespace tessaro::cases {

struct PlacementCase {
    std::string_view name;
    ScreenRect window;  // at its own place and size, frame included
    ScreenRect workArea;
    ScreenRect expected;
};

inline constexpr std::array<PlacementCase, 19> kPlacements = {{
    {"fits: stays", {498, 131, 1118, 718}, {0, 0, 1920, 1080}, {498, 131, 1118, 718}},
    {"fits exactly: stays", {498, 131, 1118, 718}, {0, 0, 1616, 849}, {498, 131, 1118, 718}},
    {"past the right edge: left just enough", {498, 131, 1118, 718}, {0, 0, 1600, 1080},
     {482, 131, 1118, 718}},
    {"past the bottom edge: up just enough", {498, 131, 1118, 718}, {0, 0, 1920, 800},
     {498, 82, 1118, 718}},
    {"1366x768: left and up", {498, 131, 1118, 718}, {0, 0, 1366, 768}, {248, 50, 1118, 718}},
    {"1366x768 with a frame: left and up", {498, 131, 1126, 749}, {0, 0, 1366, 768},
     {240, 19, 1126, 749}},
    {"task bar below", {498, 131, 1118, 718}, {0, 0, 1366, 728}, {248, 10, 1118, 718}},
    {"task bar below, window with a frame higher than the rest", {498, 131, 1126, 749},
     {0, 0, 1366, 728}, {240, 0, 1126, 728}},
    {"panel above", {498, 131, 1118, 718}, {0, 100, 1366, 668}, {248, 100, 1118, 668}},
    {"task bars at the top and left", {498, 131, 1126, 749}, {60, 40, 1306, 728},
     {240, 40, 1126, 728}},
    {"dock on the left, over the place", {498, 131, 1118, 718}, {600, 0, 1320, 1080},
     {600, 131, 1118, 718}},
    {"wider than the work area", {498, 131, 1118, 718}, {0, 0, 1024, 1080}, {0, 131, 1024, 718}},
    {"higher only", {498, 131, 802, 1115}, {0, 0, 1920, 1080}, {498, 0, 802, 1080}},
    {"larger than the work area", {498, 131, 1118, 718}, {0, 32, 800, 568}, {0, 32, 800, 568}},
    {"1920x1080 at 150 %, larger in both", {498, 131, 2002, 1115}, {0, 0, 1920, 1040},
     {0, 0, 1920, 1040}},
    {"screen to the right of another", {2418, 131, 1122, 740}, {1920, 0, 1366, 728},
     {2164, 0, 1122, 728}},
    {"screen of its own to the right of the place", {498, 131, 1126, 749}, {1920, 0, 1920, 1080},
     {1920, 131, 1126, 749}},
    {"screen above another, negative coordinates", {498, -949, 1118, 718}, {0, -1080, 1366, 768},
     {248, -1030, 1118, 718}},
    {"work area unknown (empty)", {498, 131, 1126, 749}, {0, 0, 0, 0}, {498, 131, 1126, 749}},
}};

}  // namespace tessaro::cases
