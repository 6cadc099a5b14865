#pragma once

#include "app/CommandLine.h"

// Carries out what the arguments ask for without a window: the stock sheet's PDF here, since it paints, and
// everything else through RunWithoutWindow. Gives the process's exit code. The PDF needs a GUI application.
int RunCommandLine(const CommandLine& line);
