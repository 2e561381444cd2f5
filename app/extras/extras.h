#pragma once
// The menu "Extras" of the main window, after its four designed entries: tables, batches,
// gross from net and the class comparison, each computed by window models as a user would.

namespace quorvel {

class MDIForm1;

// Adds the menu to the main window's bar, as its last entry.
void baueExtras(MDIForm1& hauptfenster);

}  // namespace quorvel
