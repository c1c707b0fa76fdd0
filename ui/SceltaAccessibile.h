#pragma once

// Screen readers name an editable chooser by its label, as they do a text
// box, and read its text as the value (Qt's own interface on Linux names it
// by its current text). Installed once for the whole program.
void RendiScelteAccessibili();
