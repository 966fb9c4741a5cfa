#pragma once

#include "windowdefinition.h"

#include <vector>

class QApplication;

namespace toolkit {

class Forms;

/// The procedure the toolkit runs once at start.
using StartupProcedure = void (*)(Forms &forms);

/// Gives the application the toolkit's look: its style, its embedded fonts and caption font.
/// Raises the run-time error when a font cannot be loaded.
void setUpApplication(QApplication &application);

/// Runs a program, which takes no command line: sets up the application under the program's
/// name alone, runs the start-up procedure over the windows of the definitions, then the event
/// loop until the frame closes. Returns the exit status; a run-time error is reported and ends
/// the program with a non-zero status.
int run(char *program, FrameDefinition frame, std::vector<WindowDefinition> children,
        StartupProcedure startup);

} // namespace toolkit
