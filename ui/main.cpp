// zahlfuchs: the desktop program.
#include <QApplication>
#include <QCommandLineParser>

#include <memory>

#include "core/ports/SettingsStore.h"
#include "platform/SystemClock.h"
#include "platform/curl/CurlMailTransport.h"
#include "platform/qt/Paths.h"
#include "platform/qt/QtDdeClient.h"
#include "platform/qt/QtHttpClient.h"
#include "platform/qt/QtPrompter.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtSoundPlayer.h"
#include "ui/DesktopWiring.h"
#include "ui/MainWindow.h"
#include "ui/dialogs/DesktopPrompter.h"
#include "ui/dialogs/GameOptionsDialog.h"
#include "ui/dialogs/NumberDialog.h"
#include "ui/dialogs/ScriptDialog.h"
#include "ui/widgets/AppIcon.h"
#include "ui/widgets/GermanQt.h"

using namespace zf;

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Zahlfuchs");
    // No display name: Qt would append " — Zahlfuchs" to the window's own caption.
    ui::installGermanQtTranslations();
    // Every window of the program, the dialogs too, shows the program's icon.
    QApplication::setWindowIcon(ui::appIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription("Zahlfuchs, Tipps für KENO und Plus 5");
    parser.addHelpOption();
    const QCommandLineOption homeOption("home", "Programmverzeichnis mit Keno.dat und tipps.txt.", "DIR");
    parser.addOption(homeOption);
    const QCommandLineOption settingsOption("settings", "Einstellungsdatei statt der des Benutzers.", "FILE");
    parser.addOption(settingsOption);
    parser.process(qapp);

    FileSettingsStore settings(parser.isSet(settingsOption) ? parser.value(settingsOption).toStdString()
                                                            : defaultSettingsPath());
    settings.load(); // a missing file is a first start; what could not be read is reported at start-up
    ui::DesktopPrompter prompter;
    QtShell shell;
    QtSoundPlayer sound;
    SystemClock clock;
    QtHttpClient http;
    QtDdeClient dde;
    Session session(prompter, dialogsOf(prompter), shell, sound, clock, settings, &http, &dde);
    CurlMailTransport mailTransport;
    session.mail.setTransport(&mailTransport);
    session.model.localHelp = localHelpPage();

    const std::string home = parser.isSet(homeOption) ? parser.value(homeOption).toStdString()
                                                      : resolveHome(programDirectory(), userDataDirectory());
    MainWindow window(session, home);
    ui::wireDesktopDialogs(window, prompter);
    window.show();
    return QApplication::exec();
}
