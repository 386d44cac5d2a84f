#include "ui/DesktopWiring.h"

#include <QObject>

#include "ui/MainWindow.h"
#include "ui/dialogs/ChanceDialogs.h"
#include "ui/dialogs/DesktopPrompter.h"
#include "ui/dialogs/GameOptionsDialog.h"
#include "ui/dialogs/NumberDialog.h"
#include "ui/dialogs/ScriptDialog.h"

namespace zf::ui {

namespace {

// Holds the chance view as a child of the main window, so that it lives exactly as long as the window;
// the session usually outlives the window and must not keep a pointer to a view that has gone.
class WindowChanceView : public QObject {
public:
    WindowChanceView(MainWindow& window, Session& session) : QObject(&window), session_(session), view_(&window) {
        session_.tips.setChanceView(&view_);
        session_.backtest.setChanceView(&view_);
    }
    ~WindowChanceView() override {
        session_.tips.setChanceView(nullptr);
        session_.backtest.setChanceView(nullptr);
    }
    ChanceDialogs& view() { return view_; }

private:
    Session& session_;
    ChanceDialogs view_; // "Chancen" and "Vergleich mit dem Zufall"
};

} // namespace

ChanceDialogs& wireDesktopDialogs(MainWindow& window, DesktopPrompter& prompter) {
    Session& session = window.session();
    Clock& clock = session.services.clock;
    prompter.setParent(&window);
    prompter.setupNumberDialog(
        window.model().random, [&clock] { return clock.now(); }, [&window] { return window.model().home; }, &window);
    window.addScaledWindow(prompter.numberDialogWindow());
    prompter.setupMailDialog(session.mail, &window);
    prompter.setupSubmissionDialogs(&window);
    window.addScaledWindow(prompter.gameOptionsWindow());
    window.addScaledWindow(prompter.scriptWindow());
    return (new WindowChanceView(window, session))->view();
}

} // namespace zf::ui
