#include "ui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "ui/pages/DatenbankPage.h"
#include "ui/pages/DiagrammTab.h"
#include "ui/pages/InternetOptionsPage.h"
#include "ui/pages/OptionsPage.h"
#include "ui/pages/PlayersPage.h"
#include "ui/pages/Plus5Page.h"
#include "ui/widgets/AppIcon.h"
#include "ui/widgets/StatusLabel.h"
#include "ui/widgets/WidgetHelpers.h"

namespace zf {

namespace {

// Seven captions in a row: a little smaller than the pages, so that all tabs show at the design width.
constexpr double kTabPoints = 10.5;
// The progress bar of the status bar, in design pixels.
constexpr int kProgressWidth = 140;

} // namespace

MainWindow::MainWindow(Session& session, std::string home, QWidget* parent)
    : QMainWindow(parent), session_(session), home_(std::move(home)) {
    setObjectName("TForm1");
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowIcon(ui::appIcon());

    tabs_ = ui::make<QTabWidget>(this, "PageControl1");
    ui::setDesignFont(tabs_, ui::pageFont(ui::kPagePoints));
    ui::setDesignFont(tabs_->tabBar(), ui::pageFont(kTabPoints));
    tabs_->setDocumentMode(false);
    setCentralWidget(tabs_);

    kenoTipp_ = addPage<ui::KenoTippPage>("Keno-Tipp");
    session_.setEventPump([] { QApplication::processEvents(); });
    session_.app.chartsAtStart = true;
    session_.app.updateAtStart = false; // runs once the window shows, see showEvent
    options_ = addPage<ui::OptionsPage>("Optionen");
    diagramm_ = addPage<ui::DiagrammTab>("Diagramm");
    datenbank_ = addPage<ui::DatenbankPage>("Datenbank");
    plus5_ = addPage<ui::Plus5Page>("Plus 5");
    internetOptions_ = addPage<ui::InternetOptionsPage>("Internet-Optionen");
    players_ = addPage<ui::PlayersPage>("Mitspieler");
    buildStatusBar();

    // From here on the pages hear of every change of the model.
    session_.model.listener = [this](unsigned what) { refresh(what); };
    ui::scaleTree(tabs_, scale_);
    applyWindowFont();
    refresh(ChangeAll & ~ChangeWindow);
    setMinimumSize(kMinWidth, kDesignHeight);
    resize(kDesignWidth, kDesignHeight);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    session_.model.listener = nullptr;
    // The widgets die after the model and the controllers: a widget losing focus on its way out
    // must not call back into them.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

template <class Page> Page* MainWindow::addPage(const char* caption) {
    // Built inside the tab widget, so that the page's widgets measure themselves in the pages' font.
    auto* page = new Page(session_, tabs_);
    tabs_->addTab(page, caption);
    return page;
}

void MainWindow::buildStatusBar() {
    auto* bar = ui::make<QStatusBar>(this, "StatusBar1");
    for (int i = 0; i < 2; ++i)
        statusPanels_[i] = ui::make<ui::StatusLabel>(bar, i == 0 ? "StatusBar1Panel0" : "StatusBar1Panel1");
    note_ = ui::make<ui::StatusLabel>(bar, "StatusNote");
    note_->onDoubleClick = [this] {
        const Model& m = session_.model;
        if (!m.noteTarget.empty() && !session_.services.shell.open(m.noteTarget))
            session_.services.prompter.message("Kein Programm konnte " + m.noteTarget + " öffnen.");
    };
    note_->setCursor(Qt::PointingHandCursor);
    for (ui::StatusLabel* panel : {statusPanels_[0], statusPanels_[1], note_}) {
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        ui::setDesignFont(panel, panel->font());
    }
    note_->hide();
    statusPanels_[0]->setFixedWidth(150);

    // Long work: how far it has come, and its stop button, beside the status texts.
    progressBar_ = ui::make<QProgressBar>(bar, "StatusProgress");
    progressBar_->setTextVisible(true);
    progressBar_->setAlignment(Qt::AlignCenter);
    ui::setDesignFont(progressBar_, progressBar_->font());
    progressBar_->setFixedWidth(kProgressWidth);
    progressStop_ = ui::make<QToolButton>(bar, "StatusStop");
    progressStop_->setText("Stoppen");
    progressStop_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    progressStop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    progressStop_->setIconSize({12, 12});
    ui::setDesignFont(progressStop_, progressStop_->font());
    connect(progressStop_, &QToolButton::clicked, this, [this] {
        // The stop of the work itself, as its own button asks for it.
        if (const auto stop = session_.model.progress.stop) stop();
    });
    progressBar_->hide();
    progressStop_->hide();

    bar->addWidget(statusPanels_[0], 0);
    bar->addWidget(statusPanels_[1], 1);
    bar->addWidget(note_, 0);
    bar->addPermanentWidget(progressBar_, 0);
    bar->addPermanentWidget(progressStop_, 0);
    setStatusBar(bar);
}

void MainWindow::refreshProgress() {
    const Progress& p = session_.model.progress;
    const bool on = p.running();
    if (on) {
        // QProgressBar counts in int; a larger amount is shown in proportion.
        const long long total = p.total;
        const int scale = total > 1000000000 ? static_cast<int>(total / 1000000000 + 1) : 1;
        progressBar_->setRange(0, static_cast<int>(total / scale));
        progressBar_->setValue(static_cast<int>(p.done / scale));
        // Short in the bar, in words in its tooltip.
        const QString label = QString::fromStdString(p.label);
        progressBar_->setFormat(total > 0 ? QString("%1 %2/%3").arg(label).arg(p.done).arg(total) : label);
        progressBar_->setToolTip(total > 0 ? QString("%1: %2 von %3").arg(label).arg(p.done).arg(total) : label);
    }
    progressBar_->setVisible(on);
    progressStop_->setVisible(on && p.stop != nullptr);
}

void MainWindow::refresh(unsigned what) {
    kenoTipp_->refresh(what);
    options_->refresh(what);
    diagramm_->refresh(what);
    datenbank_->refresh(what);
    plus5_->refresh(what);
    internetOptions_->refresh(what);
    players_->refresh(what);
    const Model& m = session_.model;
    if (what & ChangeStatus) {
        for (size_t i = 0; i < 2; ++i) statusPanels_[i]->setStatusText(QString::fromStdString(m.status[i]));
        const QString note = QString::fromStdString(m.statusNote);
        note_->setStatusText(note, m.noteTarget.empty() ? note
                                                        : note + "\nDoppelklick öffnet die Tabelle " +
                                                              QString::fromStdString(m.noteTarget));
        // The note says what the work made and where it went: it takes the room it needs, and the
        // panel beside it what is left (its whole text then as its tooltip).
        const bool noted = !m.statusNote.empty();
        note_->setVisible(noted);
        statusPanels_[1]->setSizePolicy(noted ? QSizePolicy::Ignored : QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    if (what & ChangeProgress) refreshProgress();
    if (what & ChangeFont) applyWindowFont();
    if ((what & ChangeWindow) && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(std::max(m.width, kMinWidth), std::max(m.height, kDesignHeight));
    if (what & ChangePage)
        for (int i = 0; i < tabs_->count(); ++i)
            if (tabs_->tabText(i).toStdString() == m.pageRequest) tabs_->setCurrentIndex(i);
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (shown_) return;
    shown_ = true;
    session_.app.start(home_, height());
    const std::string report = session_.app.problemReport();
    // After the window is on screen, so that the message has a window to stand over.
    if (!report.empty()) QTimer::singleShot(0, this, [this, report] { session_.services.prompter.message(report); });
    // The update waits for the server with the window painted and usable, and its stop button shown.
    QTimer::singleShot(0, this, [this] { session_.app.runStartUpdate(); });
}

void MainWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        active_ = false;
        return;
    }
    activateOnce();
}

void MainWindow::activateOnce() {
    if (active_ || !shown_ || closed_) return;
    // A message box shown by the activation activates the window again when it closes.
    if (activating_) return;
    active_ = true;
    activating_ = true;
    session_.app.activate();
    activating_ = false;
    // A message box of the activation took the window's activation away, and maybe gave it back.
    if (!active_) active_ = isActiveWindow();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    // The window system may tell of the activation only after the click that caused it: the click's
    // command ("Tippverteilung" right after a dialog) would then be drawn over by the activation's
    // number chart. The activation comes first, as the click activated the window.
    if (e->type() == QEvent::MouseButtonPress && !active_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && !QApplication::activeModalWidget())
        activateOnce();
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (session_.update && session_.update->running()) {
        // The update ends after the day it is on; every draw stored so far stays.
        session_.update->stop();
        e->ignore();
        QTimer::singleShot(50, this, &QWidget::close);
        return;
    }
    if (session_.tipSearch.running()) {
        // The walk ends before its next draw; then the window closes.
        session_.tipSearch.stop();
        e->ignore();
        QTimer::singleShot(50, this, &QWidget::close);
        return;
    }
    if (session_.backtest.running()) {
        // The test ends at its next step without a report; then the window closes.
        session_.backtest.stop();
        e->ignore();
        QTimer::singleShot(50, this, &QWidget::close);
        return;
    }
    if (session_.generator.running()) {
        // Let the run end at its next slice, then close: the tip list is written complete.
        session_.generator.toggleRun();
        e->ignore();
        QTimer::singleShot(50, this, &QWidget::close);
        return;
    }
    if (shown_ && !closed_) {
        closed_ = true;
        session_.model.windowNormal =
            !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
        if (session_.model.windowNormal) {
            session_.model.height = height();
            session_.model.width = width();
        }
        session_.app.close();
    }
    e->accept();
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    rescale();
}

void MainWindow::rescale() {
    const int h = height();
    // Only the height scales: a window made just wider keeps its page contents as they are.
    if (h == session_.model.scaledHeight || session_.model.scaledHeight <= 0) return;
    scale_ *= static_cast<double>(h) / session_.model.scaledHeight;
    ui::scaleTree(tabs_, scale_);
    ui::scaleTree(statusBar(), scale_);
    statusPanels_[0]->setFixedWidth(static_cast<int>(std::lround(150 * scale_)));
    progressBar_->setFixedWidth(static_cast<int>(std::lround(kProgressWidth * scale_)));
    for (const auto& w : scaledWindows_)
        if (w) ui::scaleTree(w, scale_);
    session_.model.scaledHeight = h;
    // Taller pages are wider pages too: widen the window so that they stay in view instead of
    // hiding their right part behind a scroll bar.
    const int needed = static_cast<int>(std::lround(kDesignWidth * scale_));
    if (isVisible() && width() < needed &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        resize(needed, h);
}

void MainWindow::addScaledWindow(QWidget* window) {
    scaledWindows_.emplace_back(window);
    ui::scaleTree(window, scale_);
}

// ---------------------------------------------------------------------------------------------
// Window font

void MainWindow::applyWindowFont() {
    setFont(ui::fontOf(session_.model.font));
    // The colour is kept as 0x00BBGGRR.
    const auto c = static_cast<uint32_t>(session_.model.font.color);
    QPalette pal = statusBar()->palette();
    pal.setColor(QPalette::WindowText, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    statusBar()->setPalette(pal);
}

} // namespace zf
