#pragma once
// The windows the main window can open, registered by class name; the
// subsystem that builds a window adds its line here and enables its menu entry.
void RegisterChildWindows();
