// The desktop's dialogs wired onto the main window, as the program and the screenshots tool start.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

#include "base/Text.h"
#include "support/TestSupport.h"
#include "ui/DesktopWiring.h"
#include "ui/MainWindow.h"
#include "ui/dialogs/ChanceDialogs.h"
#include "ui/dialogs/DesktopPrompter.h"
#include "ui/dialogs/GameOptionsDialog.h"
#include "ui/dialogs/MailerForm.h"
#include "ui/dialogs/NumberDialog.h"
#include "ui/dialogs/ScriptDialog.h"
#include "ui/widgets/DesignScale.h"

using namespace zf;
using namespace zf::test;

TEST(DesktopWiring, TheDialogsHangOnTheWindowAndTheChanceViewGoesWithIt) {
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    TempDir dir;
    ASSERT_TRUE(writeTextLines(dir.file("tipps.txt"), {"04,06,17,28,01,02,03,07,09,10"}));
    ui::DesktopPrompter prompter;
    RecordingShell shell;
    RecordingSound sound;
    MemorySettingsStore store;
    FixedClock clock{dateValue(2025, 12, 30)};
    Session session{prompter, dialogsOf(prompter), shell, sound, clock, store};
    auto window = std::make_unique<MainWindow>(session, dir.path());
    ui::ChanceDialogs& chance = ui::wireDesktopDialogs(*window, prompter);

    const std::vector<QWidget*> dialogs = {prompter.numberDialogWindow(), prompter.mailDialogWindow(),
                                           prompter.gameOptionsWindow(), prompter.scriptWindow()};
    for (QWidget* d : dialogs) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->parentWidget(), window.get()) << d->objectName().toStdString();
    }
    // The dialogs with pages of their own grow with the window.
    window->show();
    window->resize(int(MainWindow::kDesignWidth * 1.5), int(MainWindow::kDesignHeight * 1.5));
    QApplication::processEvents();
    ASSERT_GT(window->scale(), 1.2);
    for (QWidget* d : {dialogs[0], dialogs[2], dialogs[3]})
        EXPECT_DOUBLE_EQ(ui::scaleOf(d), window->scale()) << d->objectName().toStdString();

    // "Chancen" of the tip panel opens beside the window.
    session.tips.showOdds();
    ASSERT_NE(chance.oddsDialog(), nullptr);
    EXPECT_EQ(chance.oddsDialog()->parentWidget(), window.get());
    EXPECT_TRUE(chance.oddsDialog()->isVisible());

    // Without the window the session shows no chance windows, and none of a view that has gone.
    window.reset();
    session.tips.showOdds();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}
