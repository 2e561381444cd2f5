#pragma once
// How a window is worked with the keyboard and read by a screen reader, derived from its
// control table: the Tab stops in order, the code fields that take no input and the control
// that stands in for each of them, and the accessible name of every input and result.

#include <map>
#include <string>
#include <vector>

#include "ui/fenster.h"

namespace quorvel {

struct Bedienplan {
    // One stop per input row from top to bottom (a list, a text box, or the first option of a
    // group, from which the arrow keys reach the others), then the buttons from left to
    // right, then the result fields in the order they are read.
    std::vector<std::string> tabfolge;
    // Code fields lie under the controls that write them: no stop, no keyboard input, and the
    // focus meant for one goes to the control covering it.
    std::map<std::string, std::string, std::less<>> deckung;
    // The caption of a control's row, as a screen reader announces it.
    std::map<std::string, std::string, std::less<>> namen;
    // The caption label of a control whose name is that label's text alone.
    std::map<std::string, std::string, std::less<>> beschriftungen;
};

Bedienplan bedienplan(const Fenster& fenster);

}  // namespace quorvel
