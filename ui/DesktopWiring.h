#pragma once
// The desktop program's own dialogs wired onto its main window, as the program starts: the prompter's
// dialogs made once with the window as their parent (those with pages scaled together with it), and
// the two chance windows behind the tip list and the backtest. The program and the screenshots tool
// both start through here, so the pictures show the dialogs the program opens.
namespace zf {
class MainWindow;
} // namespace zf

namespace zf::ui {

class ChanceDialogs;
class DesktopPrompter;

// Wires `prompter` (the session's prompter and dialog ports) and the chance windows onto `window` and
// its session. The chance windows' view belongs to the window: it goes with the window and leaves the
// session's tip list and backtest without a view then. The returned view is valid as long as the window.
ChanceDialogs& wireDesktopDialogs(MainWindow& window, DesktopPrompter& prompter);

} // namespace zf::ui
